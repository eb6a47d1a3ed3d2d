// Size and position, visibility, enabling and focus of controls.
#pragma once

#include <optional>
#include <string>

#include "core/registry.hpp"

namespace velmora {

/// Moves and sizes a control; row and column are relative to its tab when it is on one.
void set_control_size_pos(Control c, int row, int col, int width, int height);
/// Shows a control (on a page that is not selected it is only marked visible).
void show_control(Control c);
void hide_control(Control c);
/// Enables or disables a control, or one option of a radio group or one page of a tab.
void enable_control(Control c, bool enabled, std::optional<int> item = std::nullopt);
bool is_control_enabled(Control c, std::optional<int> item = std::nullopt);
/// Gives the control the focus the way its type wants (text selected, default button ...).
void set_control_focus(Control c);
/// The name of the form's control that has the focus, "" when none.
std::string focused_control_name(Form f);
/// The number of windows of a control made of several (radio-group options).
std::size_t option_count_of(Control c);

}  // namespace velmora
