// Keys and waits for what only the program's own loop does: there Enter and Escape on a
// control become the form's OK and Cancel (the test's pump dispatches keys as they come).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>

#include "windows/message_loop.hpp"

namespace velmora::test {

/// Puts a key press in the input queue without taking it out again.
inline void press_for_the_loop(WORD key) {
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = key;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

/// A point of a list's header item on the screen. Clicks in a row go to points apart, so that
/// two are never taken for a double click.
inline POINT header_point(HWND list, int col) {
  static int shift = 0;
  shift = (shift + 12) % 36;
  const HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
  RECT r{};
  SendMessageA(header, HDM_GETITEMRECT, col - 1, reinterpret_cast<LPARAM>(&r));
  POINT p{r.left + 10 + shift, (r.top + r.bottom) / 2};
  ClientToScreen(header, &p);
  return p;
}

/// Runs the program's loop until the condition holds, five seconds at most.
inline bool run_until(const std::function<bool()>& condition) {
  const DWORD start = GetTickCount();
  for (;;) {
    do_events();
    if (condition()) return true;
    if (GetTickCount() - start > 5000) return false;
    MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace velmora::test
