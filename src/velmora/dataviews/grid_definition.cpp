// DEFINE GRID: the definition, the finish that puts in columns and rows, the column functions
// and the grid's kind.
#include <commctrl.h>

#include <algorithm>

#include "controlcore/control_definition.hpp"
#include "core/color.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "dataviews/grid.hpp"
#include "dataviews/list_view.hpp"
#include "dataviews/picture_lists.hpp"
#include "dataviews/split_band.hpp"
#include "velmora/grids.hpp"
#include "windows/event_info.hpp"
#include "xbase/exports.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

template <class T>
xb::Value array_of(const std::vector<T>& items) {
  xb::Array a;
  for (const T& item : items) a.push_back(xb::Value(item));
  return a;
}

// Zero for anything that is no array, so callers can treat NIL and an empty array alike.
std::size_t size_of(const xb::Value& v) {
  const xb::ArrayData* a = v.array_data();
  return a ? a->items.size() : 0;
}

// Headers and widths: what is missing is made from the rows (or one empty column).
void complete_columns(const GridOptions& o, std::vector<std::string>& headers,
                      std::vector<int>& widths) {
  auto numbered = [](std::size_t n) {
    std::vector<std::string> h;
    for (std::size_t i = 1; i <= n; ++i) h.push_back("Column " + std::to_string(i));
    return h;
  };
  const xb::ArrayData* rows = o.items.array_data();
  // Only the first row is measured. It gives 0 when there are no rows or when that row is no
  // array.
  const std::size_t first_row = rows && !rows->items.empty() ? size_of(rows->items.front()) : 0;
  if (headers.empty() && widths.empty()) {
    // A first row of three values gives "Column 1" to "Column 3", each 150 wide.
    if (first_row > 0) {
      headers = numbered(first_row);
      widths.assign(first_row, 150);
    } else {
      // One column of width 0 with an empty header, so that later steps always find at least one
      // column.
      headers = {""};
      widths = {0};
    }
  } else if (widths.empty()) {
    widths.assign(headers.size(), 150);
    // The image column starts at 0 because init_dialog_grid widens it to the size of the pictures.
    if (!o.images.empty() && !widths.empty()) widths.front() = 0;
  } else if (headers.empty()) {
    headers = numbered(widths.size());
  }
  // Unequal lengths: every header gets a width, and no width is left without a header.
  widths.resize(headers.size(), 150);
  // The texts are blanked but the entries stay, since their number is the column count. Only an
  // explicit false does this; an unset option counts as shown.
  if (o.show_headers == false) std::fill(headers.begin(), headers.end(), std::string());
}

bool sorting_on(const GridOptions& o) {
  // Sorting needs header clicks and rows that the list itself holds; a virtual grid asks for its
  // cells instead.
  return o.column_sort.is_array() && !o.no_sort_headers && !o.virtual_grid;
}

xb::Value per_column_blocks(std::size_t columns, const xb::Value& given) {
  xb::Array a;
  // The items are copied into a new array, so padding it does not lengthen the caller's own.
  // Blocks beyond the last column are kept.
  if (auto g = xb::Array::of(given)) a.items() = g->items();
  a.resize(std::max(a.size(), columns));
  return a;
}

// The click on a sortable column sorts by it.
xb::Value sort_blocks(std::size_t columns) {
  xb::Array blocks;
  for (std::size_t i = 1; i <= columns; ++i) {
    // Each block captures its own 1-based column number by value, because the loop variable is
    // gone when the click comes.
    const int col = static_cast<int>(i);
    blocks.push_back(xb::Block([col] { xb::call("QVL_SORTCOLUMN", col); }).value());
  }
  return blocks;
}

// Brings the created list view to its starting state from the grid's record. The order matters:
// columns go in before rows, rows before the selection, and the colours come last because they are
// computed from the finished rows. Both define_grid and the INITDIALOGGRID export come through
// here, so the entry and its record must be complete by then.
void init_dialog_grid(Grid g, const std::vector<int>& widths, const xb::Value& rows) {
  const HWND list = g.list();
  // A virtual list made here has its count already; setting it again costs a long list dearly.
  if (g.is_virtual() && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) != g.record(6).as_int())
    SendMessageA(list, LVM_SETITEMCOUNT, g.record(6).as_int(), 0);
  DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
  // Element 7 says no lines, so the style is added when it is false.
  if (!g.record(7).as_bool()) extended |= LVS_EX_GRIDLINES;
  if (g.record(24).as_bool()) extended |= LVS_EX_DOUBLEBUFFER;
  // Dragging headers is allowed only without locked columns, as a drag could move a locked column
  // from its place.
  if (g.lock_columns() <= 0) extended |= LVS_EX_HEADERDRAGDROP;
  if (g.record(18).as_bool()) extended |= LVS_EX_CHECKBOXES;
  // A mask of 0 makes the control take the whole value, so extended styles not collected above are
  // switched off.
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, extended);
  if (auto back = to_color(g.record(8))) {
    // Both colours are needed: the first paints the empty area, the second the ground behind the
    // texts.
    SendMessageA(list, LVM_SETBKCOLOR, 0, colorref(*back));
    SendMessageA(list, LVM_SETTEXTBKCOLOR, 0, colorref(*back));
  }
  if (auto fore = to_color(g.record(9))) SendMessageA(list, LVM_SETTEXTCOLOR, 0, colorref(*fore));
  // A copy for the list view; widening the image column below does not alter the widths kept in
  // the record.
  xb::Value column_widths = array_of(widths);
  if (g.has_row_images()) {
    const HIMAGELIST images = image_list_of_pictures(g.row_images());
    if (images) {
      SendMessageA(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
      int cx = 0, cy = 0;
      ImageList_GetIconSize(images, &cx, &cy);
      xb::Value& first = xb::Array::of(column_widths)->items().front();
      // The column is never narrower than a picture plus half a window frame: width 0 with
      // 16-pixel pictures and a frame of 4 gives 18, while a given width of 40 stays.
      first = std::max<long long>(first.as_int(), cx + GetSystemMetrics(SM_CXFRAME) / 2);
    }
  }
  init_list_view_columns(list, g.headers(), column_widths, g.record(3));
  if (auto r = xb::Array::of(rows))
    for (const xb::Value& row : *r) grid_add_row(g, row);
  const Control c = g.control();
  // With sorting the pictures are the two arrows: no column shows one before it is sorted.
  const std::size_t headers = size_of(g.headers());
  // The sort_state test is essential with two columns: the two arrow pictures then match the
  // number of headers and would otherwise be shown as header pictures.
  if (headers > 0 && size_of(g.header_pictures()) == headers && !g.sort_state().is_array())
    for (std::size_t i = 1; i <= headers; ++i) {
      const bool right = xb::Array::of(g.record(3))->item(i).as_int() == 1;
      xb::call("SETGRIDCOLUMNHEADERIMAGE", c.handle(), static_cast<long long>(i),
               static_cast<long long>(i), right);
    }
  // A MULTIGRID's value is an array of rows, a GRID's a single 1-based row; 0 leaves the grid
  // without a selection.
  const xb::Value& value = c.value();
  if (c.type().as_string() == "MULTIGRID") {
    if (value.is_array()) list_view_set_multi_sel(list, value);
  } else if (value.as_int() > 0) {
    list_view_set_cursel(list, static_cast<int>(value.as_int()));
  }
  grid_update_colors(g);
}

// Auto size: the grid is made tall (and wide) enough for its rows.
void auto_size(Grid g) {
  const xb::Value& rows = g.record(27);
  // Element 27 turns on the height when it is a number, and element 28 the width. With neither set
  // the defined size stays.
  if (!rows.is_number() && !g.record(28).as_bool()) return;
  // For this message -1 means all the rows in the list, which is used when only the width is
  // automatic. A positive count goes in one lower: 5 is sent as 4, and 0 stays 0.
  long long n = rows.is_number() ? rows.as_int() : -1;
  if (n > 0) --n;
  // The two -1 values keep the control's current width and height as the proposal. The answer
  // packs the width in the low word and the height in the high word.
  const auto size = static_cast<DWORD>(
      SendMessageA(g.list(), LVM_APPROXIMATEVIEWRECT, static_cast<WPARAM>(n), MAKELPARAM(-1, -1)));
  const int width = LOWORD(size) + 4;
  const int height = HIWORD(size) + 4;
  // A result this low leaves the grid as defined, its width included: an answer of 45 becomes 49
  // and stops here, 46 goes on.
  if (height <= 49) return;
  const Control c = g.control();
  // The entry is updated first and SetWindowPos reads both sizes from it, so a side that is not
  // automatic keeps its defined length.
  if (rows.is_number()) c.height() = height;
  if (g.record(28).as_bool()) c.width() = width;
  SetWindowPos(g.list(), nullptr, 0, 0, static_cast<int>(c.width().as_int()),
               static_cast<int>(c.height().as_int()), SWP_NOMOVE | SWP_NOZORDER);
}

xb::Value grid_value(Control c) {
  const HWND list = to_handle<HWND>(c.handle());
  // The shape of the value depends on the type, and set_grid_value takes the same shapes: selected
  // rows for a MULTIGRID, one row for a GRID.
  if (c.type().as_string() == "MULTIGRID") return list_view_multi_sel(list);
  return list_view_first_selected(list);
}

void set_grid_value(Control c, const xb::Value& v) {
  const HWND list = to_handle<HWND>(c.handle());
  if (c.type().as_string() == "MULTIGRID") {
    list_view_set_multi_sel(list, v);
    return;
  }
  const int row = static_cast<int>(v.as_int());
  // A row below 1 means no selection, done by selecting an empty set of rows.
  if (row < 1) {
    list_view_set_multi_sel(list, xb::Value::array());
    return;
  }
  list_view_set_cursel(list, row);
  // The message counts from 0, so row 5 is sent as 4. FALSE asks for the whole row to be visible,
  // not just part of it.
  SendMessageA(list, LVM_ENSUREVISIBLE, row - 1, FALSE);
}

const ControlKindRegistration grid_kind{ControlKind{
    .types = {"GRID", "MULTIGRID"},
    .get_value = grid_value,
    .set_value = set_grid_value,
    .enter = grid_enter,
    .notify = grid_notify,
}};

}  // namespace

// Creates the list view, fills the control's entry and then completes the grid from that entry.
// Columns, blocks and limits are first brought to one common column count, since later code finds
// a column's data by position.
void define_grid(const GridOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEGRID", caller);
  auto d = ControlDefinition::begin(CommonRequest{.type = o.multi_select ? "MULTIGRID" : "GRID",
                                                  .name = o.name,
                                                  .parent = o.parent,
                                                  .row = o.row.value_or(0),
                                                  .col = o.col.value_or(0),
                                                  .font_name = o.font_name,
                                                  .font_size = o.font_size,
                                                  .bold = o.bold,
                                                  .italic = o.italic,
                                                  .underline = o.underline,
                                                  .strike_out = o.strike_out});
  if (!d) return;
  // Checked before the list window is created, so a bad entry leaves no window behind. NIL is
  // allowed and stands for a column without an action.
  if (const xb::ArrayData* blocks = o.on_head_click.array_data())
    for (const xb::Value& b : blocks->items)
      if (!b.is_nil() && !b.is_block()) {
        fatal_error("Control: " + o.name + " Of " + d->form_name() +
                        ": ON HEADCLICK event must be defined as array of the codeblocks.",
                    false);
        return;
      }
  // Working copies, because complete_columns changes both and the options are const.
  std::vector<std::string> headers = o.headers;
  std::vector<int> widths = o.widths;
  complete_columns(o, headers, widths);
  const std::size_t columns = headers.size();
  std::vector<int> justify = o.justify;
  // Missing alignments become 0, and any beyond the last column are cut.
  justify.resize(columns, 0);
  const bool sorting = sorting_on(o);
  xb::Value header_pictures = array_of(o.header_images);
  xb::Value head_clicks = per_column_blocks(columns, o.on_head_click);
  // Sorting takes over the header: its two arrows and its own click blocks replace the pictures
  // and blocks given in the options.
  if (sorting) {
    header_pictures = xb::Value::array({"VELMORA_GRID_ASC", "VELMORA_GRID_DSC"});
    head_clicks = sort_blocks(columns);
  }
  const int width = o.width.value_or(240);
  const int height = o.height.value_or(120);
  // Inside a split box the list is a child of that box at 0, 0 and gets a band there; otherwise it
  // sits on the parent window at the defined position.
  const HWND split_box = split_box_of(d->form(), o.row, o.col);
  const HWND list =
      init_list_view(ListViewStyle{.virtual_list = o.virtual_grid,
                                   .item_count = o.item_count,
                                   .multi_select = o.multi_select,
                                   .show_headers = o.show_headers.value_or(true),
                                   .no_sort_headers = o.no_sort_headers,
                                   .no_tab_stop = o.no_tab_stop},
                     split_box ? split_box : d->parent_window(), new_command_id(),
                     split_box ? 0 : d->col(), split_box ? 0 : d->row(), width, height);
  if (split_box) add_split_band(list, split_box, width, o.band_break, "GRID");
  // Stays null without pictures or when the list could not be made, and is stored in the entry
  // either way.
  HIMAGELIST header_images = nullptr;
  if (size_of(header_pictures) > 0) {
    header_images = image_list_of_pictures(header_pictures);
    if (header_images)
      SendMessageA(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)),
                   HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(header_images));
  }
  const HFONT font = d->apply_font(list);
  // Must come before d->entry(), as everything below writes into the registered entry.
  d->register_entry(handle_value(list), width, height, font);

  const Control c = d->entry();
  c.on_click() = o.on_query_data.value();
  c.page_map() = array_of(headers);
  c.caption() = c.page_map();
  // A single-selection grid keeps a row number, 0 when the given value is no number; a MULTIGRID
  // keeps the value as it was given.
  c.value() = o.multi_select ? o.value : xb::Value(o.value.is_number() ? o.value.as_int() : 0);
  // The header's handle is kept so that column_count can ask it directly.
  c.type_info1() = handle_value(reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)));
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.on_dbl_click() = o.on_dbl_click.or_empty_text();
  c.back_color() = array_of(o.images);
  c.font_color() = o.cell_navigation;
  c.type_info2() = head_clicks;
  c.type_info3() = o.allow_edit;
  c.picture() = header_pictures;
  c.range_min() = handle_value(header_images);
  // An array in range_max marks the grid as sortable, and init_dialog_grid tests for just that; 0
  // means no sorting. A column without a number starts at 1: {0, NIL, 2} becomes {0, 1, 2}.
  if (sorting) {
    xb::Array state;
    for (std::size_t i = 1; i <= columns; ++i) {
      const xb::Value& given = xb::Array::of(o.column_sort)->item(i);
      state.push_back(given.is_number() ? given.as_int() : 1);
    }
    c.range_max() = state;
  } else {
    c.range_max() = 0;
  }
  c.tool_tip() = o.tooltip;
  c.help_id() = o.help_id;
  // Copied and padded to the column count, so that element 25 lines up with the headers when
  // columns are inserted or deleted.
  xb::Array limits;
  if (auto given = xb::Array::of(o.width_limits)) limits.items() = given->items();
  limits.resize(std::max(limits.size(), columns));
  // Grid::record reads these by position, so a new element belongs at the end; one put in between
  // would shift every number used elsewhere. Elements 2 and 4 keep the widths and rows for
  // INITDIALOGGRID, and element 20 depends on 13, so the two must agree.
  c.type_record() = xb::Value::array({
      0,                                                  // 1 current row
      array_of(widths),                                   // 2
      array_of(justify),                                  // 3
      o.items.is_array() ? o.items : xb::Value::array(),  // 4
      o.virtual_grid,                                     // 5
      o.item_count,                                       // 6
      o.no_lines,                                         // 7
      o.back_color,                                       // 8
      o.font_color,                                       // 9
      o.multi_select,                                     // 10
      o.dynamic_fore_color,                               // 11
      o.dynamic_back_color,                               // 12
      o.column_controls,                                  // 13
      o.column_valid,                                     // 14
      o.column_when,                                      // 15
      o.valid_messages,                                   // 16
      1,                                                  // 17 current column
      o.checkboxes,                                       // 18
      o.lock_columns,                                     // 19
      o.column_controls.is_array(),                       // 20
      xb::Value(),                                        // 21 fore-colour matrix
      xb::Value(),                                        // 22 back-colour matrix
      o.on_check_change.value(),                          // 23
      o.double_buffer,                                    // 24
      limits,                                             // 25
      o.on_header_changed.value(),                        // 26
      o.auto_height_rows,                                 // 27
      o.auto_width,                                       // 28
      o.on_right_click.or_empty_text(),                   // 29
      o.on_in_place_edit.value(),                         // 30
      xb::Value::array(),                                 // 31 header back colours
      xb::Value::array(),                                 // 32 header font colours
      xb::Value::array(),                                 // 33 header fonts
  });
  // From here the order counts: the rows go in before auto_size measures them, and the init block
  // runs last, on a grid that is filled and sized.
  d->finish(list, o.tooltip);
  const Grid g(c);
  subclass_grid(g);
  init_dialog_grid(g, widths, o.items);
  auto_size(g);
  if (o.on_init.given()) run_control_event(o.on_init.value(), c, "");
}

namespace {

// --- columns ------------------------------------------------------------------------------------

std::optional<Grid> grid_named(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  if (!is_grid(c)) return std::nullopt;
  return Grid(c);
}

// The position is 0-based and held to the end of the list: position 7 in a list of three appends.
// A value that is no array is replaced by an empty one first.
void insert_into(xb::Value& list, std::size_t at, xb::Value item) {
  if (!list.is_array()) list = xb::Value::array();
  auto& items = xb::Array::of(list)->items();
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(at, items.size())),
               std::move(item));
}

void erase_from(xb::Value& list, std::size_t at) {
  auto a = xb::Array::of(list);
  // A list that is missing or too short is left alone, so the caller can erase the same position
  // from lists of different lengths.
  if (!a || at >= a->size()) return;
  a->items().erase(a->items().begin() + static_cast<std::ptrdiff_t>(at));
}

void add_grid_column(std::string_view control, std::string_view form, std::optional<int> col,
                     const std::optional<std::string>& caption, std::optional<int> width,
                     std::optional<int> justify) {
  auto g = grid_named(control, form);
  if (!g) return;
  // Without a column number the new one goes after the last, so the count must be taken before
  // anything is inserted.
  const int n = col.value_or(g->column_count() + 1);
  const auto at = static_cast<std::size_t>(std::max(n, 1) - 1);
  const std::string text = caption.value_or("");
  // Headers, alignments and width limits shift together, so that each column keeps its own. From
  // now on grid_add_row expects rows with one value more, as it compares them with the headers.
  insert_into(g->headers(), at, text);
  g->control().caption() = g->headers();
  insert_into(g->record(3), at, justify.value_or(0));
  insert_into(g->record(25), at, xb::Value());
  xb::call("LISTVIEW_ADDCOLUMN", g->control().handle(), n, width.value_or(120), text,
           justify.value_or(0));
}

void delete_grid_column(std::string_view control, std::string_view form, int col) {
  auto g = grid_named(control, form);
  // The range is checked against the header control before any list is touched, so a bad number
  // changes nothing.
  if (!g || col < 1 || col > g->column_count()) return;
  const auto at = static_cast<std::size_t>(col - 1);
  erase_from(g->headers(), at);
  g->control().caption() = g->headers();
  erase_from(g->record(3), at);
  erase_from(g->record(25), at);
  xb::call("LISTVIEW_DELETECOLUMN", g->control().handle(), col);
}

xb::Value get_column_width(std::string_view control, std::string_view form, int col) {
  auto g = grid_named(control, form);
  // -1 tells a missing grid or column from a real width, which can be 0.
  if (!g || col < 1 || col > g->column_count()) return -1;
  return SendMessageA(g->list(), LVM_GETCOLUMNWIDTH, col - 1, 0);
}

bool set_column_width(std::string_view control, std::string_view form, int col, int width) {
  auto g = grid_named(control, form);
  if (!g || col < 1 || col > g->column_count()) return false;
  // The width travels in the low word, so the negative LVSCW_ values pass as 16 bits: -1 goes as
  // 0xFFFF.
  return SendMessageA(g->list(), LVM_SETCOLUMNWIDTH, col - 1,
                      MAKELPARAM(static_cast<WORD>(width), 0)) != 0;
}

void set_width_auto(std::string_view control, std::string_view form, int col) {
  // Fits the column to its widest cell text; the header variant below also takes the header text
  // into account.
  set_column_width(control, form, col, LVSCW_AUTOSIZE);
}
void set_width_auto_header(std::string_view control, std::string_view form, int col) {
  set_column_width(control, form, col, LVSCW_AUTOSIZE_USEHEADER);
}
void set_widths_auto(std::string_view control, std::string_view form) {
  auto g = grid_named(control, form);
  // The test of g stands in the loop condition, so a name that is no grid ends the loop before
  // column_count is called.
  for (int col = 1; g && col <= g->column_count(); ++col) set_width_auto(control, form, col);
}
void set_widths_auto_header(std::string_view control, std::string_view form) {
  auto g = grid_named(control, form);
  for (int col = 1; g && col <= g->column_count(); ++col) set_width_auto_header(control, form, col);
}

// Runs the finish again from the record alone: the widths come from element 2 and the rows from
// element 4, while the first two arguments are ignored.
void init_dialog_grid_export(std::string_view, HWND, int index) {
  const Control c(index);
  if (!is_grid(c)) return;
  const Grid g(c);
  std::vector<int> widths;
  if (auto w = xb::Array::of(g.record(2)))
    for (const xb::Value& v : *w) widths.push_back(static_cast<int>(v.as_int()));
  init_dialog_grid(g, widths, g.record(4));
}

}  // namespace

const xb::Exports grid_definition_exports{
    definer<define_grid>("_DEFINEGRID"),
    xb::function<init_dialog_grid_export>("INITDIALOGGRID"),
    xb::function<add_grid_column>("_ADDGRIDCOLUMN"),
    xb::function<delete_grid_column>("_DELETEGRIDCOLUMN"),
    xb::function<get_column_width>("_GETCOLUMNWIDTH"),
    xb::function<set_column_width>("_SETCOLUMNWIDTH"),
    xb::function<set_width_auto>("_SETCOLUMNWIDTHAUTO"),
    xb::function<set_width_auto_header>("_SETCOLUMNWIDTHAUTOH"),
    xb::function<set_widths_auto>("_SETCOLUMNSWIDTHAUTO"),
    xb::function<set_widths_auto_header>("_SETCOLUMNSWIDTHAUTOH"),
};

}  // namespace velmora
