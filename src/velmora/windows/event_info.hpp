// The event information ("This": form, control, event type) of the block that is running, the
// stack that saves it around nested events, and the two runners that set it.
#pragma once

#include <string_view>

#include "core/registry.hpp"

namespace velmora {

/// Saves the current event information on the stack (_PUSHEVENTINFO).
void push_event_info();
/// Restores the event information from the stack: the record at `level` (1-based) when given,
/// else the top record, which is then popped (_POPEVENTINFO).
void pop_event_info(int level = 0);

/// Sets "This" to a form: event type, kind ("W" or a form-type letter), index and names.
void set_this_form(Form form, std::string_view event_type, std::string_view kind = "W");

/// The window runner: runs a form's event block with This set to the form. .F. when the form's
/// events are stopped or the block is no block; else the block's result.
xb::Value run_window_event(const xb::Value& block, Form form, std::string_view event_type);
/// The control runner: runs a control's event block with This set to the control and (x1, x2)
/// as its arguments. .F. when refused or no block; else a logical result, or .T.
bool run_control_event(const xb::Value& block, Control control, std::string_view event_type,
                       xb::Value x1 = 0, xb::Value x2 = {});

}  // namespace velmora
