// The brushes of control colours: shared solid brushes by colour, and brushes of a tab's image
// by tab and size, all freed at the end of the program.
#pragma once

#include <windows.h>

namespace velmora {

/// The shared solid brush of a colour; the caller never deletes it.
HBRUSH solid_brush(COLORREF color);
/// The shared pattern brush of a tab control's own image at its current size.
HBRUSH tab_brush(HWND tab);
/// A new pattern brush of a tab control's image, owned by the caller (GETTABBRUSH).
HBRUSH new_tab_brush(HWND tab);
/// Lines the brush up behind a control on the tab: transparent text background, the brush
/// origin at the control's position on the tab (GETTABBEDCONTROLBRUSH); answers the brush.
HBRUSH tabbed_control_brush(HDC dc, HWND control, HWND tab, HBRUSH brush);
/// Frees every shared brush (at the end of the program).
void free_color_brushes();

}  // namespace velmora
