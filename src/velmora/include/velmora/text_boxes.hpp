// Single-line text boxes: plain, numeric, masked numeric and character-masked.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE TEXTBOX: the options in the order of their positions.
struct TextBoxOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::optional<int> width;   ///< 120 when none
  std::optional<int> height;  ///< 24 when none
  xb::Value value;            ///< "" when none; a number for a NUMERIC box
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  std::optional<int> max_length;  ///< 255 when none
  bool upper_case = false;
  bool lower_case = false;
  bool numeric = false;
  bool password = false;
  Action on_lost_focus;
  Action on_got_focus;
  Action on_change;
  Action on_enter;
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
  bool no_border = false;
  std::string cue_banner;
  int dialog_id = 0;
  Action on_init;
};

/// DEFINE TEXTBOX with INPUTMASK for numbers: a number edited under an input mask such as
/// "9,999.99", shown with the FORMAT functions ("E": comma decimals) when it has no focus.
struct MaskedTextBoxOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::string input_mask;
  std::optional<int> width;  ///< 120 when none
  xb::Value value;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_lost_focus;
  Action on_got_focus;
  Action on_change;
  std::optional<int> height;  ///< 24 when none
  Action on_enter;
  bool right_align = false;  ///< not used: the box is always right-aligned
  int help_id = 0;
  std::string format;  ///< letters of C, X, (, E
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::optional<std::string> field;
  xb::Value back_color;
  xb::Value font_color;
  bool read_only = false;
  bool invisible = false;
  bool no_tab_stop = false;
  bool no_border = false;
  std::string cue_banner;
  int dialog_id = 0;
  Action on_init;
};

/// DEFINE TEXTBOX with INPUTMASK for text or a DATE: edited position by position.
struct CharMaskTextBoxOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::string input_mask;
  std::optional<int> width;  ///< 120 when none
  xb::Value value;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_lost_focus;
  Action on_got_focus;
  Action on_change;
  std::optional<int> height;  ///< 24 when none
  Action on_enter;
  bool right_align = false;
  int help_id = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::optional<std::string> field;
  xb::Value back_color;
  xb::Value font_color;
  bool date = false;  ///< the mask comes from the date format
  bool read_only = false;
  bool invisible = false;
  bool no_tab_stop = false;
  bool no_border = false;
  std::string cue_banner;
  int dialog_id = 0;
  Action on_init;
};

void define_text_box(const TextBoxOptions& options, Caller caller = {});
void define_masked_text_box(const MaskedTextBoxOptions& options, Caller caller = {});
void define_char_mask_text_box(const CharMaskTextBoxOptions& options, Caller caller = {});

}  // namespace velmora
