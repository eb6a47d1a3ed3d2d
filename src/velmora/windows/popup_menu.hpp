// Showing a popup menu from a form.
#pragma once

#include <windows.h>

namespace velmora {

/// Brings the owner forward and tracks the menu at a screen point; with `post_null` a WM_NULL
/// follows, so that a tray menu closes when the user clicks elsewhere.
inline void track_popup_menu(HMENU menu, int x, int y, HWND owner, bool post_null) {
  SetForegroundWindow(owner);
  TrackPopupMenu(menu, TPM_LEFTBUTTON, x, y, 0, owner, nullptr);
  if (post_null) PostMessageA(owner, WM_NULL, 0, 0);
}

}  // namespace velmora
