// The grid: a report-style list view of rows the application supplies (or asks for one cell at
// a time, when virtual), with per-cell colours, column editors, sorting and cell navigation.
#pragma once

#include <windows.h>

#include <string>

#include "core/control_kind.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"

namespace velmora {

/// A grid's entry, with the reused slots under their true names.
class Grid {
 public:
  explicit Grid(Control c) noexcept : c_(c) {}
  Control control() const noexcept { return c_; }
  HWND list() const noexcept { return to_handle<HWND>(c_.handle()); }
  xb::Value& query_block() const noexcept { return c_.on_click(); }
  xb::Value& headers() const noexcept { return c_.page_map(); }
  HWND header() const noexcept { return to_handle<HWND>(c_.type_info1()); }
  xb::Value& row_images() const noexcept { return c_.back_color(); }
  bool has_row_images() const noexcept;
  bool cell_navigation() const noexcept { return c_.font_color().as_bool(); }
  xb::Value& head_click_blocks() const noexcept { return c_.type_info2(); }
  bool allow_edit() const noexcept { return c_.type_info3().as_bool(); }
  xb::Value& header_pictures() const noexcept { return c_.picture(); }
  xb::Value& header_image_list() const noexcept { return c_.range_min(); }
  /// One number per column (0 unsortable, 1 ascending next, 2 descending next), or 0.
  xb::Value& sort_state() const noexcept { return c_.range_max(); }

  /// Element n (1-based) of the 33-element type record.
  xb::Value& record(int n) const noexcept;
  bool is_virtual() const noexcept { return record(5).as_bool(); }
  bool has_column_controls() const noexcept { return record(20).as_bool(); }
  int lock_columns() const noexcept { return static_cast<int>(record(19).as_int()); }
  int current_row() const noexcept { return static_cast<int>(record(1).as_int()); }
  int current_col() const noexcept { return static_cast<int>(record(17).as_int()); }

  int row_count() const noexcept;
  int column_count() const noexcept;

 private:
  Control c_;
};

bool is_grid(Control c) noexcept;

// Rows and cells (the Item property's reading and writing of a grid).
/// A row's values: a virtual grid asks for them; otherwise the cells' texts, read back through
/// the column controls, and the image index first when the grid has row images.
xb::Value grid_get_item(Grid g, int row);
/// Writes a row's values as cell texts (through the column controls), and its image index.
void grid_set_item(Grid g, int row, const xb::Value& values);
/// Inserts a row (at the end by default); fatal on a bad position or a row of the wrong size.
void grid_add_row(Grid g, const xb::Value& values, int row = 0);
/// A virtual row's values, each asked through ON QUERYDATA.
xb::Value grid_virtual_item(Grid g, int row, int columns);
/// Rebuilds both colour matrices from the colour blocks and redraws.
void grid_update_colors(Grid g);
/// Deletes every row (the DeleteAllItems method).
void grid_delete_all_rows(Grid g);

/// A column's edit description, parsed: {kind, data type, input mask, format, items,
/// {min, max, step}, date style, check texts, change block, value block}.
xb::Value parse_grid_controls(const xb::Value& controls, int col, int row);
/// The cell text of a value, as its column control writes it.
std::string grid_cell_text(const xb::Value& parsed, const xb::Value& value);
/// The value of a cell text, as its column control reads it.
xb::Value grid_cell_value(const xb::Value& parsed, const std::string& text);
/// A cell text read as a number: digits, "." and "-" (or, with `comma_decimals`, "," as the
/// decimal point and "." dropped); "(...)" or a trailing "DB" makes it negative.
double number_from_cell_text(std::string_view text, bool comma_decimals);

// Sorting, navigation and the messages of the grid.
void grid_sort_column(Grid g, int col);
/// The grid's own handling of its navigation keys, installed at definition.
void subclass_grid(Grid g);
Answer grid_notify(Control c, NMHDR& header);
Answer grid_enter(Control c, WPARAM wparam, LPARAM lparam);
/// Makes the current navigation cell visible (_GRID_KBDSCROLL).
void grid_kbd_scroll(Grid g);
/// The rectangle of a cell in form coordinates into the cell slots (row, col, width, height).
void grid_cell_to_slots(Grid g, int row, int col);

// Cell editing.
bool grid_in_place_edit(Grid g);
void grid_in_place_kbd_edit(Grid g);
void grid_in_place_kbd_edit_2(Grid g);
void grid_edit_item(Grid g);

}  // namespace velmora
