// System message boxes: system-modal and top-most unless asked otherwise, with the toolkit's
// default titles, the program's own icon when an icon number is given, and simple answers.
#pragma once

#include <string>

#include "xbase/value.hpp"

namespace velmora {

/// Where a message box shows: `system_modal` and `top_most` hold unless given as false.
struct BoxPlacement {
  xb::Value system_modal;
  xb::Value top_most;
};

/// The text a message box shows for a value: an array is its elements' texts run together.
std::string message_text(const xb::Value& message);

/// _MSGBOX: a box with the given style (MB_...) and icon; answers the button pressed (IDOK...).
int message_box(const xb::Value& message, const xb::Value& title, unsigned style,
                const xb::Value& icon = {}, const BoxPlacement& placement = {});

/// MSGBOX, MSGINFO, MSGEXCLAMATION, MSGSTOP: one OK button; a title that is no text takes the
/// kind's default; an icon number is an icon resource of the program shown instead.
int msg_box(const xb::Value& message, const xb::Value& title = {},
            const BoxPlacement& placement = {});
int msg_info(const xb::Value& message, const xb::Value& title = {}, const xb::Value& icon = {},
             const BoxPlacement& placement = {});
int msg_exclamation(const xb::Value& message, const xb::Value& title = {},
                    const xb::Value& icon = {}, const BoxPlacement& placement = {});
int msg_stop(const xb::Value& message, const xb::Value& title = {}, const xb::Value& icon = {},
             const BoxPlacement& placement = {});

/// MSGYESNO: true for Yes; `second_default` puts the focus on No.
bool msg_yes_no(const xb::Value& message, const xb::Value& title = {}, bool second_default = false,
                const xb::Value& icon = {}, const BoxPlacement& placement = {});
/// MSGYESNOCANCEL: 1 Yes, 0 No, -1 Cancel or closed; `default_button` 1 to 3.
int msg_yes_no_cancel(const xb::Value& message, const xb::Value& title = {},
                      const xb::Value& icon = {}, int default_button = 1,
                      const BoxPlacement& placement = {});
/// MSGRETRYCANCEL: true for Retry; `default_button` 2 puts the focus on Cancel.
bool msg_retry_cancel(const xb::Value& message, const xb::Value& title = {},
                      const xb::Value& icon = {}, int default_button = 1,
                      const BoxPlacement& placement = {});
/// MSGOKCANCEL: true for OK; `default_button` 2 puts the focus on Cancel.
bool msg_ok_cancel(const xb::Value& message, const xb::Value& title = {},
                   const xb::Value& icon = {}, int default_button = 1,
                   const BoxPlacement& placement = {});

}  // namespace velmora
