// Get boxes: a single-line edit whose text a picture governs, edited key by key.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE GETBOX: the options in the order of their positions.
struct GetBoxOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::optional<int> width;   ///< 120 when none
  std::optional<int> height;  ///< 24 when none
  xb::Value value;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  xb::Value tooltip;  ///< a text, or {edit, button 1, button 2}
  bool password = false;
  Action on_lost_focus;
  Action on_got_focus;
  Action on_change;
  bool right_align = false;
  int help_id = 0;
  bool read_only = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::optional<std::string> field;  ///< "alias->field"
  xb::Value back_color;
  xb::Value font_color;
  bool invisible = false;
  bool no_tab_stop = false;
  int dialog_id = 0;
  Action valid;
  std::string picture;
  std::string message;
  std::string valid_message;
  Action when;
  Action action;
  Action action2;
  xb::Value button_pictures;
  int button_width = 0;
  bool no_minus = false;
  bool no_border = false;
  Action on_init;
  bool save_on_change = false;
};

/// Defines a get box; its value then lives in the box and its VALUE.
void define_get_box(const GetBoxOptions& options, Caller caller = {});

}  // namespace velmora
