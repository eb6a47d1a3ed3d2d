// The message loops: one per waiting activation, nested on the native stack, each ending at the
// WM_QUIT that the destruction of its last form posts.
#pragma once

#include <windows.h>

namespace velmora {

/// Runs messages until WM_QUIT (DOMESSAGELOOP). A GetMessage failure ends the process with the
/// last-error box when `show_error`, else the loop goes on.
void message_loop(bool show_error = true);
/// Processes the pending messages and returns (DOEVENTS); no accelerators.
void do_events();
/// The accelerator table the loops translate with, for the given window; it is destroyed with
/// that window.
void set_loop_accelerator(HWND window, HACCEL table);
/// Destroys the loop's accelerator table when `window` is its window.
void release_loop_accelerator(HWND window);

}  // namespace velmora
