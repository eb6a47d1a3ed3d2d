// ACTIVATE WINDOW: showing forms, running their ON INIT, refreshing their data-bound controls,
// placing the focus, and the loop that waits until the activation ends.
#include "windows/activation.hpp"

#include <shellapi.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/input.hpp"
#include "core/names_list.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "windows/form_hooks.hpp"
#include "windows/message_loop.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/stack.hpp"

namespace velmora {
namespace {

HWND window_of(Form f) { return to_handle<HWND>(f.handle()); }

bool is_type(Form f, std::string_view type) { return f.type().as_string() == type; }

// The numbers of the forms in use, in slot order.
std::vector<Form> forms_in_use() {
  std::vector<Form> forms;
  for (int i = 1; i <= Form::count(); ++i)
    if (Form(i).in_use()) forms.emplace_back(i);
  return forms;
}

void enable_all_forms() {
  for (Form f : forms_in_use()) EnableWindow(window_of(f), TRUE);
}

// The Insert key's toggle goes on for the visible main form when no form would have to keep it.
void switch_insert_on_for(Form f) {
  if (!is_type(f, "A") || f.hidden().as_bool() || (GetKeyState(VK_INSERT) & 1) != 0 ||
      !slot(Slot::extended_navigation).as_bool())
    return;
  for (Form other : forms_in_use()) {
    const std::string_view t = other.type().as_string();
    if (t != "A" && t != "X" && t != "P" && !other.auto_release().as_bool()) return;
  }
  keybd_event(VK_INSERT, 0, 0, 0);
  keybd_event(VK_INSERT, 0, KEYEVENTF_KEYUP, 0);
}

std::vector<Form> split_children_of(Form f) {
  std::vector<Form> children;
  if (auto list = xb::Array::of(f.split_children()))
    for (const xb::Value& n : *list) children.emplace_back(static_cast<int>(n.as_int()));
  return children;
}

bool activating_refused() {
  const std::string_view event = slot(Slot::this_event_type).as_string();
  if (event == "WINDOW_RELEASE" && xb::proc_name(1) != "QVL_ALERT" &&
      xb::proc_name(2) != "QVL_ALERT") {
    fatal_error(
        "ACTIVATE WINDOW: activate windows within an ON RELEASE window procedure is not "
        "allowed.");
    return true;
  }
  if (slot(Slot::define_window_open).as_bool()) {
    fatal_error("ACTIVATE WINDOW: DEFINE WINDOW Structure is not closed.");
    return true;
  }
  if (event == "WINDOW_GOTFOCUS") {
    fatal_error("ACTIVATE WINDOW / Activate(): Not allowed in window's GOTFOCUS event procedure.");
    return true;
  }
  if (event == "WINDOW_LOSTFOCUS") {
    fatal_error("ACTIVATE WINDOW / Activate(): Not allowed in window's LOSTFOCUS event procedure.");
    return true;
  }
  return false;
}

void activate_form_steps(Form f) {
  set_activation_flag(f);
  process_init_procedure(f);
  refresh_data_controls(f);
}

void focus_form(Form f) {
  if (!set_focused_split_child(f)) set_activation_focus(f);
}

// The panels of a form among the slots that existed when the activation began.
void activate_panels(Form f, int slots_at_start) {
  const std::int64_t handle = f.handle().as_int();
  for (int i = 1; i <= slots_at_start; ++i) {
    const Form panel(i);
    if (!panel.in_use() || !is_type(panel, "P") || panel.parent_handle().as_int() != handle)
      continue;
    if (!panel.hidden().as_bool()) show_window(panel, true);
    activate_form_steps(panel);
    focus_form(panel);
  }
}

bool is_panel_refused(Form f) {
  if (!is_type(f, "P")) return false;
  fatal_error("Panel Windows can't be explicity activated (They are activated via its parent).");
  return true;
}

void activate_several(const std::vector<std::string>& names, bool no_wait_block_given,
                      int slots_at_start) {
  if (slot(Slot::modal_active).as_bool() && !no_wait_block_given) {
    fatal_error("Multiple Activation can not be used when a Modal window is active.");
    return;
  }
  const int id = generate_activation_id(static_cast<int>(names.size()));
  Form visible_modal(0);
  Form last(0);
  for (const std::string& name : names) {
    const Form f = form_named(name);
    if (!f.in_use()) return (void)fatal_error("Window: " + name + " is not defined.");
    if (f.active().as_bool()) return (void)fatal_error("Window: " + name + " already active.");
    if (is_panel_refused(f)) return;
    activate_panels(f, slots_at_start);
    if (is_type(f, "M") && !f.hidden().as_bool()) {
      if (visible_modal.index() != 0) {
        fatal_error("ACTIVATE WINDOW: Only one initially visible modal window is allowed.");
        return;
      }
      visible_modal = f;
    }
    f.activate_id() = id;
    if (!f.hidden().as_bool()) ShowWindow(window_of(f), SW_SHOW);
    activate_form_steps(f);
    last = f;
  }
  if (visible_modal.index() != 0) {
    show_window(visible_modal, true);
  } else if (last.index() != 0) {
    focus_form(last);
  }
}

void activate_one(const std::string& name, bool no_wait, int slots_at_start) {
  const Form f = form_named(name);
  if (!f.in_use()) return (void)fatal_error("Window " + name + " is not defined.");
  if (f.active().as_bool()) return (void)fatal_error("Window " + name + " already active.");
  if (is_panel_refused(f)) return;
  activate_panels(f, slots_at_start);
  if (is_type(f, "M")) {
    show_window(f, false);
    activate_form_steps(f);
    return;
  }
  if (slot(Slot::modal_active).as_bool() && !no_wait) {
    fatal_error("Non Modal Window " + name + " can't be activated when a Modal window is active.");
    return;
  }
  if (!f.hidden().as_bool()) ShowWindow(window_of(f), SW_SHOW);
  activate_form_steps(f);
  focus_form(f);
}

}  // namespace

void activate_window(const std::vector<std::string>& names, bool no_wait, bool new_activate_id,
                     const xb::Value& on_activate) {
  if (activating_refused()) return;
  // 2. The ON ACTIVATE block, once, for the listed forms up to the main form.
  for (const std::string& name : names) {
    const Form f = form_named(name);
    if (!f.in_use()) continue;
    run_window_event(on_activate, f, "WINDOW_ACTIVATE");
    if (is_type(f, "A")) break;
  }
  // 3. The main form comes first, and once.
  if (slot(Slot::main_required).as_bool()) {
    bool lists_main = false;
    for (const std::string& name : names) lists_main |= is_type(form_named(name), "A");
    if (!slot(Slot::main_activated).as_bool() && !lists_main) {
      fatal_error(
          "ACTIVATE WINDOW: Main Window must be activated in the first ACTIVATE WINDOW "
          "command.");
      return;
    }
    if (slot(Slot::main_activated).as_bool() && lists_main) {
      fatal_error("ACTIVATE WINDOW: Main Window already active.");
      return;
    }
    if (lists_main) slot(Slot::main_activated) = true;
  }
  const int slots_at_start = Form::count();
  if (names.size() > 1) {
    activate_several(names, !on_activate.is_nil(), slots_at_start);
  } else if (names.size() == 1) {
    activate_one(names[0], no_wait, slots_at_start);
  }
  if (!no_wait) message_loop(false);
  if (names.size() == 1 && new_activate_id) {
    const Form f = form_named(names[0]);
    if (f.in_use()) f.activate_id() = generate_activation_id(2);
  }
}

void set_activation_flag(Form f) {
  f.active() = true;
  for (Form child : split_children_of(f)) child.active() = true;
  if (xb::Block::of(f.on_drop_files())) DragAcceptFiles(window_of(f), TRUE);
  switch_insert_on_for(f);
}

void process_init_procedure(Form f) {
  if (f.on_init().is_block()) {
    suppress_key_and_mouse_events(20);
    // The messages handled while keys were dropped may have released the form.
    const auto block = xb::Block::of(f.on_init());
    if (!f.in_use() || !block) return;
    push_event_info();
    set_this_form(f, "WINDOW_INIT", "W");
    block->eval({});
    pop_event_info();
  }
  if (slot(Slot::auto_adjust).as_bool() && slot(Slot::mdi_client).as_int() == 0 &&
      f.active().as_bool() && (GetWindowLongA(window_of(f), GWL_STYLE) & WS_THICKFRAME))
    auto_adjust(window_of(f));
}

void refresh_data_controls(Form f) {
  if ((!xb::Array::of(f.graphics()) || !xb::Array::of(f.graphics())->empty() ||
       f.on_paint().is_block()) &&
      slot(Slot::strict_mode).as_bool())
    InvalidateRect(window_of(f), nullptr, TRUE);
  std::vector<Form> forms{f};
  for (Form child : split_children_of(f)) forms.push_back(child);
  for (Form each : forms) {
    auto controls = xb::Array::of(each.data_controls());
    if (!controls) continue;
    const std::vector<xb::Value> list = controls->items();  // a refresh may change the list
    for (const xb::Value& n : list) {
      const Control c(static_cast<int>(n.as_int()));
      if (!c.in_use()) continue;
      const ControlKind& kind = kind_of(c);
      const xb::Value value = kind.get_value ? kind.get_value(c) : c.value();
      if (kind.refresh) kind.refresh(c);
      const std::string_view type = c.type().as_string();
      if ((type == "COMBO" || type == "BROWSE") && kind.set_value) kind.set_value(c, value);
    }
  }
}

bool set_focused_split_child(Form f) {
  bool focused = false;
  for (Form child : split_children_of(f)) {
    if (!child.focused_or_flash_exit().as_bool()) continue;
    set_activation_focus(child);
    focused = true;
  }
  return focused;
}

void set_activation_focus(Form f) {
  const std::int64_t form_handle = f.handle().as_int();
  auto on_form = [&](Control c) { return c.in_use() && c.parent_handle().as_int() == form_handle; };
  // 1. A default owner-drawn button.
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (on_form(c) && c.type().as_string() == "OBUTTON" && c.type_info1().as_bool()) {
      focus_control(c);
      return;
    }
  }
  // 2. A control that has the focus already, or a default push button.
  const HWND focus = GetFocus();
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!on_form(c) || c.type().as_string() == "HOTKEY") continue;
    if (c.handle().is_array()) {
      if (first_window(c) == focus) return;
      continue;
    }
    const HWND h = to_handle<HWND>(c.handle());
    const bool default_button = c.type().as_string() == "BUTTON" &&
                                (GetWindowLongA(h, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    if (h == focus || default_button) {
      focus_control(c);
      return;
    }
  }
  // 3. The form's first tab stop.
  const HWND first = GetNextDlgTabItem(window_of(f), nullptr, FALSE);
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use() || first_window(c) != first) continue;
    focus_control(c);
    if (slot(Slot::mdi_client).as_int() != 0) f.focused_control() = handle_value(GetFocus());
    return;
  }
}

int generate_activation_id(int count) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  int id = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100;
  while (names_list_get("_QVL_ACTIVATE_" + std::to_string(id)) > 0) ++id;
  names_list_set("_QVL_ACTIVATE_" + std::to_string(id), count);
  return id;
}

void show_window(Form f, bool do_events_after) {
  const HWND h = window_of(f);
  if (is_type(f, "M")) {
    HWND owner = to_handle<HWND>(slot(Slot::main_window));
    if (slot(Slot::active_modal).as_int() != 0) {
      owner = to_handle<HWND>(slot(Slot::active_modal));
    } else if (form_index_of_handle(slot(Slot::last_focused_form)) != 0) {
      owner = to_handle<HWND>(slot(Slot::last_focused_form));
    }
    SetWindowLongPtrA(h, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    f.parent_handle() = handle_value(owner);
    for (Form other : forms_in_use()) {
      const HWND oh = window_of(other);
      if (is_type(other, "X") || is_type(other, "P") || GetWindow(oh, GW_OWNER) == h || oh == h)
        continue;
      EnableWindow(oh, FALSE);
    }
    for (Form child : split_children_of(f)) EnableWindow(window_of(child), TRUE);
    if (slot(Slot::main_required).as_bool()) slot(Slot::modal_active) = true;
    slot(Slot::active_modal) = handle_value(h);
    EnableWindow(h, TRUE);
    SetFocus(h);
    focus_form(f);
  }
  if (is_type(f, "P")) f.hidden() = false;
  ShowWindow(h, SW_SHOW);
  if (do_events_after) do_events();
}

void hide_window(Form f) {
  const HWND h = window_of(f);
  if (!f.in_use() || !IsWindowVisible(h)) return;
  if (is_type(f, "M") && slot(Slot::active_modal).as_int() != f.handle().as_int()) {
    fatal_error("Non top modal windows can't be hide.");
    return;
  }
  if (is_type(f, "P")) f.hidden() = true;
  ShowWindow(h, SW_HIDE);
  on_hide_focus_management(f);
}

void on_hide_focus_management(Form f) {
  const HWND owner = GetWindow(window_of(f), GW_OWNER);
  if (!owner) {
    if (!slot(Slot::modal_active).as_bool()) enable_all_forms();
    return;
  }
  const Form owner_form(form_index_of_handle(handle_value(owner)));
  if (owner_form.index() == 0) {
    slot(Slot::modal_active) = false;
    slot(Slot::active_modal) = 0;
    enable_all_forms();
    SetFocus(to_handle<HWND>(slot(Slot::main_window)));
    return;
  }
  if (is_type(owner_form, "M")) {
    slot(Slot::modal_active) = true;
    slot(Slot::active_modal) = handle_value(owner);
    EnableWindow(owner, TRUE);
  } else {
    slot(Slot::modal_active) = false;
    slot(Slot::active_modal) = 0;
    enable_all_forms();
  }
  SwitchToThisWindow(owner, TRUE);
}

void suppress_key_and_mouse_events(int milliseconds) {
  do {
    clear_keyboard_buffer();
    clear_mouse_buffer();
    do_events();
  } while (inkey_gui(milliseconds) != 0);
}

namespace {

std::vector<std::string> names_of(const xb::Value& list) {
  std::vector<std::string> names;
  if (auto a = xb::Array::of(list)) {
    for (const xb::Value& n : *a) names.push_back(n.to_std_string());
  } else if (list.is_string()) {
    names.push_back(list.to_std_string());
  }
  return names;
}

void activate_window_export(const xb::Value& forms, bool no_wait, bool new_id,
                            const xb::Value& on_activate) {
  activate_window(names_of(forms), no_wait, new_id, on_activate);
}

void activate_all_windows(const xb::Value& on_activate) {
  std::vector<std::string> names;
  std::string main_name;
  for (Form f : forms_in_use()) {
    if (f.active().as_bool()) {
      fatal_error("ACTIVATE WINDOW ALL: this command should be used at application startup only.");
      return;
    }
  }
  for (Form f : forms_in_use()) {
    if (is_type(f, "X") || is_type(f, "P")) continue;
    if (is_type(f, "A")) {
      f.hidden() = false;
      f.auto_release() = true;
      main_name = f.name().to_std_string();
    } else {
      f.hidden() = true;
      f.auto_release() = false;
      names.push_back(f.name().to_std_string());
    }
  }
  if (main_name.empty())
    return (void)fatal_error("ACTIVATE WINDOW ALL: Main Window is not defined.");
  if (names.empty())
    return (void)fatal_error("ACTIVATE WINDOW ALL: Child windows are not defined.");
  names.push_back(main_name);
  activate_window(names, false, false, on_activate);
}

void set_activation_flag_export(int n) { set_activation_flag(Form(n)); }
void process_init_export(int n) { process_init_procedure(Form(n)); }
void refresh_data_controls_export(int n) { refresh_data_controls(Form(n)); }
bool set_focused_split_child_export(int n) { return set_focused_split_child(Form(n)); }
void set_activation_focus_export(int n) { set_activation_focus(Form(n)); }
void show_window_export(std::string_view name, std::optional<bool> do_events_after) {
  show_window(form_named(name), do_events_after.value_or(true));
}
void hide_window_export(std::string_view name) { hide_window(form_named(name)); }
void on_hide_focus_export(int n) { on_hide_focus_management(Form(n)); }
void suppress_export(std::optional<int> milliseconds) {
  suppress_key_and_mouse_events(milliseconds.value_or(20));
}

}  // namespace

const xb::Exports activation_exports{
    xb::function<activate_window_export>("_ACTIVATEWINDOW"),
    xb::function<activate_all_windows>("_ACTIVATEALLWINDOWS"),
    xb::function<set_activation_flag_export>("_SETACTIVATIONFLAG"),
    xb::function<process_init_export>("_PROCESSINITPROCEDURE"),
    xb::function<refresh_data_controls_export>("_REFRESHDATACONTROLS"),
    xb::function<set_focused_split_child_export>("_SETFOCUSEDSPLITCHILD"),
    xb::function<set_activation_focus_export>("_SETACTIVATIONFOCUS"),
    xb::function<generate_activation_id>("_GENACTIVATEID"),
    xb::function<show_window_export>("_SHOWWINDOW"),
    xb::function<hide_window_export>("_HIDEWINDOW"),
    xb::function<on_hide_focus_export>("_QVL_ONHIDEFOCUSMANAGEMENT"),
    xb::function<suppress_export>("SUPPRESSKEYANDMOUSEEVENTS"),
};

}  // namespace velmora
