// Helpers of the WM_COMMAND branch that families share.
#pragma once

#include <windows.h>

#include "core/control_kind.hpp"

namespace velmora {

/// What a control of no particular family does with a command: BN_KILLFOCUS runs ON
/// LOSTFOCUS, BN_SETFOCUS brings it into view on a virtual form and runs ON GOTFOCUS.
Answer default_command(Control control, WPARAM wparam);
/// After Enter ran a block: the focus moves on in an input window unless the block moved it.
void apply_next_focus_rule();
/// Moves the focus to the next (previous) tab item of the active window or MDI child.
void set_next_focus(bool backward = false);

}  // namespace velmora
