// Push buttons.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"

namespace velmora {

/// DEFINE BUTTON: the options of a captioned push button, in the order of their positions.
struct ButtonOptions {
  std::string name;
  std::optional<std::string> parent;  ///< none: the form being defined
  int col = 0;
  int row = 0;
  std::string caption;
  Action action;
  std::optional<int> width;   ///< 100 when none
  std::optional<int> height;  ///< 28 when none
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_got_focus;
  Action on_lost_focus;
  bool flat = false;
  bool no_tab_stop = false;
  int help_id = 0;
  bool invisible = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  bool multi_line = false;
  bool default_button = false;
  std::string hot_key;  ///< a key name such as "ALT+S" that runs the action
  int dialog_id = 0;
};

/// DEFINE BUTTON: defines a push button on a form.
void define_button(const ButtonOptions& options, Caller caller = {});

}  // namespace velmora
