// Message-only windows: a window without a screen presence whose every message goes to its
// handler tables and then to an xBase function named at creation.
#include <windows.h>

#include <string>

#include "core/last_error.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "windows/message_tables.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// What the window keeps in its user data: the record's size (8 marks a record of ours) and the
// function its messages go to.
struct WindowRecord {
  int size = 8;
  const xb::Symbol* function = nullptr;
};

// Null before WM_CREATE has stored the record, after WM_NCDESTROY has deleted it, and for a window
// created without a function.
WindowRecord* record_of(HWND hwnd) {
  return reinterpret_cast<WindowRecord*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

LRESULT call_function(const WindowRecord& record, HWND hwnd, UINT message, WPARAM wparam,
                      LPARAM lparam) {
  xb::Value args[] = {handle_value(hwnd), static_cast<long long>(message),
                      static_cast<unsigned long long>(wparam), static_cast<long long>(lparam)};
  return static_cast<LRESULT>(xb::call(*record.function, xb::Args(args, 4)).as_int());
}

LRESULT CALLBACK message_only_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      if (create->lpCreateParams) {
        // SetWindowLongPtrA returns the previous value, which is 0 for a new window, so 0 alone
        // does not mean failure. Clearing the last error first tells the two apart. Returning -1
        // makes the creation fail.
        SetLastError(0);
        if (!SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                               reinterpret_cast<LONG_PTR>(create->lpCreateParams)) &&
            GetLastError() != 0)
          return -1;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
      }
      break;
    }
    case WM_NCDESTROY:
      if (WindowRecord* record = record_of(hwnd); record && record->size == 8) {
        // The pointer is cleared before the dispatch below, so the xBase function is not called
        // for WM_NCDESTROY and the deleted record is not read.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        delete record;
      }
      break;
    case WM_DESTROY: free_message_tables(hwnd); break;
    default: break;
  }
  xb::ReentryGuard guard;
  const LRESULT result = guard.run(
      [&] {
        LRESULT r = dispatch_message_tables(hwnd, message, wparam, lparam);
        // The function's answer replaces that of the tables, even when it is 0: if the tables give
        // 5 and the function 0, the result is 0 and DefWindowProcA runs.
        if (const WindowRecord* record = record_of(hwnd); record && record->function)
          r = call_function(*record, hwnd, message, wparam, lparam);
        return r;
      },
      LRESULT{0});
  return result != 0 ? result : DefWindowProcA(hwnd, message, wparam, lparam);
}

HWND init_message_only_window(std::string_view class_name, std::string_view function) {
  const std::string name(class_name);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = message_only_window_proc;
  wc.hInstance = program_instance();
  wc.lpszClassName = name.c_str();
  // A class that exists already is no error, so several windows can share one class name.
  if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    show_last_error_box("Window Registration Failed!");
  WindowRecord* record = nullptr;
  // An unknown function leaves the record null, and the window then works with its handler tables
  // alone. Otherwise the record passes to the window, which deletes it on WM_NCDESTROY.
  if (xb::function_exists(function)) record = new WindowRecord{8, xb::find_symbol(function)};
  HWND hwnd = CreateWindowExA(0, name.c_str(), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              program_instance(), record);
  if (!hwnd) delete record;
  return hwnd;
}

}  // namespace

const xb::Exports message_only_window_exports{
    xb::function<init_message_only_window>("INITMESSAGEONLYWINDOW"),
};

}  // namespace velmora
