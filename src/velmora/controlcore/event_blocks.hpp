// The ON-event blocks of forms and controls, read and replaced at run time, and the functions
// that change a form's frame.
#pragma once

#include <windows.h>

#include <string_view>

#include "core/registry.hpp"
#include "xbase/args.hpp"

namespace velmora {

/// The block {|| NIL} that stands for "no event block".
xb::Value empty_block();
/// Where a control keeps the block of an upper-case event name; null when its type has none.
xb::Value* control_event_slot(Control c, std::string_view upper_event);

/// The form's block of an event, the empty block when the form or event is unknown.
xb::Value get_form_action(std::string_view form, std::string_view event);
/// Replaces a form's event block; a non-block is the typed-assignment error.
void set_form_action(std::string_view form, const xb::Value& block, std::string_view event);
xb::Value get_control_action(std::string_view control, std::string_view form,
                             std::string_view event);
void set_control_action(std::string_view control, std::string_view form, const xb::Value& block,
                        std::string_view event);

/// Sets or clears a style bit of a form's window and lets Windows compute its frame again.
void change_window_style(std::string_view form, long long style_bit, bool on);
void change_window_topmost_style(HWND hwnd, bool on);
void change_window_help_button_style(std::string_view form, bool on);
/// A form's background colour: a new class brush, the old one deleted.
void set_window_back_color(HWND hwnd, const xb::Value& color);
/// _SETGETMINMAXINFO (form, element [, value]).
xb::Value set_get_min_max_info(xb::Args args);
void set_window_gripper_text(int form, std::string_view text);

}  // namespace velmora
