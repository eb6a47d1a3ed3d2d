// Multi-line edit boxes and spinners.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE EDITBOX: the options in the order of their positions.
struct EditBoxOptions {
  std::string name;
  std::optional<std::string> parent;
  std::optional<int> col;  ///< none (with row): a band of the form's split box
  std::optional<int> row;
  std::optional<int> width;   ///< 120 when none
  std::optional<int> height;  ///< 240 when none
  xb::Value value;            ///< "" when none
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  std::optional<int> max_length;  ///< 64738 when none
  Action on_got_focus;
  Action on_change;
  Action on_lost_focus;
  bool read_only = false;
  bool band_break = false;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::optional<std::string> field;
  xb::Value back_color;
  xb::Value font_color;
  bool no_v_scroll = false;
  bool no_h_scroll = false;
  bool no_border = false;
  int dialog_id = 0;
  Action on_init;
};

/// DEFINE SPINNER: a number typed or stepped with the arrows of an up-down control.
struct SpinnerOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::optional<int> width;  ///< 120 when none
  xb::Value value;           ///< the range minimum when none
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  int range_min = 0;
  int range_max = 0;
  std::string tooltip;
  Action on_change;
  Action on_lost_focus;
  Action on_got_focus;
  std::optional<int> height;  ///< 24 when none
  int help_id = 0;
  bool horizontal = false;
  bool invisible = false;
  bool no_tab_stop = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  bool wrap = false;
  bool read_only = false;
  std::optional<int> increment;  ///< 1 when none
  xb::Value back_color;
  xb::Value font_color;
  std::string cue_banner;
  Action on_init;
};

void define_edit_box(const EditBoxOptions& options, Caller caller = {});
void define_spinner(const SpinnerOptions& options, Caller caller = {});

}  // namespace velmora
