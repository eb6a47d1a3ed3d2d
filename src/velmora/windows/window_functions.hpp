// Native window functions that the toolkit calls itself.
#pragma once

#include <windows.h>

namespace velmora {

/// Centres a window on its parent (kept on the screen) or on the screen's work area (C_CENTER).
void center_window(HWND hwnd, bool on_parent);

}  // namespace velmora
