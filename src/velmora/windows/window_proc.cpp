#include "windows/window_proc.hpp"

#include "core/callback_guard.hpp"
#include "core/win32.hpp"
#include "windows/message_loop.hpp"
#include "windows/message_tables.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

const xb::Symbol* listener = nullptr;

LRESULT call_listener(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!listener) return 0;
  xb::Value args[] = {
      handle_value(hwnd),
      static_cast<long long>(message),
      static_cast<unsigned long long>(wparam),
      static_cast<long long>(lparam),
  };
  return static_cast<LRESULT>(xb::call(*listener, xb::Args(args, 4)).as_int());
}

}  // namespace

void reset_global_listener() { listener = &xb::intern("EVENTS"); }

bool set_global_listener(const char* name) {
  if (!xb::function_exists(name)) return false;
  listener = xb::find_symbol(name);
  return true;
}

LRESULT CALLBACK form_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    free_message_tables(hwnd);
    release_loop_accelerator(hwnd);
  }
  LRESULT result = 0;
  if (message >= WM_APP && message <= WM_APP + 64) {
    result = CallbackGuard::run([&] { return dispatch_message_tables(hwnd, message, wparam, lparam); },
                                LRESULT{0});
  } else {
    result = CallbackGuard::run([&] { return call_listener(hwnd, message, wparam, lparam); },
                                LRESULT{0});
  }
  return result != 0 ? result : DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace velmora
