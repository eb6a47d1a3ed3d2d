// The one way the toolkit subclasses a window. The old procedure and the chain of our own are
// kept in a table of this process, found by handle: a message costs a hash lookup, not a trip
// to the window server as a window property or the system's subclass list would under some
// systems. Several procedures may subclass one window; the newest runs first, and each passes a
// message on with `call_next_procedure`. The table forgets a window at WM_NCDESTROY.
#pragma once

#include <windows.h>

#include <cstdint>

namespace velmora {

/// A subclass procedure: the message and the data it was installed with.
using SubclassProcedure = LRESULT (*)(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                      std::uintptr_t data);

/// Puts the procedure in front of the window's own; installing it again only replaces its
/// data. False when the window is not one of this process's.
bool subclass_window(HWND hwnd, SubclassProcedure procedure, std::uintptr_t data = 0);
/// Takes the procedure out of the window's chain; nothing when it is not there.
void remove_subclass(HWND hwnd, SubclassProcedure procedure) noexcept;
/// Whether the procedure subclasses the window, and the data it was installed with.
bool is_subclassed(HWND hwnd, SubclassProcedure procedure) noexcept;
std::uintptr_t subclass_data(HWND hwnd, SubclassProcedure procedure) noexcept;

/// From inside a subclass procedure: hands the message to the next procedure below it, in the
/// end to the window's own. Called for another window, the message goes to its whole chain.
LRESULT call_next_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace velmora
