// Check boxes, check buttons and image check buttons.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE CHECKBOX: the options in the order of their positions.
struct CheckBoxOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::string caption;
  xb::Value value;  ///< .F. when none, unless THREESTATE (NIL: indeterminate)
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_change;
  std::optional<int> width;   ///< 100 when none
  std::optional<int> height;  ///< 28 when none
  Action on_lost_focus;
  Action on_got_focus;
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
  bool transparent = false;
  bool left_justify = false;
  bool three_state = false;
  Action on_enter;
  bool auto_size = false;
  bool multi_line = false;
  int dialog_id = 0;
  Action on_init;
};

/// DEFINE CHECKBUTTON: a push-like button that stays pressed while checked.
struct CheckButtonOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::string caption;
  bool value = false;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_change;
  std::optional<int> width;   ///< 100 when none
  std::optional<int> height;  ///< 28 when none
  Action on_lost_focus;
  Action on_got_focus;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  int dialog_id = 0;
};

/// DEFINE CHECKBUTTON with PICTURE: a push-like button showing a picture.
struct ImageCheckButtonOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::string picture;
  bool value = false;
  std::optional<std::string> font_name;  ///< used only by dialog templates
  std::optional<int> font_size;
  std::string tooltip;
  Action on_change;
  std::optional<int> width;   ///< 100 when none
  std::optional<int> height;  ///< 28 when none
  Action on_lost_focus;
  Action on_got_focus;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  int dialog_id = 0;
  bool no_transparent = false;
};

void define_check_box(const CheckBoxOptions& options, Caller caller = {});
void define_check_button(const CheckButtonOptions& options, Caller caller = {});
void define_image_check_button(const ImageCheckButtonOptions& options, Caller caller = {});

}  // namespace velmora
