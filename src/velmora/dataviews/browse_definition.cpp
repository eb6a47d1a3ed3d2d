// DEFINE BROWSE: the definition, the windows (list view, scroll bar, corner box) and the finish
// that loads the first page; and the browse's entry view.
#include <commctrl.h>

#include <algorithm>

#include "controlcore/control_definition.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/names_list.hpp"
#include "core/resource_module.hpp"
#include "core/subclass.hpp"
#include "dataviews/browse.hpp"
#include "dataviews/list_view.hpp"
#include "dataviews/split_band.hpp"
#include "velmora/browse.hpp"
#include "windows/event_info.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
#include "xbase/symbols.hpp"

namespace velmora {

// --- the entry view -------------------------------------------------------------------------

xb::Value& Browse::record(int n) const noexcept {
  // The method returns a reference, so a missing element needs something to refer to. The spare
  // value is shared by all browses and emptied on each miss; what a caller writes to it is lost.
  static xb::Value none;
  xb::ArrayData* r = c_.type_record().array_data();
  if (!r || n < 1 || static_cast<std::size_t>(n) > r->items.size()) {
    none = xb::Value();
    return none;
  }
  return r->items[static_cast<std::size_t>(n) - 1];
}

int Browse::record_of_row(int row) const noexcept {
  const xb::ArrayData* records = c_.range_max().array_data();
  if (!records || row < 1 || static_cast<std::size_t>(row) > records->items.size()) return 0;
  return static_cast<int>(records->items[static_cast<std::size_t>(row) - 1].as_int());
}

int Browse::row_of_record(int record) const noexcept {
  const xb::ArrayData* records = c_.range_max().array_data();
  if (!records) return 0;
  for (std::size_t i = 0; i < records->items.size(); ++i)
    if (records->items[i].as_int() == record) return static_cast<int>(i + 1);
  return 0;
}

int Browse::loaded_rows() const noexcept {
  const xb::ArrayData* records = c_.range_max().array_data();
  return records ? static_cast<int>(records->items.size()) : 0;
}

bool is_browse(Control c) noexcept { return c.in_use() && c.type().as_string() == "BROWSE"; }

namespace {

// The wheel moves the browse like the arrow keys, one record a notch; and the six navigation
// keys are answered here, once: a list view may move its own selection on them as well, so it
// never sees them.
LRESULT browse_list_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  // Imitates the notification a list view sends its parent for a key, so the wheel and the caught
  // keys take the same way as the others. SendMessage returns only after the parent has answered,
  // so the local structure lives long enough.
  auto notify_key = [hwnd](WORD key) {
    NMLVKEYDOWN nm{};
    nm.hdr.hwndFrom = hwnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    nm.hdr.code = LVN_KEYDOWN;
    nm.wVKey = key;
    SendMessageA(GetParent(hwnd), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  };
  if (message == WM_MOUSEWHEEL) {
    // The wheel distance is a signed word: turning down gives -120, which HIWORD alone would read
    // as 65416 and so as up.
    notify_key(static_cast<short>(HIWORD(wparam)) > 0 ? VK_UP : VK_DOWN);
    // The list view gets WM_NULL in place of the wheel message, otherwise it would scroll its rows
    // as well.
    return call_next_procedure(hwnd, WM_NULL, 0, 0);
  }
  // Alt+A comes as a system key, which the list view reports to nobody.
  if (message == WM_SYSKEYDOWN && wparam == 'A') {
    notify_key('A');
    return 0;
  }
  if (message == WM_KEYDOWN) {
    switch (wparam) {
      case VK_HOME:
      case VK_END:
      case VK_PRIOR:
      case VK_NEXT:
      case VK_UP:
      case VK_DOWN: notify_key(static_cast<WORD>(wparam)); return 0;
      // Other keys go on to the list view, which reports them to the parent itself; a notification
      // from here would have them answered twice.
      default: break;
    }
  }
  return call_next_procedure(hwnd, message, wparam, lparam);
}

HWND init_browse(HWND parent, int id, int col, int row, int width, int height, bool no_tab_stop) {
  const HWND list = init_list_view(ListViewStyle{.no_tab_stop = no_tab_stop}, parent, id, col, row,
                                   width, height);
  if (list) subclass_window(list, browse_list_proc);
  return list;
}

HWND init_vscroll_bar(HWND parent, int col, int row, int width, int height) {
  const HWND bar = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, col, row,
                                   width, height, parent, nullptr, program_instance(), nullptr);
  SetScrollRange(bar, SB_CTL, 1, 100, TRUE);
  return bar;
}

HWND init_vscroll_bar_button(HWND parent, int col, int row, int width, int height) {
  return CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_SUNKEN, col, row, width,
                         height, parent, nullptr, program_instance(), nullptr);
}

template <class T>
xb::Value array_of(const std::vector<T>& items) {
  xb::Array a;
  for (const T& item : items) a.push_back(xb::Value(item));
  return a;
}

xb::Value blocks_of(const std::vector<Action>& actions) {
  xb::Array a;
  for (const Action& action : actions) a.push_back(action.value());
  return a;
}

// An array argument of one element per column, extended with `fill` to the column count.
xb::Value per_column(const xb::Value& given, std::size_t columns, const xb::Value& fill) {
  xb::Array a;
  // The items are copied, so filling up does not lengthen the caller's array. Two pictures for
  // three columns get one fill value; surplus ones are kept.
  if (auto g = xb::Array::of(given)) a.items() = g->items();
  while (a.size() < columns) a.push_back(fill);
  return a;
}

// The finish of a defined browse: styles, images, columns, scroll bar, first page.
void init_dialog_browse(Browse b, int col, int row, int width, int height) {
  const HWND list = b.list();
  DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_INFOTIP;
  if (!b.no_lines()) extended |= LVS_EX_GRIDLINES;
  if (b.record(19).as_bool()) extended |= LVS_EX_DOUBLEBUFFER;
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, extended);
  // Row images widen the first column to the image; header images go to element 15.
  xb::Value widths_given = b.column_widths();
  if (auto images = xb::Array::of(b.row_images()); images && !images->empty()) {
    const int w = static_cast<int>(
        xb::call("ADDLISTVIEWBITMAP", handle_value(list), b.row_images()).as_int());
    // With an image 16 wide, a frame of 4 and a given width of 10, the first column becomes 16 + 2
    // = 18; a wider given width stays. This has to happen before the columns are created from
    // widths_given.
    if (auto widths = xb::Array::of(widths_given); widths && !widths->empty())
      (*widths)[0] = std::max<long long>((*widths)[0].as_int(),
                                         std::max(w, 0) + GetSystemMetrics(SM_CXFRAME) / 2);
  }
  const auto header_pictures = xb::Array::of(b.header_images());
  if (header_pictures && !header_pictures->empty())
    b.record(15) = xb::call("ADDLISTVIEWBITMAPHEADER", handle_value(list), b.header_images());
  init_list_view_columns(list, b.headers(), widths_given, b.record(16));
  const Control c = b.control();
  const Form form(form_index_of_handle(c.parent_handle()));
  if (auto data = xb::Array::of(form.data_controls())) data->push_back(c.index());
  // The real widths, and their sum.
  xb::Array widths;
  int sum = 0;
  const int columns = static_cast<int>(xb::Array::of(b.headers())->size());
  for (int i = 0; i < columns; ++i) {
    const int w = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0));
    widths.push_back(w);
    sum += w;
  }
  c.on_click() = widths;
  if (header_pictures && static_cast<int>(header_pictures->size()) == columns)
    for (int i = 1; i <= columns; ++i)
      xb::call("SETGRIDCOLUMNHEADERIMAGE", handle_value(list), i, i,
               xb::Array::of(b.record(16))->item(static_cast<std::size_t>(i)).as_int() == 1);
  HWND bar = nullptr;
  HWND corner = nullptr;
  if (!b.no_vscroll()) {
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    const HWND parent = to_handle<HWND>(c.parent_handle());
    // When the columns do not fit beside the bar, the list view shows a horizontal scroll bar, so
    // the vertical one ends above it and the corner box fills the gap. With width 240 and a bar of
    // 17 the limit is 219: two columns of 150 exceed it, one does not.
    if (sum > width - cx - 4) {
      bar = init_vscroll_bar(parent, col + width - cx, row, cx, height - cy);
      corner = init_vscroll_bar_button(parent, col + width - cx, row + height - cy, cx, cy);
    } else {
      bar = init_vscroll_bar(parent, col + width - cx, row, cx, height);
      corner = init_vscroll_bar_button(parent, col + width - cx, row + height - cy, 0, 0);
    }
  }
  // While a tab is being defined, its current page keeps the browse as one entry: an array of
  // three handles when there is a bar, else the list's handle alone.
  if (slot(Slot::tab_defining).as_bool())
    if (auto page = xb::Array::of(slot(Slot::tab_current_page_controls)))
      page->push_back(
          bar ? xb::Value::array({handle_value(list), handle_value(bar), handle_value(corner)})
              : handle_value(list));
  // From here scroll_bar() and corner_box() find their windows. Both handles are stored before
  // browse_refresh loads the page; without a bar they are 0.
  c.id() = handle_value(bar);
  b.record(1) = handle_value(corner);
  browse_refresh(b);
}

// The browse's own scroll bar: line and page moves become the keys that do them; a released
// thumb moves to the record its position stands for.
Answer browse_scroll(Control c, UINT, WPARAM wparam, HWND) {
  const Browse b(c);
  // Scroll bar moves go straight to browse_notify as if a key had been pressed in the list, so
  // both ways of moving share one implementation. The focus goes to the list first.
  auto key = [&](WORD vk) {
    SetFocus(b.list());
    NMLVKEYDOWN nm{};
    nm.hdr.hwndFrom = b.list();
    nm.hdr.code = LVN_KEYDOWN;
    nm.wVKey = vk;
    browse_notify(c, nm.hdr);
  };
  switch (LOWORD(wparam)) {
    case SB_LINEDOWN: key(VK_DOWN); break;
    case SB_LINEUP: key(VK_UP); break;
    case SB_PAGEUP: key(VK_PRIOR); break;
    case SB_PAGEDOWN: key(VK_NEXT); break;
    // The position sits in the high word. Dragging sends SB_THUMBTRACK, which falls to default, so
    // the records move only once the thumb is let go.
    case SB_THUMBPOSITION: browse_thumb_released(b, static_cast<short>(HIWORD(wparam))); break;
    default: break;
  }
  return 0;
}

const ControlKindRegistration browse_kind{ControlKind{
    .types = {"BROWSE"},
    .get_value = [](Control c) { return xb::Value(browse_get_value(Browse(c))); },
    .set_value =
        [](Control c, const xb::Value& v) {
          browse_set_value(Browse(c), static_cast<int>(v.as_int()));
        },
    .refresh = [](Control c) { browse_refresh(Browse(c)); },
    .release =
        [](Control c) {
          const Browse b(c);
          // The bar and the corner box are children of the form, not of the list, so closing the
          // list would leave them standing; each is closed by itself.
          close_window(b.list());
          close_window(b.scroll_bar());
          close_window(b.corner_box());
        },
    .enter = browse_enter,
    .notify = browse_notify,
    .scroll = browse_scroll,
}};

}  // namespace

// Works in this order: the list window, its place and look, the entry with its slots, the sort
// orders, then init_dialog_browse for columns, bar and first page. The order matters because
// init_dialog_browse takes headers, widths, images and flags from the entry and not from the
// options, so the slots must be filled by then.
void define_browse(const BrowseOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEBROWSE", caller);
  auto d = ControlDefinition::begin(CommonRequest{.type = "BROWSE",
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
  // An omitted INPLACE stays NIL, which editing takes as .T.: ALLOWAPPEND alone, or ALLOWEDIT
  // set later, still edit.
  const xb::Value in_place = o.allow_edit ? xb::Value(true)
                             : o.in_place ? xb::Value(*o.in_place)
                                          : xb::Value();
  const std::size_t columns = o.fields.size();
  const int width = o.width.value_or(240);
  const int height = o.height.value_or(120);
  const HWND split_box = split_box_of(d->form(), o.row, o.col);
  // In a split box the browse has no scroll bar of its own, whatever was asked, and the list takes
  // the full width.
  const bool no_vscroll = o.no_vscroll || split_box;
  const int bar_width = no_vscroll ? 0 : GetSystemMetrics(SM_CXVSCROLL);
  // The list leaves the bar's strip free: width 240 with a bar of 17 gives a list 223 wide, and
  // init_dialog_browse puts the bar at offset 223.
  const HWND list = init_browse(d->parent_window(), new_command_id(), d->col(), d->row(),
                                width - bar_width, height, o.no_tab_stop);
  int at_col = d->col(), at_row = d->row();
  if (split_box) {
    add_split_band(list, split_box, width, o.band_break, "GRID");
    // Its place in the form, as the split box laid it out.
    RECT r{};
    GetWindowRect(list, &r);
    POINT at{r.left, r.top};
    ScreenToClient(d->parent_window(), &at);
    at_col = at.x;
    at_row = at.y;
  }
  if (auto back = to_color(o.back_color)) {
    // The first message colours the empty area, the second the ground behind the cell texts; both
    // are needed for an even background.
    SendMessageA(list, LVM_SETBKCOLOR, 0, colorref(*back));
    SendMessageA(list, LVM_SETTEXTBKCOLOR, 0, colorref(*back));
  }
  if (auto fore = to_color(o.font_color)) SendMessageA(list, LVM_SETTEXTCOLOR, 0, colorref(*fore));
  const HFONT font = d->apply_font(list);
  d->register_entry(handle_value(list), width, height, font);

  // Headers and widths: the column text and 150 where none is given.
  std::vector<std::string> headers = o.headers;
  std::vector<int> widths = o.widths;
  // For fields A, B, C and one header "Name" the headers become "Name", B, C, and the widths are
  // filled to three. Surplus headers are kept, and the widths are filled to the number of headers,
  // not of fields.
  for (std::size_t i = headers.size(); i < columns; ++i) headers.push_back(o.fields[i]);
  while (widths.size() < headers.size()) widths.push_back(150);
  std::vector<int> justify = o.justify;
  justify.resize(std::max(justify.size(), columns), 0);

  const Control c = d->entry();
  // From here the entry's general slots are filled with what Browse reads under other names:
  // on_click holds the widths, page_map the headers, range_min the columns. A slot changed here
  // has to change in its accessor too.
  c.on_click() = array_of(widths);
  c.page_map() = array_of(headers);
  c.caption() = c.page_map();
  c.value() = o.value;
  c.type_info1() = o.lock;
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.on_dbl_click() = o.on_dbl_click.or_empty_text();
  c.back_color() = array_of(o.images);
  c.font_color() = in_place;
  // An array in column_sort, even an empty one, turns sorting on, and the given on_head_click
  // actions are then not stored.
  const bool sortable = o.column_sort.is_array();
  if (sortable) {
    // A header click sorts by its column.
    xb::Array blocks;
    for (std::size_t i = 1; i <= columns; ++i) {
      // Each block captures its own copy of the column number. Calling QVL_SETORDER without a
      // direction makes a repeated click toggle the order.
      const int col = static_cast<int>(i);
      blocks.push_back(xb::Block([col] { xb::call("QVL_SETORDER", col); }).value());
    }
    c.type_info2() = blocks;
  } else {
    c.type_info2() = blocks_of(o.on_head_click);
  }
  c.type_info3() = without_quotes(o.work_area);
  c.picture() = array_of(o.header_images);
  c.container_handle() = 0;
  c.tool_tip() = o.tooltip;
  c.range_min() = array_of(o.fields);
  // Empty until the first page load, so loaded_rows() and the row lookups answer 0 meanwhile.
  c.range_max() = xb::Value::array();
  c.gdi_handle() = 0;
  c.help_id() = o.help_id;
  c.cargo() = "";
  // The positions are fixed: Browse::record and _SETGETBROWSEPROPERTY address these elements by
  // number, so inserting one would shift the meaning of those after it. Elements 1, 15 and 20
  // start as 0 and get their values later, where there are any.
  c.type_record() = xb::Value::array({
      0,                                                                             // 1 corner box
      o.allow_append,                                                                // 2
      o.read_only,                                                                   // 3
      o.valid,                                                                       // 4
      o.valid_messages,                                                              // 5
      o.allow_edit,                                                                  // 6
      o.no_lines,                                                                    // 7
      no_vscroll,                                                                    // 8
      o.dynamic_fore_color.empty() ? xb::Value() : blocks_of(o.dynamic_fore_color),  // 9
      o.dynamic_back_color.empty() ? xb::Value() : blocks_of(o.dynamic_back_color),  // 10
      o.when,                                                                        // 11
      o.allow_delete,                                                                // 12
      o.input_items,                                                                 // 13
      o.display_items,                                                               // 14
      0,                                    // 15 header image list
      array_of(justify),                    // 16
      xb::Value(),                          // 17 fore-colour cache
      xb::Value(),                          // 18 back-colour cache
      o.double_buffer,                      // 19
      0,                                    // 20 sort flags
      per_column(o.pictures, columns, {}),  // 21
      o.input_masks,                        // 22
  });
  if (sortable) {
    xb::Array flags;
    const auto given = xb::Array::of(o.column_sort);
    for (std::size_t i = 1; i <= columns; ++i) {
      const xb::Value& flag = given->item(i);
      // Only an explicit .F. gives a false flag: {.T., .F.} for three columns becomes true, false,
      // true.
      flags.push_back(i > given->size() || !flag.is_logical() || flag.as_bool());
    }
    Browse(c).record(20) = flags;
    browse_create_orders(Browse(c));
  }
  d->finish(list, o.tooltip);
  if (split_box) {
    c.row() = at_row;
    c.col() = at_col;
  }
  init_dialog_browse(Browse(c), at_col, at_row, width, height);
  // The page loads around the selection; a value given at definition is shown as the form
  // would show it on activation.
  if (o.value > 0) browse_set_value(Browse(c), o.value);
  // Runs last, so that the event finds the first page loaded and the given value set.
  if (o.on_init.given()) run_control_event(o.on_init.value(), c, "");
}

namespace {

xb::Value set_get_browse_property(xb::Args a) {
  const Control c = control_named(a[0].as_string(), a[1].as_string());
  if (!is_browse(c)) return true;
  // An element number outside the record leads to the shared spare value: reading gives NIL and
  // writing changes no browse.
  xb::Value& element = Browse(c).record(static_cast<int>(a[2].as_int()));
  // The number of arguments tells writing from reading, so NIL can be written too.
  if (a.count() >= 4) {
    element = a[3];
    return {};
  }
  return element;
}

// Finishes a browse defined elsewhere (a dialog's), from its stored place and size.
void init_dialog_browse_export(std::string_view, HWND, int index) {
  // The index must belong to an entry whose slots and type record are already filled; a control of
  // another kind is left untouched.
  const Control c(index);
  if (!is_browse(c)) return;
  init_dialog_browse(Browse(c), static_cast<int>(c.col().as_int()),
                     static_cast<int>(c.row().as_int()), static_cast<int>(c.width().as_int()),
                     static_cast<int>(c.height().as_int()));
}

HWND init_browse_export(HWND parent, int id, int col, int row, int width, int height,
                        bool no_tab_stop) {
  return init_browse(parent, id, col, row, width, height, no_tab_stop);
}

}  // namespace

// The property function is registered raw because it needs the argument count; those under
// xb::function get their arguments converted to the parameter types.
const xb::Exports browse_definition_exports{
    definer<define_browse>("_DEFINEBROWSE"),
    xb::function<init_browse_export>("INITBROWSE"),
    xb::function<init_dialog_browse_export>("INITDIALOGBROWSE"),
    xb::function<init_vscroll_bar>("INITVSCROLLBAR"),
    xb::function<init_vscroll_bar_button>("INITVSCROLLBARBUTTON"),
    xb::raw("_SETGETBROWSEPROPERTY", set_get_browse_property),
};

}  // namespace velmora
