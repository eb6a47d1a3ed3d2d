// Multi-line edit boxes ("EDIT") and spinners ("SPINNER", an edit window with an up-down
// control as its buddy): the definers, the native creators and what the family answers.
#include <commctrl.h>

#include "bars/split_box.hpp"
#include "controlcore/control_definition.hpp"
#include "controls/edit_events.hpp"
#include "controls/family_steps.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "velmora/edit_boxes.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

struct EditBoxStyle {
  bool no_border = false, read_only = false, invisible = false, no_tab_stop = false,
       no_v_scroll = false, no_h_scroll = false;
};

HWND create_edit_box(HWND parent, int id, int x, int y, int width, int height, int limit,
                     const EditBoxStyle& s) {
  DWORD style = WS_CHILD | ES_MULTILINE | ES_WANTRETURN;
  if (s.read_only) style |= ES_READONLY;
  if (!s.invisible) style |= WS_VISIBLE;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  style |= s.no_v_scroll ? ES_AUTOVSCROLL : WS_VSCROLL;
  if (!s.no_h_scroll) style |= WS_HSCROLL;
  const HWND h = CreateWindowExA(s.no_border ? 0 : WS_EX_CLIENTEDGE, "Edit", "", style, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 program_instance(), nullptr);
  if (!h) return nullptr;
  SendMessageA(h, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  subclass_edit_window(h);
  return h;
}

Answer edit_box_command(Control c, WPARAM wparam, LPARAM lparam) {
  const auto h = reinterpret_cast<HWND>(lparam);
  switch (HIWORD(wparam)) {
    case EN_CHANGE: run_control_event(c.on_change(), c, "CONTROL_ONCHANGE"); break;
    case EN_SETFOCUS:
      bring_control_into_view(h, to_handle<HWND>(c.parent_handle()));
      run_control_event(c.on_got_focus(), c, "");
      break;
    case EN_KILLFOCUS:
      if (!slot(Slot::window_releasing).as_bool()) run_control_event(c.on_lost_focus(), c, "");
      break;
    default: break;
  }
  return 0;
}

const ControlKindRegistration edit_box_kind{ControlKind{
    .types = {"EDIT"},
    .command = edit_box_command,
}};

// --- spinner ---------------------------------------------------------------------------------

HWND spinner_window(Control c, std::size_t n) {
  const xb::ArrayData* a = c.handle().array_data();
  return a && a->items.size() >= n ? to_handle<HWND>(a->items[n - 1]) : nullptr;
}

bool read_only_record(Control c) {
  const xb::ArrayData* r = c.type_record().array_data();
  return r && r->items.size() >= 2 && r->items[1].as_bool();
}

// Leaving a spinner puts a typed number back into its range, unless it cannot be edited or
// wraps around.
void clamp_spinner(Control c) {
  const HWND edit = spinner_window(c, 1), up_down = spinner_window(c, 2);
  if (read_only_record(c) || GetWindowTextLengthA(edit) == 0) return;
  if (GetWindowLongPtrA(up_down, GWL_STYLE) & UDS_WRAP) return;
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
  const long long typed = xb::val(text).as_int();
  const long long low = c.range_min().as_int(), high = c.range_max().as_int();
  if (typed < low) SendMessageA(up_down, UDM_SETPOS32, 0, static_cast<LPARAM>(low));
  if (typed > high) SendMessageA(up_down, UDM_SETPOS32, 0, static_cast<LPARAM>(high));
}

Answer spinner_command(Control c, WPARAM wparam, LPARAM lparam) {
  const auto h = reinterpret_cast<HWND>(lparam);
  switch (HIWORD(wparam)) {
    case EN_CHANGE: run_control_event(c.on_change(), c, "CONTROL_ONCHANGE"); break;
    case EN_SETFOCUS:
      bring_control_into_view(h, to_handle<HWND>(c.parent_handle()));
      run_control_event(c.on_got_focus(), c, "");
      break;
    case EN_KILLFOCUS:
      run_control_event(c.on_lost_focus(), c, "");
      clamp_spinner(c);
      break;
    default: break;
  }
  return 0;
}

const ControlKindRegistration spinner_kind{ControlKind{
    .types = {"SPINNER"},
    .command = spinner_command,
}};

void press(WORD key, bool up) {
  keybd_event(static_cast<BYTE>(key), 0, up ? KEYEVENTF_KEYUP : 0, 0);
}

LRESULT spinner_events(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_GETDLGCODE) {
    // In an input window Enter moves on, as Tab does (Shift+Enter back).
    // Shift stays as the user holds it, so that Shift+Enter gives Shift+Tab.
    if (slot(Slot::input_window_active).as_bool() && wparam == VK_RETURN) {
      press(VK_TAB, false);
      press(VK_TAB, true);
    }
    return 0;
  }
  if (message == WM_CONTEXTMENU) return show_control_context_menu(hwnd, lparam) ? 1 : 0;
  return 0;
}

LRESULT spinner_subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  if (message == WM_CONTEXTMENU || message == WM_GETDLGCODE) {
    xb::ReentryGuard guard;
    const LRESULT r =
        guard.run([&] { return spinner_events(hwnd, message, wparam, lparam); }, LRESULT{0});
    if (r != 0) return r;
  }
  return call_next_procedure(hwnd, message, wparam, lparam);
}

struct SpinnerStyle {
  bool invisible = false, no_tab_stop = false, wrap = false, read_only = false, horizontal = false;
};

std::pair<HWND, HWND> create_spinner(HWND parent, int id, int x, int y, int width, int height,
                                     int low, int high, const SpinnerStyle& s) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
  DWORD style = WS_CHILD | ES_NUMBER | ES_AUTOHSCROLL;
  if (!s.invisible) style |= WS_VISIBLE;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  if (s.read_only) style |= ES_READONLY;
  const HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "", style, x, y, width, height,
                                    parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    program_instance(), nullptr);
  DWORD up_style =
      WS_CHILD | WS_BORDER | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
  if (!s.invisible) up_style |= WS_VISIBLE;
  if (s.wrap) up_style |= UDS_WRAP;
  if (s.horizontal) up_style |= UDS_HORZ;
  const HWND up_down = CreateWindowExA(WS_EX_CLIENTEDGE, UPDOWN_CLASSA, "", up_style, 0, 0, 0, 0,
                                       parent, nullptr, program_instance(), nullptr);
  SendMessageA(up_down, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  SendMessageA(up_down, UDM_SETRANGE32, static_cast<WPARAM>(low), high);
  subclass_window(edit, spinner_subclass);
  return {edit, up_down};
}

void set_increment(HWND up_down, int step) {
  UDACCEL accel{0, static_cast<UINT>(step)};
  SendMessageA(up_down, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

void init_dialog_edit_of(Control c, HWND h) {
  if (const xb::ArrayData* r = c.type_record().array_data(); r && r->items.size() >= 3) {
    if (r->items[2].is_logical()) SendMessageA(h, EM_SETREADONLY, r->items[2].as_bool(), 0);
    if (!r->items[1].is_nil())
      SendMessageA(h, EM_LIMITTEXT, static_cast<WPARAM>(r->items[1].as_int()), 0);
  }
  free_entry_for_template(c);
}

}  // namespace

void define_edit_box(const EditBoxOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEEDITBOX", caller);
  const auto bound = bind_field(o.field, o.name, defining_parent(o.parent));
  if (o.field && !bound) return;
  auto d = ControlDefinition::begin(CommonRequest{.type = "EDIT",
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
  xb::Value value = o.value.is_nil() ? xb::Value("") : o.value;
  if (bound && bound->value) value = *bound->value;
  const int width = o.width.value_or(120), height = o.height.value_or(240);
  const int limit = o.max_length.value_or(64738);
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const EditBoxStyle style{.no_border = o.no_border,
                           .read_only = o.read_only,
                           .invisible = o.invisible,
                           .no_tab_stop = o.no_tab_stop,
                           .no_v_scroll = o.no_v_scroll,
                           .no_h_scroll = o.no_h_scroll};
  HWND h = nullptr, split_box = nullptr;
  if (!o.col || !o.row) {
    const bool new_row = o.band_break || slot(Slot::last_band_type).as_string() == "TOOLBAR";
    slot(Slot::last_band_type) = "EDIT";
    split_box = to_handle<HWND>(d->form().split_box());
    h = create_edit_box(split_box, id, 0, 0, width, height, limit, style);
    d->apply_font(h);
    add_split_box_band(h, split_box, width, new_row, "", 0, 0,
                       slot(Slot::split_box_vertical).as_bool());
  } else {
    h = create_edit_box(d->parent_window(), id, d->col(), d->row(), width, height, limit, style);
  }
  if (value.is_string() || value.is_memo()) SetWindowTextA(h, value.to_std_string().c_str());
  const HFONT font = d->apply_font(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = id;
  c.on_click() = "";
  c.page_map() = bound ? xb::Value(bound->name) : xb::Value();
  c.value() = xb::Value();
  c.type_info1() = "";
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.on_dbl_click() = "";
  c.type_info2() = xb::Value::array();
  c.type_info3() = 0;
  c.picture() = "";
  c.container_handle() = handle_value(split_box);
  c.range_min() = 0;
  c.range_max() = 0;
  c.tool_tip() = o.tooltip;
  c.caption() = "";
  c.visible() = !o.invisible;
  c.gdi_handle() = 0;
  c.help_id() = o.help_id;
  c.cargo() = "";
  c.type_record() = xb::Value::array({0, limit, o.read_only});
  d->finish(h, o.tooltip);
  if (!building_dialog_template()) init_dialog_edit_of(c, h);
  if (bound) join_data_controls(c);
  run_on_init(o.on_init, c);
}

void define_spinner(const SpinnerOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINESPINNER", caller);
  auto d = ControlDefinition::begin(CommonRequest{.type = "SPINNER",
                                                  .name = o.name,
                                                  .parent = o.parent,
                                                  .row = o.row,
                                                  .col = o.col,
                                                  .font_name = o.font_name,
                                                  .font_size = o.font_size,
                                                  .bold = o.bold,
                                                  .italic = o.italic,
                                                  .underline = o.underline,
                                                  .strike_out = o.strike_out});
  if (!d) return;
  const int width = o.width.value_or(120), height = o.height.value_or(24);
  const auto [edit, up_down] = create_spinner(d->parent_window(), new_command_id(), d->col(),
                                              d->row(), width, height, o.range_min, o.range_max,
                                              SpinnerStyle{.invisible = o.invisible,
                                                           .no_tab_stop = o.no_tab_stop,
                                                           .wrap = o.wrap,
                                                           .read_only = o.read_only,
                                                           .horizontal = o.horizontal});
  const HFONT font = d->apply_font(edit);
  const xb::Value handles = xb::Value::array({handle_value(edit), handle_value(up_down)});
  d->register_entry(handles, width, height, font);
  const Control c = d->entry();
  c.id() = GetDlgCtrlID(edit);
  c.on_click() = "";
  c.page_map() = xb::Value::array();
  c.value() = 0;
  c.type_info1() = "";
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.on_dbl_click() = "";
  c.type_info2() = xb::Value::array();
  c.type_info3() = 0;
  c.picture() = o.increment.value_or(1);
  c.container_handle() = 0;
  c.range_min() = o.range_min;
  c.range_max() = o.range_max;
  c.tool_tip() = o.tooltip;
  c.caption() = "";
  c.visible() = !o.invisible;
  c.gdi_handle() = 0;
  c.help_id() = 0;
  c.cargo() = "";
  c.type_record() = xb::Value::array({0, o.read_only});
  d->finish(edit, o.tooltip);
  // A cue banner shows only on an empty box: the initial value gives way to it.
  const bool cue = visual_styles_active() && set_cue_banner(edit, o.cue_banner);
  const xb::Value value = o.value.is_nil() ? xb::Value(o.range_min) : o.value;
  if (!cue && value.is_number())
    SendMessageA(up_down, UDM_SETPOS32, 0, static_cast<LPARAM>(value.as_int()));
  if (cue) SetWindowTextA(edit, "");
  if (o.increment && *o.increment != 1) set_increment(up_down, *o.increment);
  run_on_init(o.on_init, c);
}

namespace {

int arg_int(xb::Args a, std::size_t i) { return static_cast<int>(a[i].as_int()); }

xb::Value init_edit_box(xb::Args a) {
  return handle_value(create_edit_box(to_handle<HWND>(a[0]), arg_int(a, 1), arg_int(a, 2),
                                      arg_int(a, 3), arg_int(a, 4), arg_int(a, 5), arg_int(a, 8),
                                      EditBoxStyle{.no_border = a[7].as_bool(),
                                                   .read_only = a[9].as_bool(),
                                                   .invisible = a[10].as_bool(),
                                                   .no_tab_stop = a[11].as_bool(),
                                                   .no_v_scroll = a[12].as_bool(),
                                                   .no_h_scroll = a[13].as_bool()}));
}

xb::Value init_spinner(xb::Args a) {
  const auto [edit, up_down] =
      create_spinner(to_handle<HWND>(a[0]), arg_int(a, 1), arg_int(a, 2), arg_int(a, 3),
                     arg_int(a, 4), arg_int(a, 9), arg_int(a, 7), arg_int(a, 8),
                     SpinnerStyle{.invisible = a[10].as_bool(),
                                  .no_tab_stop = a[11].as_bool(),
                                  .wrap = a[12].as_bool(),
                                  .read_only = a[13].as_bool(),
                                  .horizontal = a[14].as_bool()});
  return xb::Value::array({handle_value(edit), handle_value(up_down)});
}

void init_dialog_edit(std::string_view, HWND h, int index) {
  const Control c(index);
  if (c.in_use()) init_dialog_edit_of(c, h);
}

// Re-reads a bound box from its field; an unbound one is set to its own text again, the caret
// kept where it was.
void data_edit_box_refresh(int index) {
  const Control c(index);
  if (!c.in_use() || !xb::function_exists("_SETVALUE")) return;
  const xb::Value form = form_of(c).name();
  if (c.page_map().is_string()) {
    if (auto v = field_value(c.page_map().as_string())) xb::call("_SETVALUE", c.name(), form, *v);
    return;
  }
  const HWND h = to_handle<HWND>(c.handle());
  DWORD end = 0;
  SendMessageA(h, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
  xb::call("_SETVALUE", c.name(), form, xb::call("_GETVALUE", c.name(), form));
  SendMessageA(h, EM_SETSEL, end, end);
}

long long spinner_events_export(HWND h, long long message, long long wparam, long long lparam) {
  return static_cast<long long>(spinner_events(
      h, static_cast<UINT>(message), static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam)));
}

}  // namespace

const xb::Exports edit_box_exports{
    definer<define_edit_box>("_DEFINEEDITBOX"),
    definer<define_spinner>("_DEFINESPINNER"),
    xb::raw("INITEDITBOX", init_edit_box),
    xb::raw("INITSPINNER", init_spinner),
    xb::function<init_dialog_edit>("INITDIALOGEDIT"),
    xb::function<data_edit_box_refresh>("_DATAEDITBOXREFRESH"),
    xb::function<set_increment>("SETSPINNERINCREMENT"),
    xb::function<spinner_events_export>("OSPINEVENTS"),
};

}  // namespace velmora
