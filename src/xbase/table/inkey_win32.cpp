#include <windows.h>

#include <optional>

#include "xbase/exports.hpp"
#include "xbase/workarea.hpp"

namespace xb {
namespace {

// The inkey codes of the keys that have no character.
int key_code(WPARAM vk) {
  switch (vk) {
    case VK_UP: return 5;
    case VK_DOWN: return 24;
    case VK_LEFT: return 19;
    case VK_RIGHT: return 4;
    case VK_HOME: return 1;
    case VK_END: return 6;
    case VK_PRIOR: return 18;
    case VK_NEXT: return 3;
    case VK_INSERT: return 22;
    case VK_DELETE: return 7;
    default: return 0;
  }
}

// Takes one key from the thread's queue, and only keys: timers stay queued for the caller's
// own loop, and WM_QUIT stays where the loop will find it.
int take_key() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    if (msg.message == WM_CHAR) return static_cast<unsigned char>(msg.wParam);
    if (msg.message == WM_KEYDOWN) {
      if (const int code = key_code(msg.wParam)) return code;
      TranslateMessage(&msg);  // the WM_CHAR it makes is read on the next turn
    }
  }
  return 0;
}

}  // namespace

int inkey(std::optional<double> seconds) {
  const double wait = seconds.value_or(-1);
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(wait > 0 ? wait * 1000 : 0);
  for (;;) {
    if (const int key = take_key()) return key;
    if (wait < 0) return 0;
    DWORD left = INFINITE;
    if (wait > 0) {
      const ULONGLONG now = GetTickCount64();
      if (now >= until) return 0;
      left = static_cast<DWORD>(until - now);
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, left, QS_KEY, MWMO_INPUTAVAILABLE);
  }
}

namespace {
int inkey_export(std::optional<double> seconds) { return inkey(seconds); }
}  // namespace

const xb::Exports exports{
    xb::function<inkey_export>("INKEY"),
};

}  // namespace xb
