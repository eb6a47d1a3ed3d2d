#include "core/input.hpp"

#include <windows.h>

#include "core/last_error.hpp"
#include "xbase/exports.hpp"

namespace velmora {

int inkey_gui(int milliseconds) {
  const UINT_PTR timer =
      SetTimer(nullptr, 0, milliseconds == 0 ? 2147483647u : milliseconds, nullptr);
  int result = 0;
  MSG msg;
  for (;;) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == -1) show_last_error_box("INKEYGUI");
    if (got == 0) break;  // swallowed, as DOEVENTS does: closing WAITWINDOW relies on it
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      result = static_cast<int>(msg.wParam);
      break;
    }
    if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == timer) break;
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN) {
      PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
      result = msg.message == WM_LBUTTONDOWN ? 1002 : 1004;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  KillTimer(nullptr, timer);
  return result;
}

void clear_keyboard_buffer() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_UNICHAR, PM_REMOVE)) {
  }
}

void clear_mouse_buffer() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_XBUTTONDBLCLK, PM_REMOVE)) {
  }
}

namespace {
int get_key_state(int key) { return GetKeyState(key); }
int get_async_key_state(int key) { return GetAsyncKeyState(key); }
int inkey_gui_export(xb::Args args) {
  return inkey_gui(args.has(0) ? static_cast<int>(args[0].as_int()) : 10);
}
}  // namespace

const xb::Exports input_exports{
    xb::function<get_key_state>("GETKEYSTATE"),
    xb::function<get_async_key_state>("GETASYNCKEYSTATE"),
    xb::function<inkey_gui_export>("INKEYGUI"),
    xb::function<clear_keyboard_buffer>("QVL_KEYBOARDCLEARBUFFER"),
    xb::function<clear_mouse_buffer>("QVL_MOUSECLEARBUFFER"),
};

}  // namespace velmora
