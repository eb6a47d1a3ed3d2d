// The form window procedure: every message of every form goes to the global listener, an xBase
// function (EVENTS unless the application chose another); the application range WM_APP to
// WM_APP + 64 goes to the per-window handler tables instead.
#pragma once

#include <windows.h>

#include <string>

namespace velmora {

LRESULT CALLBACK form_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

/// Makes EVENTS the global listener again.
void reset_global_listener();
/// Makes the named function the listener when such a function exists.
bool set_global_listener(const char* name);
/// The name of the listener; "" when none.
std::string global_listener();

}  // namespace velmora
