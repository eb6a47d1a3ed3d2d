// Check labels: a label with a check picture beside its text.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE CHECKLABEL: the options of a check label, in the order of their positions.
struct CheckLabelOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  xb::Value caption;
  std::optional<int> width;   ///< 120 when none
  std::optional<int> height;  ///< 24 when none
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  bool bold = false;
  bool border = false;
  bool client_edge = false;
  bool h_scroll = false;
  bool v_scroll = false;
  bool transparent = false;
  xb::Value back_color;
  xb::Value font_color;
  Action on_click;  ///< none: a click toggles the check
  std::string tooltip;
  int help_id = 0;
  bool invisible = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::optional<std::string> field;  ///< a logical field, alias->field
  bool auto_size = false;
  bool right_align = false;
  bool center_align = false;
  bool blink = false;
  Action on_mouse_hover;
  Action on_mouse_leave;
  xb::Value pictures;  ///< {checked, unchecked}, or one name; none: the built-in check
  bool left_check = false;
  bool checked = false;
  bool v_center_align = false;
  int dialog_id = 0;
  Action on_init;
};

/// DEFINE CHECKLABEL: defines a check label on a form.
void define_check_label(const CheckLabelOptions& options, Caller caller = {});

}  // namespace velmora
