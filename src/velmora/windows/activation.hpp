// Activation of forms and their message loops.
#pragma once

#include <string>
#include <vector>

#include "core/registry.hpp"
#include "velmora/forms.hpp"  // activate_window

namespace velmora {

void set_activation_flag(Form f);
void process_init_procedure(Form f);
void refresh_data_controls(Form f);
bool set_focused_split_child(Form f);
void set_activation_focus(Form f);
/// A new activation id whose counter under "_QVL_ACTIVATE_" + id is `count`.
int generate_activation_id(int count);
/// Shows a form; a modal form becomes the active modal and disables the others.
void show_window(Form f, bool do_events_after = true);
void hide_window(Form f);
/// Re-enables forms and moves the focus after a form was hidden or closed.
void on_hide_focus_management(Form f);
/// Discards pending keyboard and mouse input.
void suppress_key_and_mouse_events(int milliseconds = 20);

}  // namespace velmora
