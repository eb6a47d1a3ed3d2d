// Rich-edit boxes: the plain one, and the extended one with its context menu, links, search and
// printing.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE RICHEDITBOX: the options of a rich-edit box, in the order of their positions.
struct RichEditOptions {
  std::string name;
  std::optional<std::string> parent;  ///< none: the form being defined
  std::optional<int> col;             ///< none (with row): a band of the form's split box
  std::optional<int> row;
  std::optional<int> width;   ///< 120 when none
  std::optional<int> height;  ///< 240 when none
  std::string value;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  std::optional<int> max_length;  ///< 64738 when none
  Action on_got_focus;
  Action on_change;
  Action on_lost_focus;
  bool read_only = false;
  bool break_band = false;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::string file;   ///< loaded at definition when it exists
  std::string field;  ///< alias->field, or ""
  xb::Value back_color;
  xb::Value font_color;
  bool plain_text = false;  ///< the file is loaded as text, not RTF
  bool no_h_scroll = false;
  bool no_v_scroll = false;
  Action on_select;
  Action on_v_scroll;
};

/// DEFINE RICHEDITBOX: defines a rich-edit box on a form, or as a band of its split box.
void define_rich_edit_box(const RichEditOptions& options, Caller caller = {});

/// DEFINE RICHEDITBOX ... EXTENDED: the options of an extended rich-edit box.
struct RichEditBoxOptions {
  std::string name;
  std::optional<std::string> parent;
  std::optional<int> col;
  std::optional<int> row;
  std::optional<int> width;   ///< 120 when none
  std::optional<int> height;  ///< 240 when none
  std::string value;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  std::optional<int> max_length;  ///< no practical limit when none or 0
  Action on_got_focus;
  Action on_change;
  Action on_lost_focus;
  bool read_only = false;
  bool break_band = false;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::optional<std::string> field;  ///< alias->field
  xb::Value back_color;
  bool no_h_scroll = false;
  bool no_v_scroll = false;
  Action on_select;
  Action on_link;
  Action on_v_scroll;
};

/// Defines an extended rich-edit box.
void define_rich_edit_box_ex(const RichEditBoxOptions& options, Caller caller = {});

}  // namespace velmora
