// The split box: a rebar along an edge of a form whose bands hold toolbars, some controls and
// split children.
#pragma once

#include <windows.h>

#include <string>

namespace velmora {

/// Creates the rebar on a form (INITSPLITBOX).
HWND create_split_box(HWND parent, bool bottom, bool vertical);
/// Appends a band holding the child window (ADDSPLITBOXITEM); 0 for no minimum sizes and no
/// ideal size.
void add_split_box_band(HWND child, HWND split_box, int width, bool new_row,
                        const std::string& caption, int min_width = 0, int min_height = 0,
                        bool vertical = false, int ideal_size = 0);

}  // namespace velmora
