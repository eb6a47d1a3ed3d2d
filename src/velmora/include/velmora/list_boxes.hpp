// List boxes: single and multiple selection, columns of texts, drag lists.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE LISTBOX: the options in the order of their positions.
struct ListBoxOptions {
  std::string name;
  std::optional<std::string> parent;
  std::optional<int> col;  ///< none (with row): a band of the form's split box
  std::optional<int> row;
  std::optional<int> width;   ///< 120 when none
  std::optional<int> height;  ///< 120 when none
  xb::Value items;            ///< texts, or arrays of column texts
  xb::Value value;            ///< a position, or with MULTISELECT an array of positions
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_change;
  Action on_dbl_click;
  Action on_got_focus;
  Action on_lost_focus;
  bool band_break = false;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool sort = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  xb::Value back_color;
  xb::Value font_color;
  bool multi_select = false;
  bool drag_items = false;
  bool multi_column = false;
  bool multi_tab = false;
  xb::Value tab_stops;  ///< pixels
  int dialog_id = 0;
};

void define_list_box(const ListBoxOptions& options, Caller caller = {});

}  // namespace velmora
