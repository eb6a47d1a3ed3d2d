// Helpers of the WM_COMMAND branch that families share.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/control_kind.hpp"

namespace velmora {

/// What a control of no particular family does with a command: BN_KILLFOCUS runs ON
/// LOSTFOCUS, BN_SETFOCUS brings it into view on a virtual form and runs ON GOTFOCUS.
Answer default_command(Control control, WPARAM wparam);
/// After Enter ran a block: the focus moves on in an input window unless the block moved it.
void apply_next_focus_rule();
/// Moves the focus to the next (previous) tab item of the active window or MDI child.
void set_next_focus(bool backward = false);

/// The radio group that has the focus while radio-group focus events are per group (dispatcher
/// state 8); Control(0) when none. The radio family sets it; a command or notification from
/// elsewhere ends the group's focus (its ON LOSTFOCUS runs).
Control& focused_radio_group() noexcept;
/// Ends the remembered radio group's focus: its ON LOSTFOCUS runs and it is forgotten.
void end_radio_group_focus();

/// The captions of a menu's items in their order: the items of a popup, or the top-level
/// popups of a menu bar (GETMENUITEMS).
std::vector<std::string> menu_item_captions(HMENU menu);
/// Auto-completion of an editable combo box while the user types (DOCOMBOAUTOCOMPLETE).
void combo_auto_complete(Control combo);

}  // namespace velmora
