// The branches of EVENTS for a form's own life: creation, moving, activation and focus,
// tracking sizes, dropped files, the tray icon, help, the next dialog control, context menus and
// the object layer's messages.
#include <windows.h>

#include <shellapi.h>
#include <windowsx.h>

#include <string>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/object_hooks.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/form_hooks.hpp"
#include "windows/form_lookup.hpp"
#include "windows/hot_keys.hpp"
#include "windows/mdi.hpp"
#include "windows/popup_menu.hpp"
#include "windows/tray_icon.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

HWND window_of(Form f) { return to_handle<HWND>(f.handle()); }

// Creation-time messages find no form: the frame's client is made while the frame is created.
Answer on_create(const Message& m) {
  // Every window created here passes this test, so the slot must be 0 for the client to be made:
  // the first WM_CREATE after an MDI frame is defined makes it, and the stored handle keeps later
  // windows from making a second one.
  if (slot(Slot::mdi_frame_defined).as_bool() && slot(Slot::mdi_client).as_int() == 0)
    slot(Slot::mdi_client) = handle_value(create_mdi_client(m.hwnd));
  return std::nullopt;
}

Answer on_move(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  if (!f.in_use()) return std::nullopt;
  // WM_MOVE packs the client area's corner as two signed 16-bit halves, x low and y high. The
  // signed macros matter on a monitor left of or above the primary one: a low half of 0xFFF6 is
  // read as -10, where LOWORD would give 65526.
  slot(Slot::mouse_row) = GET_Y_LPARAM(m.lparam);
  slot(Slot::mouse_col) = GET_X_LPARAM(m.lparam);
  // The position is stored for each move of a known form, but ON MOVE waits until the main form
  // has been activated, so moves during start-up run no block.
  if (slot(Slot::main_activated).as_bool()) run_window_event(f.on_move(), f, "");
  return std::nullopt;
}

Answer on_activate(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  if (!f.in_use()) return std::nullopt;
  // Just the low word tells the activation state; the high word is the minimized flag, so
  // comparing the whole wparam would miss a minimized form that is deactivated.
  if (LOWORD(m.wparam) == WA_INACTIVE) {
    if (!slot(Slot::global_hot_keys).as_bool()) unregister_all_hot_keys();
    // Remembered before ON LOSTFOCUS runs, because that block may move the focus. on_set_focus
    // gives the focus back to this window when the form returns; a 0 stored here means there is
    // nothing to restore.
    f.focused_control() = handle_value(GetFocus());
    run_window_event(f.on_lost_focus(), f, "WINDOW_LOSTFOCUS");
  } else {
    UpdateWindow(m.hwnd);
  }
  return std::nullopt;
}

// _ONFLASHEXIT: a modal form with FLASHEXIT closes when another form takes the focus.
bool on_flash_exit() {
  // True means that a close was posted, and bring_modal_forward then neither raises nor flashes
  // the form. No modal form, or one without the flag, gives false and changes nothing.
  const Form modal = form_of_window(to_handle<HWND>(slot(Slot::active_modal)));
  if (!modal.in_use() || !modal.focused_or_flash_exit().as_bool()) return false;
  // Posted, not sent: the form closes after the current focus message has been handled, not in the
  // middle of it.
  PostMessageA(window_of(modal), WM_CLOSE, 0, 0);
  return true;
}

void bring_modal_forward() {
  const HWND modal = to_handle<HWND>(slot(Slot::active_modal));
  // The test has an effect of its own, since on_flash_exit may already have posted the close; the
  // null test has to stay in front of it.
  if (!modal || on_flash_exit()) return;
  BringWindowToTop(modal);
  // Only the caption flashes, five times at intervals of 60 milliseconds.
  FLASHWINFO flash{sizeof flash, modal, FLASHW_CAPTION, 5, 60};
  FlashWindowEx(&flash);
}

Answer on_set_focus(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  if (!f.in_use()) return std::nullopt;
  const std::string_view type = f.type().as_string();
  // An inactive form or one of type "X" leaves the slot as it is, so it keeps naming the last
  // other form that had the focus.
  if (f.active().as_bool() && type != "X") slot(Slot::last_focused_form) = handle_value(m.hwnd);
  // Hot keys are the system's only while their form has the focus.
  const bool before_modal = slot(Slot::active_before_modal).as_int() != 0;
  // The old keys go before the new ones come, because Windows refuses a combination that is still
  // registered. Both steps precede ON GOTFOCUS, so the block already runs with this form's keys in
  // place.
  unregister_all_hot_keys(slot(Slot::mdi_frame_defined).as_bool() && !before_modal);
  register_hot_keys_of(m.hwnd);
  run_window_event(f.on_got_focus(), f, "WINDOW_GOTFOCUS");
  // One zero dimension is enough to count as not virtual: a height of 600 with a width of 0 gives
  // true.
  const bool no_virtual_size = f.virtual_height().as_int() == 0 || f.virtual_width().as_int() == 0;
  // The focus landed on this form although a modal one is active, so the modal form is brought
  // back to the front. A virtual form, a form of type "M", a last band of type "TOOLBAR" or a set
  // active_before_modal each prevent that.
  if (slot(Slot::modal_active).as_bool() && !before_modal && no_virtual_size &&
      slot(Slot::last_band_type).as_string() != "TOOLBAR" && type != "M")
    bring_modal_forward();
  // Gives the focus back to the control that on_activate remembered. It may have been destroyed
  // since, and IsWindow keeps a dead handle from reaching SetFocus.
  if (HWND focused = to_handle<HWND>(f.focused_control()); focused && IsWindow(focused))
    SetFocus(focused);
  return std::nullopt;
}

Answer on_get_min_max_info(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  // Windows can send this message before WM_CREATE, while the window is still being made, so
  // finding no form is a normal case here.
  if (!f.in_use()) return std::nullopt;
  apply_min_max_info(f, m.lparam);
  // Zero tells Windows that the message was handled; the limits themselves travel in the structure
  // lparam points to.
  return 0;
}

std::string dropped_file(HDROP drop, UINT i) {
  // The first call, without a buffer, returns the length without the terminator. A path of 8
  // characters makes a string of 8, and the second call is told 9, because the string's own
  // terminating null has room for the one the call writes.
  std::string name(DragQueryFileA(drop, i, nullptr, 0), '\0');
  DragQueryFileA(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
  return name;
}

Answer on_drop_files(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  if (!f.in_use()) return std::nullopt;
  const auto drop = reinterpret_cast<HDROP>(m.wparam);
  SetForegroundWindow(m.hwnd);
  xb::Array files;
  // The index 0xFFFFFFFF asks for the number of files, not for a name.
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) files.push_back(dropped_file(drop, i));
  // DragFinish frees the memory behind the handle, so all names must be copied before it. It comes
  // before the block, which works on the copied names and may run as long as it likes.
  DragFinish(drop);
  if (auto block = xb::Block::of(f.on_drop_files())) (*block)(files.value());
  return std::nullopt;
}

// Deactivated by another program while a modal form stands over the form of an editor: the
// Enter that confirms the edit goes to our own focused window, never to the program in front.
Answer on_nc_activate(const Message& m) {
  // All three must hold: the caption turns inactive, lparam names no window, and
  // active_before_modal is set. Otherwise no key is posted.
  if (m.wparam != 0 || m.lparam != 0 || slot(Slot::active_before_modal).as_int() == 0)
    return std::nullopt;
  // GetFocus sees only windows of the calling thread, which is why the keys cannot land in another
  // program. When it returns null, nothing is posted.
  if (HWND focus = GetFocus()) {
    PostMessageA(focus, WM_KEYDOWN, VK_RETURN, 1);
    // The value is what a real key release carries: a repeat count of 1, bit 30 for "was down
    // before" and bit 31 for "is being released".
    PostMessageA(focus, WM_KEYUP, VK_RETURN, 0xC0000001);
  }
  return std::nullopt;
}

Answer on_tray_icon(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  // wparam is the icon's id and only icon 0 is served; lparam is the mouse message. Pointer moves
  // arrive in great number and leave before the switch.
  if (!f.in_use() || m.wparam != 0 || m.lparam == WM_MOUSEMOVE) return std::nullopt;
  switch (m.lparam) {
    case WM_LBUTTONDOWN: run_window_event(f.on_notify_click(), f, "TASKBAR_CLICK"); break;
    case NIN_BALLOONUSERCLICK:
      // The hook is tested before it is called because it may be unset. The click counts only on
      // the main window, as its block is one slot for the whole program and not a property of the
      // form.
      if (form_hooks().balloon_tooltips && form_hooks().balloon_tooltips() &&
          m.hwnd == to_handle<HWND>(slot(Slot::main_window)))
        run_window_event(slot(Slot::on_notify_balloon_click), f, "TOOLTIP_CLICK");
      break;
    case WM_LBUTTONDBLCLK: run_window_event(f.on_notify_dbl_click(), f, "TASKBAR_DBLCLICK"); break;
    case WM_RBUTTONDOWN:
      if (slot(Slot::context_menu_enabled).as_bool() && f.notify_menu().as_int() != 0) {
        POINT p{};
        // The tray message brings no position, so the pointer is asked for it.
        GetCursorPos(&p);
        track_popup_menu(to_handle<HMENU>(f.notify_menu()), p.x, p.y, m.hwnd, true);
      }
      break;
    default: break;
  }
  return std::nullopt;
}

// The hook is a template argument so that each instantiation keeps the plain handler signature an
// EventBranch takes; the form and the control messages share this one body.
template <ObjectHook Hook>
Answer on_object_message(const Message& m) {
  run_object_hook(Hook, handle_value(m.hwnd), static_cast<long long>(m.message),
                  static_cast<unsigned long long>(m.wparam), static_cast<long long>(m.lparam));
  return std::nullopt;
}

// --- help -----------------------------------------------------------------------------------

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The parameters of the help viewer for a topic: the file with a topic path, a map id, or the
// file alone; the file is quoted in every form, so a path with blanks stays one argument.
std::string help_viewer_parameters(const std::string& file, const xb::Value& topic) {
  // For app.chm the topic " intro.htm " gives "app.chm::/intro.htm" inside one pair of quotes, and
  // the number 12 gives -mapid 12 "app.chm". Zero, a negative number or NIL falls through to the
  // file alone, which opens the viewer without a topic.
  if (topic.is_string()) return quoted(file + "::/" + std::string(xb::all_trim(topic.as_string())));
  if (topic.is_number() && topic.as_int() > 0)
    return "-mapid " + std::to_string(topic.as_int()) + " " + quoted(file);
  return quoted(file);
}

Answer on_help(const Message& m) {
  const auto* info = reinterpret_cast<const HELPINFO*>(m.lparam);
  // Zero stays the topic when the message has no HELPINFO or its window is no control of the
  // registry.
  xb::Value topic = 0;
  if (info) {
    const Control c = control_of_window(static_cast<HWND>(info->hItemHandle));
    if (c.in_use()) topic = c.help_id();
  }
  const std::string file = slot(Slot::help_file).to_std_string();
  if (file.empty()) return std::nullopt;
  // The name is trimmed and raised to upper case for the test only, so "Guide.chm " counts as a
  // CHM file too.
  if (xb::upper(xb::all_trim(file)).ends_with(".CHM")) {
    slot(Slot::help_topic) = topic;
    const std::string parameters = help_viewer_parameters(file, topic);
    ShellExecuteA(m.hwnd, "open", "hh.exe", parameters.c_str(), nullptr, SW_SHOW);
  } else {
    WinHelpA(m.hwnd, file.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(topic.as_int()));
  }
  return std::nullopt;
}

// --- the next dialog control ------------------------------------------------------------

Answer on_next_dialog_control(const Message& m) {
  // A non-zero low word of lparam means that wparam is the window itself. Otherwise wparam is a
  // direction, non-zero for the previous tab item, and the target is counted from the window that
  // has the focus now.
  HWND target = LOWORD(m.lparam) != 0
                    ? reinterpret_cast<HWND>(m.wparam)
                    : GetNextDlgTabItem(GetActiveWindow(), GetFocus(), m.wparam != 0);
  if (!target) return std::nullopt;
  SetFocus(target);
  const Control c = control_of_window(target);
  const std::string_view type = c.in_use() ? c.type().as_string() : std::string_view();
  // After the focus has moved, a button is redrawn as the default one and a text field gets its
  // whole text selected, as in a standard dialog.
  if (type == "BUTTON") {
    SendMessageA(target, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  } else if (type == "EDIT" || type == "TEXT") {
    SendMessageA(target, EM_SETSEL, 0, -1);
  }
  return std::nullopt;
}

// --- context menus --------------------------------------------------------------------------

// The entry of the control-context list for a window: {window, menu, control, enabled}.
std::optional<xb::Array> control_context_menu(HWND hwnd) {
  auto list = xb::Array::of(slot(Slot::control_context_menus));
  if (!list) return std::nullopt;
  // The first entry of a window decides; on_context_menu tests its enabled flag afterwards, so
  // later entries for the same window are not looked at.
  for (const xb::Value& e : *list)
    if (auto entry = xb::Array::of(e); entry && to_handle<HWND>(entry->item(1)) == hwnd)
      return entry;
  return std::nullopt;
}

Answer on_context_menu(const Message& m) {
  // The window clicked, which may be a control inside m.hwnd; the control is looked up by the
  // former, the form by the latter.
  const auto clicked = reinterpret_cast<HWND>(m.wparam);
  // The keyboard's menu key (-1) opens the menu at the control; a click at the pointer.
  POINT at{GET_X_LPARAM(m.lparam), GET_Y_LPARAM(m.lparam)};
  if (m.lparam == -1) {
    RECT r{};
    GetWindowRect(clicked, &r);
    at = {r.left, r.top};
  }
  // Stored before any branch is taken, so the ON CHANGE block and the menus below find the
  // position of this click.
  slot(Slot::mouse_row) = at.y;
  slot(Slot::mouse_col) = at.x;
  const Control c = control_of_window(clicked);
  const std::string_view type = c.in_use() ? c.type().as_string() : std::string_view();
  // A label or image with an ON CHANGE block runs it in place of a menu, even if a control or form
  // menu is also defined.
  if ((type == "LABEL" || type == "IMAGE") && c.on_change().is_block()) {
    run_control_event(c.on_change(), c, "");
    return std::nullopt;
  }
  // The control's own menu goes before the form's. An entry that is switched off does not end the
  // search: the form's menu gets its turn.
  if (auto entry = control_context_menu(clicked); entry && entry->item(4).as_bool()) {
    SetFocus(clicked);
    const Control owner(static_cast<int>(entry->item(3).as_int()));
    // Set before the family's hook and the menu run, so both can tell which control the menu
    // belongs to.
    slot(Slot::context_menu_control) = owner.index();
    if (const ControlKind& kind = kind_of(owner); kind.before_context_menu)
      kind.before_context_menu(owner);
    track_popup_menu(to_handle<HMENU>(entry->item(2)), at.x, at.y, m.hwnd, false);
    return std::nullopt;
  }
  const Form f = form_of_window(m.hwnd);
  if (f.in_use() && slot(Slot::context_menu_enabled).as_bool() && f.context_menu().as_int() != 0) {
    SetFocus(clicked);
    POINT cursor{};
    GetCursorPos(&cursor);
    slot(Slot::mouse_row) = cursor.y;
    slot(Slot::mouse_col) = cursor.x;
    // The stored position is in the form's virtual coordinates; the menu opens at the pointer.
    mouse_coordinates_corrected(m.hwnd, f);
    track_popup_menu(to_handle<HMENU>(f.context_menu()), cursor.x, cursor.y, m.hwnd, false);
  }
  return std::nullopt;
}

// These constants are the only place that names the handlers above; a new handler needs its own
// constant here to be tied to a message.
const EventBranch create_branch{WM_CREATE, on_create};
const EventBranch move_branch{WM_MOVE, on_move};
const EventBranch activate_branch{WM_ACTIVATE, on_activate};
const EventBranch set_focus_branch{WM_SETFOCUS, on_set_focus};
const EventBranch min_max_branch{WM_GETMINMAXINFO, on_get_min_max_info};
const EventBranch drop_files_branch{WM_DROPFILES, on_drop_files};
const EventBranch nc_activate_branch{WM_NCACTIVATE, on_nc_activate};
const EventBranch tray_branch{tray_icon_message, on_tray_icon};
const EventBranch form_object_branch{WM_USER + 1044, on_object_message<ObjectHook::FormMessage>};
const EventBranch control_object_branch{WM_USER + 1045,
                                        on_object_message<ObjectHook::ControlMessage>};
const EventBranch help_branch{WM_HELP, on_help};
const EventBranch next_control_branch{WM_NEXTDLGCTL, on_next_dialog_control};
const EventBranch context_menu_branch{WM_CONTEXTMENU, on_context_menu};

}  // namespace

const xb::Exports events_window_exports{
    xb::function<on_flash_exit>("_ONFLASHEXIT"),
};

}  // namespace velmora
