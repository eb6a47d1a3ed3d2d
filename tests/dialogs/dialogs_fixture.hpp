// What the dialog tests share: the forms fixture, and the message box or dialog of this thread
// that is in front and ready for keys.
#pragma once

#include <windows.h>

#include <string>

#include "forms_fixture.hpp"

namespace velmora {

/// This thread's top-level dialog window (a message box, a common dialog), or null.
inline HWND own_dialog() {
  for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", nullptr); w;
       w = FindWindowExA(nullptr, w, "#32770", nullptr))
    if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId() && IsWindowVisible(w))
      return w;
  return nullptr;
}

/// Whether keys typed now reach this thread's dialog.
inline bool dialog_in_front() {
  const HWND box = own_dialog();
  return box && GetForegroundWindow() == box;
}

/// Whether the item of the dialog has the keyboard focus.
inline bool has_focus_in(HWND dialog, int id) {
  return dialog && GetFocus() == GetDlgItem(dialog, id);
}

/// The text of a dialog item.
inline std::string item_text(HWND dialog, int id) {
  return test::window_text(GetDlgItem(dialog, id));
}

}  // namespace velmora
