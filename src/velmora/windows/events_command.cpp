// WM_COMMAND: commands of menus and tool buttons by identifier, notifications of controls by
// their window, and Enter on the focused control; the menu messages and the registered
// messages. What a command means for one family is in that family's ControlKind.
#include "windows/events_command.hpp"

#include <cctype>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/external_browse.hpp"
#include "windows/form_hooks.hpp"
#include "windows/form_lookup.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

Control radio_group_with_focus{0};

bool per_group_focus() { return !slot(Slot::radio_focus_per_button).as_bool(); }

Answer on_command(const Message& m) {
  const int id = LOWORD(m.wparam);
  const auto hwnd = reinterpret_cast<HWND>(m.lparam);
  // 1. Menu items and tool buttons, by identifier.
  if (const Control c = control_of_id(id); c.in_use()) {
    if (const ControlKind& kind = kind_of(c); kind.command_by_id)
      if (Answer a = kind.command_by_id(c, m.wparam, m.lparam)) return a;
  }
  // 2. The external browse bound to the sender.
  if (hwnd)
    if (auto a = external_browse_event(hwnd, m.message, m.wparam, m.lparam)) return a;
  // 3, 4. The control whose window sent it (a window of a control of several windows too).
  if (const Control c = control_owning_window(hwnd); c.in_use()) {
    const ControlKind& kind = kind_of(c);
    if (kind.command) return kind.command(c, m.wparam, m.lparam);
    return default_command(c, m.wparam);
  }
  // 5. Anything else ends the focus of a radio group, unless Escape is closing a form.
  if (per_group_focus() && radio_group_with_focus.in_use() && GetKeyState(VK_ESCAPE) >= 0)
    end_radio_group_focus();
  // 6. The external browse bound to the focused window.
  const HWND focus = GetFocus();
  if (focus)
    if (auto a = external_browse_event(focus, m.message, m.wparam, m.lparam)) return a;
  // 7, 8. Enter (or Escape) on the focused control, or on the control whose part has it.
  Control focused = control_owning_window(focus);
  if (!focused.in_use()) focused = control_owning_window(GetParent(focus));
  if (focused.in_use())
    if (const ControlKind& kind = kind_of(focused); kind.enter)
      return kind.enter(focused, m.wparam, m.lparam);
  return std::nullopt;
}

// The status text of a highlighted menu item goes to item 1 of its form's status bar.
Answer on_menu_select(const Message& m) {
  if ((HIWORD(m.wparam) & MF_HILITE) == 0 || !form_hooks().set_status_text) return std::nullopt;
  const Control item = control_of_id(LOWORD(m.wparam));
  const xb::Value& fallback = slot(Slot::status_default_text);
  if (item.in_use() && item.type().as_string() == "MENU" && item.value().is_string()) {
    const Form f(form_index_of_handle(item.parent_handle()));
    form_hooks().set_status_text(f, item.value().to_std_string());
  } else if (fallback.is_string()) {
    form_hooks().set_status_text(form_of_window(m.hwnd), fallback.to_std_string());
  }
  return std::nullopt;
}

bool owner_drawn(HMENU menu) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  return GetMenuItemInfoA(menu, 0, TRUE, &info) && (info.fType & MFT_OWNERDRAW) != 0;
}

// Owner-drawn items have no text for Windows to find a mnemonic in: "&" + the key is looked
// for in their captions.
Answer on_menu_char(const Message& m) {
  const auto menu = reinterpret_cast<HMENU>(m.lparam);
  if (!menu || !owner_drawn(menu)) return std::nullopt;
  const auto key = static_cast<char>(std::toupper(LOWORD(m.wparam) & 0xFF));
  const std::vector<std::string> captions = menu_item_captions(menu);
  for (std::size_t n = 0; n < captions.size(); ++n) {
    const std::string& caption = captions[n];
    for (std::size_t i = 0; i + 1 < caption.size(); ++i)
      if (caption[i] == '&' && std::toupper(static_cast<unsigned char>(caption[i + 1])) == key)
        return MAKELONG(n, MNC_EXECUTE);
  }
  return std::nullopt;
}

const EventBranch command_branch{WM_COMMAND, on_command};
const EventBranch menu_select_branch{WM_MENUSELECT, on_menu_select};
const EventBranch menu_char_branch{WM_MENUCHAR, on_menu_char};

}  // namespace

Control& focused_radio_group() noexcept { return radio_group_with_focus; }

void end_radio_group_focus() {
  const Control group = radio_group_with_focus;
  radio_group_with_focus = Control(0);
  if (group.in_use()) run_control_event(group.on_lost_focus(), group, "");
}

Answer default_command(Control c, WPARAM wparam) {
  switch (HIWORD(wparam)) {
    case BN_KILLFOCUS: run_control_event(c.on_lost_focus(), c, ""); break;
    case BN_SETFOCUS:
      bring_control_into_view(first_window(c), to_handle<HWND>(c.parent_handle()));
      run_control_event(c.on_got_focus(), c, "");
      break;
    default: break;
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
  const HWND container = mdi ? active_mdi_child() : GetActiveWindow();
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

std::vector<std::string> menu_item_captions(HMENU menu) {
  std::vector<std::string> captions;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    Control entry(0);
    if (HMENU sub = GetSubMenu(menu, position)) {
      const auto h = handle_value(sub).as_int();
      for (int i = 1; i <= Control::count() && !entry.in_use(); ++i)
        if (const Control c(i);
            c.in_use() && c.type().as_string() == "POPUP" && c.handle().as_int() == h)
          entry = c;
    } else {
      entry = control_of_id(static_cast<int>(GetMenuItemID(menu, position)));
    }
    captions.push_back(entry.in_use() ? entry.caption().to_std_string() : std::string());
  }
  return captions;
}

void combo_auto_complete(Control combo) {
  auto record = xb::Array::of(combo.type_record());
  if (!record || record->size() < 9) return;
  const HWND box = first_window(combo);
  const HWND edit = to_handle<HWND>(combo.range_min());
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit)), '\0');
  GetWindowTextA(edit, text.data(), static_cast<int>(text.size() + 1));
  const auto length = static_cast<int>(text.size());
  const auto previous = (*record)[8].as_int();
  std::string search = text;
  if (previous != 0 && previous == length) {
    if (length > 1) {
      search.pop_back();
    } else if (SendMessageA(box, CB_FINDSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(text.c_str())) != CB_ERR) {
      SendMessageA(box, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(text.c_str()));
      SendMessageA(box, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
      (*record)[8] = 0;
      return;
    }
  }
  (*record)[8] = length;
  if ((*record)[7].as_bool()) SendMessageA(box, CB_SHOWDROPDOWN, TRUE, 0);
  const auto found = SendMessageA(box, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(search.c_str()));
  if (found == CB_ERR) return;
  SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  SendMessageA(box, CB_SETEDITSEL, 0, MAKELPARAM(length, -1));
}

namespace {

void set_next_focus_export(bool backward) { set_next_focus(backward); }

xb::Value get_menu_items(const xb::Value&, HMENU menu) {
  xb::Array list;
  for (const std::string& caption : menu_item_captions(menu)) list.push_back(caption);
  return list;
}

void combo_auto_complete_export(int control) { combo_auto_complete(Control(control)); }

}  // namespace

const xb::Exports events_command_exports{
    xb::function<set_next_focus_export>("_SETNEXTFOCUS"),
    xb::function<get_menu_items>("GETMENUITEMS"),
    xb::function<combo_auto_complete_export>("DOCOMBOAUTOCOMPLETE"),
};

}  // namespace velmora
