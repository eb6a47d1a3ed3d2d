// Alerts: modal dialogs made of the toolkit's own controls, sized from their text, with an
// icon and a button per option; they answer the number of the button pressed (0 otherwise).
#pragma once

#include <string>

#include "xbase/value.hpp"

namespace velmora {

/// What an alert looks like beyond its message; NIL members take their defaults.
struct AlertOptions {
  xb::Value options;        ///< captions {"&Yes", "&No"}; a number of seconds closes it alone
  xb::Value title;          ///< the exclamation title of the UI texts when none
  xb::Value type;           ///< 1 exclamation, 2 question, 3 information, 4 stop
  xb::Value icon;           ///< an icon handle, a system icon number or an icon name
  xb::Value icon_size;      ///< 32 when none; 0 for no icon
  xb::Value button_colors;  ///< one {r, g, b} a button: owner-drawn coloured buttons
  xb::Value on_init;        ///< a block run once the dialog is built
  xb::Value closable;       ///< Esc and the close box end it with 0
  xb::Value font_name;      ///< "DlgFont" when none, defined from the message font if missing
};

/// QVL_ALERT: shows the alert and answers the button pressed, 0 for Esc, the close box or the
/// time running out.
int alert(const xb::Value& message, const AlertOptions& options = {});

/// ALERTYESNO: true for Yes.
bool alert_yes_no(const xb::Value& message, const xb::Value& title = {},
                  bool second_default = false);
/// ALERTYESNOCANCEL: 1 Yes, 0 No, -1 Cancel or closed.
int alert_yes_no_cancel(const xb::Value& message, const xb::Value& title = {},
                        int default_button = 1);

}  // namespace velmora
