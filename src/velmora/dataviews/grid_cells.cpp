// A grid's rows and cells: the column controls that turn values into cell texts and back, the
// rows in and out of the list view, virtual rows, and the colour matrices.
#include <commctrl.h>

#include <algorithm>
#include <cctype>

#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "dataviews/browse.hpp"
#include "dataviews/grid.hpp"
#include "dataviews/list_view.hpp"
#include "windows/event_info.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"
#include "xbase/text.hpp"

namespace velmora {

// --- the entry view ---------------------------------------------------------------------------

xb::Value& Grid::record(int n) const noexcept {
  // Callers get a reference even for a missing element, so one shared value stands in. It is reset
  // on each miss, so that a value written into it by one caller is not read by the next.
  static xb::Value none;
  xb::ArrayData* r = c_.type_record().array_data();
  if (!r || n < 1 || static_cast<std::size_t>(n) > r->items.size()) {
    none = xb::Value();
    return none;
  }
  return r->items[static_cast<std::size_t>(n) - 1];
}

bool Grid::has_row_images() const noexcept {
  // A non-empty picture array also changes what column 1 means: its cell then holds an image index
  // instead of a text.
  const xb::ArrayData* images = c_.back_color().array_data();
  return images && !images->items.empty();
}

int Grid::row_count() const noexcept {
  // Asked from the list view itself, so for a virtual grid this is the item count set on the
  // control, not a number of stored rows.
  return static_cast<int>(SendMessageA(list(), LVM_GETITEMCOUNT, 0, 0));
}

int Grid::column_count() const noexcept {
  return static_cast<int>(SendMessageA(header(), HDM_GETITEMCOUNT, 0, 0));
}

bool is_grid(Control c) noexcept {
  if (!c.in_use()) return false;
  const std::string_view type = c.type().as_string();
  return type == "GRID" || type == "MULTIGRID";
}

namespace {

const xb::Value& at(const xb::Value& array, std::size_t n) { return element_of(array, n); }

std::string text_or(const xb::Value& v, std::string_view fallback) {
  return v.is_string() ? v.to_std_string() : std::string(fallback);
}

// Turns a column description into the ten-element record that the text and value functions index
// by position. A description that is no array counts as a character TEXTBOX. The result of a
// DYNAMIC block is parsed by a second call with upper_kind off, so its kind is compared exactly as
// written.
xb::Value parse_description(const xb::Value& d, int col, int row, bool upper_kind) {
  const xb::Value& first = at(d, 1);
  std::string kind = d.is_array() && first.is_string() ? first.to_std_string() : "TEXTBOX";
  if (upper_kind) kind = xb::upper(kind);
  if (!d.is_array()) kind = "TEXTBOX";
  if (kind == "DYNAMIC") {
    // The block gets the cell's row first and its column second, the reverse of this function's
    // parameters.
    xb::Value row_col[] = {row, col};
    const xb::Value result =
        at(d, 2).is_block() ? xb::eval_value(at(d, 2), xb::Args(row_col, 2)) : xb::Value();
    xb::Value parsed;
    // A two-element result with a block in second place is not a description but a pair of blocks
    // or values to edit with: it becomes kind CODEBLOCK and its block travels as element 10. The
    // cell functions have no branch for that kind, so its cells use the plain conversion.
    if (result.is_array() && at(result, 2).is_block() && xb::Array::of(result)->size() == 2) {
      parsed = xb::Value::array({"CODEBLOCK", "", "", "", xb::Value::array(),
                                 xb::Value::array({xb::Value(), xb::Value(), 1}), "D",
                                 xb::Value::array({".T.", ".F."}), xb::Value(), at(result, 2)});
    } else {
      parsed = parse_description(result, col, row, false);
    }
    // Index 8 is element 9, the change block. A block in third place of the DYNAMIC description
    // replaces the one found in the parsed result.
    if (at(d, 3).is_block()) xb::Array::of(parsed)->items()[8] = at(d, 3);
    return parsed;
  }
  // Defaults for all the fields come first, so the record has the same ten elements whatever the
  // kind, and readers need no size checks.
  std::string data_type = "CHARACTER", mask, format, date_style = "D";
  xb::Value items = xb::Value::array();
  xb::Value range = xb::Value::array({xb::Value(), xb::Value(), 1});
  xb::Value checks = xb::Value::array({".T.", ".F."});
  if (kind == "TEXTBOX") {
    data_type = xb::upper(text_or(at(d, 2), "CHARACTER"));
    mask = text_or(at(d, 3), "");
    format = text_or(at(d, 4), "");
  } else if (kind == "COMBOBOX") {
    if (at(d, 2).is_array()) items = at(d, 2);
  } else if (kind == "SPINNER") {
    // The step falls back to 1: {"SPINNER", 0, 100} gives the range {0, 100, 1}.
    range = xb::Value::array({at(d, 2), at(d, 3), at(d, 4).is_number() ? at(d, 4) : xb::Value(1)});
  } else if (kind == "DATEPICKER") {
    date_style = xb::upper(text_or(at(d, 2), "D"));
  } else if (kind == "CHECKBOX") {
    checks = xb::Value::array({text_or(at(d, 2), ".T."), text_or(at(d, 3), ".F.")});
  }
  xb::Value change;
  // The change block may stand anywhere from the third element on, since its place differs by
  // kind. When there are several blocks the last one wins.
  if (const xb::ArrayData* a = d.array_data())
    for (std::size_t i = 2; i < a->items.size(); ++i)
      if (a->items[i].is_block()) change = a->items[i];
  return xb::Value::array(
      {kind, data_type, mask, format, items, range, date_style, checks, change, xb::Value()});
}

}  // namespace

xb::Value parse_grid_controls(const xb::Value& controls, int col, int row) {
  // Parsed for one cell, not once per column, because a DYNAMIC description can give another
  // control for each row. Its block runs on each call.
  return parse_description(at(controls, static_cast<std::size_t>(col)), col, row, true);
}

std::string grid_cell_text(const xb::Value& p, const xb::Value& value) {
  const std::string kind = at(p, 1).to_std_string();
  const std::string type = at(p, 2).to_std_string();
  const std::string mask = at(p, 3).to_std_string();
  const std::string format = at(p, 4).to_std_string();
  if (kind == "TEXTBOX") {
    if (type == "NUMERIC") {
      // A value of the wrong type is shown in its general text form instead of being forced
      // through the numeric mask.
      if (!value.is_number()) return xb::value_to_string(value);
      if (mask.empty()) return xb::str(value);
      // The format becomes the picture's function part: format "E" with mask "999.99" gives "@E
      // 999.99". Without a mask the format has no effect.
      return xb::transform(value, format.empty() ? mask : "@" + format + " " + mask);
    }
    if (type == "DATE")
      return value.is_date() ? xb::dtoc(value.as_date()) : xb::value_to_string(value);
    if (mask.empty()) return xb::value_to_string(value);
    return xb::transform(value, mask);
  }
  if (kind == "DATEPICKER") {
    if (!value.is_date()) return xb::value_to_string(value);
    // The century setting is global, so it is switched on only for this conversion and then put
    // back. With the full year in the cell, ctod in grid_cell_value does not have to guess the
    // century.
    const bool century = xb::set_century();
    xb::set_century(true);
    std::string text = xb::dtoc(value.as_date());
    xb::set_century(century);
    return text;
  }
  if (kind == "COMBOBOX") {
    // The value is a 1-based position in the items. Zero, a negative number or a non-number gives
    // a blank cell.
    const long long n = value.is_number() ? value.as_int() : 0;
    return n > 0 ? at(at(p, 5), static_cast<std::size_t>(n)).to_std_string() : std::string();
  }
  if (kind == "SPINNER") return value.is_number() ? xb::str(value) : xb::value_to_string(value);
  // Of the two check texts the first stands for true, the second for false.
  if (kind == "CHECKBOX") return at(at(p, 8), value.as_bool() ? 1 : 2).to_std_string();
  return xb::value_to_string(value);
}

xb::Value grid_cell_value(const xb::Value& p, const std::string& text) {
  const std::string kind = at(p, 1).to_std_string();
  const std::string type = at(p, 2).to_std_string();
  if (kind == "TEXTBOX") {
    // Only a format that is exactly "E" makes the comma the decimal sign when the text is read
    // back.
    if (type == "NUMERIC") return number_from_cell_text(text, at(p, 4).to_std_string() == "E");
    if (type == "DATE") return xb::ctod(text);
    return text;
  }
  if (kind == "DATEPICKER") return xb::ctod(text);
  if (kind == "COMBOBOX") {
    // Case and outer spaces are ignored, and the first match wins: in {"Red", "Blue"} the text "
    // blue " gives 2. A text that is not among the items gives 0, which grid_cell_text writes as a
    // blank cell.
    const std::string wanted = xb::upper(xb::all_trim(text));
    if (const xb::ArrayData* items = at(p, 5).array_data())
      for (std::size_t i = 0; i < items->items.size(); ++i)
        if (xb::upper(xb::all_trim(items->items[i].to_std_string())) == wanted)
          return static_cast<long long>(i + 1);
    return 0;
  }
  if (kind == "SPINNER") return xb::val(text);
  // Just the true text is compared; any other text, not only the false one, reads as false.
  if (kind == "CHECKBOX")
    return xb::upper(xb::all_trim(text)) ==
           xb::upper(xb::all_trim(at(at(p, 8), 1).to_std_string()));
  return text;
}

double number_from_cell_text(std::string_view text, bool comma_decimals) {
  // Group separators and other signs are dropped and the decimal sign becomes ".", the form val
  // reads. "(1,234.50)" keeps "1234.50" and ends as -1234.5; with comma_decimals "1.234,50 DB"
  // gives the same number.
  std::string kept;
  for (char ch : text) {
    if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '-') {
      kept += ch;
    } else if (comma_decimals ? ch == ',' : ch == '.') {
      kept += '.';
    }
  }
  const std::string_view trimmed = xb::all_trim(text);
  // Tested on the original text, because neither the parenthesis nor the letters get into kept.
  const bool negative =
      (!trimmed.empty() && trimmed.front() == '(') ||
      (trimmed.size() >= 2 && xb::upper(trimmed.substr(trimmed.size() - 2)) == "DB");
  const double n = xb::val(kept).as_double();
  return negative ? -n : n;
}

xb::Value grid_virtual_item(Grid g, int row, int columns) {
  xb::Array values;
  const Control c = g.control();
  for (int col = 1; col <= columns; ++col) {
    // Without a query block the row still gets one NIL per column, so its length matches the grid.
    if (!g.query_block().is_block()) {
      values.push_back(xb::Value());
      continue;
    }
    // These slots are the question and this_query_data is the answer: the block reads the row and
    // column from them and leaves the cell's value there.
    slot(Slot::this_query_row_index) = row;
    slot(Slot::this_query_col_index) = col;
    run_control_event(g.query_block(), c, "");
    values.push_back(slot(Slot::this_query_data));
    // Cleared after the answer is taken, so that a block that sets nothing gives an empty text for
    // the next column rather than this column's value.
    slot(Slot::this_query_row_index) = 0;
    slot(Slot::this_query_col_index) = 0;
    slot(Slot::this_query_data) = "";
  }
  return values;
}

xb::Value grid_get_item(Grid g, int row) {
  const int columns = g.column_count();
  if (g.is_virtual()) return grid_virtual_item(g, row, columns);
  xb::Array values;
  for (int col = 1; col <= columns; ++col) {
    // Rows and columns are 1-based here but 0-based in this call: row 3, column 1 is item 2,
    // subitem 0. The image functions take the 1-based row.
    const std::string text = list_view_item_text(g.list(), row - 1, col - 1);
    values.push_back(g.has_column_controls()
                         ? grid_cell_value(parse_grid_controls(g.record(13), col, row), text)
                         : xb::Value(text));
  }
  // row_texts writes an empty text into the image cell, so the text just read there says nothing
  // and the image index takes its place.
  if (g.has_row_images() && !values.empty()) values[0] = list_view_row_image(g.list(), row);
  return values;
}

namespace {

// The texts of a row, and its image index when the grid has row images (the image cell shows
// no text).
xb::Array row_texts(Grid g, const xb::Value& values, int row, int& image) {
  xb::Array texts;
  image = 0;
  const xb::ArrayData* v = values.array_data();
  // Values that are no array give no texts; grid_add_row refuses such a row before it gets here.
  if (!v) return texts;
  const bool controls = g.has_column_controls();
  for (std::size_t i = 0; i < v->items.size(); ++i) {
    const xb::Value& cell = v->items[i];
    if (i == 0 && g.has_row_images()) {
      image = static_cast<int>(cell.as_int());
      texts.push_back("");
    } else if (controls) {
      // The row goes along because a DYNAMIC column control may depend on it. For a row being
      // added this is its future position, as the texts are made before the insertion.
      texts.push_back(
          grid_cell_text(parse_grid_controls(g.record(13), static_cast<int>(i + 1), row), cell));
    } else {
      texts.push_back(cell.is_nil()      ? std::string()
                      : cell.is_string() ? cell.to_std_string()
                                         : xb::value_to_string(cell));
    }
  }
  return texts;
}

}  // namespace

void grid_set_item(Grid g, int row, const xb::Value& values) {
  int image = 0;
  const xb::Array texts = row_texts(g, values, row, image);
  list_view_set_item(g.list(), texts, row);
  if (g.has_row_images()) set_list_view_row_image(g.list(), row, image);
}

void grid_add_row(Grid g, const xb::Value& values, int row) {
  const int count = g.row_count();
  // Zero or a negative row means the end. In a grid of 10 rows, 0 becomes 11, 11 is accepted too,
  // and 12 is an error.
  const int at_row = row > 0 ? row : count + 1;
  if (at_row > count + 1) {
    fatal_error("Grid.AddItem (nRowIndex = " + std::to_string(at_row) + "): Invalid nRowIndex.",
                false);
    return;
  }
  const xb::ArrayData* v = values.array_data();
  const xb::ArrayData* headers = g.headers().array_data();
  // The size is checked against the stored headers, not the header control, so headers must be set
  // before the first row is added.
  if (!v || !headers || v->items.size() != headers->items.size()) {
    fatal_error("Grid.AddItem: Item size mismatch.", false);
    return;
  }
  int image = 0;
  const xb::Array texts = row_texts(g, values, at_row, image);
  add_list_view_items(g.list(), texts, image, at_row - 1);
}

void grid_delete_all_rows(Grid g) { SendMessageA(g.list(), LVM_DELETEALLITEMS, 0, 0); }

namespace {

// One colour matrix from the blocks: a row of numbers per grid row, -1 where a column has no
// block. The cell slots are the edit's while an editor is open, so they come back afterwards.
xb::Value colour_matrix(Grid g, int rows, int columns, const xb::Value& blocks) {
  const xb::Value saved_row = slot(Slot::this_cell_row_index);
  const xb::Value saved_col = slot(Slot::this_cell_col_index);
  const xb::Value saved_value = slot(Slot::this_cell_value);
  xb::Array matrix;
  matrix.items().reserve(static_cast<std::size_t>(rows));
  for (int r = 1; r <= rows; ++r) {
    // The row is read once and shared by all its column blocks. For a virtual grid this runs the
    // query block for each cell, so the cost grows with rows times columns.
    const xb::Value values = grid_get_item(g, r);
    xb::Array cells;
    for (int col = 1; col <= columns; ++col) {
      // Set before the block runs, so that it can look at the cell it is colouring. With a block
      // for column 2 only, a three-column row becomes {-1, colour, -1}.
      slot(Slot::this_cell_row_index) = r;
      slot(Slot::this_cell_col_index) = col;
      slot(Slot::this_cell_value) = at(values, static_cast<std::size_t>(col));
      const xb::Value& block = at(blocks, static_cast<std::size_t>(col));
      cells.push_back(block.is_block() ? colour_of_block(block, values, r) : -1);
    }
    matrix.push_back(cells);
  }
  slot(Slot::this_cell_row_index) = saved_row;
  slot(Slot::this_cell_col_index) = saved_col;
  slot(Slot::this_cell_value) = saved_value;
  return matrix;
}

}  // namespace

void grid_update_colors(Grid g) {
  // Elements 11 and 12 hold the blocks, 21 and 22 the matrices made from them. A grid with no
  // blocks leaves early and does not read its rows.
  const bool fore = g.record(11).is_array();
  const bool back = g.record(12).is_array();
  if (!fore && !back) return;
  const int rows = g.row_count();
  const int columns = g.column_count();
  if (back) g.record(22) = colour_matrix(g, rows, columns, g.record(12));
  if (fore) g.record(21) = colour_matrix(g, rows, columns, g.record(11));
  InvalidateRect(g.list(), nullptr, FALSE);
}

namespace {

// --- the exported functions -------------------------------------------------------------------

std::optional<Grid> grid_at(int index) {
  const Control c(index);
  // A wrong index, or one of another kind of control, gives no grid, and the exported functions
  // then do nothing or return NIL.
  if (!is_grid(c)) return std::nullopt;
  return Grid(c);
}

std::optional<Grid> grid_named(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  if (!is_grid(c)) return std::nullopt;
  return Grid(c);
}

void add_grid_row(std::string_view control, std::string_view form, const xb::Value& values,
                  std::optional<int> row) {
  // Without a row number 0 is passed, which grid_add_row takes as the end.
  if (auto g = grid_named(control, form)) grid_add_row(*g, values, row.value_or(0));
}

void update_grid_colors(int index) {
  if (auto g = grid_at(index)) grid_update_colors(*g);
}

xb::Value process_dynamic_array(int index, int rows, int columns, const xb::Value& blocks,
                                std::optional<int> element) {
  auto g = grid_at(index);
  if (!g) return {};
  xb::Value matrix = colour_matrix(*g, rows, columns, blocks);
  // With an element number the matrix is also stored in the grid's record; without one it is only
  // returned.
  if (element) g->record(*element) = matrix;
  return matrix;
}

xb::Value get_virtual_item(int row, int index, int columns) {
  auto g = grid_at(index);
  return g ? grid_virtual_item(*g, row, columns) : xb::Value();
}

xb::Value get_cell_value(std::string_view control, std::string_view form, int row, int col) {
  auto g = grid_named(control, form);
  if (!g) return {};
  return at(grid_get_item(*g, row), static_cast<std::size_t>(col));
}

void set_cell_value(std::string_view control, std::string_view form, int row, int col,
                    const xb::Value& value) {
  auto g = grid_named(control, form);
  if (!g) return;
  // A single cell is changed by reading the whole row, replacing one value and writing the row
  // back. With column controls the other cells therefore go from text to value and back to text,
  // and DYNAMIC blocks run both ways.
  const xb::Value values = grid_get_item(*g, row);
  xb::ArrayData* v = values.array_data();
  if (!v || col < 1 || static_cast<std::size_t>(col) > v->items.size()) return;
  // v points into the array that values holds, so the change is seen by grid_set_item below.
  v->items[static_cast<std::size_t>(col) - 1] = value;
  grid_set_item(*g, row, values);
}

double num_from_cell_text(std::string_view text) { return number_from_cell_text(text, false); }
double num_from_cell_text_sp(std::string_view text) { return number_from_cell_text(text, true); }

}  // namespace

const xb::Exports grid_cell_exports{
    xb::function<parse_grid_controls>("_PARSEGRIDCONTROLS"),
    xb::function<add_grid_row>("_ADDGRIDROW"),
    xb::function<update_grid_colors>("_UPDATEGRIDCOLORS"),
    xb::function<process_dynamic_array>("PROCESSDYNAMICARRAY"),
    xb::function<get_virtual_item>("_GETIVIRTUALITEM"),
    xb::function<get_cell_value>("_GETGRIDCELLVALUE"),
    xb::function<set_cell_value>("_SETGRIDCELLVALUE"),
    xb::function<num_from_cell_text>("GETNUMFROMCELLTEXT"),
    xb::function<num_from_cell_text_sp>("GETNUMFROMCELLTEXTSP"),
};

}  // namespace velmora
