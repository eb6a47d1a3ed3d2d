// The grid: rows of cells that the application supplies, or asks for one at a time (virtual).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "velmora/action.hpp"

namespace velmora {

/// DEFINE GRID: the options in the order of their positions.
struct GridOptions {
  std::string name;
  std::optional<std::string> parent;  ///< none: the form being defined
  std::optional<int> col;             ///< none (or no row): a band of the form's split box
  std::optional<int> row;
  std::optional<int> width;   ///< 240 when none
  std::optional<int> height;  ///< 120 when none
  std::vector<std::string> headers;
  std::vector<int> widths;
  xb::Value items;  ///< {{cell, ...}, ...}
  xb::Value value;  ///< a row number; for a multiple selection an array of them
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_change;
  Action on_dbl_click;
  xb::Value on_head_click;  ///< one block (or NIL) per column
  Action on_got_focus;
  Action on_lost_focus;
  bool no_lines = false;
  std::vector<std::string> images;  ///< row images: a row's first cell is its image index
  std::vector<int> justify;         ///< 0 left, 1 right, 2 centre
  bool band_break = false;
  int help_id = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  bool virtual_grid = false;
  Action on_query_data;  ///< a virtual grid's cells: reads the query row and column
  int item_count = 0;
  bool allow_edit = false;
  xb::Value dynamic_fore_color;  ///< one colour block per column
  xb::Value dynamic_back_color;
  bool multi_select = false;
  xb::Value column_controls;  ///< one edit description per column
  xb::Value back_color;       ///< {r, g, b}
  xb::Value font_color;
  int dialog_id = 0;
  xb::Value column_valid;
  xb::Value column_when;
  xb::Value valid_messages;
  std::optional<bool> show_headers;  ///< shown unless .F.
  std::vector<std::string> header_images;
  bool no_tab_stop = false;
  bool cell_navigation = false;
  bool checkboxes = false;
  int lock_columns = 0;
  Action on_check_change;
  bool double_buffer = false;
  bool no_sort_headers = false;
  xb::Value column_sort;   ///< an array turns column sorting on: 0 unsortable, 1 ascending next
  xb::Value width_limits;  ///< per column {minimum, maximum}
  Action on_header_changed;
  Action on_init;
  xb::Value auto_height_rows;
  bool auto_width = false;
  Action on_right_click;
  Action on_in_place_edit;
};

/// DEFINE GRID.
void define_grid(const GridOptions& options, Caller caller = {});

}  // namespace velmora
