// Push buttons.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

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

/// DEFINE BUTTON with PICTURE or ICON: a push button showing a bitmap or an icon.
struct ImageButtonOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::string caption;
  Action action;
  std::optional<int> width;
  std::optional<int> height;
  xb::Value picture;  ///< a picture name, or an array of names (the first is shown)
  std::string tooltip;
  Action on_got_focus;
  Action on_lost_focus;
  bool flat = false;
  bool no_transparent = false;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool default_button = false;
  xb::Value icon;        ///< an icon name, or an array of names
  bool extract = false;  ///< the icon is taken from a program or library file
  int icon_index = 0;
  bool no_xp_style = false;
  std::string hot_key;
  int dialog_id = 0;
};

void define_image_button(const ImageButtonOptions& options, Caller caller = {});

}  // namespace velmora
