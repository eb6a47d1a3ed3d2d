// The pictures of buttons, shared by push buttons, check buttons and owner-drawn buttons: a
// bitmap set on the button, a one-image list drawn with the visual style, an icon's list, and
// the greyed mask shown while a button is disabled.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace velmora {

/// A bitmap from the resource module, a file, or the picture loader at that size (0 or less:
/// its own), set on the button with BM_SETIMAGE and tracked; null when none is found.
HBITMAP set_button_bitmap(HWND button, const std::string& picture, int width, int height,
                          bool transparent, bool set);
/// A one-image list of the picture at its own size, built in memory (the top-left colour
/// masked when transparent), set on the button with 10-pixel margins, centred; tracked.
HIMAGELIST set_button_image_list(HWND button, const std::string& picture, bool transparent);
/// A one-image list of the icon (which is destroyed once copied), set on the button; tracked.
HIMAGELIST set_button_icon_list(HWND button, HICON icon);
/// Draws the bitmap greyed and centred on the button, and shows that mask on it.
void show_button_mask(HWND button, HBITMAP picture, int width, int height);

}  // namespace velmora
