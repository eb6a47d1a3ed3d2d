// List boxes ("LIST", "MULTILIST"): the definer, the native creators and item functions, the
// drag-list protocol, and the owner-drawn check lists that the natives serve.
#include <commctrl.h>

#include <vector>

#include "bars/split_box.hpp"
#include "controlcore/control_definition.hpp"
#include "controls/family_steps.hpp"
#include "core/control_kind.hpp"
#include "core/definer.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "velmora/list_boxes.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/events_command.hpp"
#include "windows/form_hooks.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

struct ListStyle {
  bool invisible = false, no_tab_stop = false, sort = false, drag = false, tabs = false,
       multi_column = false, multi_select = false;
};

HWND create_list(HWND parent, int id, int x, int y, int width, int height, const ListStyle& s) {
  DWORD style = WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL;
  if (!s.invisible) style |= WS_VISIBLE;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  if (s.sort) style |= LBS_SORT;
  if (s.tabs) style |= LBS_USETABSTOPS;
  if (s.multi_select) style |= LBS_MULTIPLESEL | LBS_EXTENDEDSEL;
  if (s.multi_column) style |= LBS_MULTICOLUMN | (s.multi_select ? 0 : WS_HSCROLL);
  const HWND h = CreateWindowExA(WS_EX_CLIENTEDGE, "ListBox", "", style, x, y, width, height,
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 program_instance(), nullptr);
  if (!h) return nullptr;
  if (s.multi_column) SendMessageA(h, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width - 20), 0);
  if (s.drag) MakeDragList(h);
  return h;
}

// Read through the wide message and converted: the narrow one is translated by the system
// through a buffer of its own, which a long item overruns.
std::string item_text(HWND h, int index) {
  const LRESULT n = SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n) + 1, L'\0');
  const LRESULT got = SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(wide.data()));
  if (got <= 0) return {};
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(got), nullptr, 0,
                                        nullptr, nullptr);
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(got), text.data(), bytes, nullptr,
                      nullptr);
  return text;
}

std::string join_texts(const xb::Value& texts, std::string_view separator = "\t") {
  std::string joined;
  if (const xb::ArrayData* a = texts.array_data())
    for (std::size_t i = 0; i < a->items.size(); ++i) {
      if (i > 0) joined += separator;
      joined += value_as_text(a->items[i]);
    }
  return joined;
}

// Many items at once: storage reserved and no redraw until the last one.
void add_items(HWND h, const xb::Value& items) {
  const xb::ArrayData* a = items.array_data();
  if (!a || a->items.empty()) return;
  std::size_t bytes = 0;
  for (const xb::Value& v : a->items) bytes += v.as_string().size() + 1;
  SendMessageA(h, WM_SETREDRAW, FALSE, 0);
  SendMessageA(h, LB_INITSTORAGE, a->items.size(), static_cast<LPARAM>(bytes));
  for (const xb::Value& v : a->items) {
    const std::string text = v.is_string() ? v.to_std_string() : value_as_text(v);
    SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageA(h, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(h, nullptr, TRUE);
}

xb::Value multi_selection(HWND h) {
  const LRESULT n = SendMessageA(h, LB_GETSELCOUNT, 0, 0);
  xb::Value result = xb::Value::array();
  if (n <= 0) return result;
  std::vector<int> items(static_cast<std::size_t>(std::min<LRESULT>(n, 32768)));
  const LRESULT got =
      SendMessageA(h, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
  for (LRESULT i = 0; i < got; ++i)
    xb::Array::of(result)->push_back(items[static_cast<std::size_t>(i)] + 1);
  return result;
}

void set_multi_selection(HWND h, const xb::Value& positions) {
  SendMessageA(h, LB_SETSEL, FALSE, -1);
  if (const xb::ArrayData* a = positions.array_data())
    for (const xb::Value& p : a->items)
      SendMessageA(h, LB_SETSEL, TRUE, static_cast<LPARAM>(p.as_int() - 1));
}

void set_tab_stops(HWND h, const xb::Value& tabs) {
  const xb::ArrayData* a = tabs.array_data();
  if (!a || a->items.empty()) return;
  const int base = LOWORD(GetDialogBaseUnits());
  std::vector<int> stops;
  stops.reserve(a->items.size());
  for (const xb::Value& v : a->items)
    stops.push_back(MulDiv(static_cast<int>(v.as_int()), 4, base));
  // The last position closes the last column: it is no stop of its own.
  SendMessageA(h, LB_SETTABSTOPS, stops.size() - 1, reinterpret_cast<LPARAM>(stops.data()));
}

Answer list_command(Control c, WPARAM wparam, LPARAM lparam) {
  const auto h = reinterpret_cast<HWND>(lparam);
  switch (HIWORD(wparam)) {
    case LBN_SELCHANGE: run_control_event(c.on_change(), c, "CONTROL_ONCHANGE"); break;
    case LBN_DBLCLK: run_control_event(c.on_dbl_click(), c, ""); break;
    case LBN_SETFOCUS:
      bring_control_into_view(h, to_handle<HWND>(c.parent_handle()));
      run_control_event(c.on_got_focus(), c, "");
      break;
    case LBN_KILLFOCUS: run_control_event(c.on_lost_focus(), c, ""); break;
    default: break;
  }
  return 0;
}

const ControlKindRegistration list_kind{ControlKind{
    .types = {"LIST", "MULTILIST"},
    .command = list_command,
}};

// --- the drag list -------------------------------------------------------------------------

int item_under_cursor(const DRAGLISTINFO& info) {
  return LBItemFromPt(info.hWnd, info.ptCursor, TRUE);
}

bool move_item(HWND list, int from, int to) {
  const std::string text = item_text(list, from);
  if (SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(from), 0) == LB_ERR) return false;
  if (SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(to),
                   reinterpret_cast<LPARAM>(text.c_str())) < 0)
    return false;
  return SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(to), 0) != LB_ERR;
}

void draw_insert(HWND parent, const DRAGLISTINFO& info, int item) {
  const LRESULT count = SendMessageA(info.hWnd, LB_GETCOUNT, 0, 0);
  DrawInsert(parent, info.hWnd, item < count ? item : -1);
}

HCURSOR program_cursor(const char* name) {
  HCURSOR c = LoadCursorA(program_instance(), name);
  return c ? c : LoadCursorA(nullptr, IDC_ARROW);
}

Answer drag_list_message(HWND form, WPARAM, LPARAM lparam) {
  auto& info = *reinterpret_cast<DRAGLISTINFO*>(lparam);
  xb::Value& from = slot(Slot::drag_list_from);
  xb::Value& to = slot(Slot::drag_list_to);
  switch (info.uNotification) {
    case DL_BEGINDRAG: from = item_under_cursor(info); return 1;
    case DL_DRAGGING: {
      const int target = item_under_cursor(info);
      to = target;
      const bool down = target > from.as_int();
      draw_insert(form, info, down ? target + 1 : target);
      if (target == -1) return 1;
      SetCursor(program_cursor(down ? "VELMORA_DRAGDOWN" : "VELMORA_DRAGUP"));
      return 0;
    }
    case DL_DROPPED: {
      const int target = item_under_cursor(info);
      to = target;
      if (target != -1 && from.as_int() >= 0)
        move_item(info.hWnd, static_cast<int>(from.as_int()), target);
      draw_insert(form, info, -1);
      from = -1;
      return 0;
    }
    case DL_CANCELDRAG: from = -1; return 0;
    default: return 0;
  }
}

const bool drag_list_hook_filled = [] {
  form_hooks().drag_list_message = drag_list_message;
  return true;
}();

// --- check lists ----------------------------------------------------------------------------

struct CheckListLook {
  std::optional<COLORREF> text, back;
  int item_height = 16;
};

CheckListLook& check_list_look() {
  static CheckListLook look;
  return look;
}

void draw_check_item(const DRAWITEMSTRUCT& d) {
  if (d.itemID == static_cast<UINT>(-1)) return;
  RECT r = d.rcItem;
  if (d.itemAction == ODA_FOCUS) {
    DrawFocusRect(d.hDC, &r);
    return;
  }
  const CheckListLook& look = check_list_look();
  const bool selected = (d.itemState & ODS_SELECTED) != 0;
  const COLORREF back =
      selected ? GetSysColor(COLOR_HIGHLIGHT) : look.back.value_or(GetSysColor(COLOR_WINDOW));
  const COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                 : look.text.value_or(GetSysColor(COLOR_WINDOWTEXT));
  const HBRUSH brush = CreateSolidBrush(back);
  FillRect(d.hDC, &r, brush);
  DeleteObject(brush);
  const int side = (r.bottom - r.top) - 4;
  int text_left = r.left + 4;
  if (d.itemData != 0) {
    RECT box{r.left + 4, r.top + 2, r.left + 4 + side, r.top + 2 + side};
    DrawFrameControl(d.hDC, &box, DFC_BUTTON,
                     DFCS_BUTTONCHECK | (d.itemData == 2 ? DFCS_CHECKED : 0));
    text_left = box.right + 6;
  }
  const std::string label = item_text(d.hwndItem, static_cast<int>(d.itemID));
  SIZE size{};
  GetTextExtentPoint32A(d.hDC, label.c_str(), static_cast<int>(label.size()), &size);
  const int old_mode = SetBkMode(d.hDC, TRANSPARENT);
  const COLORREF old_color = SetTextColor(d.hDC, text);
  TextOutA(d.hDC, text_left, r.top + ((r.bottom - r.top) - size.cy) / 2, label.c_str(),
           static_cast<int>(label.size()));
  SetTextColor(d.hDC, old_color);
  SetBkMode(d.hDC, old_mode);
  if (d.itemState & ODS_FOCUS) DrawFocusRect(d.hDC, &r);
}

const ControlKindRegistration check_list_kind{ControlKind{
    .types = {"CHKLIST", "MULTICHKLIST"},
    .command = list_command,
    .draw_item = [](Control, DRAWITEMSTRUCT& d) -> Answer {
      draw_check_item(d);
      return 1;
    },
    .measure_item = [](Control, MEASUREITEMSTRUCT& m) -> Answer {
      m.itemHeight = static_cast<UINT>(check_list_look().item_height);
      return 1;
    },
}};

}  // namespace

void define_list_box(const ListBoxOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINELISTBOX", caller);
  const bool band = !o.col || !o.row;
  auto d = ControlDefinition::begin(CommonRequest{.type = o.multi_select ? "MULTILIST" : "LIST",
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
  const int width = o.width.value_or(120), height = o.height.value_or(120);
  // The items as stored: column arrays joined with tabs, one tab stop a column when none given.
  xb::Value items = xb::Value::array();
  xb::Value tabs = o.tab_stops.is_array() ? o.tab_stops : xb::Value::array();
  if (const xb::ArrayData* given = o.items.array_data()) {
    if (o.multi_tab && !given->items.empty()) {
      const xb::ArrayData* first = given->items[0].array_data();
      if (xb::Array::of(tabs)->empty() && first && !first->items.empty())
        for (std::size_t k = 0; k < first->items.size(); ++k)
          xb::Array::of(tabs)->push_back(width / static_cast<int>(first->items.size()));
    }
    for (const xb::Value& item : given->items)
      xb::Array::of(items)->push_back(o.multi_tab && item.is_array() ? xb::Value(join_texts(item))
                                                                     : item);
  }
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const ListStyle style{.invisible = o.invisible,
                        .no_tab_stop = o.no_tab_stop,
                        .sort = o.sort,
                        .drag = o.drag_items,
                        .tabs = o.multi_tab,
                        .multi_column = o.multi_column,
                        .multi_select = o.multi_select};
  HWND h = nullptr;
  HWND split_box = nullptr;
  if (band) {
    split_box = to_handle<HWND>(d->form().split_box());
    bool new_row = o.band_break;
    if (slot(Slot::last_band_type).as_string() == "TOOLBAR") new_row = true;
    h = create_list(split_box, id, 0, 0, width, height, style);
    add_split_box_band(h, split_box, width, new_row, "", 0, 0,
                       slot(Slot::split_box_vertical).as_bool());
    slot(Slot::last_band_type) = "LISTBOX";
  } else {
    h = create_list(d->parent_window(), id, d->col(), d->row(), width, height, style);
  }
  const HFONT font = d->apply_font(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = id;
  c.on_click() = "";
  c.page_map() = xb::Value::array();
  c.value() =
      o.value.is_nil() ? xb::Value(o.multi_select ? xb::Value::array() : xb::Value(0)) : o.value;
  c.type_info1() = "";
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.on_dbl_click() = o.on_dbl_click.or_empty_text();
  c.type_info2() = xb::Value::array();
  c.type_info3() = 0;
  c.picture() = "";
  c.container_handle() = handle_value(split_box);
  c.range_min() = items;
  c.range_max() = tabs;
  c.tool_tip() = o.tooltip;
  c.caption() = "";
  c.visible() = !o.invisible;
  c.gdi_handle() = 0;
  c.help_id() = o.help_id;
  c.cargo() = "";
  c.type_record() = xb::Value::array({o.multi_column, o.multi_tab});
  d->finish(h, o.tooltip);
  if (!building_dialog_template()) {
    add_items(h, items);
    if (o.value.is_array())
      set_multi_selection(h, o.value);
    else if (o.value.is_number() && o.value.as_int() != 0)
      SendMessageA(h, LB_SETCURSEL, static_cast<WPARAM>(o.value.as_int() - 1), 0);
    if (o.multi_tab) set_tab_stops(h, tabs);
  }
}

namespace {

int arg_int(xb::Args a, std::size_t i) { return static_cast<int>(a[i].as_int()); }

ListStyle list_style_of(xb::Args a, bool multi) {
  return ListStyle{.invisible = a[8].as_bool(),
                   .no_tab_stop = a[9].as_bool(),
                   .sort = a[10].as_bool(),
                   .drag = a[11].as_bool(),
                   .tabs = a[12].as_bool(),
                   .multi_column = a[13].as_bool(),
                   .multi_select = multi};
}

xb::Value init_list(xb::Args a, bool multi) {
  return handle_value(create_list(to_handle<HWND>(a[0]), arg_int(a, 1), arg_int(a, 2),
                                  arg_int(a, 3), arg_int(a, 4), arg_int(a, 5),
                                  list_style_of(a, multi)));
}

long long add_string(HWND h, std::string_view text) {
  return SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::string(text).c_str()));
}
long long insert_string(HWND h, std::string_view text, int position) {
  return SendMessageA(h, LB_INSERTSTRING, static_cast<WPARAM>(position - 1),
                      reinterpret_cast<LPARAM>(std::string(text).c_str()));
}
std::string get_string(HWND h, int position) { return item_text(h, position - 1); }
xb::Value get_multi_sel(HWND h) { return multi_selection(h); }
void set_multi_sel(HWND h, const xb::Value& positions) { set_multi_selection(h, positions); }
void set_multi_tab(HWND h, const xb::Value& tabs) { set_tab_stops(h, tabs); }

std::string array_to_string(const xb::Value& texts, const std::optional<std::string>& separator) {
  return join_texts(texts, separator.value_or("\t"));
}

long long drag_list_message_number() {
  return static_cast<long long>(RegisterWindowMessageA(DRAGLISTMSGSTRING));
}

const DRAGLISTINFO* drag_info(const xb::Value& record) {
  return reinterpret_cast<const DRAGLISTINFO*>(static_cast<std::intptr_t>(record.as_int()));
}

long long drag_notification_code(const xb::Value& record) {
  const DRAGLISTINFO* info = drag_info(record);
  return info ? info->uNotification : 0;
}
long long drag_item(const xb::Value& record) {
  const DRAGLISTINFO* info = drag_info(record);
  return info ? item_under_cursor(*info) : -1;
}
void drag_draw_insert(HWND parent, const xb::Value& record, int item) {
  if (const DRAGLISTINFO* info = drag_info(record)) draw_insert(parent, *info, item);
}
bool drag_move_items(const xb::Value& record, int from, int to) {
  const DRAGLISTINFO* info = drag_info(record);
  return info && move_item(info->hWnd, from, to);
}

void init_dialog_list_box(std::string_view, HWND h, int index) {
  const Control c(index);
  if (!c.in_use()) return;
  add_items(h, c.range_min());
  if (c.value().is_array())
    set_multi_selection(h, c.value());
  else if (c.value().is_number() && c.value().as_int() != 0)
    SendMessageA(h, LB_SETCURSEL, static_cast<WPARAM>(c.value().as_int() - 1), 0);
  if (const xb::ArrayData* r = c.type_record().array_data();
      r && r->items.size() >= 2 && r->items[1].as_bool())
    set_tab_stops(h, c.range_max());
  free_entry_for_template(c);
}

// Check lists: the check state is the item's data (0 no box, 1 unchecked, 2 checked).
void check_list_add(HWND h, std::string_view text, int check, int item_height) {
  const LRESULT i = add_string(h, text);
  if (i >= 0) SendMessageA(h, LB_SETITEMDATA, static_cast<WPARAM>(i), check);
  check_list_look().item_height = item_height > 0 ? item_height : 16;
}
void check_list_insert(HWND h, std::string_view text, int position, int check) {
  const LRESULT i = insert_string(h, text, position);
  if (i >= 0) SendMessageA(h, LB_SETITEMDATA, static_cast<WPARAM>(i), check);
}
void check_list_set(HWND h, int position, int check) {
  const int i = position - 1;
  const std::string text = item_text(h, i);
  const LRESULT selected = SendMessageA(h, LB_GETCURSEL, 0, 0);
  SendMessageA(h, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  SendMessageA(h, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(h, LB_SETITEMDATA, static_cast<WPARAM>(i), check);
  if (selected == i) SendMessageA(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
}
bool check_list_get(HWND h, int position) {
  return SendMessageA(h, LB_GETITEMDATA, static_cast<WPARAM>(position - 1), 0) == 2;
}
void check_list_set_color(HWND h, const xb::Value& text, const xb::Value& back) {
  CheckListLook& look = check_list_look();
  look.text = is_rgb(text) ? std::optional<COLORREF>(RGB(xb::Array::of(text)->item(1).as_int(),
                                                         xb::Array::of(text)->item(2).as_int(),
                                                         xb::Array::of(text)->item(3).as_int()))
                           : std::nullopt;
  look.back = is_rgb(back) ? std::optional<COLORREF>(RGB(xb::Array::of(back)->item(1).as_int(),
                                                         xb::Array::of(back)->item(2).as_int(),
                                                         xb::Array::of(back)->item(3).as_int()))
                           : std::nullopt;
  InvalidateRect(h, nullptr, TRUE);
}

template <class Record>
Record* record_of(const xb::Value& v) {
  return reinterpret_cast<Record*>(static_cast<std::intptr_t>(v.as_int()));
}

void on_measure_list_box_item(const xb::Value& record) {
  if (auto* m = record_of<MEASUREITEMSTRUCT>(record))
    m->itemHeight = static_cast<UINT>(check_list_look().item_height);
}
void on_draw_list_box_item(const xb::Value& record) {
  if (const auto* d = record_of<DRAWITEMSTRUCT>(record)) draw_check_item(*d);
}
long long measure_item_control_type(const xb::Value& record) {
  const auto* m = record_of<MEASUREITEMSTRUCT>(record);
  return m ? m->CtlType : 0;
}

}  // namespace

const xb::Exports list_box_exports{
    definer<define_list_box>("_DEFINELISTBOX"),
    xb::raw("INITLISTBOX", [](xb::Args a) { return init_list(a, false); }),
    xb::raw("INITMULTILISTBOX", [](xb::Args a) { return init_list(a, true); }),
    xb::function<add_string>("LISTBOXADDSTRING"),
    xb::function<insert_string>("LISTBOXINSERTSTRING"),
    xb::function<get_string>("LISTBOXGETSTRING"),
    xb::function<get_multi_sel>("LISTBOXGETMULTISEL"),
    xb::function<set_multi_sel>("LISTBOXSETMULTISEL"),
    xb::function<set_multi_tab>("LISTBOXSETMULTITAB"),
    xb::function<array_to_string>("LB_ARRAY2STRING"),
    xb::function<drag_list_message_number>("_GETDDLMESSAGE"),
    xb::function<drag_notification_code>("GET_DRAG_LIST_NOTIFICATION_CODE"),
    xb::function<drag_item>("GET_DRAG_LIST_DRAGITEM"),
    xb::function<drag_draw_insert>("DRAG_LIST_DRAWINSERT"),
    xb::function<drag_move_items>("DRAG_LIST_MOVE_ITEMS"),
    xb::function<init_dialog_list_box>("INITDIALOGLISTBOX"),
    xb::function<check_list_add>("CHKLISTBOXADDITEM"),
    xb::function<check_list_insert>("CHKLISTBOXINSERTITEM"),
    xb::function<check_list_set>("CHKLIST_SETCHECKBOX"),
    xb::function<check_list_get>("CHKLIST_GETCHECKBOX"),
    xb::function<check_list_set_color>("CHKLIST_SETCOLOR"),
    xb::function<on_measure_list_box_item>("_ONMEASURELISTBOXITEM"),
    xb::function<on_draw_list_box_item>("_ONDRAWLISTBOXITEM"),
    xb::function<measure_item_control_type>("GETMISCTLTYPE"),
};

}  // namespace velmora
