// WM_COMMAND: commands of menus and tool buttons by identifier, notifications of controls by
// their window, and Enter on the focused control. What a command means for one family is in
// that family's ControlKind.
#include "windows/events_command.hpp"

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/form_hooks.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

Answer on_command(const Message& m) {
  const int id = LOWORD(m.wparam);
  const auto hwnd = reinterpret_cast<HWND>(m.lparam);
  // 1. Menu items and tool buttons, by identifier.
  if (const Control c = control_of_id(id); c.in_use()) {
    if (const ControlKind& kind = kind_of(c); kind.command_by_id)
      if (Answer a = kind.command_by_id(c, m.wparam, m.lparam)) return a;
  }
  // 3, 4. The control whose window sent it.
  if (const Control c = control_owning_window(hwnd); c.in_use()) {
    const ControlKind& kind = kind_of(c);
    if (kind.command) return kind.command(c, m.wparam, m.lparam);
    return default_command(c, m.wparam);
  }
  if (form_hooks().after_control_commands)
    if (Answer a = form_hooks().after_control_commands(m.wparam, m.lparam)) return a;
  // 7, 8. Enter (or Escape) on the focused control.
  Control focused = control_owning_window(GetFocus());
  if (!focused.in_use()) focused = control_owning_window(GetParent(GetFocus()));
  if (focused.in_use())
    if (const ControlKind& kind = kind_of(focused); kind.enter)
      return kind.enter(focused, m.wparam, m.lparam);
  return std::nullopt;
}

const EventBranch command_branch{WM_COMMAND, on_command};

}  // namespace

Answer default_command(Control c, WPARAM wparam) {
  switch (HIWORD(wparam)) {
    case BN_KILLFOCUS:
      run_control_event(c.on_lost_focus(), c, "");
      break;
    case BN_SETFOCUS:
      bring_control_into_view(first_window(c), to_handle<HWND>(c.parent_handle()));
      run_control_event(c.on_got_focus(), c, "");
      break;
    default:
      break;
  }
  return 0;
}

void apply_next_focus_rule() {
  if (!slot(Slot::focus_set_by_code).as_bool() && slot(Slot::input_window_active).as_bool()) {
    set_next_focus(false);
  } else {
    slot(Slot::focus_set_by_code) = false;
  }
}

void set_next_focus(bool backward) {
  const bool mdi = slot(Slot::mdi_frame_defined).as_bool() && !slot(Slot::modal_active).as_bool();
  HWND container = GetActiveWindow();
  if (mdi) {
    const HWND client = to_handle<HWND>(slot(Slot::mdi_client));
    container = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
  }
  const HWND next = GetNextDlgTabItem(container, GetFocus(), backward);
  const Control c = control_owning_window(next);
  auto insert_tab = [] {
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (shift) keybd_event(VK_SHIFT, 0, 0, 0);
    keybd_event(VK_TAB, 0, 0, 0);
    keybd_event(VK_TAB, 0, KEYEVENTF_KEYUP, 0);
    if (shift) keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
  };
  if (!c.in_use()) {
    if (!mdi) insert_tab();
    return;
  }
  if (c.type().as_string() == "BUTTON" || mdi) {
    SetFocus(next);
    if (mdi) {
      const Form child = form_of_window(container);
      if (child.in_use()) child.focused_control() = handle_value(next);
    } else {
      SendMessageA(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    return;
  }
  insert_tab();
}

namespace {
void set_next_focus_export(bool backward) { set_next_focus(backward); }
}  // namespace

const xb::Exports events_command_exports{
    xb::function<set_next_focus_export>("_SETNEXTFOCUS"),
};

}  // namespace velmora
