#include "windows/window_proc.hpp"

#include "core/core_hooks.hpp"
#include "core/win32.hpp"
#include "windows/message_loop.hpp"
#include "windows/message_tables.hpp"
#include "windows/window_properties.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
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

namespace {
// Start-up makes EVENTS the listener through this hook: core knows no window procedure.
const bool listener_hook_filled = [] {
  core_hooks().reset_global_listener = reset_global_listener;
  return true;
}();
}  // namespace

bool set_global_listener(const char* name) {
  if (!xb::function_exists(name)) return false;
  listener = xb::find_symbol(name);
  return true;
}

std::string global_listener() { return listener ? listener->name : std::string(); }

LRESULT CALLBACK form_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    free_message_tables(hwnd);
    release_loop_accelerator(hwnd);
  }
  // No C++ exception may cross this frame: the guard keeps what unwinds for the loop to
  // rethrow, and refuses to run xBase code while it is pending.
  xb::ReentryGuard guard;
  const LRESULT result = guard.run(
      [&] {
        return message >= WM_APP && message <= WM_APP + 64
                   ? dispatch_message_tables(hwnd, message, wparam, lparam)
                   : call_listener(hwnd, message, wparam, lparam);
      },
      LRESULT{0});
  if (message == WM_NCDESTROY) free_window_properties(hwnd);
  return result != 0 ? result : DefWindowProcA(hwnd, message, wparam, lparam);
}

const xb::Exports window_proc_exports{
    xb::function<reset_global_listener>("RESETGLOBALLISTENER"),
};

}  // namespace velmora
