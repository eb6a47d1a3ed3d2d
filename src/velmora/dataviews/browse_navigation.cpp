// Moving through the table: rows and pages, first and last record, the value, and the browse's
// own scroll bar, whose thumb stands for the position in the whole table or index.
#include <algorithm>

#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "dataviews/browse.hpp"
#include "dataviews/browse_area.hpp"
#include "dataviews/list_view.hpp"
#include "windows/event_info.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

// The list view counts only the rows that fit completely.
int rows_per_page(Browse b) {
  return static_cast<int>(SendMessageA(b.list(), LVM_GETCOUNTPERPAGE, 0, 0));
}

int top_left_x(HWND list) {
  RECT r{};
  // LVM_GETITEMRECT reads the kind of rectangle wanted from left and then overwrites it. The
  // result is negative once the list is scrolled right, and 0 when there is no first row.
  r.left = LVIR_BOUNDS;
  return SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)) ? r.left : 0;
}

// A reload keeps the list's horizontal scroll position.
class KeepHorizontalOffset {
 public:
  // Must be built before browse_update, which deletes the rows that the offset is measured from.
  explicit KeepHorizontalOffset(HWND list) : list_(list), offset_(top_left_x(list)) {}
  KeepHorizontalOffset(const KeepHorizontalOffset&) = delete;
  KeepHorizontalOffset& operator=(const KeepHorizontalOffset&) = delete;
  // LVM_SCROLL moves by a relative distance: an offset of -120 scrolls the freshly loaded list 120
  // pixels to the right. Call it once, after the reload.
  void restore() const { SendMessageA(list_, LVM_SCROLL, -offset_, 0); }

 private:
  HWND list_;
  int offset_;
};

void select_row(Browse b, int row) { list_view_set_cursel(b.list(), row); }

// While this slot is nonzero, browse_up and browse_down leave the selected row alone inside the
// page, but still move the thumb and run the change event.
bool keep_selection() { return slot(Slot::browse_keep_selection).as_int() != 0; }

// The thumb's range and position for a number out of a count.
void set_thumb(HWND bar, int number, int count) {
  // Below 100 the range is the count itself, one step per row. From 100 on it is a percentage:
  // number 250 of 1000 puts the thumb at 25. The product is taken in long long so that large
  // tables do not overflow it.
  if (count < 100) {
    SetScrollRange(bar, SB_CTL, 1, std::max(count, 1), FALSE);
    SetScrollPos(bar, SB_CTL, number, TRUE);
  } else {
    SetScrollRange(bar, SB_CTL, 1, 100, FALSE);
    SetScrollPos(bar, SB_CTL, static_cast<int>(static_cast<long long>(number) * 100 / count), TRUE);
  }
}

}  // namespace

// Selects the browse's work area and notes its record. When the alias has no open area nothing is
// selected and the object tests false, which callers must check before they move the record
// pointer.
BrowseArea::BrowseArea(Browse b)
    : previous_alias_(xb::alias()), area_(xb::area_of_alias(b.alias())) {
  if (area_ == 0) return;
  xb::select_area(area_);
  record_ = xb::rec_no();
}

// The record is put back first, while the browse's area is still the selected one; db_goto acts on
// the current area. Paging inside the guard's scope therefore leaves the application's position as
// it was.
BrowseArea::~BrowseArea() {
  if (area_ != 0) xb::db_goto(record_);
  restore_work_area(previous_alias_);
}

// An empty alias, or one that is no longer open, selects area 0.
void restore_work_area(const std::string& alias) {
  const int area = alias.empty() ? 0 : xb::area_of_alias(alias);
  xb::select_area(area);
}

// Reads the current area and record, so the browse's area must be selected and the pointer must
// stand on the record the thumb is to show. With an active order that has keys, the position in
// the order replaces the record number.
void browse_vscroll_update(Browse b) {
  const HWND bar = b.scroll_bar();
  if (!bar) return;
  int number = xb::rec_no();
  int count = xb::rec_count();
  if (xb::index_ord() > 0 && xb::ord_key_count() > 0) {
    number = xb::ord_key_no();
    count = xb::ord_key_count();
  }
  // browse_vscroll_fast_update works from this stored count without asking the table again.
  b.scroll_count() = count;
  set_thumb(bar, number, count);
}

void browse_vscroll_fast_update(Browse b, int delta) {
  const HWND bar = b.scroll_bar();
  const auto count = b.scroll_count().as_int();
  // From 100 rows on the thumb stands for a percentage, so a move counted in rows cannot be added
  // to it and the thumb stays put until the next full update.
  if (!bar || !b.scroll_count().is_number() || count == 0 || count >= 100) return;
  const int position = GetScrollPos(bar, SB_CTL) + delta;
  SetScrollRange(bar, SB_CTL, 1, static_cast<int>(count), FALSE);
  SetScrollPos(bar, SB_CTL, position, TRUE);
}

// Gives 0 when the alias is not open or no row is selected; callers take 0 as no value.
int browse_get_value(Browse b) {
  if (xb::area_of_alias(b.alias()) == 0) return 0;
  const int row = list_view_first_selected(b.list());
  return row == 0 ? 0 : b.record_of_row(row);
}

// Must run after the caller's BrowseArea has ended, which is why the moves below keep their work
// in an inner block: the guard would otherwise put the old record back over the one selected here.
void browse_on_change(Browse b) {
  auto options = xb::Array::of(slot(Slot::browse_options));
  if (options && options->item(1).as_bool()) {
    // Keep the work area on the selected record.
    const std::string previous = xb::alias();
    if (const int area = xb::area_of_alias(b.alias()); area != 0) {
      xb::select_area(area);
      if (const int value = browse_get_value(b); value != 0 && value != xb::rec_no())
        xb::db_goto(value);
    }
    restore_work_area(previous);
  }
  run_control_event(b.control().on_change(), b.control(), "CONTROL_ONCHANGE");
}

void browse_next(Browse b) {
  {
    const BrowseArea area(b);
    if (!area) return;
    const int rows = rows_per_page(b);
    const int row = list_view_first_selected(b.list());
    // The first press only goes to the foot of the page: with 10 rows and row 4 selected, the
    // thumb moves by 6. A press on the last row loads the next page, unless the table's end is
    // already shown; then nothing happens, not even the change event.
    if (row == rows) {
      if (b.at_end()) return;
      const KeepHorizontalOffset offset(b.list());
      // The last loaded record becomes the first row of the new page, so the two pages overlap by
      // one row.
      xb::db_goto(b.record_of_row(b.loaded_rows()));
      browse_update(b);
      browse_vscroll_update(b);
      offset.restore();
      select_row(b, b.loaded_rows());
    } else {
      select_row(b, b.loaded_rows());
      browse_vscroll_fast_update(b, rows - row);
    }
  }
  browse_on_change(b);
}

void browse_prior(Browse b) {
  {
    const BrowseArea area(b);
    if (!area) return;
    const int rows = rows_per_page(b);
    const int row = list_view_first_selected(b.list());
    if (row == 1) {
      xb::db_goto(b.record_of_row(1));
      // Going back one less than a page keeps the old first record as the last row: with 10 rows
      // and the pointer at position 50, the page becomes 41 to 50.
      xb::db_skip(-(rows - 1));
      // The thumb is set before the load, because browse_update moves the record pointer down the
      // page.
      browse_vscroll_update(b);
      const KeepHorizontalOffset offset(b.list());
      browse_update(b);
      offset.restore();
    } else {
      browse_vscroll_fast_update(b, 1 - row);
    }
    select_row(b, 1);
  }
  browse_on_change(b);
}

void browse_home(Browse b) {
  {
    const BrowseArea area(b);
    if (!area) return;
    xb::db_go_top();
    browse_vscroll_update(b);
    const KeepHorizontalOffset offset(b.list());
    browse_update(b);
    offset.restore();
    select_row(b, 1);
  }
  browse_on_change(b);
}

void browse_end(Browse b) {
  {
    const BrowseArea area(b);
    if (!area) return;
    xb::db_go_bottom();
    // The last record is noted before the pointer goes back to the page's first row. It is
    // selected by its record number, since in a table shorter than a page it is not on the bottom
    // row.
    const int last = xb::rec_no();
    browse_vscroll_update(b);
    xb::db_skip(-(rows_per_page(b) - 1));
    const KeepHorizontalOffset offset(b.list());
    browse_update(b);
    offset.restore();
    select_row(b, b.row_of_record(last));
  }
  browse_on_change(b);
}

void browse_up(Browse b) {
  {
    const BrowseArea area(b);
    if (!area) return;
    const int row = list_view_first_selected(b.list());
    if (row == 1) {
      const int first = b.record_of_row(1);
      xb::db_goto(first);
      xb::db_skip(-1);
      // An unchanged record number means the table's first record was already on top, so the
      // reload is skipped.
      if (xb::rec_no() != first) {
        browse_vscroll_update(b);
        const KeepHorizontalOffset offset(b.list());
        browse_update(b);
        offset.restore();
      }
      select_row(b, 1);
    } else {
      if (!keep_selection()) select_row(b, row - 1);
      browse_vscroll_fast_update(b, -1);
    }
  }
  browse_on_change(b);
}

void browse_down(Browse b) {
  {
    const BrowseArea area(b);
    if (!area) return;
    const int rows = rows_per_page(b);
    const int row = list_view_first_selected(b.list());
    if (row == rows) {
      if (b.at_end()) return;
      const KeepHorizontalOffset offset(b.list());
      // The new page starts one record below the present first row, which scrolls the view by a
      // single line.
      xb::db_goto(b.record_of_row(1));
      xb::db_skip(1);
      browse_update(b);
      browse_vscroll_update(b);
      offset.restore();
      select_row(b, b.loaded_rows());
    } else {
      if (!keep_selection()) select_row(b, row + 1);
      browse_vscroll_fast_update(b, 1);
    }
  }
  browse_on_change(b);
}

void browse_set_value(Browse b, int record, int row) {
  if (record <= 0) return;
  // The event type is set only around the change event at the end of this method, so this catches
  // a handler that sets the value of its own browse and would otherwise recurse.
  if (slot(Slot::this_event_type).as_string() == "BROWSE_ONCHANGE" &&
      slot(Slot::this_index).as_int() == b.control().index()) {
    fatal_error("BROWSE: Value property can't be changed inside ONCHANGE event.");
    return;
  }
  bool empty_record = false;
  {
    const BrowseArea area(b);
    if (!area) return;
    const int count = xb::rec_count();
    if (record == count + 1) {
      // The empty record after the last: an empty list.
      b.value() = record;
      SendMessageA(b.list(), LVM_DELETEALLITEMS, 0, 0);
      empty_record = true;
    } else {
      // A given row is used as it is; otherwise a page of 10 rows puts the record on row 5.
      if (record > count + 1) return;
      // The middle row, at least the first when only one row fits.
      const int target = row > 0 ? row : std::max(1, rows_per_page(b) / 2);
      xb::db_goto(record);
      const std::string filter = xb::db_filter();
      const std::string rdd = xb::rdd_name();
      if ((rdd == "SQLRDD" || rdd == "SQLEX") && !filter.empty()) {
        xb::db_skip(1);
        if (xb::eof()) return;
      } else if (!filter.empty() && !xb::compile(filter).eval({}).as_bool()) {
        return;
      }
      if (xb::eof()) return;
      // The thumb must be read while the pointer is on the record itself, before the skip back to
      // the page's first row. A caller that names a row keeps the thumb where it is.
      if (row <= 0) browse_vscroll_update(b);
      xb::db_skip(-(target - 1));
      b.value() = record;
      const KeepHorizontalOffset offset(b.list());
      browse_update(b);
      offset.restore();
      // Near the top of the table the skip back stops early and the record lands above the target
      // row, so its row is looked up.
      select_row(b, b.row_of_record(record));
    }
  }
  if (empty_record) {
    browse_on_change(b);
    return;
  }
  slot(Slot::this_event_type) = "BROWSE_ONCHANGE";
  browse_on_change(b);
  slot(Slot::this_event_type) = "";
}

void browse_thumb_released(Browse b, int position) {
  int record = 0;
  {
    const BrowseArea area(b);
    if (!area) return;
    const int keys = xb::ord_key_count();
    const int count = keys > 0 ? keys : xb::rec_count();
    int low = 0, high = 0;
    GetScrollRange(b.scroll_bar(), SB_CTL, &low, &high);
    // Scales the thumb to a place in the table: position 25 of 100 with 2000 records gives 500. A
    // range without a maximum gives 0, which means the top.
    const int t = high > 0 ? static_cast<int>(static_cast<long long>(position) * count / high) : 0;
    // The walk starts from the nearer end: place 1800 of 2000 goes to the bottom and back 200.
    if (t > count / 2) {
      xb::db_go_bottom();
      xb::db_skip(-(count - t));
    } else {
      xb::db_go_top();
      if (t > 1) xb::db_skip(t - xb::rec_count() / 100.0);
    }
    if (xb::eof()) xb::db_skip(-1);
    record = xb::rec_no();
  }
  // The thumb stays where it was dropped.
  browse_set_value(b, record);
  // browse_set_value computes the thumb anew from the record, which can differ from the drop
  // position by rounding, so the position is set again afterwards.
  if (const HWND bar = b.scroll_bar()) SetScrollPos(bar, SB_CTL, position, TRUE);
}

namespace {

// A number at index_at is the control's index and wins over the names in the first two arguments.
Control control_from(xb::Args a, std::size_t index_at = 2) {
  if (a.count() > index_at && a[index_at].is_number())
    return Control(static_cast<int>(a[index_at].as_int()));
  return control_named(a[0].as_string(), a[1].as_string());
}

// The move is a template argument, so each instance is a plain function that xb::raw can register.
// A control that is no browse is ignored.
template <void (*Move)(Browse)>
xb::Value move_export(xb::Args a) {
  if (const Control c = control_from(a); is_browse(c)) Move(Browse(c));
  return {};
}

// The value is the third argument, the control index the fourth and the row the fifth; a row of 0
// asks for the middle of the page.
xb::Value set_value_export(xb::Args a) {
  const Control c = control_from(a, 3);
  if (is_browse(c))
    browse_set_value(Browse(c), static_cast<int>(a[2].as_int()), static_cast<int>(a[4].as_int()));
  return {};
}

xb::Value get_value_export(xb::Args a) {
  const Control c = control_from(a);
  return is_browse(c) ? browse_get_value(Browse(c)) : 0;
}

// Does the work area step of browse_on_change regardless of the browse option, and runs no event.
// The index must belong to a browse.
void sync_export(int index) {
  const Browse b{Control(index)};
  const std::string previous = xb::alias();
  if (const int area = xb::area_of_alias(b.alias()); area != 0) {
    xb::select_area(area);
    if (const int value = browse_get_value(b); value != 0 && value != xb::rec_no())
      xb::db_goto(value);
  }
  restore_work_area(previous);
}

void on_change_export(int index) { browse_on_change(Browse(Control(index))); }
void vscroll_update_export(int index) { browse_vscroll_update(Browse(Control(index))); }
void vscroll_fast_export(int index, int delta) {
  browse_vscroll_fast_update(Browse(Control(index)), delta);
}
void restore_work_area_export(std::string_view alias) { restore_work_area(std::string(alias)); }
int scroll_range_max(HWND hwnd, int bar) {
  int low = 0, high = 0;
  GetScrollRange(hwnd, bar, &low, &high);
  return high;
}

}  // namespace

const xb::Exports browse_navigation_exports{
    xb::raw("_BROWSENEXT", move_export<browse_next>),
    xb::raw("_BROWSEPRIOR", move_export<browse_prior>),
    xb::raw("_BROWSEHOME", move_export<browse_home>),
    xb::raw("_BROWSEEND", move_export<browse_end>),
    xb::raw("_BROWSEUP", move_export<browse_up>),
    xb::raw("_BROWSEDOWN", move_export<browse_down>),
    xb::raw("_BROWSESETVALUE", set_value_export),
    xb::raw("_BROWSEGETVALUE", get_value_export),
    xb::function<sync_export>("_BROWSESYNC"),
    xb::function<on_change_export>("_BROWSEONCHANGE"),
    xb::function<vscroll_update_export>("_BROWSEVSCROLLUPDATE"),
    xb::function<vscroll_fast_export>("_BROWSEVSCROLLFASTUPDATE"),
    xb::function<restore_work_area_export>("RESTOREWORKAREA"),
    xb::function<scroll_range_max>("GETSCROLLRANGEMAX"),
};

}  // namespace velmora
