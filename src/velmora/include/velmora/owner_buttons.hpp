// Owner-drawn buttons: captions of several lines beside a picture, solid or gradient colours, a
// hot state under the mouse.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE BUTTONEX: the options in the order of their positions.
struct OwnerButtonOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::string caption;
  Action action;
  std::optional<int> width;   ///< 100 when none
  std::optional<int> height;  ///< 28 when none
  xb::Value picture;          ///< a name or an array of names
  std::string tooltip;
  Action on_mouse_hover;
  Action on_mouse_leave;
  bool flat = false;
  bool no_transparent = false;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool default_button = false;
  xb::Value icon;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  bool vertical = false;
  bool caption_left = false;
  bool caption_above = false;
  xb::Value back_color;  ///< {r, g, b}, a colour number, or a gradient used while pressed
  xb::Value font_color;
  bool no_hot_light = false;
  bool no_xp_style = false;
  bool adjust = false;
  bool hand_cursor = false;
  std::optional<int> picture_width;
  std::optional<int> picture_height;
  xb::Value gradient;  ///< {{from, to}} a box; {{fraction, from, to}, ...} bands
  bool horizontal = false;
  Action on_init;
  std::string hot_key;
};

void define_owner_button(const OwnerButtonOptions& options, Caller caller = {});

}  // namespace velmora
