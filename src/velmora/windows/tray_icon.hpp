// The main form's icon in the notification area.
#pragma once

#include <windows.h>

#include <string>

#include "xbase/value.hpp"

namespace velmora {

/// The callback message of the tray icon.
inline constexpr UINT tray_icon_message = WM_USER + 1043;

/// An icon of the module (by name or number), else from a file; small-icon size by default
/// (LOADTRAYICON).
HICON load_tray_icon(HINSTANCE module, const xb::Value& name, int width = 0, int height = 0);
/// Adds (or deletes) the icon with id 0 and the tip, cut to the 127 characters its field holds
/// (SHOWNOTIFYICON).
bool show_notify_icon(HWND hwnd, bool add, HICON icon, const std::string& tip);
/// Changes the icon and the tip (CHANGENOTIFYICON).
bool change_notify_icon(HWND hwnd, HICON icon, const std::string& tip);

}  // namespace velmora
