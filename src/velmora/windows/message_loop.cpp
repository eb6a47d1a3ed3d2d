/*
 * Pumps the thread's messages: message_loop waits until WM_QUIT, while do_events empties the queue
 * and returns. Both offer a message to the active window's dialog keys before dispatching it, and
 * message_loop tries the accelerator table before that. Window and table are one pair shared by
 * all nested loops, so replacing it affects each of them.
 */
#include "windows/message_loop.hpp"

#include "core/last_error.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"

namespace velmora {
namespace {
HWND accelerator_window = nullptr;
HACCEL accelerator_table = nullptr;
}  // namespace

void message_loop(bool show_error) {
  MSG msg;
  for (;;) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) break;
    if (got == -1) {
      if (show_error) show_last_error_box("DOMESSAGELOOP");
      continue;
    }
    const HWND active = GetActiveWindow();
    if (active && accelerator_table &&
        TranslateAcceleratorA(accelerator_window, accelerator_table, &msg))
      continue;
    if (active && IsDialogMessageA(active, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    xb::rethrow_pending();
  }
  // Messages taken by the accelerator or dialog branch skip the call inside the loop, so a last
  // one follows WM_QUIT.
  xb::rethrow_pending();
}

void do_events() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    const HWND active = GetActiveWindow();
    if (active && IsDialogMessageA(active, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    xb::rethrow_pending();
  }
}

void set_loop_accelerator(HWND window, HACCEL table) {
  accelerator_window = window;
  accelerator_table = table;
}

void release_loop_accelerator(HWND window) {
  if (window != accelerator_window || !accelerator_table || !IsWindow(window)) return;
  // The pair is cleared only when the table is really gone.
  if (DestroyAcceleratorTable(accelerator_table)) {
    accelerator_table = nullptr;
    accelerator_window = nullptr;
  }
}

namespace {
void message_loop_export(xb::Args args) {
  message_loop(args.count() == 0 || args[0].is_nil() || args[0].as_bool());
}
}  // namespace

const xb::Exports message_loop_exports{
    xb::function<message_loop_export>("DOMESSAGELOOP"),
    xb::function<do_events>("DOEVENTS"),
};

}  // namespace velmora
