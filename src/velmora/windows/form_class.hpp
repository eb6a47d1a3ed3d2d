// Window classes of forms and the native creators of their windows.
#pragma once

#include <windows.h>

#include <string>

#include "xbase/value.hpp"

namespace velmora {

/// Registers a form's class ("QVL_FORM_" + name) with the form window procedure; returns the
/// background brush (or COLOR_BTNFACE + 1). A failure ends the process with the last-error box.
HBRUSH register_form_class(const xb::Value& icon, const std::string& class_name,
                           const xb::Value& background, const xb::Value& cursor);
void unregister_form_class(const std::string& class_name);

struct FormWindowStyle {
  bool no_minimize = false, no_maximize = false, no_size = false, no_sys_menu = false;
  bool no_caption = false, topmost = false, vertical_scroll = false, horizontal_scroll = false;
  bool help_button = false, palette = false, panel = false;
};

/// Creates a main, standard, child or panel form's window; null after the "Window Creation
/// Failed!" box.
HWND create_form_window(const std::string& title, int x, int y, int width, int height,
                        const FormWindowStyle& style, const std::string& class_name,
                        HWND parent);

/// The invisible child window every form gets (INITDUMMY).
HWND create_dummy_child(HWND form);
/// {maximised width, height, position x, y, min tracking width, height, max tracking width,
/// height} as the window has them (INITMINMAXINFO).
xb::Value min_max_info_of(HWND hwnd);

}  // namespace velmora
