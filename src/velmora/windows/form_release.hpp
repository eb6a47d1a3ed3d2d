// What closing and destroying share between forms and MDI children.
#pragma once

#include <windows.h>

#include <string>

#include "core/registry.hpp"

namespace velmora {

/// A text of the basic UI texts: [1] "Are you sure ?", [2] "Close Window", [3] "Close not
/// allowed".
std::string basic_text(int n);
/// The interactive-close mode's answer for a close by the user: mode 0 refuses with a message,
/// mode 2 (and mode 3 for the main form) asks. True when the form may close.
bool interactive_close_confirmed(bool main_form);
/// Removes the window's properties whose names begin with "QVL_", with their typed values.
void remove_qvl_properties(HWND hwnd);
/// Erases every control of the form (the status bar is released as a control).
void erase_form_controls(Form f);
/// Closes the form's tooltip window when it is still a window.
void close_form_tooltip(Form f);

}  // namespace velmora
