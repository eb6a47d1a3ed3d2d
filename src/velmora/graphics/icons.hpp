// Icons handed to xBase: each one the toolkit makes is told to the resource tracker, and told
// again before it is destroyed.
#pragma once

#include <windows.h>

#include <string>

namespace velmora {

/// An icon resource of the resource module at that size (0 = default), else the icon file;
/// tracked as "ICON". Null for an empty name.
HICON load_icon_by_name(const std::string& name, int width = 0, int height = 0,
                        HINSTANCE module = nullptr);
/// An icon of a file by index, tracked; null when the file has none there.
HICON extract_icon(const std::string& file, int index);
/// Draws the icon on the window's DC over a solid brush of the back colour; with destroy the
/// icon is untracked and destroyed after. False for a window that is not one.
bool draw_icon_ex(HWND window, int x, int y, HICON icon, int width, int height,
                  COLORREF back_colour, bool destroy = true);

}  // namespace velmora
