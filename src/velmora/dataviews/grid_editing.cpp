// Editing a grid's cells: one cell at a time in a small modal window over the cell, with the
// column's editor, WHEN and VALID; keyboard editing across a row or through the current cell;
// and the whole row in a dialog. The editors are the everyday controls, called by name.
#include <commctrl.h>

#include <algorithm>

#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "dataviews/editor_window.hpp"
#include "dataviews/grid.hpp"
#include "dataviews/list_view.hpp"
#include "velmora/forms.hpp"
#include "windows/event_info.hpp"
#include "windows/hot_keys.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// Every helper here finds the editor window by this one fixed name, so the code deals with a
// single open cell editor at a time.
constexpr const char* editor_form = "_qvl_grid_inplaceedit";

// Positions count from 1, while `items()` counts from 0: `at(e, 3)` reads what was written to
// `items()[2]`.
const xb::Value& at(const xb::Value& array, std::size_t n) { return element_of(array, n); }

int slot_int(Slot s) { return static_cast<int>(slot(s).as_int()); }

// Whether Tab or Shift+Tab ended the last edit; cleared when read and at each new edit.
bool tab_pressed = false;
bool shift_tab_pressed = false;

// The edit's value as the editor last reported it.
xb::Value edit_value;

// Holds the state of the running edit as three elements: the phase, the editor's window handle and
// the grid's control index. A slot that is not an array, or is too short, is replaced by zeros, so
// callers can index all three without checking. The reference is to the slot itself, so writes
// through it stay.
xb::Value& inplace_event() {
  xb::Value& e = slot(Slot::inplace_edit_event);
  if (!e.is_array() || xb::Array::of(e)->size() < 3) e = xb::Value::array({0, 0, 0});
  return e;
}

// Phase 1 is set once the editor is built, 2 at each change and 3 after the modal run ends; zero
// means no edit is going on.
void set_phase(int phase) { xb::Array::of(inplace_event())->items()[0] = phase; }

// Runs the grid's in-place edit block, `record(30)`, if it has one. The handle is stored only
// after the editor window is complete, so a change reported while the control is still being
// defined finds it zero and is dropped.
xb::Value run_in_place_event(const xb::Value& index) {
  const xb::Value& e = inplace_event();
  // An editor exists from its creation until it is closed (phases 1 to 3).
  if (at(e, 2).as_int() == 0 && at(e, 1).as_int() != 3) return {};
  // The change callbacks pass no index; the grid is then the one stored when the edit began.
  const Control c(static_cast<int>(index.is_number() ? index.as_int() : at(e, 3).as_int()));
  if (!is_grid(c)) return {};
  const xb::Value block = Grid(c).record(30);
  if (!block.is_block()) return {};
  return run_control_event(block, c, "");
}

// A virtual grid keeps no values to fetch: its query block is told the row and column through
// slots and leaves the answer in `this_query_data`.
xb::Value cell_value_of(Grid g, int row, int col) {
  if (!g.is_virtual()) return at(grid_get_item(g, row), static_cast<std::size_t>(col));
  slot(Slot::this_query_row_index) = row;
  slot(Slot::this_query_col_index) = col;
  run_control_event(g.query_block(), g.control(), "");
  // The answer has to be taken before the query slots are reset below.
  xb::Value v = slot(Slot::this_query_data);
  slot(Slot::this_query_row_index) = 0;
  slot(Slot::this_query_col_index) = 0;
  slot(Slot::this_query_data) = "";
  return v;
}

// Does nothing for a virtual grid, and ignores a column outside the row's array.
void store_cell(Grid g, int row, int col, const xb::Value& value) {
  if (g.is_virtual()) return;
  const xb::Value values = grid_get_item(g, row);
  if (xb::ArrayData* v = values.array_data();
      v && col >= 1 && static_cast<std::size_t>(col) <= v->items.size()) {
    v->items[static_cast<std::size_t>(col) - 1] = value;
    grid_set_item(g, row, values);
  }
}

// Only a logical false refuses. No block, or a block returning anything else, lets the edit go on.
bool when_allows(Grid g, int col, const xb::Value& value) {
  const xb::Value& block = at(g.record(15), static_cast<std::size_t>(col));
  if (!block.is_block()) return true;
  // The block takes no arguments; the cell's value is handed to it in this slot.
  slot(Slot::this_cell_value) = value;
  const xb::Value saved_type = slot(Slot::this_event_type);
  // This type is what makes `grid_in_place_edit` reject an edit started from inside the block, so
  // it must be in place before the block runs and be restored after it.
  slot(Slot::this_event_type) = "GRID_WHEN";
  const xb::Value ok = xb::eval_value(block);
  slot(Slot::this_event_type) = saved_type;
  return !(ok.is_logical() && !ok.as_bool());
}

// The editor control of a kind, on the editor window, sized to the cell.
void define_editor(Grid g, const xb::Value& parsed, const xb::Value& value, int width, int height) {
  // Elements of `parsed` used here: 1 kind, 2 data type, 3 mask, 4 format, 5 combo box list, 6
  // spinner range, 7 date picker style, 8 check box texts. The caller uses 9, the change block,
  // and 10, the code block.
  const std::string kind = at(parsed, 1).to_std_string();
  const Control c = g.control();
  const xb::Value font = c.font_name();
  const xb::Value size = c.font_size();
  // The value is recorded before the event runs, so that `edit_value` is already up to date during
  // phase 2.
  const xb::Value on_change = xb::Block([](xb::Args) -> xb::Value {
                                edit_value = editor_value(editor_form);
                                set_phase(2);
                                run_in_place_event({});
                                return {};
                              }).value();
  // Any kind not named below becomes a text box chosen by type and mask. NUMERIC with a mask gets
  // the masked box, NUMERIC without one the plain box with its numeric flag on, DATE the character
  // mask box even when the mask is empty.
  const std::string type = at(parsed, 2).to_std_string();
  const std::string mask = at(parsed, 3).to_std_string();
  const std::string format = at(parsed, 4).to_std_string();
  if (kind == "DATEPICKER") {
    xb::call("_DEFINEDATEPICK", "D", editor_form, 0, 0, width, height + 6, value, font, size, "",
             on_change, xb::Value(), xb::Value(), true, at(parsed, 7).to_std_string() == "UPDOWN");
  } else if (kind == "COMBOBOX") {
    // No height is passed for a combo box, unlike the other editors.
    xb::call("_DEFINECOMBO", "C", editor_form, 0, 0, width, at(parsed, 5), value, font, size, "",
             on_change);
  } else if (kind == "SPINNER") {
    const xb::Value& range = at(parsed, 6);
    // Arguments go by position. Elements not listed stay default values, and the range's third
    // element belongs in the very last place, hence the full array of 26.
    xb::Value args[26] = {
        "S",          editor_form,  0,  0,         width,       value,       font,      size,
        at(range, 1), at(range, 2), "", on_change, xb::Value(), xb::Value(), height + 6};
    args[25] = at(range, 3);
    xb::call("_DEFINESPINNER", xb::Args(args, 26));
  } else if (kind == "CHECKBOX") {
    const bool checked = value.as_bool();
    const xb::Value texts = at(parsed, 8);
    // Replaces the common change block, since a check box must also swap its caption. `texts` is
    // captured by value because the block runs after this function has returned.
    const xb::Value recaption =
        xb::Block([texts](xb::Args) -> xb::Value {
          edit_value = editor_value(editor_form);
          set_editor_caption(editor_form, at(texts, edit_value.as_bool() ? 1 : 2).to_std_string());
          set_phase(2);
          run_in_place_event({});
          return {};
        }).value();
    // The first text stands for checked, the second for unchecked. The height equals the window's:
    // for a cell 20 high, 20 + 6 - 7 = 19, which is `height - 1`.
    xb::Value args[24] = {"C",     editor_form, 0,    0,  at(texts, checked ? 1 : 2),
                          checked, font,        size, "", recaption,
                          width,   height - 1};
    args[22] = xb::Value::array({255, 255, 255});
    xb::call("_DEFINECHECKBOX", xb::Args(args, 24));
  } else if (type == "NUMERIC" && !mask.empty()) {
    xb::Value args[18] = {"T",  editor_form, 0,  0,           mask,        width,     value,
                          font, size,        "", xb::Value(), xb::Value(), on_change, height + 6};
    args[17] = format;
    xb::call("_DEFINEMASKEDTEXTBOX", xb::Args(args, 18));
  } else if (mask.empty() && type != "DATE") {
    // Plain text and unmasked numbers; the fifteenth argument tells the two apart.
    xb::Value args[18] = {
        "T",   editor_form, 0,           0,        width, height + 6, value,
        font,  size,        "",          255,      false, false,      type == "NUMERIC",
        false, xb::Value(), xb::Value(), on_change};
    xb::call("_DEFINETEXTBOX", xb::Args(args, 18));
  } else {
    // Masked text and dates; the last argument is true for a date.
    xb::Value args[25] = {"T",  editor_form, 0,  0,           mask,        width,     value,
                          font, size,        "", xb::Value(), xb::Value(), on_change, height + 6};
    args[24] = type == "DATE";
    xb::call("_DEFINECHARMASKTEXTBOX", xb::Args(args, 25));
  }
}

// Zero means no cell: `grid_in_place_edit` returns at once on a zero row or column, so a rectangle
// left from an earlier edit can't be used again.
void clear_cell_slots() {
  for (Slot s : {Slot::this_cell_row_index, Slot::this_cell_col_index, Slot::this_cell_row,
                 Slot::this_cell_col, Slot::this_cell_width, Slot::this_cell_height})
    slot(s) = 0;
}

}  // namespace

// Edits the cell described by the `this_cell_*` slots, which the caller must fill first. True
// means an editor was shown or a code block ran, even if the user pressed Escape; callers learn of
// a cancel from `in_place_edit_cancelled`. WHEN and VALID blocks may not start an edit, which is
// checked by the event type they run under.
bool grid_in_place_edit(Grid g) {
  const std::string_view type = slot(Slot::this_event_type).as_string();
  if (type == "GRID_WHEN") {
    fatal_error("GRID: Editing within WHEN event procedure is not allowed.", false);
    return false;
  }
  if (type == "GRID_VALID") {
    fatal_error("GRID: Editing within VALID event procedure is not allowed.", false);
    return false;
  }
  const int row = slot_int(Slot::this_cell_row_index);
  const int col = slot_int(Slot::this_cell_col_index);
  // The slots must agree with the grid's own idea of the active row; if they name another row,
  // nothing is edited.
  const int wanted = g.cell_navigation() ? g.current_row() : list_view_first_selected(g.list());
  if (row == 0 || col == 0 || row != wanted) return false;
  tab_pressed = shift_tab_pressed = false;
  // With row images the first column holds the image, not editable text, so the keys move on to
  // the next column and open that one.
  if (col == 1 && g.has_row_images()) {
    xb::call("QVL_PRESSKEY", VK_RIGHT, VK_RETURN);
    // A refused cell is not a cancelled one. Left true from an earlier Escape, the flag would make
    // the keyboard functions stop here.
    slot(Slot::in_place_edit_cancelled) = false;
    return false;
  }
  const Control c = g.control();
  // Stored before the editor exists, because its change callbacks rely on it to find the grid.
  xb::Array::of(inplace_event())->items()[2] = c.index();
  const xb::Value old = cell_value_of(g, row, col);
  if (!when_allows(g, col, old)) {
    slot(Slot::in_place_edit_cancelled) = false;
    return false;
  }
  const xb::Value parsed = parse_grid_controls(g.record(13), col, row);
  const std::string kind = at(parsed, 1).to_std_string();
  const xb::Value change = at(parsed, 9);
  // No window is opened for this kind: the block receives the old value, and its result goes
  // straight into the cell without passing through VALID.
  if (kind == "CODEBLOCK") {
    const xb::Value value =
        xb::eval_value(at(parsed, 10), xb::Args(const_cast<xb::Value*>(&old), 1));
    store_cell(g, row, col, value);
    if (xb::value_to_string(old) != xb::value_to_string(value) && change.is_block())
      run_control_event(change, c, "", value);
    return true;
  }
  // The editor lies over the cell, in screen coordinates.
  POINT at_cell{static_cast<LONG>(slot(Slot::this_cell_col).as_int() - c.col().as_int()) + 2,
                static_cast<LONG>(slot(Slot::this_cell_row).as_int() - c.row().as_int()) - 1};
  // The slots are relative to the form, so the grid's own position was taken off first. With the
  // grid at column 10 and the cell at 50, x is 50 - 10 + 2 = 42 within the list, then converted to
  // the screen.
  ClientToScreen(g.list(), &at_cell);
  const int width = slot_int(Slot::this_cell_width);
  const int height = slot_int(Slot::this_cell_height);
  // For a cell 20 high the window is 26, or 27 for a combo box; a check box takes 7 off again,
  // giving 19.
  int window_height = height + 6 + (kind == "COMBOBOX" ? 1 : 0);
  if (kind == "CHECKBOX") {
    at_cell.y += 3;
    window_height -= 7;
  }
  // Starting from the old value means an edit without any change compares equal at the end, and
  // the change block stays silent.
  edit_value = old;
  const xb::Value index = c.index();
  EditorWindow editor(editor_form, at_cell, width, window_height);
  // Closes the window without going through `edit_ok`, so the cell is left as it was.
  editor.on_key(0, VK_ESCAPE, [] {
    slot(Slot::in_place_edit_cancelled) = true;
    release_window(editor_form);
  });
  // Return only asks for acceptance. If VALID refuses, the window stays open, and a later Escape
  // sets the flag back to true.
  editor.on_key(0, VK_RETURN, [index, col, row, kind] {
    slot(Slot::in_place_edit_cancelled) = false;
    xb::call("_GRIDINPLACEEDITOK", index, col, row, kind);
  });
  // Tab is turned into Return so that it passes the same VALID check; the flag tells
  // `grid_in_place_kbd_edit_2` where to go afterwards.
  editor.on_key(0, VK_TAB, [] {
    tab_pressed = true;
    xb::call("QVL_PRESSKEY", VK_RETURN);
  });
  editor.on_key(MOD_SHIFT, VK_TAB, [] {
    shift_tab_pressed = true;
    release_window(editor_form);
    if (!slot(Slot::grid_edit_next_row).as_bool()) xb::call("QVL_PRESSKEY", VK_RETURN);
  });
  // A combo box is given a number; a cell holding anything else starts it at 0.
  define_editor(g, parsed,
                kind == "COMBOBOX" ? xb::Value(old.is_number() ? old : xb::Value(0)) : old, width,
                height);
  editor.end();
  // From here on `run_in_place_event` lets events through, so the handle must be stored before
  // phase 1 is announced.
  xb::Array::of(inplace_event())->items()[1] = handle_value(editor.first_control_window());
  set_phase(1);
  run_in_place_event(index);
  slot(Slot::active_before_modal) = handle_value(GetActiveWindow());
  // Control stays here until a key handler or `edit_ok` releases the window; everything below
  // relies on the edit being over.
  editor.run();
  set_phase(3);
  run_in_place_event(index);
  // Zeros mark the end of the edit, so later events without a new editor are dropped.
  slot(Slot::inplace_edit_event) = xb::Value::array({0, 0, 0});
  slot(Slot::active_before_modal) = 0;
  SetFocus(g.list());
  // The change block hears of a value the cell was given, never of one typed and abandoned.
  if (!slot(Slot::in_place_edit_cancelled).as_bool() && edit_value.type() == old.type() &&
      xb::value_to_string(edit_value) != xb::value_to_string(old) && change.is_block())
    run_control_event(change, c, "", edit_value);
  return true;
}

namespace {

// Accepts the edit: VALID first, then the cell is stored, and the window is released last, which
// ends the modal run in `grid_in_place_edit`.
void edit_ok(int index, int col, int row, std::string_view) {
  const Control c(index);
  if (!is_grid(c)) return;
  const Grid g(c);
  const xb::Value value = editor_value(editor_form);
  const xb::Value& valid = at(g.record(14), static_cast<std::size_t>(col));
  if (valid.is_block()) {
    slot(Slot::this_cell_value) = value;
    const xb::Value saved_form = slot(Slot::this_form_name);
    const xb::Value saved_control = slot(Slot::this_control_name);
    const xb::Value saved_type = slot(Slot::this_event_type);
    // The block runs as if the grid had raised the event, not the editor window, and the former
    // names come back whatever it answers.
    slot(Slot::this_form_name) = form_name_of(c);
    slot(Slot::this_control_name) = c.name();
    slot(Slot::this_event_type) = "GRID_VALID";
    const xb::Value ok = xb::eval_value(valid);
    slot(Slot::this_form_name) = saved_form;
    slot(Slot::this_control_name) = saved_control;
    slot(Slot::this_event_type) = saved_type;
    // Only a logical false refuses. The window is then left open with the typed value, so the user
    // can correct it.
    if (ok.is_logical() && !ok.as_bool()) {
      show_valid_message(at(g.record(16), static_cast<std::size_t>(col)), value);
      return;
    }
  }
  InvalidateRect(g.list(), nullptr, FALSE);
  xb::Value values;
  if (g.is_virtual()) {
    xb::Array cells;
    for (int i = 1; i <= g.column_count(); ++i) cells.push_back("");
    values = cells;
  } else {
    values = grid_get_item(g, row);
  }
  if (xb::ArrayData* v = values.array_data();
      v && col >= 1 && static_cast<std::size_t>(col) <= v->items.size())
    v->items[static_cast<std::size_t>(col) - 1] = value;
  // For a virtual grid nothing is written back; the new value reaches the program through
  // `edit_value`, which is passed to the change block.
  edit_value = value;
  if (!g.is_virtual()) grid_set_item(g, row, values);
  release_window(editor_form);
}

// Scrolls the cell into view and puts its rectangle into the cell slots.
void show_cell(Grid g, int row, int col) {
  g.record(1) = g.cell_navigation() ? g.record(1) : xb::Value(row);
  slot(Slot::this_cell_row_index) = row;
  slot(Slot::this_cell_col_index) = col;
  // The scroll works from the grid's current cell, so row and column are lent to it and then put
  // back; a grid with cell navigation keeps its own current cell.
  const xb::Value saved_row = g.record(1), saved_col = g.record(17);
  g.record(1) = row;
  g.record(17) = col;
  grid_kbd_scroll(g);
  g.record(1) = saved_row;
  g.record(17) = saved_col;
  // Must follow the scroll, which can move the cell's rectangle.
  grid_cell_to_slots(g, row, col);
}

// A distance far larger than needed, so the list ends up at its left edge.
void scroll_fully_left(Grid g) { SendMessageA(g.list(), LVM_SCROLL, -10000, 0); }

}  // namespace

// Edits the selected row cell after cell until the last column is done or the user cancels. The
// column is kept in a slot, so after a cancel in column 2 of 4 the next call on the same row
// resumes at 2; another row starts afresh.
void grid_in_place_kbd_edit(Grid g) {
  const int row = list_view_first_selected(g.list());
  if (row == 0) return;
  // The image column can't be edited, so the walk begins at the second.
  const int first = g.has_row_images() ? 2 : 1;
  const int columns = g.column_count();
  if (row != slot_int(Slot::kbd_edit_row)) {
    slot(Slot::kbd_edit_row) = row;
    slot(Slot::kbd_edit_col) = first;
  }
  for (;;) {
    // An earlier edit of a wider grid may have left the column beyond this one's.
    int col = slot_int(Slot::kbd_edit_col);
    if (col < first || col > columns) col = first;
    show_cell(g, row, col);
    push_event_info();
    set_this_control_of(g.control());
    grid_in_place_edit(g);
    pop_event_info();
    clear_cell_slots();
    if (slot(Slot::in_place_edit_cancelled).as_bool()) {
      if (col == columns) {
        // A cancel in the last column also starts the row over next time. In a grid with row
        // images the range check above raises this 1 to 2.
        slot(Slot::kbd_edit_col) = 1;
        scroll_fully_left(g);
      }
      return;
    }
    if (col >= columns) {
      slot(Slot::kbd_edit_col) = 1;
      scroll_fully_left(g);
      return;
    }
    slot(Slot::kbd_edit_col) = col + 1;
  }
}

// Edits just the current cell, then moves the current column according to the key that ended the
// edit. Moving on to another edit is done by pressing Return for the user, not by a loop.
void grid_in_place_kbd_edit_2(Grid g) {
  int row = g.current_row();
  if (row == 0) row = list_view_first_selected(g.list());
  if (row == 0) return;
  g.record(1) = row;
  const int columns = g.column_count();
  // The inner `max` keeps the upper bound from falling below the lower one in a grid without
  // columns, which `std::clamp` does not permit.
  int col = std::clamp(g.current_col(), 1, std::max(1, columns));
  g.record(17) = col;
  grid_kbd_scroll(g);
  grid_cell_to_slots(g, row, col);
  push_event_info();
  set_this_control_of(g.control());
  const bool edited = grid_in_place_edit(g);
  pop_event_info();
  // After a cancel the current column stays put and the grid's change event is not raised.
  if (slot(Slot::in_place_edit_cancelled).as_bool()) {
    clear_cell_slots();
    return;
  }
  // In the last row there is nothing below, so the move falls back to going along the columns.
  const bool next_row = slot(Slot::grid_edit_next_row).as_bool() && row < g.row_count();
  if (edited && g.lock_columns() == 0) {
    // Both flags are read and cleared together, so neither can steer a later edit.
    const bool shift_tab = std::exchange(shift_tab_pressed, false);
    const bool tab = std::exchange(tab_pressed, false);
    if (col < columns) {
      if (shift_tab) {
        if (col == 1) {
          col = columns;
        } else {
          --col;
          xb::call("QVL_PRESSKEY", VK_RETURN);
        }
      } else if (tab) {
        ++col;
        xb::call("QVL_PRESSKEY", VK_RETURN);
      } else if (next_row) {
        xb::call("QVL_PRESSKEY", VK_DOWN, VK_RETURN);
      } else {
        ++col;
      }
      // Columns whose WHEN refuses are passed over.
      const int start = col;
      // The block test comes first, so a virtual grid's query block is not run for columns without
      // a WHEN.
      while (col <= columns && at(g.record(15), static_cast<std::size_t>(col)).is_block() &&
             !when_allows(g, col, cell_value_of(g, row, col)))
        ++col;
      // When no later column accepts, the move is undone. In a grid of 5, Return in column 2 makes
      // `start` 3; if 3 to 5 all refuse, `col` reaches 6 and goes back to 3 - 1 = 2.
      if (col > columns) col = next_row ? start : std::max(1, start - 1);
    } else if (shift_tab) {
      col = std::max(1, col - 1);
      xb::call("QVL_PRESSKEY", VK_RETURN);
    } else if (next_row && !tab) {
      xb::call("QVL_PRESSKEY", VK_DOWN, VK_RETURN);
    } else {
      col = 1;  // Tab, or the end of the row, wraps to the first column
    }
    g.record(17) = col;
  }
  // List view items count from 0, grid rows from 1.
  SendMessageA(g.list(), LVM_REDRAWITEMS, row - 1, row - 1);
  // Raised before the cell slots are cleared, so the handler can still read which cell was edited.
  run_control_event(g.control().on_change(), g.control(), "CONTROL_ONCHANGE");
  clear_cell_slots();
}

void grid_edit_item(Grid g) {
  const int row = list_view_first_selected(g.list());
  if (row == 0) return;  // no row, nothing to edit
  const Control c = g.control();
  const int columns = g.column_count();
  const xb::Value values = grid_get_item(g, row);
  RECT grid_rect{};
  GetWindowRect(g.list(), &grid_rect);
  RECT row_rect{};
  // `LVM_GETITEMRECT` reads from `left` which part of the item is wanted, so it must be set before
  // the call.
  row_rect.left = LVIR_BOUNDS;
  SendMessageA(g.list(), LVM_GETITEMRECT, row - 1, reinterpret_cast<LPARAM>(&row_rect));
  const int width = 260;
  // Each column takes a 30 pixel line. With 4 columns the buttons sit at 140 and the height is 190
  // plus the caption.
  const int height = columns * 30 + 70 + GetSystemMetrics(SM_CYCAPTION);
  // Centred across the grid: in one 800 wide the dialog starts 270 from its left edge.
  const POINT at_dialog{grid_rect.left + (grid_rect.right - grid_rect.left - width) / 2,
                        grid_rect.top + row_rect.top / 2};
  const xb::Value saved_form = slot(Slot::define_form_name);
  EditorWindow dialog("_EditItem", at_dialog, width, height, basic_message(5));
  const bool images = g.has_row_images();
  for (int i = 1; i <= columns; ++i) {
    const std::string n = std::to_string(i);
    xb::call(
        "_DEFINELABEL", "Label_" + n, "_EditItem", 10, i * 30 - 17,
        std::string(xb::all_trim(at(g.headers(), static_cast<std::size_t>(i)).to_std_string())) +
            ":");
    // `edit_item_ok` reads the boxes back by these names, so both places must build them alike.
    xb::call("_DEFINETEXTBOX", "Text_" + n, "_EditItem", 120, i * 30 - 20, 120, 24,
             at(values, static_cast<std::size_t>(i)));
  }
  const xb::Value index = c.index();
  // The grid's index is captured and passed along, so `edit_item_ok` finds the grid by it and not
  // by control and form name.
  xb::call("_DEFINEBUTTON", "BUTTON_1", "_EditItem", 20, columns * 30 + 20, basic_message(6),
           xb::Block([index, row, columns, images] {
             xb::call("_EDITITEMOK", "", "", row, columns, index, images);
           }).value());
  xb::call("_DEFINEBUTTON", "BUTTON_2", "_EditItem", 130, columns * 30 + 20, basic_message(7),
           xb::Block([] { release_window("_EditItem"); }).value());
  dialog.end();
  dialog.run();
  slot(Slot::define_form_name) = saved_form;
  SetFocus(g.list());
}

namespace {

// Every "Text_" value into the row; a row image keeps its index.
void edit_item_ok(std::string_view control, std::string_view form, int row, int columns,
                  std::optional<int> index, bool images) {
  // The index wins when given; the names serve callers that have none.
  const Control c = index ? Control(*index) : control_named(control, form);
  if (!is_grid(c)) return;
  const Grid g(c);
  const xb::Value old = grid_get_item(g, row);
  xb::Array values;
  for (int i = 1; i <= columns; ++i) {
    if (i == 1 && (images || g.has_row_images())) {
      // The dialog shows a box for the image column too, but what is typed there is ignored.
      values.push_back(at(old, 1));
      continue;
    }
    values.push_back(editor_value("_EditItem", "Text_" + std::to_string(i)));
  }
  grid_set_item(g, row, values);
  // Only after the loop has read the boxes, since they belong to this window.
  release_window("_EditItem");
}

// A control that is not a grid gives false, the same answer as a refused edit.
xb::Value in_place_edit(int index) {
  const Control c(index);
  return is_grid(c) && grid_in_place_edit(Grid(c));
}
void kbd_edit(int index) {
  if (const Control c(index); is_grid(c)) grid_in_place_kbd_edit(Grid(c));
}
void kbd_edit_2(int index) {
  if (const Control c(index); is_grid(c)) grid_in_place_kbd_edit_2(Grid(c));
}
void edit_item(HWND list) {
  if (const Control c = control_of_list(list); is_grid(c)) grid_edit_item(Grid(c));
}
xb::Value in_place_event(const xb::Value& index) { return run_in_place_event(index); }

// Lets a program replace the value in the open editor; one that does not fit the editor's type is
// reported as an error.
void set_cell_edit_value(const xb::Value& value) {
  if (!set_editor_value_by_type(editor_form, value))
    fatal_error("CellValue replace: type mismatch.", false);
}

}  // namespace

// `_GRIDINPLACEEDITOK` and `_EDITITEMOK` are also called by name from the key and button handlers
// above, so renaming them here breaks accepting an edit.
const xb::Exports grid_editing_exports{
    xb::function<in_place_edit>("_GRIDINPLACEEDIT"),
    xb::function<edit_ok>("_GRIDINPLACEEDITOK"),
    xb::function<in_place_event>("_QVL_ONINPLACEEDITEVENT"),
    xb::function<set_cell_edit_value>("_SETGRIDCELLEDITVALUE"),
    xb::function<kbd_edit>("_GRIDINPLACEKBDEDIT"),
    xb::function<kbd_edit_2>("_GRIDINPLACEKBDEDIT_2"),
    xb::function<edit_item>("_EDITITEM"),
    xb::function<edit_item_ok>("_EDITITEMOK"),
};

}  // namespace velmora
