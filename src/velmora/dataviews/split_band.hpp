// A data view defined without a row or a column becomes a band of its form's split box.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "core/registry.hpp"

namespace velmora {

/// The form's split box when the view has no row or no column and the form has one; else null.
HWND split_box_of(Form form, const std::optional<int>& row, const std::optional<int>& col);
/// Adds the window as a band of the split box (a new band row after a toolbar band, as after
/// BREAK) and records the kind of the last band.
void add_split_band(HWND window, HWND split_box, int width, bool band_break, std::string_view kind);

}  // namespace velmora
