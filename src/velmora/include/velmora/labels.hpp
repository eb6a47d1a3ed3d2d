// Labels and hyperlinks.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE LABEL: the options in the order of their positions.
struct LabelOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  xb::Value value;            ///< a text, an array of values joined, a block's result, any value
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
  Action on_click;
  std::string tooltip;
  int help_id = 0;
  bool invisible = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  bool auto_size = false;
  bool right_align = false;
  bool center_align = false;
  bool blink = false;
  Action on_mouse_hover;
  Action on_mouse_leave;
  bool v_center_align = false;
  bool no_prefix = false;
  int dialog_id = 0;
  Action on_init;
  Action on_dbl_click;
  Action on_context;  ///< kept as the label's change handler: runs on its context menu
};

void define_label(const LabelOptions& options, Caller caller = {});

/// The ADDRESS of a label: a block, a mail address, a web address or file, a folder
/// ("file:\\..."), or "proc:\\" and a call; a click then opens it. The label becomes a
/// hyperlink.
void set_address(std::string_view control, std::string_view form, const xb::Value& address);

}  // namespace velmora
