// The browse: the records of a work area in a list view, one page at a time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "velmora/action.hpp"

namespace velmora {

/// DEFINE BROWSE: the options in the order of their positions.
struct BrowseOptions {
  std::string name;
  std::optional<std::string> parent;  ///< none: the form being defined
  std::optional<int> col;             ///< none (or no row): a band of the form's split box
  std::optional<int> row;
  std::optional<int> width;   ///< 240 when none
  std::optional<int> height;  ///< 120 when none
  std::vector<std::string> headers;
  std::vector<int> widths;
  std::vector<std::string> fields;  ///< field names or expressions of the work area
  int value = 0;                    ///< the record shown first
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_change;
  Action on_dbl_click;
  std::vector<Action> on_head_click;
  Action on_got_focus;
  Action on_lost_focus;
  std::string work_area;  ///< the alias
  bool allow_delete = false;
  bool no_lines = false;
  std::vector<std::string> images;  ///< row images: column 1 gives the image index
  std::vector<int> justify;         ///< 0 left, 1 right, 2 centre
  int help_id = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  bool band_break = false;
  xb::Value back_color;  ///< {r, g, b}
  xb::Value font_color;  ///< {r, g, b}
  bool lock = false;
  std::optional<bool> in_place;  ///< editing over the cell; ALLOWEDIT forces it, none stays NIL
  bool no_vscroll = false;
  bool allow_append = false;
  xb::Value read_only;       ///< one logical per column
  xb::Value valid;           ///< one block per column
  xb::Value valid_messages;  ///< one text or block per column
  bool allow_edit = false;
  std::vector<Action> dynamic_fore_color;  ///< one colour block per column
  std::vector<Action> dynamic_back_color;
  xb::Value when;  ///< one block per column
  int dialog_id = 0;
  std::vector<std::string> header_images;
  bool no_tab_stop = false;
  xb::Value input_items;    ///< per column, NIL or {{text, value}, ...}
  xb::Value display_items;  ///< per column, NIL or {{text, value}, ...}
  bool double_buffer = false;
  xb::Value column_sort;  ///< not an array: no sorting; else one logical per column
  Action on_init;
  xb::Value pictures;     ///< per column, NIL or a TRANSFORM picture
  xb::Value input_masks;  ///< per column, NIL or a mask
};

/// DEFINE BROWSE.
void define_browse(const BrowseOptions& options, Caller caller = {});

}  // namespace velmora
