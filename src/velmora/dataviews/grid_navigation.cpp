// The grid's messages: cell colours, the cells of a virtual grid, sorting by a header click,
// the row movers, and the current cell of cell navigation.
#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "core/control_registry.hpp"
#include "core/subclass.hpp"
#include "dataviews/grid.hpp"
#include "dataviews/list_view.hpp"
#include "windows/custom_draw.hpp"
#include "windows/event_info.hpp"
#include "xbase/arrays.hpp"
#include "xbase/exports.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// Reads through element_of, so an index of 0 or one past the end gives an empty value rather than
// an error; the sort and click code below relies on that for odd column numbers.
const xb::Value& at(const xb::Value& array, std::size_t n) { return element_of(array, n); }

int rows_per_page(HWND list) {
  return static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
}
int top_row_index(HWND list) { return static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0)); }

// The rectangle's left field carries the LVIR_ code in and the left edge out. In an empty list
// item 0 does not exist, the rectangle stays zero and so does the height, which turns scroll_rows
// into a scroll by nothing.
int row_height(HWND list) {
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r.bottom - r.top;
}

// LVM_SCROLL counts pixels, so the rows are multiplied by the height of one: 3 rows of 17 pixels
// scroll by 51, and a negative count scrolls up.
void scroll_rows(HWND list, int rows) {
  SendMessageA(list, LVM_SCROLL, 0, static_cast<LPARAM>(rows) * row_height(list));
}

// The old selection is cleared first because list_view_set_cursel only adds to it on a multiple
// selection list.
void select_row(HWND list, int row) {
  list_view_set_multi_sel(list, xb::Value::array());
  list_view_set_cursel(list, row);
}

// Row 0 stands for "no current row" and is skipped, so callers can pass the previous row without
// testing it.
void redraw_row(Grid g, int row) {
  if (row >= 1) SendMessageA(g.list(), LVM_REDRAWITEMS, row - 1, row - 1);
}

// Finds the grid by the control and form names in the event slots, so it gives a grid only while
// those slots name one.
std::optional<Grid> running_grid() {
  const Control c = control_named(slot(Slot::this_control_name).as_string(),
                                  slot(Slot::this_form_name).as_string());
  if (!is_grid(c)) return std::nullopt;
  return Grid(c);
}

// --- sorting ------------------------------------------------------------------------------------

// What a row carries beyond its cells: its check mark and its group go with it.
struct SortedRow {
  xb::Value values;
  bool checked = false;
  int group = 0;
};

// Reads the format first and changes just the image bits, so the caption's justification and other
// flags survive the write. Images are numbered from 1 here and from 0 in the header; 0 takes the
// image off.
void set_header_image(Grid g, int col, int image, bool right) {
  HDITEMA item{};
  item.mask = HDI_FORMAT | HDI_IMAGE;
  SendMessageA(g.header(), HDM_GETITEMA, col - 1, reinterpret_cast<LPARAM>(&item));
  if (image == 0) {
    item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
  } else {
    item.iImage = image - 1;
    item.fmt |= HDF_IMAGE;
    if (right) {
      item.fmt |= HDF_BITMAP_ON_RIGHT;
    } else {
      item.fmt &= ~HDF_BITMAP_ON_RIGHT;
    }
  }
  SendMessageA(g.header(), HDM_SETITEMA, col - 1, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// The column's entry in the sort state decides the order and is flipped at the end: 1 sorts
// ascending and becomes 2, 2 sorts descending and becomes 1. An entry that is not a positive
// number marks a column that does not sort. A virtual grid holds no rows of its own to reorder, so
// it is left alone.
void grid_sort_column(Grid g, int col) {
  const xb::Value& state = at(g.sort_state(), static_cast<std::size_t>(col));
  if (!state.is_number() || state.as_int() <= 0 || g.is_virtual()) return;
  const bool ascending = state.as_int() < 2;
  const HWND list = g.list();
  // Painting is off while the rows are deleted and added again; every path from here must reach
  // the WM_SETREDRAW that turns it back on.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  std::vector<SortedRow> rows;
  const int count = g.row_count();
  rows.reserve(static_cast<std::size_t>(count));
  for (int r = 1; r <= count; ++r) {
    LVITEMA it{};
    it.mask = LVIF_GROUPID;
    it.iItem = r - 1;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    // The state image index sits in bits 12 to 15: 0x2000 >> 12 is 2, the checked box, and 1 is
    // the unchecked one.
    const auto check = SendMessageA(list, LVM_GETITEMSTATE, r - 1, LVIS_STATEIMAGEMASK);
    rows.push_back({grid_get_item(g, r), ((check & LVIS_STATEIMAGEMASK) >> 12) == 2, it.iGroupId});
  }
  // Cells of mixed kinds are ordered by kind first, never compared across kinds.
  const auto c = static_cast<std::size_t>(col);
  // The sort is stable, and descending order swaps the operands instead of negating the result, so
  // rows with equal cells keep their present order in both directions.
  std::stable_sort(rows.begin(), rows.end(), [&](const SortedRow& a, const SortedRow& b) {
    return ascending ? xb::sorts_before(at(a.values, c), at(b.values, c))
                     : xb::sorts_before(at(b.values, c), at(a.values, c));
  });
  // All rows were read into memory above; from here on they exist nowhere else until they are
  // added back.
  grid_delete_all_rows(g);
  const bool checkboxes = g.record(18).as_bool();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    grid_add_row(g, rows[i].values);
    const int item = static_cast<int>(i);
    if (checkboxes) {
      LVITEMA it{};
      it.stateMask = LVIS_STATEIMAGEMASK;
      it.state = INDEXTOSTATEIMAGEMASK(rows[i].checked ? 2 : 1);
      SendMessageA(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&it));
    }
    // 0 and I_GROUPIDNONE mean the row was in no group, so nothing is written for it.
    if (rows[i].group != 0 && rows[i].group != I_GROUPIDNONE) {
      LVITEMA it{};
      it.mask = LVIF_GROUPID;
      it.iItem = item;
      it.iGroupId = rows[i].group;
      SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    }
  }
  // Every header is rewritten, which clears the arrow of the column sorted before. The sorted
  // column gets image 1 for ascending or 2 for descending, set to the right of the caption where
  // the column's entry in record 3 is 1.
  for (int i = 1; i <= g.column_count(); ++i) {
    const bool right = at(g.record(3), static_cast<std::size_t>(i)).as_int() == 1;
    set_header_image(g, i, i == col ? (ascending ? 1 : 2) : 0, right);
  }
  xb::Array::of(g.sort_state())->items()[c - 1] = ascending ? state.as_int() + 1 : 1;
  grid_update_colors(g);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// --- cell navigation ----------------------------------------------------------------------------

void grid_kbd_scroll(Grid g) {
  slot(Slot::this_cell_row_index) = g.current_row();
  slot(Slot::this_cell_col_index) = g.current_col();
  scroll_cell_into_view(g.list(), std::max(0, g.current_row() - 1), std::max(1, g.current_col()));
}

// The cell's rectangle is relative to the list, so the control's own position is added: a control
// at row 100 with a cell whose top is 40 gives 140. A control without a numeric position counts as
// being at 0.
void grid_cell_to_slots(Grid g, int row, int col) {
  const RECT cell = list_view_cell_rect(g.list(), row - 1, col);
  const Control c = g.control();
  const long long base_row = c.row().is_number() ? c.row().as_int() : 0;
  const long long base_col = c.col().is_number() ? c.col().as_int() : 0;
  slot(Slot::this_cell_row_index) = row;
  slot(Slot::this_cell_col_index) = col;
  slot(Slot::this_cell_row) = base_row + cell.top;
  slot(Slot::this_cell_col) = base_col + cell.left;
  slot(Slot::this_cell_width) = cell.right - cell.left;
  slot(Slot::this_cell_height) = cell.bottom - cell.top;
}

namespace {

void set_current(Grid g, int row, int col) {
  g.record(1) = row;
  g.record(17) = col;
}

int column_width(Grid g, int col) {
  return static_cast<int>(SendMessageA(g.list(), LVM_GETCOLUMNWIDTH, col - 1, 0));
}

void set_column_width(Grid g, int col, int width) {
  SendMessageA(g.list(), LVM_SETCOLUMNWIDTH, col - 1, MAKELPARAM(static_cast<WORD>(width), 0));
}

void on_change(Grid g) {
  run_control_event(g.control().on_change(), g.control(), "CONTROL_ONCHANGE");
}

// A row move of cell navigation: the list's selection follows the current row.
void move_row(Grid g, int row, bool always_change) {
  const int old = g.current_row();
  const int count = g.row_count();
  if (count == 0) return;
  row = std::clamp(row, 1, count);
  int col = g.current_col();
  if (col == 0) col = 1;
  // The current cell is stored before the selection changes, because the selection sends
  // LVN_ITEMCHANGED straight back into item_changed, which then finds the new row already in
  // place.
  set_current(g, row, col);
  select_row(g.list(), row);
  SendMessageA(g.list(), LVM_ENSUREVISIBLE, row - 1, FALSE);
  redraw_row(g, old);
  redraw_row(g, row);
  if (always_change || row != old) on_change(g);
}

// Left and Right change the column and share the scroll, redraw and change event after the switch;
// the row keys go through move_row, which does its own, and return.
void navigate_key(Grid g, WORD key) {
  const int count = g.row_count();
  const int columns = g.column_count();
  const int row = g.current_row();
  int col = g.current_col();
  const int locked = g.lock_columns();
  const int n = rows_per_page(g.list());
  const int top = top_row_index(g.list());
  switch (key) {
    case VK_LEFT: {
      if (col <= 1) return;
      --col;
      // Undoes the narrowing done by Right: a column beyond the locked ones gets its stored width
      // back from record 2 when it is entered from the right.
      if (locked > 0 && col >= locked + 1)
        set_column_width(g, col,
                         static_cast<int>(at(g.record(2), static_cast<std::size_t>(col)).as_int()));
      g.record(17) = col;
      break;
    }
    case VK_RIGHT: {
      if (col >= columns) return;
      ++col;
      if (locked > 0) {
        // With 1 locked column, going from column 2 to 3 sets column 2 to width 0, so column 3
        // moves up beside the locked one. Going from 1 to 2 narrows nothing, since 2 is not
        // greater than locked + 1.
        const int entered = col;
        while (col < columns && column_width(g, col) == 0) ++col;
        // The locked columns stay in view: the column before the one left is narrowed away.
        if (entered > locked + 1) set_column_width(g, entered - 1, 0);
      }
      g.record(17) = col;
      break;
    }
    case VK_UP: move_row(g, row - 1, true); return;
    case VK_DOWN: move_row(g, row + 1, true); return;
    // The first press goes to the edge of the page, the next one a page further with one row of
    // overlap. With top 20 and 10 rows a page, rows 21 to 30 show: Page Up goes from 25 to 21,
    // then from 21 to 12.
    case VK_PRIOR: move_row(g, row == top + 1 ? row - (n - 1) : top + 1, false); return;
    // The same towards the bottom: with rows 21 to 30 showing, Page Down goes from 25 to 30, then
    // from 30 to 39, or to the last row if that comes first.
    case VK_NEXT: move_row(g, row == top + n ? row + (n - 1) : top + n, false); return;
    case VK_HOME: move_row(g, 1, false); return;
    case VK_END: move_row(g, count, false); return;
    default: return;
  }
  grid_kbd_scroll(g);
  redraw_row(g, row);
  on_change(g);
}

bool is_navigation_key(WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: return true;
    default: return false;
  }
}

// With cell navigation the grid moves its current cell itself: a list view may move its own
// selection on these keys as well, so it never sees them.
LRESULT grid_list_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  if (message == WM_KEYDOWN && is_navigation_key(wparam)) {
    const Control c(static_cast<int>(subclass_data(hwnd, grid_list_proc)));
    if (is_grid(c) && Grid(c).cell_navigation()) {
      NMLVKEYDOWN nm{};
      nm.hdr.hwndFrom = hwnd;
      nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
      nm.hdr.code = LVN_KEYDOWN;
      nm.wVKey = static_cast<WORD>(wparam);
      SendMessageA(GetParent(hwnd), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
      return 0;
    }
  }
  return call_next_procedure(hwnd, message, wparam, lparam);
}

// --- custom draw, virtual cells, clicks
// -----------------------------------------------------------

long long colour_of_slot(Slot s, long long fallback) {
  const xb::Value& rgb = slot(s);
  if (!rgb.is_array()) return fallback;
  return at(rgb, 1).as_int() + 256 * at(rgb, 2).as_int() + 65536 * at(rgb, 3).as_int();
}

// A stage other than -1 is already the answer to the notification; -1 means that a cell is about
// to be drawn and needs its colours. The current cell is tested before the current row, and cells
// outside that row fall through to the grid's own colours.
Answer custom_draw(Grid g, LPARAM lparam) {
  const bool navigation = g.cell_navigation();
  const LRESULT stage = navigation ? custom_draw_stage(lparam, g.list(), g.current_row() - 1)
                                   : custom_draw_stage(lparam);
  if (stage != -1) return stage;
  const auto [row, col] = custom_draw_cell(lparam);
  if (navigation && row == g.current_row()) {
    if (col == g.current_col())
      return set_cell_colors(
          lparam, static_cast<COLORREF>(colour_of_slot(Slot::grid_sel_cell_back_color, 0xD77800)),
          static_cast<COLORREF>(colour_of_slot(Slot::grid_sel_cell_font_color, 0xFFFFFF)));
    return set_cell_colors(
        lparam, static_cast<COLORREF>(colour_of_slot(Slot::grid_sel_row_back_color, 0xF0E0C0)),
        static_cast<COLORREF>(colour_of_slot(Slot::grid_sel_row_font_color, 0)));
  }
  return grid_custom_draw(g.control(), row, col, lparam);
}

// Asks the query block for one cell of a virtual grid. The block finds the cell in the two index
// slots and leaves its answer in this_query_data, which is taken out before the slots are reset at
// the end.
void answer_display_info(Grid g, NMHDR& header) {
  if (!g.query_block().is_block()) return;
  const bool wide = header.code == LVN_GETDISPINFOW;
  auto& info = reinterpret_cast<NMLVDISPINFOA&>(header);
  const Control c = g.control();
  const int row = info.item.iItem + 1;
  const int col = info.item.iSubItem + 1;
  slot(Slot::this_query_row_index) = row;
  slot(Slot::this_query_col_index) = col;
  run_control_event(g.query_block(), c, "");
  const xb::Value answer = slot(Slot::this_query_data);
  if (g.has_row_images() && col == 1) {
    // In a grid with row images the first column's answer is an image number, not text.
    if (info.item.mask & LVIF_IMAGE) info.item.iImage = static_cast<int>(answer.as_int());
    if ((info.item.mask & LVIF_TEXT) && info.item.cchTextMax > 0) info.item.pszText[0] = 0;
  } else if ((info.item.mask & LVIF_TEXT) && info.item.cchTextMax > 0) {
    const std::string text =
        answer.is_string() ? answer.to_std_string() : xb::value_to_string(answer);
    if (wide) {
      auto& w = reinterpret_cast<NMLVDISPINFOW&>(header);
      const int n =
          MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, w.item.pszText, w.item.cchTextMax);
      // The conversion gives 0 when the text does not fit, and then no terminator is certain, so
      // the last place of the buffer is set to 0.
      if (n == 0) w.item.pszText[w.item.cchTextMax - 1] = 0;
    } else {
      lstrcpynA(info.item.pszText, text.c_str(), info.item.cchTextMax);
    }
  }
  slot(Slot::this_query_row_index) = 0;
  slot(Slot::this_query_col_index) = 0;
  slot(Slot::this_query_data) = "";
}

// The cell under the pointer, {row, col}; {0, 0} outside the cells.
std::pair<int, int> cell_at_cursor(HWND list) {
  LVHITTESTINFO info{};
  GetCursorPos(&info.pt);
  ScreenToClient(list, &info.pt);
  SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info));
  if (info.iItem < 0) return {0, 0};
  return {info.iItem + 1, info.iSubItem + 1};
}

// Set by grid_notify when Space is pressed and read by item_changed, which passes the list's
// handle to the check event for a toggle by Space and 0 otherwise, then clears it.
HWND space_grid = nullptr;  // the grid whose check box Space toggled

void item_changed(Grid g, const NMLISTVIEW& nm) {
  const Control c = g.control();
  const UINT image = nm.uNewState & LVIS_STATEIMAGEMASK;
  // 0x1000 is the unchecked and 0x2000 the checked state image. An old image of 0 means the box is
  // getting its first image, not being toggled, so that change is no event.
  if ((nm.uChanged & LVIF_STATE) && (image == 0x1000 || image == 0x2000) &&
      (nm.uOldState & LVIS_STATEIMAGEMASK) != 0 && (nm.uOldState & LVIS_STATEIMAGEMASK) != image) {
    run_control_event(g.record(23), c, "CONTROL_ONCHANGE",
                      space_grid == g.list() ? c.handle() : xb::Value(0), nm.iItem + 1);
    space_grid = nullptr;
    return;
  }
  if (g.record(10).as_bool() && c.type().as_string() == "MULTIGRID") {
    if (nm.uNewState != 0) on_change(g);
    return;
  }
  // Only a row that becomes selected counts; the matching notification for the row losing the
  // selection is ignored. With cell navigation just the current row is stored here, and the change
  // event is left to move_row and clicked.
  if (!(nm.uOldState & LVIS_SELECTED) && (nm.uNewState & LVIS_SELECTED)) {
    if (g.cell_navigation()) {
      const int old = g.current_row();
      g.record(1) = nm.iItem + 1;
      if (g.current_col() == 0) g.record(17) = 1;
      redraw_row(g, old);
    } else {
      on_change(g);
    }
  }
}

void clicked(Grid g) {
  if (!g.cell_navigation()) return;
  const auto [row, col] = cell_at_cursor(g.list());
  if (row == 0) return;
  const int old_row = g.current_row();
  const int old_col = g.current_col();
  g.record(17) = col;
  if (old_row == 0 || row != old_row) g.record(1) = row;
  if (col != old_col || row != old_row) {
    redraw_row(g, old_row);
    redraw_row(g, g.current_row());
    on_change(g);
  }
}

// Fills the cell slots for the block or editor about to run and sets them back to 0 afterwards.
// The slots array must keep the order of the elements of grid_cell_data, since element i + 1 goes
// into slot i.
void double_clicked(Grid g) {
  const Control c = g.control();
  const xb::Value cell = grid_cell_data(c);
  const Slot slots[] = {Slot::this_cell_row_index, Slot::this_cell_col_index,
                        Slot::this_cell_row,       Slot::this_cell_col,
                        Slot::this_cell_width,     Slot::this_cell_height};
  for (std::size_t i = 0; i < std::size(slots); ++i) slot(slots[i]) = at(cell, i + 1);
  const bool on_cell = at(cell, 1).as_int() > 0;
  if (!g.allow_edit()) {
    run_control_event(c.on_dbl_click(), c, "");
  } else if (g.has_column_controls() || g.cell_navigation()) {
    if (on_cell) grid_in_place_edit(g);
  } else {
    grid_edit_item(g);
  }
  for (Slot s : slots) slot(s) = 0;
}

}  // namespace

// The index stored here is how grid_list_proc gets from the window back to its control.
void subclass_grid(Grid g) {
  subclass_window(g.list(), grid_list_proc, static_cast<std::uintptr_t>(g.control().index()));
}

// The answer is empty for codes without a case and a number for the rest. A right click answers 1
// only if its block ran and run_control_event gave a true result.
Answer grid_notify(Control c, NMHDR& header) {
  const Grid g(c);
  switch (header.code) {
    case NM_CUSTOMDRAW: return custom_draw(g, reinterpret_cast<LPARAM>(&header));
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW: answer_display_info(g, header); return 0;
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<NMLVKEYDOWN&>(header).wVKey;
      if (key == VK_SPACE) space_grid = g.list();
      if (g.cell_navigation() && is_navigation_key(key)) navigate_key(g, key);
      return 0;
    }
    case LVN_ITEMCHANGED: item_changed(g, reinterpret_cast<NMLISTVIEW&>(header)); return 0;
    case NM_CLICK: clicked(g); return 0;
    case NM_RCLICK:
      if (g.record(29).is_block() && run_control_event(g.record(29), c, "")) return 1;
      return 0;
    case NM_DBLCLK: double_clicked(g); return 0;
    case NM_SETFOCUS: run_control_event(c.on_got_focus(), c, ""); return 0;
    case NM_KILLFOCUS: run_control_event(c.on_lost_focus(), c, ""); return 0;
    case LVN_COLUMNCLICK: {
      // iSubItem is 0-based. A column without a block of its own reads as an empty value and the
      // click does nothing.
      const int col = reinterpret_cast<NMLISTVIEW&>(header).iSubItem + 1;
      const xb::Value& block = at(g.head_click_blocks(), static_cast<std::size_t>(col));
      if (block.is_block()) run_control_event(block, c, "", col);
      return 0;
    }
    default: return std::nullopt;
  }
}

// Handles just an IDOK that carries no control window. Cell navigation is tested before column
// controls because a grid may have both, and the first one then picks the editor.
Answer grid_enter(Control c, WPARAM wparam, LPARAM lparam) {
  if (lparam != 0 || wparam != IDOK) return std::nullopt;
  const Grid g(c);
  if (!g.allow_edit()) {
    run_control_event(c.on_dbl_click(), c, "");
  } else if (g.cell_navigation()) {
    grid_in_place_kbd_edit_2(g);
  } else if (g.has_column_controls()) {
    grid_in_place_kbd_edit(g);
  } else {
    grid_edit_item(g);
  }
  return 1;
}

namespace {

// --- the row movers
// ---------------------------------------------------------------------------------

std::optional<Grid> grid_of(xb::Args a) {
  const Control c = a.count() == 2 ? control_named(a[0].as_string(), a[1].as_string())
                                   : Control(static_cast<int>(a[2].as_int()));
  if (!is_grid(c)) return std::nullopt;
  return Grid(c);
}

// A snapshot taken before the move: s is the first selected row, 1-based and 0 for none, n the
// rows on a page, c the row count and t the 0-based index of the top row.
struct Page {
  HWND list;
  int s, n, c, t;
};

template <void (*Move)(const Page&)>
xb::Value row_mover(xb::Args a) {
  if (auto g = grid_of(a)) {
    const HWND list = g->list();
    Move(Page{list, list_view_first_selected(list), rows_per_page(list), g->row_count(),
              top_row_index(list)});
  }
  return {};
}

// With s 3, n 10 and c 50 row 13 is selected and the list scrolls 10 rows. With s 15 and c 20 a
// whole page would pass the end, so row 20 is selected and the scroll is 5.
void page_down(const Page& p) {
  if (p.s + p.n <= p.c) {
    select_row(p.list, p.s + p.n);
    scroll_rows(p.list, p.n);
  } else {
    select_row(p.list, p.c);
    scroll_rows(p.list, p.c - p.s);
  }
}

// From row 15 with 10 rows a page the target is 5; from row 5 it would be -5, so row 1 is taken
// instead.
void page_up(const Page& p) {
  if (p.s - p.n >= 1) {
    select_row(p.list, p.s - p.n);
    scroll_rows(p.list, -p.n);
  } else {
    select_row(p.list, 1);
    scroll_rows(p.list, -p.s);
  }
}

void home(const Page& p) {
  scroll_rows(p.list, -p.s);
  select_row(p.list, 1);
}

void end(const Page& p) {
  scroll_rows(p.list, p.c - p.s);
  select_row(p.list, p.c);
}

// Never above the first row: on a multiple selection row 0 would select every row.
void prior(const Page& p) {
  if (p.s <= 1) return;
  select_row(p.list, p.s - 1);
  // Since t is 0-based, the first visible row is t + 1: with t 20 and s 21 the new row 20 lies
  // just above the page and the list scrolls up by one.
  if (p.s <= p.t + 1) scroll_rows(p.list, -1);
}

void next(const Page& p) {
  if (p.s >= p.c) return;
  select_row(p.list, p.s + 1);
  // s - t is the selected row's place on the page; at n it is the last full row, so the next one
  // needs a scroll.
  if (p.s - p.t == p.n) scroll_rows(p.list, 1);
}

// Brings the selected row into the page without changing the selection. With t 20, n 10 and s 35
// it scrolls 5 rows, which makes 35 the last row; with s 5 it scrolls -16 and row 5 becomes the
// first. No selection, s 0, scrolls nothing.
void scroll_to_pos(const Page& p) {
  if (p.s - p.t > p.n) {
    scroll_rows(p.list, p.s - p.t - p.n);
  } else if (p.s >= 1 && p.s <= p.t) {
    scroll_rows(p.list, p.s - 1 - p.t);  // above the page: it becomes the first visible row
  }
}

void sort_column(int col) {
  if (auto g = running_grid()) grid_sort_column(*g, col);
}

void kbd_scroll(int index) {
  const Control c(index);
  if (is_grid(c)) grid_kbd_scroll(Grid(c));
}

}  // namespace

// The row movers are exported raw because grid_of has to look at the argument count itself.
const xb::Exports grid_navigation_exports{
    xb::function<sort_column>("QVL_SORTCOLUMN"),
    xb::raw("_GRIDPGDN", row_mover<page_down>),
    xb::raw("_GRIDPGUP", row_mover<page_up>),
    xb::raw("_GRIDHOME", row_mover<home>),
    xb::raw("_GRIDEND", row_mover<end>),
    xb::raw("_GRIDPRIOR", row_mover<prior>),
    xb::raw("_GRIDNEXT", row_mover<next>),
    xb::raw("_GRIDSCROLLTOPOS", row_mover<scroll_to_pos>),
    xb::function<kbd_scroll>("_GRID_KBDSCROLL"),
};

}  // namespace velmora
