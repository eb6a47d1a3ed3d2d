// Thin functions over the list-view and header controls, for the browse, the grid, the event
// dispatcher and applications. Row and column numbers are 1-based unless a function says 0-based.
#include "dataviews/list_view.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/fatal.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "dataviews/picture_lists.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

int to_int(const xb::Value& v) { return static_cast<int>(v.as_int()); }

// IsWindow comes first so that a stale or null handle simply gives false. The class name is
// compared without regard to case, and a window whose class was registered under another name does
// not pass.
bool is_list_view(HWND h) {
  char name[32] = {};
  return IsWindow(h) && GetClassNameA(h, name, sizeof name) && lstrcmpiA(name, WC_LISTVIEWA) == 0;
}

// The argument error of the check-box and column-count functions.
bool refuse_non_list_view(HWND h, const char* operation) {
  if (is_list_view(h)) return false;
  native_argument_error(0, operation, xb::Value::array({handle_value(h)}));
  return true;
}

// The order is top, left, width, height, so the last two are sizes and not the right and bottom
// edges.
xb::Value rect_value(const RECT& r) {
  return xb::Value::array({r.top, r.left, r.right - r.left, r.bottom - r.top});
}

// LVM_GETITEMTEXTA tells how many characters it copied, not how many there are. A count that fills
// the buffer may therefore be a cut text, and the read is repeated with twice the room: a text of
// exactly 127 characters fills the 128 bytes with its terminator and is read again with 256.
std::string item_text(HWND h, int item, int sub_item) {
  std::string text(128, '\0');
  for (;;) {
    LVITEMA it{};
    it.iSubItem = sub_item;
    it.pszText = text.data();
    it.cchTextMax = static_cast<int>(text.size());
    const int n =
        static_cast<int>(SendMessageA(h, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&it)));
    if (n < static_cast<int>(text.size()) - 1) {
      text.resize(static_cast<std::size_t>(n));
      return text;
    }
    text.assign(text.size() * 2, '\0');
  }
}

// The text is taken by value because pszText wants a writable pointer; the control copies it
// before the message returns.
void set_item_text(HWND h, int item, int sub_item, std::string text) {
  LVITEMA it{};
  it.iSubItem = sub_item;
  it.pszText = text.data();
  SendMessageA(h, LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&it));
}

void insert_column(HWND h, int index, int width, std::string caption, int format) {
  LVCOLUMNA c{};
  c.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  c.fmt = format;
  c.cx = width;
  c.pszText = caption.data();
  c.iSubItem = index;
  SendMessageA(h, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&c));
}

}  // namespace

// Returns null when the window could not be created. The position and size are in pixels.
HWND init_list_view(const ListViewStyle& s, HWND parent, int id, int x, int y, int width,
                    int height) {
  // The list-view class has to be registered before CreateWindowExA can find it.
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&classes);
  DWORD style = WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS;
  if (!s.multi_select) style |= LVS_SINGLESEL;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  // The no-sort style concerns clicks on the headers, so it is set only when there are any.
  if (!s.show_headers) {
    style |= LVS_NOCOLUMNHEADER;
  } else if (s.no_sort_headers) {
    style |= LVS_NOSORTHEADER;
  }
  // Virtual mode is chosen at creation, since LVS_OWNERDATA cannot be switched on later; the item
  // count follows once the window exists.
  if (s.virtual_list) style |= LVS_OWNERDATA;
  HWND h = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), program_instance(),
                           nullptr);
  if (h && s.virtual_list) SendMessageA(h, LVM_SETITEMCOUNT, s.item_count, 0);
  return h;
}

// Without a captions array no column is made. Without a widths array each column is 100 pixels
// wide, and without formats it is left-aligned.
void init_list_view_columns(HWND h, const xb::Value& headers, const xb::Value& widths,
                            const xb::Value& formats) {
  auto captions = xb::Array::of(headers);
  if (!captions) return;
  auto w = xb::Array::of(widths);
  auto f = xb::Array::of(formats);
  auto width_of = [&](std::size_t i) { return w ? to_int(w->item(i + 1)) : 100; };
  auto format_of = [&](std::size_t i) { return f ? to_int(f->item(i + 1)) : LVCFMT_LEFT; };
  // The list view keeps its first column left-aligned: a first column of another format is put
  // in twice and the spare removed, so that column 1 keeps its format.
  const bool spare = !captions->empty() && format_of(0) != LVCFMT_LEFT;
  int at = 0;
  if (spare) insert_column(h, at++, width_of(0), captions->item(1).to_std_string(), format_of(0));
  for (std::size_t i = 0; i < captions->size(); ++i)
    insert_column(h, at++, width_of(i), (*captions)[i].to_std_string(), format_of(i));
  if (spare) SendMessageA(h, LVM_DELETECOLUMN, 0, 0);
}

// The search starts before the first item, and the -1 for "none" turns into row 0.
int list_view_first_selected(HWND h) {
  return static_cast<int>(
             SendMessageA(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) +
         1;
}

// Selects and focuses the row without clearing other selected rows, so on a multiple selection
// list it adds to them. Row 0 becomes item -1, which LVM_SETITEMSTATE takes as every item.
void list_view_set_cursel(HWND h, int row) {
  LVITEMA it{};
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  it.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(h, LVM_SETITEMSTATE, row - 1, reinterpret_cast<LPARAM>(&it));
}

// Writes as many cells as the array has, starting at the first column; further cells keep their
// text, and a value that is no array changes nothing.
void list_view_set_item(HWND h, const xb::Value& texts, int row) {
  if (auto t = xb::Array::of(texts))
    for (std::size_t i = 0; i < t->size(); ++i)
      set_item_text(h, row - 1, static_cast<int>(i), (*t)[i].to_std_string());
}

// The row, when given, is used as a 0-based insert position, and without it the item count appends
// the new row at the end. An empty or missing array still adds a row, with an empty first cell.
void add_list_view_items(HWND h, const xb::Value& texts, int image, std::optional<int> row) {
  auto t = xb::Array::of(texts);
  LVITEMA it{};
  it.mask = LVIF_TEXT | LVIF_IMAGE;
  it.iItem = row.value_or(static_cast<int>(SendMessageA(h, LVM_GETITEMCOUNT, 0, 0)));
  it.iImage = image;
  std::string first = t && !t->empty() ? (*t)[0].to_std_string() : std::string();
  it.pszText = first.data();
  // An insert can fill only the first column, so the other cells are written afterwards, at the
  // index the control reports rather than the one asked for: a list that sorts itself may place
  // the row elsewhere.
  const int at =
      static_cast<int>(SendMessageA(h, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)));
  if (t)
    for (std::size_t i = 1; i < t->size(); ++i)
      set_item_text(h, at, static_cast<int>(i), (*t)[i].to_std_string());
}

namespace {

// --- the exported functions, by the table's order ---------------------------------------------

HWND init_list_view_export(HWND parent, int id, int col, int row, int width, int height,
                           bool virtual_list, int item_count, bool multi_select, bool show_headers,
                           bool no_sort_headers, bool no_tab_stop) {
  return init_list_view(ListViewStyle{.virtual_list = virtual_list,
                                      .item_count = item_count,
                                      .multi_select = multi_select,
                                      .show_headers = show_headers,
                                      .no_sort_headers = no_sort_headers,
                                      .no_tab_stop = no_tab_stop},
                        parent, id, col, row, width, height);
}

// On a virtual list this is the number of rows shown; on an ordinary one it only reserves room for
// that many.
void set_item_count(HWND h, int count) { SendMessageA(h, LVM_SETITEMCOUNT, count, 0); }

// Images are numbered from 1. With right the caption is right-aligned too and the image stands
// behind it; otherwise the column's justification stays as it was and just the image's side is
// reset.
void set_column_header_image(HWND h, int col, int image, bool right) {
  HWND header = reinterpret_cast<HWND>(SendMessageA(h, LVM_GETHEADER, 0, 0));
  HDITEMA item{};
  item.mask = HDI_FORMAT | HDI_IMAGE;
  SendMessageA(header, HDM_GETITEMA, col - 1, reinterpret_cast<LPARAM>(&item));
  item.iImage = image - 1;
  item.fmt |= HDF_IMAGE;
  item.fmt = right ? ((item.fmt & ~HDF_JUSTIFYMASK) | HDF_RIGHT | HDF_BITMAP_ON_RIGHT)
                   : (item.fmt & ~HDF_BITMAP_ON_RIGHT);
  SendMessageA(header, HDM_SETITEMA, col - 1, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// Index n is 1-based. Anything that cannot be read, a value that is no array, n 0 or n past the
// end, gives one shared empty value, so calls can be nested without tests. The reference points
// into the array itself and must not be kept across a change of its size.
const xb::Value& element_of(const xb::Value& array, std::size_t n) noexcept {
  static const xb::Value none;
  const xb::ArrayData* a = array.array_data();
  return a && n >= 1 && n <= a->items.size() ? a->items[n - 1] : none;
}

// The row is 0-based and the column 1-based. LVM_GETSUBITEMRECT takes the sub-item in top and the
// kind of rectangle in left, both overwritten by the result.
RECT list_view_cell_rect(HWND h, int row, int col) {
  RECT cell{};
  cell.top = col - 1;
  cell.left = LVIR_BOUNDS;
  SendMessageA(h, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&cell));
  // For sub-item 0 the bounds are those of the whole row, so the first column takes its left and
  // right edges from the label; top and bottom stay those of the row.
  if (col == 1) {
    RECT label{};
    label.left = LVIR_LABEL;
    SendMessageA(h, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label));
    cell.left = label.left;
    cell.right = label.right;
  }
  return cell;
}

// Scrolls sideways only; the row must be brought into view by the caller. Returns the cell's
// rectangle measured again after the scroll.
RECT scroll_cell_into_view(HWND h, int row, int col) {
  const RECT cell = list_view_cell_rect(h, row, col);
  RECT client{};
  GetClientRect(h, &client);
  const int overflow = cell.right - client.right;
  // Keeps 20 pixels free at the right edge: with a client width of 300 and a cell ending at 350,
  // overflow is 50, the scroll is 70 and the cell then ends at 280. A cell ending at 290 is moved
  // by 10 to the same place.
  if (overflow > -20) {
    SendMessageA(h, LVM_SCROLL, overflow + 20, 0);
  } else if (cell.left < 0) {
    // cell.left is negative here, so a cell starting at -30 scrolls the list back by 30 and begins
    // at the edge.
    SendMessageA(h, LVM_SCROLL, cell.left, 0);
  }
  return list_view_cell_rect(h, row, col);
}

// Both indexes are 0-based.
std::string list_view_item_text(HWND h, int item, int sub_item) {
  return item_text(h, item, sub_item);
}

// The row is 1-based, but the image is the 0-based index in the image list, passed on unchanged;
// list_view_row_image returns it in the same numbering.
void set_list_view_row_image(HWND h, int row, int image) {
  LVITEMA it{};
  it.mask = LVIF_IMAGE;
  it.iItem = row - 1;
  it.iImage = image;
  SendMessageA(h, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
}

int list_view_row_image(HWND h, int row) {
  LVITEMA it{};
  it.mask = LVIF_IMAGE;
  it.iItem = row - 1;
  SendMessageA(h, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  return it.iImage;
}

namespace {

// The caller says how many columns to read; 0 or less gives an empty array.
xb::Value get_item(HWND h, int row, int columns) {
  xb::Array texts;
  for (int i = 0; i < columns; ++i) texts.push_back(item_text(h, row - 1, i));
  return texts;
}

int item_count(HWND h) { return static_cast<int>(SendMessageA(h, LVM_GETITEMCOUNT, 0, 0)); }

// Takes a 0-based item and gives its vertical pixel position in the view, not a row number.
int item_row(HWND h, int item) {
  POINT p{};
  SendMessageA(h, LVM_GETITEMPOSITION, item, reinterpret_cast<LPARAM>(&p));
  return p.y;
}

// Row 0 means that no item has the focus. The focused row need not be a selected one.
int focused_item(HWND h) {
  return static_cast<int>(SendMessageA(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)) +
         1;
}

}  // namespace

// Each search starts after the item found last, so the rows come in ascending order; without a
// selection the array is empty.
xb::Value list_view_multi_sel(HWND h) {
  xb::Array rows;
  int i = -1;
  while ((i = static_cast<int>(SendMessageA(h, LVM_GETNEXTITEM, i, LVNI_SELECTED))) != -1)
    rows.push_back(i + 1);
  return rows;
}

// Replaces the whole selection. An empty array just clears it, which select_row of the grid uses.
void list_view_set_multi_sel(HWND h, const xb::Value& rows) {
  LVITEMA clear{};
  clear.stateMask = LVIS_SELECTED;
  int i = -1;
  // Clearing an item does not disturb the walk, because the next search starts after it. Only the
  // selected bit is in the mask, so the focus stays where it was.
  while ((i = static_cast<int>(SendMessageA(h, LVM_GETNEXTITEM, i, LVNI_SELECTED))) != -1)
    SendMessageA(h, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&clear));
  if (auto list = xb::Array::of(rows))
    for (const xb::Value& r : *list) list_view_set_cursel(h, to_int(r));
}

namespace {

// The mask names the format alone, so caption and width are not touched.
void set_column_justify(HWND h, int col, int format) {
  LVCOLUMNA c{};
  c.mask = LVCF_FMT;
  c.fmt = format;
  SendMessageA(h, LVM_SETCOLUMNA, col - 1, reinterpret_cast<LPARAM>(&c));
}

void set_column_header(HWND h, int col, std::string text, int format) {
  LVCOLUMNA c{};
  c.mask = LVCF_FMT | LVCF_TEXT;
  c.fmt = format;
  c.pszText = text.data();
  SendMessageA(h, LVM_SETCOLUMNA, col - 1, reinterpret_cast<LPARAM>(&c));
}

// A first column that is not left-aligned is put in twice, as in init_list_view_columns, and the
// spare deleted.
void add_column(HWND h, int col, int width, const xb::Value& caption, int format) {
  const std::string text = caption.to_std_string();
  if (col == 1 && format != LVCFMT_LEFT) {
    insert_column(h, 0, width, text, format);
    insert_column(h, 1, width, text, format);
    SendMessageA(h, LVM_DELETECOLUMN, 0, 0);
  } else {
    insert_column(h, col - 1, width, text, format);
  }
  // The rows are dropped because their cells no longer match the columns; the caller has to fill
  // the list again. delete_column does the same.
  SendMessageA(h, LVM_DELETEALLITEMS, 0, 0);
  RedrawWindow(h, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

void delete_column(HWND h, int col) {
  SendMessageA(h, LVM_DELETECOLUMN, col - 1, 0);
  SendMessageA(h, LVM_DELETEALLITEMS, 0, 0);
  RedrawWindow(h, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

// The column is 0-based here and in set_column_width, unlike in add_column and delete_column.
int get_column_width(HWND h, int col) {
  return static_cast<int>(SendMessageA(h, LVM_GETCOLUMNWIDTH, col, 0));
}

bool set_column_width(HWND h, int col, int width) {
  return SendMessageA(h, LVM_SETCOLUMNWIDTH, col, MAKELPARAM(static_cast<WORD>(width), 0)) != 0;
}

// The list view has no message for its column count, so the header's items are counted. A handle
// that is no list view gives an empty value after the error.
xb::Value get_column_count(HWND h) {
  if (refuse_non_list_view(h, "LISTVIEW_GETCOLUMNCOUNT")) return {};
  HWND header = reinterpret_cast<HWND>(SendMessageA(h, LVM_GETHEADER, 0, 0));
  return static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
}

// Lists the columns from left to right as displayed, which differs from their own numbering once
// the user has dragged a header.
xb::Value get_column_order(HWND h, int count) {
  xb::Array order;
  if (count <= 0) return order;
  std::vector<int> columns(static_cast<std::size_t>(count));
  // The control writes count entries, so the vector must already have that size.
  SendMessageA(h, LVM_GETCOLUMNORDERARRAY, count, reinterpret_cast<LPARAM>(columns.data()));
  for (int c : columns) order.push_back(c + 1);
  return order;
}

// The reverse of get_column_order: {3, 1, 2} is sent as {2, 0, 1} and shows the third column
// first.
void set_column_order(HWND h, int count, const xb::Value& order) {
  auto a = xb::Array::of(order);
  if (!a || count <= 0) return;
  // An order shorter than the count gives only the columns it names.
  count = std::min(count, static_cast<int>(a->size()));
  if (count == 0) return;
  std::vector<int> columns;
  for (int i = 1; i <= count; ++i)
    columns.push_back(to_int(a->item(static_cast<std::size_t>(i))) - 1);
  SendMessageA(h, LVM_SETCOLUMNORDERARRAY, count, reinterpret_cast<LPARAM>(columns.data()));
}

// The two arrows, loaded (or drawn) once for the process: a header only borrows them.
HBITMAP sort_bitmap(bool descending) {
  static HBITMAP arrows[2] = {};
  HBITMAP& arrow = arrows[descending ? 1 : 0];
  if (!arrow)
    arrow = static_cast<HBITMAP>(
        LoadImageA(program_instance(), descending ? "VELMORA_GRID_DSC" : "VELMORA_GRID_ASC",
                   IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT));
  if (!arrow) arrow = draw_sort_arrow(descending);
  return arrow;
}

// Arguments are the list, the 1-based column, the direction and whether to use the header's own
// sort flags. The state read at the start is 1 for up, -1 for down and 0 for none; a call that
// only asks, or one that sets the flags, returns that earlier state.
xb::Value set_sort_header(xb::Args a) {
  const HWND h = to_handle<HWND>(a[0]);
  const int col = to_int(a[1]) - 1;
  HWND header = reinterpret_cast<HWND>(SendMessageA(h, LVM_GETHEADER, 0, 0));
  HDITEMA item{};
  item.mask = HDI_FORMAT | HDI_BITMAP;
  SendMessageA(header, HDM_GETITEMA, col, reinterpret_cast<LPARAM>(&item));
  // From here just the format is written back; the bitmap joins the mask further down, when there
  // is one to set.
  item.mask = HDI_FORMAT;
  // The state: the sort flags, or which of the two arrows an unthemed header shows.
  int state = (item.fmt & HDF_SORTUP) ? 1 : (item.fmt & HDF_SORTDOWN) ? -1 : 0;
  if (state == 0 && (item.fmt & HDF_BITMAP) && item.hbm)
    state = item.hbm == sort_bitmap(true) ? -1 : item.hbm == sort_bitmap(false) ? 1 : 0;
  // Without a direction the call only asks, themed or not.
  if (a.count() < 3 || !a[2].is_number()) return state;
  if (a[3].as_bool()) {
    const auto direction = a[2].as_int();
    // Both flags are cleared first, so that a direction of 0 removes the arrow and up and down are
    // never set together.
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (direction < 0) item.fmt |= HDF_SORTDOWN;
    if (direction > 0) item.fmt |= HDF_SORTUP;
    SendMessageA(header, HDM_SETITEMA, col, reinterpret_cast<LPARAM>(&item));
    return state;
  }
  const auto direction = a[2].as_int();
  if (direction == 0) {
    item.fmt &= ~(HDF_BITMAP | HDF_BITMAP_ON_RIGHT);
  } else {
    item.mask |= HDI_BITMAP;
    item.hbm = sort_bitmap(direction < 0);
    item.fmt |= HDF_BITMAP;
    // The arrow goes on the side away from the caption's edge: left of a right-aligned caption and
    // right of any other.
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) {
      item.fmt &= ~HDF_BITMAP_ON_RIGHT;
    } else {
      item.fmt |= HDF_BITMAP_ON_RIGHT;
    }
  }
  SendMessageA(header, HDM_SETITEMA, col, reinterpret_cast<LPARAM>(&item));
  return {};
}

int count_per_page(HWND h) { return static_cast<int>(SendMessageA(h, LVM_GETCOUNTPERPAGE, 0, 0)); }
// The row is 1-based, and FALSE asks for the whole row, so one that is partly visible is scrolled
// too.
void ensure_visible(HWND h, int row) { SendMessageA(h, LVM_ENSUREVISIBLE, row - 1, FALSE); }
int top_index(HWND h) { return static_cast<int>(SendMessageA(h, LVM_GETTOPINDEX, 0, 0)); }
// Both ends are 0-based item indexes and included in the range.
bool redraw_items(HWND h, int first, int last) {
  return SendMessageA(h, LVM_REDRAWITEMS, first, last) != 0;
}

// The arguments are the list, the vertical and then the horizontal position, so they are swapped
// into the point. With a true fourth argument the answer is whether the point is on a check box;
// otherwise it is {row, column}, 1-based, or {0, 0} when the point is on no icon, label or state
// image.
xb::Value hit_test(xb::Args a) {
  LVHITTESTINFO info{};
  info.pt = {static_cast<LONG>(a[2].as_int()), static_cast<LONG>(a[1].as_int())};
  SendMessageA(to_handle<HWND>(a[0]), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info));
  if (a[3].as_bool()) return info.iItem >= 0 && (info.flags & LVHT_ONITEMSTATEICON) != 0;
  if (info.iItem < 0 ||
      (info.flags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)) == 0)
    return xb::Value::array({0, 0});
  return xb::Value::array({info.iItem + 1, info.iSubItem + 1});
}

// Row and column are 0-based and go to the control as they are. Column 0 gives the whole row,
// without the label correction of list_view_cell_rect.
xb::Value subitem_rect(HWND h, int row, int col) {
  RECT r{};
  r.top = col;
  r.left = LVIR_BOUNDS;
  SendMessageA(h, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(&r));
  return rect_value(r);
}

xb::Value item_rect(HWND h, int row) {
  RECT r{};
  r.left = LVIR_LABEL;
  SendMessageA(h, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
  return rect_value(r);
}

void scroll(HWND h, int dx, int dy) { SendMessageA(h, LVM_SCROLL, dx, dy); }

// Red, green and blue are the second to fourth arguments, after the list's handle, for all three
// colour setters below.
COLORREF rgb_of(xb::Args a) {
  return RGB(static_cast<int>(a[1].as_int()), static_cast<int>(a[2].as_int()),
             static_cast<int>(a[3].as_int()));
}
xb::Value set_bk_color(xb::Args a) {
  return SendMessageA(to_handle<HWND>(a[0]), LVM_SETBKCOLOR, 0, rgb_of(a)) != 0;
}
xb::Value set_text_bk_color(xb::Args a) {
  return SendMessageA(to_handle<HWND>(a[0]), LVM_SETTEXTBKCOLOR, 0, rgb_of(a)) != 0;
}
xb::Value set_text_color(xb::Args a) {
  return SendMessageA(to_handle<HWND>(a[0]), LVM_SETTEXTCOLOR, 0, rgb_of(a)) != 0;
}
long long get_text_color(HWND h) {
  return static_cast<long long>(SendMessageA(h, LVM_GETTEXTCOLOR, 0, 0));
}
long long get_bk_color(HWND h) {
  return static_cast<long long>(SendMessageA(h, LVM_GETBKCOLOR, 0, 0));
}

// 0x2000 >> 12 is 2, the checked image. A row without a check box has image 0 and so gives false,
// like an unchecked one.
xb::Value get_check_state(HWND h, int row) {
  if (refuse_non_list_view(h, "LISTVIEW_GETCHECKSTATE")) return {};
  const auto state = SendMessageA(h, LVM_GETITEMSTATE, row - 1, LVIS_STATEIMAGEMASK);
  return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

// Image 2 is checked and 1 unchecked, the pair get_check_state reads. True says that the handle
// was a list view, not that the row exists.
xb::Value set_check_state(HWND h, int row, bool checked) {
  if (refuse_non_list_view(h, "LISTVIEW_SETCHECKSTATE")) return {};
  LVITEMA it{};
  it.stateMask = LVIS_STATEIMAGEMASK;
  it.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendMessageA(h, LVM_SETITEMSTATE, row - 1, reinterpret_cast<LPARAM>(&it));
  return true;
}

// With a mask of 0 the message replaces the whole extended style, so the new bits are merged into
// the old ones first. A bit in both add and remove ends up off. The style before the change is
// returned.
long long change_extended_style(HWND h, long long add, long long remove) {
  const auto old = SendMessageA(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (old | add) & ~remove);
  return static_cast<long long>(old);
}

// With bits given the answer is true only if all of them are set, so two of three is false;
// without bits it is the style itself.
xb::Value get_extended_style(HWND h, std::optional<long long> bits) {
  const auto style = static_cast<long long>(SendMessageA(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  if (bits) return (style & *bits) == *bits;
  return style;
}

HWND get_header(HWND h) { return reinterpret_cast<HWND>(SendMessageA(h, LVM_GETHEADER, 0, 0)); }

// The notification is a pointer passed as a number and is valid only while that message is being
// handled; the same goes for the header functions below. The item is 0-based.
int header_notify_item(LPARAM notify) { return reinterpret_cast<NMHEADERA*>(notify)->iItem; }

// pitem may be null or carry other fields than the width, and -1 says that there is no width to
// read.
int header_notify_width(LPARAM notify) {
  const auto* n = reinterpret_cast<NMHEADERA*>(notify);
  return n->pitem && (n->pitem->mask & HDI_WIDTH) ? n->pitem->cxy : -1;
}

int header_custom_draw_item(LPARAM draw) {
  return static_cast<int>(reinterpret_cast<NMCUSTOMDRAW*>(draw)->dwItemSpec);
}

// The first stage must ask for item notifications, or the header would not send the per-item
// stage. -1 then tells the caller to draw that item's colours itself; other stages get the
// default, 0.
int header_custom_draw_action(LPARAM draw) {
  switch (reinterpret_cast<NMCUSTOMDRAW*>(draw)->dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return -1;
    default: return 0;
  }
}

// The background is filled before the header writes the text, and the transparent mode keeps the
// text from painting over it. The caller keeps ownership of the font, while the brush is deleted
// here. The result tells the control that the device context was changed.
int header_set_font(LPARAM draw, long long back, long long text, HFONT font) {
  auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(draw);
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(back));
  FillRect(cd->hdc, &cd->rc, brush);
  DeleteObject(brush);
  SetBkMode(cd->hdc, TRANSPARENT);
  SetTextColor(cd->hdc, static_cast<COLORREF>(text));
  if (font) SelectObject(cd->hdc, font);
  return CDRF_NEWFONT;
}

// Returns the width of one image, or -1 when no image list could be made, in which case the
// present one stays.
int add_bitmap(HWND h, const xb::Value& pictures) {
  HIMAGELIST images = image_list_of_pictures(pictures);
  if (!images) return -1;
  const auto old = reinterpret_cast<HIMAGELIST>(
      SendMessageA(h, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images)));
  // Setting a list hands back the one it replaces, which nothing would free otherwise; the test
  // avoids destroying the list just set.
  if (old && old != images) ImageList_Destroy(old);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  return cx;
}

// A header does not free its image list, so the handle is entered in the resource tracker.
HIMAGELIST add_bitmap_header(HWND h, const xb::Value& pictures) {
  HIMAGELIST images = image_list_of_pictures(pictures);
  if (!images) return nullptr;
  SendMessageA(get_header(h), HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  track_resource_add(handle_value(images).as_int(), "IMAGELIST");
  return images;
}

// A row count above 0 is lowered by one before the question, so 10 asks for 9; 0 stays 0, and a
// value that is no number becomes -1, which stands for all rows in the list.
xb::Value calculate_size(HWND h, const xb::Value& rows, xb::Ref width, xb::Ref height) {
  long long n = rows.is_number() ? rows.as_int() : -1;
  if (n > 0) --n;
  const auto size = static_cast<DWORD>(
      SendMessageA(h, LVM_APPROXIMATEVIEWRECT, static_cast<WPARAM>(n), MAKELPARAM(-1, -1)));
  // The answer packs the width in the low and the height in the high word; 4 pixels are added to
  // each, and the height is returned as well.
  width.set(LOWORD(size) + 4);
  height.set(HIWORD(size) + 4);
  return HIWORD(size) + 4;
}

// --- groups: ids are the application's; states 1 normal, 2 collapsed -------------------------

std::wstring wide(const std::string& text) {
  const int n =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), w.data(), n);
  return w;
}

// With length -1 the count includes the terminator: "abc" gives n 4 and a string of 3, whose own
// closing zero takes the fourth byte written.
std::string narrow(const wchar_t* text) {
  if (!text) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_ACP, 0, text, -1, s.data(), n, nullptr, nullptr);
  return s;
}

// Without an index -1 is passed, which appends the group. It starts with no title; group_set_info
// supplies one.
int group_add(HWND h, int id, std::optional<int> index) {
  LVGROUP g{};
  g.cbSize = sizeof g;
  g.mask = LVGF_GROUPID | LVGF_ALIGN;
  g.iGroupId = id;
  g.uAlign = LVGA_HEADER_LEFT | LVGA_FOOTER_LEFT;
  return static_cast<int>(SendMessageA(h, LVM_INSERTGROUP, static_cast<WPARAM>(index.value_or(-1)),
                                       reinterpret_cast<LPARAM>(&g)));
}

// Any number but 2 counts as normal, whose flag value is 0.
UINT windows_state(long long state) { return state == 2 ? LVGS_COLLAPSED : LVGS_NORMAL; }

// Changes just the parts whose argument has the right type. An unknown group id ends the call with
// -1 before anything is written.
xb::Value group_set_info(xb::Args a) {
  const HWND h = to_handle<HWND>(a[0]);
  const int id = to_int(a[1]);
  LVGROUP g{};
  g.cbSize = sizeof g;
  g.mask = LVGF_ALIGN | LVGF_STATE;
  g.stateMask = LVGS_COLLAPSED;
  if (SendMessageA(h, LVM_GETGROUPINFO, id, reinterpret_cast<LPARAM>(&g)) == -1) return -1;
  // Declared out here because g keeps pointers into them until the message is sent.
  std::wstring header, footer;
  // Header and footer alignment share one field, so the present value is the starting point:
  // setting the header to centred must not lose the footer's right alignment.
  UINT align = g.uAlign;
  // The mask of the read is dropped, so that the write covers only what the arguments below add.
  g.mask = 0;
  if (a[2].is_string()) {
    header = wide(a[2].to_std_string());
    g.pszHeader = header.data();
    g.mask |= LVGF_HEADER;
  }
  if (a[3].is_number()) {
    align = (align & ~(LVGA_HEADER_LEFT | LVGA_HEADER_CENTER | LVGA_HEADER_RIGHT)) |
            static_cast<UINT>(a[3].as_int());
    g.mask |= LVGF_ALIGN;
  }
  if (a[4].is_string()) {
    footer = wide(a[4].to_std_string());
    g.pszFooter = footer.data();
    g.mask |= LVGF_FOOTER;
  }
  if (a[5].is_number()) {
    align = (align & ~(LVGA_FOOTER_LEFT | LVGA_FOOTER_CENTER | LVGA_FOOTER_RIGHT)) |
            static_cast<UINT>(a[5].as_int());
    g.mask |= LVGF_ALIGN;
  }
  g.uAlign = align;
  if (a[6].is_number()) {
    g.state = windows_state(a[6].as_int());
    // With this mask a state of 0 clears the collapsed bit, which is how a group is opened again.
    g.stateMask = LVGS_COLLAPSED;
    g.mask |= LVGF_STATE;
  }
  return static_cast<long long>(
      SendMessageA(h, LVM_SETGROUPINFO, id, reinterpret_cast<LPARAM>(&g)));
}

// On failure the result is -1 and the by-reference arguments keep their values.
long long group_get_info(HWND h, int id, xb::Ref header, xb::Ref header_align, xb::Ref footer,
                         xb::Ref footer_align, xb::Ref state) {
  wchar_t head[256] = {};
  wchar_t foot[256] = {};
  LVGROUP g{};
  g.cbSize = sizeof g;
  g.mask = LVGF_HEADER | LVGF_FOOTER | LVGF_ALIGN | LVGF_STATE;
  // The buffers hold 256 characters with the terminator, so a longer title comes back cut.
  g.pszHeader = head;
  g.cchHeader = 256;
  g.pszFooter = foot;
  g.cchFooter = 256;
  g.stateMask = LVGS_COLLAPSED;
  const auto result = SendMessageA(h, LVM_GETGROUPINFO, id, reinterpret_cast<LPARAM>(&g));
  if (result == -1) return -1;
  header.set(narrow(g.pszHeader));
  footer.set(narrow(g.pszFooter));
  header_align.set(static_cast<long long>(
      g.uAlign & (LVGA_HEADER_LEFT | LVGA_HEADER_CENTER | LVGA_HEADER_RIGHT)));
  footer_align.set(static_cast<long long>(
      g.uAlign & (LVGA_FOOTER_LEFT | LVGA_FOOTER_CENTER | LVGA_FOOTER_RIGHT)));
  // Translates back to the numbers windows_state accepts, so a state read here can be passed to
  // group_set_info.
  state.set((g.state & LVGS_COLLAPSED) ? 2 : 1);
  return static_cast<long long>(result);
}

// The item is 0-based, unlike the rows of the check-box functions; group_item_get_id counts the
// same way.
void group_item_set_id(HWND h, int item, int id) {
  LVITEMA it{};
  it.mask = LVIF_GROUPID;
  it.iItem = item;
  it.iGroupId = id;
  SendMessageA(h, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
}

int group_item_get_id(HWND h, int item) {
  LVITEMA it{};
  it.mask = LVIF_GROUPID;
  it.iItem = item;
  SendMessageA(h, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
  return it.iGroupId;
}

bool is_group_view_enabled(HWND h) { return SendMessageA(h, LVM_ISGROUPVIEWENABLED, 0, 0) != 0; }
long long enable_group_view(HWND h, bool enable) {
  return static_cast<long long>(SendMessageA(h, LVM_ENABLEGROUPVIEW, enable, 0));
}
void group_delete_all(HWND h) { SendMessageA(h, LVM_REMOVEALLGROUPS, 0, 0); }
long long group_delete(HWND h, int id) {
  return static_cast<long long>(SendMessageA(h, LVM_REMOVEGROUP, id, 0));
}
bool has_group(HWND h, int id) { return SendMessageA(h, LVM_HASGROUP, id, 0) != 0; }

}  // namespace

// The names on the left are what applications call, so a rename breaks them. Functions exported
// raw read their arguments themselves, which set_sort_header needs to tell a missing direction
// from a given one.
const xb::Exports list_view_exports{
    xb::function<init_list_view_export>("INITLISTVIEW"),
    xb::function<init_list_view_columns>("INITLISTVIEWCOLUMNS"),
    xb::function<set_item_count>("LISTVIEW_SETITEMCOUNT"),
    xb::function<set_column_header_image>("SETGRIDCOLUMNHEADERIMAGE"),
    xb::function<set_list_view_row_image>("SETIMAGELISTVIEWITEMS"),
    xb::function<list_view_row_image>("GETIMAGELISTVIEWITEMS"),
    xb::function<add_list_view_items>("ADDLISTVIEWITEMS"),
    xb::function<list_view_set_item>("LISTVIEWSETITEM"),
    xb::function<get_item>("LISTVIEWGETITEM"),
    xb::function<item_count>("LISTVIEWGETITEMCOUNT"),
    xb::function<item_row>("LISTVIEWGETITEMROW"),
    xb::function<focused_item>("LISTVIEW_GETFOCUSEDITEM"),
    xb::function<list_view_first_selected>("LISTVIEW_GETFIRSTITEM"),
    xb::function<list_view_set_cursel>("LISTVIEW_SETCURSEL"),
    xb::function<list_view_multi_sel>("LISTVIEWGETMULTISEL"),
    xb::function<list_view_set_multi_sel>("LISTVIEWSETMULTISEL"),
    xb::function<set_column_justify>("SETGRIDCOLUMNJUSTIFY"),
    xb::function<set_column_header>("SETGRIDCOLUMNHEADER"),
    xb::function<add_column>("LISTVIEW_ADDCOLUMN"),
    xb::function<delete_column>("LISTVIEW_DELETECOLUMN"),
    xb::function<get_column_width>("LISTVIEW_GETCOLUMNWIDTH"),
    xb::function<set_column_width>("LISTVIEW_SETCOLUMNWIDTH"),
    xb::function<get_column_count>("LISTVIEW_GETCOLUMNCOUNT"),
    xb::function<get_column_order>("LISTVIEW_GETCOLUMNORDERARRAY"),
    xb::function<set_column_order>("LISTVIEW_SETCOLUMNORDERARRAY"),
    xb::raw("LISTVIEW_SETSORTHEADER", set_sort_header),
    xb::function<count_per_page>("LISTVIEWGETCOUNTPERPAGE"),
    xb::function<ensure_visible>("LISTVIEW_ENSUREVISIBLE"),
    xb::function<top_index>("LISTVIEW_GETTOPINDEX"),
    xb::function<redraw_items>("LISTVIEW_REDRAWITEMS"),
    xb::raw("LISTVIEW_HITTEST", hit_test),
    xb::function<subitem_rect>("LISTVIEW_GETSUBITEMRECT"),
    xb::function<item_rect>("LISTVIEW_GETITEMRECT"),
    xb::function<scroll>("LISTVIEW_SCROLL"),
    xb::raw("LISTVIEW_SETBKCOLOR", set_bk_color),
    xb::raw("LISTVIEW_SETTEXTBKCOLOR", set_text_bk_color),
    xb::raw("LISTVIEW_SETTEXTCOLOR", set_text_color),
    xb::function<get_text_color>("LISTVIEW_GETTEXTCOLOR"),
    xb::function<get_bk_color>("LISTVIEW_GETBKCOLOR"),
    xb::function<get_check_state>("LISTVIEW_GETCHECKSTATE"),
    xb::function<set_check_state>("LISTVIEW_SETCHECKSTATE"),
    xb::function<change_extended_style>("LISTVIEW_CHANGEEXTENDEDSTYLE"),
    xb::function<get_extended_style>("LISTVIEW_GETEXTENDEDSTYLE"),
    xb::function<get_header>("LISTVIEW_GETHEADER"),
    xb::function<header_notify_item>("GETHEADERLISTVIEWITEM"),
    xb::function<header_notify_width>("GETHEADERLISTVIEWITEMCX"),
    xb::function<header_custom_draw_item>("HEADER_CUSTOMDRAW_GETITEM"),
    xb::function<header_custom_draw_action>("HEADER_CUSTOMDRAW_GETACTION"),
    xb::function<header_set_font>("HEADER_SETFONT"),
    xb::function<add_bitmap>("ADDLISTVIEWBITMAP"),
    xb::function<add_bitmap_header>("ADDLISTVIEWBITMAPHEADER"),
    xb::function<calculate_size>("LISTVIEW_CALCULATESIZE"),
    xb::function<group_add>("LISTVIEW_GROUPADD"),
    xb::raw("LISTVIEW_GROUPSETINFO", group_set_info),
    xb::function<group_get_info>("LISTVIEW_GROUPGETINFO"),
    xb::function<group_item_set_id>("LISTVIEW_GROUPITEMSETID"),
    xb::function<group_item_get_id>("LISTVIEW_GROUPITEMGETID"),
    xb::function<is_group_view_enabled>("LISTVIEW_ISGROUPVIEWENABLED"),
    xb::function<enable_group_view>("LISTVIEW_ENABLEGROUPVIEW"),
    xb::function<group_delete_all>("LISTVIEW_GROUPDELETEALL"),
    xb::function<group_delete>("LISTVIEW_GROUPDELETE"),
    xb::function<has_group>("LISTVIEW_HASGROUP"),
};

}  // namespace velmora
