// The browse: one page of a work area's records in a list view, with its own scroll bar.
#pragma once

#include <windows.h>

#include "core/control_kind.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"

namespace velmora {

/// A browse's entry, with the reused slots under their true names.
class Browse {
 public:
  explicit Browse(Control c) noexcept : c_(c) {}
  Control control() const noexcept { return c_; }

  HWND list() const noexcept { return to_handle<HWND>(c_.handle()); }
  /// The browse's own vertical scroll bar; null when it has none.
  HWND scroll_bar() const noexcept { return to_handle<HWND>(c_.id()); }
  xb::Value& column_widths() const noexcept { return c_.on_click(); }
  xb::Value& headers() const noexcept { return c_.page_map(); }
  /// The record asked for as value.
  xb::Value& value() const noexcept { return c_.value(); }
  xb::Value& lock() const noexcept { return c_.type_info1(); }
  xb::Value& row_images() const noexcept { return c_.back_color(); }
  xb::Value& in_place() const noexcept { return c_.font_color(); }
  xb::Value& head_click_blocks() const noexcept { return c_.type_info2(); }
  std::string alias() const { return c_.type_info3().to_std_string(); }
  xb::Value& header_images() const noexcept { return c_.picture(); }
  /// Whether the last page load ran past the last record.
  bool at_end() const noexcept { return c_.container_handle().as_int() == 1; }
  void set_at_end(bool end) const { c_.container_handle() = end ? 1 : 0; }
  /// The column list: field names or expressions.
  xb::Value& columns() const noexcept { return c_.range_min(); }
  /// The record numbers of the loaded rows, in list order.
  xb::Value& row_records() const noexcept { return c_.range_max(); }
  /// The count the scroll bar was last scaled by.
  xb::Value& scroll_count() const noexcept { return c_.gdi_handle(); }

  /// Element n (1-based) of the 22-element type record.
  xb::Value& record(int n) const noexcept;
  HWND corner_box() const noexcept { return to_handle<HWND>(record(1)); }
  bool allow_append() const noexcept { return record(2).as_bool(); }
  bool allow_edit() const noexcept { return record(6).as_bool(); }
  bool no_lines() const noexcept { return record(7).as_bool(); }
  bool no_vscroll() const noexcept { return record(8).as_bool(); }
  bool allow_delete() const noexcept { return record(12).as_bool(); }

  /// The record of a loaded row (1-based); 0 outside the page.
  int record_of_row(int row) const noexcept;
  /// The row (1-based) holding a record; 0 when it is not loaded.
  int row_of_record(int record) const noexcept;
  int loaded_rows() const noexcept;

 private:
  Control c_;
};

/// The browse entry of a control index, when it is one.
bool is_browse(Control c) noexcept;

// Page loading (the list holds one page, starting at the current record).
void browse_refresh(Browse b);
void browse_update(Browse b);
/// The display text of one column for the current record.
std::string browse_field_value(std::string_view expression, const xb::Value& picture);
/// A colour block's answer as a colour number: {r, g, b} or a number; anything else 0.
long long colour_of_block(const xb::Value& block, const xb::Value& x1 = {},
                          const xb::Value& x2 = {});

// Navigation.
void browse_next(Browse b);
void browse_prior(Browse b);
void browse_home(Browse b);
void browse_end(Browse b);
void browse_up(Browse b);
void browse_down(Browse b);
void browse_set_value(Browse b, int record, int row = 0);
int browse_get_value(Browse b);
void browse_on_change(Browse b);
void browse_vscroll_update(Browse b);
void browse_vscroll_fast_update(Browse b, int delta);
/// What the browse answers to its notifications, and to Enter while it has the focus.
Answer browse_notify(Control c, NMHDR& header);
Answer browse_enter(Control c, WPARAM wparam, LPARAM lparam);

// Sorting by a header click.
/// One order per column, in column order (QVL_ORDCREATE).
void browse_create_orders(Browse b);
/// Makes column `col`'s order controlling; `descend` NIL toggles (QVL_SETORDER).
void browse_set_order(Browse b, int col, const xb::Value& descend = {});

// Editing.
/// Edits the cell of the cell slots, or appends (_BROWSEEDIT); an omitted `in_place` counts as
/// .T..
void browse_edit(Browse b, bool append, const xb::Value& in_place = {});
/// Enter with INPLACE: the row's cells one after the other.
void process_in_place_kbd_edit(Browse b);
void browse_delete(Browse b);

/// The thumb of the browse's scroll bar released at a position.
void browse_thumb_released(Browse b, int position);

}  // namespace velmora
