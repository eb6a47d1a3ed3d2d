// What the browse answers to its notifications: cell colours from the caches of the page, its
// keys, clicks and double clicks, focus and header clicks; and Enter while it has the focus.
#include <commctrl.h>

#include "core/control_kind.hpp"
#include "dataviews/browse.hpp"
#include "dataviews/editor_window.hpp"
#include "dataviews/list_view.hpp"
#include "windows/custom_draw.hpp"
#include "windows/event_info.hpp"
#include "xbase/array.hpp"

namespace velmora {

// Applies a cell's cached colours; -1 (or no entry) is no colour.
namespace {

// Row and col count from 1, as item() does. The column is checked against the cached row, which is
// empty when the colour blocks did not match the columns. The row is not checked here, so callers
// compare it with cache_rows first.
long long cached(const xb::Value& cache, int row, int col) {
  auto rows = xb::Array::of(cache);
  if (!rows) return -1;
  auto cells = xb::Array::of(rows->item(static_cast<std::size_t>(row)));
  if (!cells || static_cast<std::size_t>(col) > cells->size()) return -1;
  const xb::Value& v = cells->item(static_cast<std::size_t>(col));
  return v.is_number() ? v.as_int() : -1;
}

// A value that is no array counts as 0 rows, so custom_draw's comparison with a row number of 1 or
// more also catches a cache that was never filled.
std::size_t cache_rows(const xb::Value& cache) {
  auto rows = xb::Array::of(cache);
  return rows ? rows->size() : 0;
}

// Both colours are written because the structure can still hold those set for the cell before;
// CDRF_NEWFONT makes the list view take them over.
LRESULT plain_cell(NMLVCUSTOMDRAW& cd) {
  cd.clrText = 0;
  cd.clrTextBk = 0xFFFFFF;
  return CDRF_NEWFONT;
}

// Both arguments must be real colours in COLORREF layout, red in the lowest byte. Callers sort out
// -1 first, since the cast would turn it into 0xFFFFFFFF.
LRESULT coloured_cell(NMLVCUSTOMDRAW& cd, long long back, long long fore) {
  cd.clrTextBk = static_cast<COLORREF>(back);
  cd.clrText = static_cast<COLORREF>(fore);
  return CDRF_NEWFONT;
}

// A column dragged wider or narrower: its width is kept and the page reloaded; the scroll bar
// makes room for the list's horizontal scroll bar when the columns no longer fit.
void check_column_widths(Browse b) {
  auto stored = xb::Array::of(b.column_widths());
  if (!stored) return;
  bool changed = false;
  int sum = 0;
  for (std::size_t i = 0; i < stored->size(); ++i) {
    const int w = static_cast<int>(SendMessageA(b.list(), LVM_GETCOLUMNWIDTH, i, 0));
    sum += w;
    // The new width is stored before the reload below. The reload makes the list paint again and
    // so leads back here; a width that still differed then would start another reload with each
    // paint.
    if ((*stored)[i].as_int() != w) {
      (*stored)[i] = w;
      changed = true;
    }
  }
  if (!changed) return;
  browse_refresh(b);
  const HWND bar = b.scroll_bar();
  if (!bar) return;
  const Control c = b.control();
  const int width = static_cast<int>(c.width().as_int());
  const int height = static_cast<int>(c.height().as_int());
  const int col = static_cast<int>(c.col().as_int());
  const int row = static_cast<int>(c.row().as_int());
  const int cx = GetSystemMetrics(SM_CXVSCROLL);
  const int cy = GetSystemMetrics(SM_CYHSCROLL);
  // With a width of 400 and a scroll bar 17 wide, columns totalling more than 379 shorten the bar
  // by cy and put the corner box in the gap. Otherwise the bar takes the full height and the box
  // shrinks to nothing.
  if (sum > width - cx - 4) {
    MoveWindow(bar, col + width - cx, row, cx, height - cy, TRUE);
    MoveWindow(b.corner_box(), col + width - cx, row + height - cy, cx, cy, TRUE);
  } else {
    MoveWindow(bar, col + width - cx, row, cx, height, TRUE);
    MoveWindow(b.corner_box(), col + width - cx, row + height - cy, 0, 0, TRUE);
  }
}

Answer custom_draw(Browse b, NMLVCUSTOMDRAW& cd) {
  // The widths are checked once per paint cycle and ahead of the colour test, so a browse without
  // colour blocks gets the check too.
  if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) check_column_widths(b);
  const xb::Value& fore_blocks = b.record(9);
  const xb::Value& back_blocks = b.record(10);
  if (!fore_blocks.is_array() && !back_blocks.is_array()) return std::nullopt;
  switch (cd.nmcd.dwDrawStage) {
    // The two answers are one flag value, under the names of their stages.
    // NOLINTNEXTLINE(bugprone-branch-clone)
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: break;
    default: return 0;
  }
  // dwItemSpec and iSubItem count from 0, the caches and the loaded rows from 1.
  const int row = static_cast<int>(cd.nmcd.dwItemSpec) + 1;
  const int col = cd.iSubItem + 1;
  const auto columns = xb::Array::of(b.columns());
  if (row < 1 || row > b.loaded_rows() || !columns || col < 1 ||
      static_cast<std::size_t>(col) > columns->size())
    return plain_cell(cd);
  const xb::Value& back = b.record(18);
  const xb::Value& fore = b.record(17);
  const bool has_back = back.is_array(), has_fore = fore.is_array();
  const auto r = static_cast<std::size_t>(row);
  // With one cache only, the other side gets its default: black text here, a white background in
  // the next case. A row the cache does not reach yet gets no answer instead of a plain cell.
  if (has_back && !has_fore) {
    if (cache_rows(back) < r) return std::nullopt;
    const long long bg = cached(back, row, col);
    return bg != -1 ? coloured_cell(cd, bg, 0) : plain_cell(cd);
  }
  if (has_fore && !has_back) {
    if (cache_rows(fore) < r) return std::nullopt;
    const long long fg = cached(fore, row, col);
    return fg != -1 ? coloured_cell(cd, 0xFFFFFF, fg) : plain_cell(cd);
  }
  if (cache_rows(back) < r || cache_rows(fore) < r) return std::nullopt;
  const long long bg = cached(back, row, col);
  const long long fg = cached(fore, row, col);
  // A back colour without a font colour paints black text, as the back-only case does.
  return bg != -1 ? coloured_cell(cd, bg, fg != -1 ? fg : 0) : plain_cell(cd);
}

// A click on a row: it becomes the value; the thumb follows the row difference.
void clicked(Browse b) {
  const int row = list_view_first_selected(b.list());
  if (row == 0) return;
  // The old value is read before it is overwritten, because the thumb moves by the distance from
  // its row: from row 2 to row 5 is 3.
  const int old = static_cast<int>(b.value().as_int());
  const int record = b.record_of_row(row);
  b.value() = record;
  browse_vscroll_fast_update(b, row - b.row_of_record(old));
  auto options = xb::Array::of(slot(Slot::browse_options));
  // With the second browse option set, a click on the row that already holds the value runs the
  // change event as well.
  if (record != old || (options && options->item(2).as_bool())) browse_on_change(b);
}

// GetKeyState gives a negative number while a key is down, so this asks for Alt held with neither
// Ctrl nor Shift.
bool alt_alone() {
  return GetKeyState(VK_MENU) < 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0;
}

Answer key_down(Browse b, const NMLVKEYDOWN& key) {
  if (key.wVKey == 'A' && alt_alone()) {
    if (b.allow_append()) browse_edit(b, true, b.in_place());
    return 1;
  }
  // When deleting is not allowed the key falls through to the switch and gets 0. When it is
  // allowed the answer is 1 even if the user says no.
  if (key.wVKey == VK_DELETE && b.allow_delete()) {
    if (yes_no_box(ui_text(Slot::msg_delete_record, 1, "Are you sure ?"),
                   ui_text(Slot::msg_delete_record, 2, "Delete Record")))
      browse_delete(b);
    return 1;
  }
  switch (key.wVKey) {
    case VK_HOME: browse_home(b); return 1;
    case VK_END: browse_end(b); return 1;
    case VK_PRIOR: browse_prior(b); return 1;
    case VK_NEXT: browse_next(b); return 1;
    case VK_UP: browse_up(b); return 1;
    case VK_DOWN: browse_down(b); return 1;
    default: return 0;
  }
}

// A double click edits the cell under the pointer when editing is allowed.
void double_clicked(Browse b) {
  const Control c = b.control();
  if (!b.allow_edit()) {
    run_control_event(c.on_dbl_click(), c, "");
    return;
  }
  const xb::Value cell = grid_cell_data(c);
  const Slot slots[] = {Slot::this_cell_row_index, Slot::this_cell_col_index,
                        Slot::this_cell_row,       Slot::this_cell_col,
                        Slot::this_cell_width,     Slot::this_cell_height};
  auto a = xb::Array::of(cell);
  // The slots are listed in the order of the cell array's items, row index first, and must stay
  // so. Without an array all six become 0.
  for (std::size_t i = 0; i < std::size(slots); ++i)
    slot(slots[i]) = a ? a->item(i + 1) : xb::Value(0);
  if (a && a->item(1).as_int() > 0) browse_edit(b, false, b.in_place());
  // The cell slots hold only while the edit runs; clearing them keeps a later event from reading
  // this cell.
  for (Slot s : slots) slot(s) = 0;
}

}  // namespace

// The casts rely on NMHDR being the first member of the structure that belongs to each code.
Answer browse_notify(Control c, NMHDR& header) {
  const Browse b(c);
  switch (header.code) {
    case NM_CUSTOMDRAW: return custom_draw(b, reinterpret_cast<NMLVCUSTOMDRAW&>(header));
    case NM_CLICK:
    case NM_RCLICK:
    case LVN_BEGINDRAG: clicked(b); return 0;
    case LVN_KEYDOWN: return key_down(b, reinterpret_cast<NMLVKEYDOWN&>(header));
    case NM_DBLCLK: double_clicked(b); return 0;
    case NM_KILLFOCUS: run_control_event(c.on_lost_focus(), c, ""); return 0;
    case NM_SETFOCUS: run_control_event(c.on_got_focus(), c, ""); return 0;
    case LVN_COLUMNCLICK: {
      const int col = reinterpret_cast<NMLISTVIEW&>(header).iSubItem + 1;
      // A column without an entry in the block array has no header event; the block gets the
      // column number counted from 1.
      if (auto blocks = xb::Array::of(c.type_info2());
          blocks && static_cast<std::size_t>(col) <= blocks->size())
        run_control_event(blocks->item(static_cast<std::size_t>(col)), c, "", col);
      return 0;
    }
    default: return 0;
  }
}

Answer browse_enter(Control c, WPARAM wparam, LPARAM lparam) {
  // Only IDOK and IDCANCEL with a zero lparam are answered. Cancel is consumed without any action;
  // OK edits in place, edits in the other way, or runs the double click event when editing is not
  // allowed.
  if (lparam != 0) return std::nullopt;
  if (wparam == IDCANCEL) return 1;
  if (wparam != IDOK) return std::nullopt;
  const Browse b(c);
  if (b.allow_edit() && b.in_place().as_bool()) {
    process_in_place_kbd_edit(b);
  } else if (b.allow_edit()) {
    browse_edit(b, false, b.in_place());
  } else {
    run_control_event(c.on_dbl_click(), c, "");
  }
  return 1;
}

}  // namespace velmora
