// Radio groups and frames.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE RADIOGROUP: the options in the order of their positions.
struct RadioGroupOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::vector<std::string> options;  ///< the captions, one option each
  int value = 0;                     ///< the option checked; 0 none
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_change;
  std::optional<int> width;    ///< 120 when none
  std::optional<int> spacing;  ///< 25 in a column; in a row the frame width with AUTOSIZE, else 0
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  xb::Value back_color;
  xb::Value font_color;
  bool transparent = false;
  bool horizontal = false;
  bool left_justify = false;
  xb::Value read_only;  ///< one flag per option
  bool auto_size = false;
  Action on_got_focus;
  Action on_lost_focus;
  xb::Value dialog_ids;
  Action on_init;
};

/// DEFINE FRAME, in the order of _DEFINEFRAME (column before row).
struct FrameOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::optional<int> width;   ///< 140 when none
  std::optional<int> height;  ///< 140 when none
  std::string caption;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  bool opaque = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  xb::Value back_color;
  xb::Value font_color;
  bool transparent = false;
  bool invisible = false;
  int dialog_id = 0;
  Action on_init;
};

void define_radio_group(const RadioGroupOptions& options, Caller caller = {});
void define_frame(const FrameOptions& options, Caller caller = {});

}  // namespace velmora
