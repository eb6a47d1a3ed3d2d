// Gradient fills, alpha-blended and colour-keyed copies through the system functions, loaded
// by name once so that the program also starts where they are missing.
#pragma once

#include <windows.h>

namespace velmora {

/// Loads the three functions from gdi32, else from msimg32; true when a library is held.
bool init_gradient_functions();
/// Frees the library and forgets the functions.
void exit_gradient_functions();
/// Whether a library with the functions is loaded.
bool is_gradient_available() noexcept;
/// Fills a rectangle from one colour to another, left to right or top to bottom; false when
/// nothing was drawn.
bool fill_gradient_rect(HDC dc, const RECT& rect, bool vertical, COLORREF from, COLORREF to);
/// AlphaBlend through the loaded function; false when it is missing or fails.
bool alpha_blend(HDC to, const RECT& to_box, HDC from, const RECT& from_box, int alpha,
                 int alpha_format);
/// TransparentBlt through the loaded function; false when it is missing or fails.
bool transparent_blt(HDC to, const RECT& to_box, HDC from, const RECT& from_box, COLORREF key);

}  // namespace velmora
