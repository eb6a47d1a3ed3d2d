// Combo boxes: a drop-down list, or with DISPLAYEDIT an edit field, filled from an array or
// from a field of a table.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE COMBOBOX: the options in the order of their positions.
struct ComboBoxOptions {
  std::string name;
  std::optional<std::string> parent;
  std::optional<int> col;  ///< none (with row): a band of the form's split box
  std::optional<int> row;
  std::optional<int> width;  ///< 120 when none
  xb::Value items;           ///< texts
  xb::Value value;           ///< an item number, or with an item source a record number
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_change;
  std::optional<int> height;  ///< of the control with its open list; 150 when none
  Action on_got_focus;
  Action on_lost_focus;
  Action on_enter;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool sort = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::optional<std::string> item_source;  ///< "alias->field"
  xb::Value value_source;                  ///< an expression read at the selected record
  bool display_edit = false;
  Action on_display_change;
  bool band_break = false;
  std::string gripper_text;
  std::optional<int> list_width;
  int dialog_id = 0;
  Action on_list_display;
  Action on_list_close;
  xb::Value back_color;
  xb::Value font_color;
  bool upper_case = false;
  bool lower_case = false;
  std::string cue_banner;
  Action on_cancel;
  bool auto_complete = false;
  bool show_list_while_completing = false;
  std::optional<int> item_height;
  Action on_init;
};

void define_combo_box(const ComboBoxOptions& options, Caller caller = {});

}  // namespace velmora
