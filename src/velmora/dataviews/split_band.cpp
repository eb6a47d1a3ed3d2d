/*
 * Decides whether a data view goes into its form's split box, and adds it there as a band.
 */
#include "dataviews/split_band.hpp"

#include "bars/split_box.hpp"
#include "core/win32.hpp"

namespace velmora {

HWND split_box_of(Form form, const std::optional<int>& row, const std::optional<int>& col) {
  if (row && col) return nullptr;
  const HWND box = to_handle<HWND>(form.split_box());
  return IsWindow(box) ? box : nullptr;
}

void add_split_band(HWND window, HWND split_box, int width, bool band_break,
                    std::string_view kind) {
  const bool vertical = slot(Slot::split_box_vertical).as_bool();
  // Read before the slot is overwritten below, while it still names the band added before this
  // one.
  const bool after_toolbar = slot(Slot::last_band_type).as_string() == "TOOLBAR";
  add_split_box_band(window, split_box, width, band_break || after_toolbar, "", 0, 0, vertical);
  slot(Slot::last_band_type) = std::string(kind);
}

}  // namespace velmora
