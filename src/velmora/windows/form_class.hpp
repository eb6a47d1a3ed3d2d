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
/// Reports a class brush of a colour or a bitmap to the resource tracker (the system colours are
/// no objects).
void track_class_brush(HBRUSH brush);
/// Deletes a form's class brush: the class lets go of it first, so that unregistering the class
/// deletes nothing twice.
void delete_class_brush(HWND hwnd, HBRUSH brush);
/// Registers a split child's class (CS_OWNDC, arrow cursor); returns its solid brush, or null
/// for the system colour {-1, -1, -1}.
HBRUSH register_split_child_class(const xb::Value& icon, const std::string& class_name,
                                  const xb::Value& color);
/// The icon of a form class: the named or numbered icon of the resource module, else (a name)
/// an icon file, else the application icon.
HICON load_form_icon(const xb::Value& icon);
/// The cursor of a form class: a resource cursor, else (a name) a cursor file, else the arrow.
HCURSOR load_form_cursor(const xb::Value& cursor);
/// Gives the window's class the cursor (a resource name or number, or a file); nothing when
/// none is given.
void set_window_cursor(HWND hwnd, const xb::Value& cursor);

struct FormWindowStyle {
  bool no_minimize = false, no_maximize = false, no_size = false, no_sys_menu = false;
  bool no_caption = false, topmost = false, vertical_scroll = false, horizontal_scroll = false;
  bool help_button = false, palette = false, panel = false;
};

/// Creates a main, standard, child or panel form's window; null after the "Window Creation
/// Failed!" box.
HWND create_form_window(const std::string& title, int x, int y, int width, int height,
                        const FormWindowStyle& style, const std::string& class_name, HWND parent);

/// Creates a modal form's window, owned by `owner`.
HWND create_modal_window(const std::string& title, int x, int y, int width, int height, HWND owner,
                         const FormWindowStyle& style, const std::string& class_name);
/// Creates a split child's tool window at 0, 0 without parent; the split box adopts it.
HWND create_split_child_window(int width, int height, const std::string& class_name,
                               bool no_caption, const std::string& title, bool vertical_scroll,
                               bool horizontal_scroll);

/// The invisible child window every form gets (INITDUMMY).
HWND create_dummy_child(HWND form);
/// {maximised width, height, position x, y, min tracking width, height, max tracking width,
/// height} as the window has them (INITMINMAXINFO).
xb::Value min_max_info_of(HWND hwnd);
/// Writes the 8 values of a min/max record into the MINMAXINFO of WM_GETMINMAXINFO
/// (SETMINMAXINFO).
void write_min_max_info(LPARAM info, const xb::Value& record);

}  // namespace velmora
