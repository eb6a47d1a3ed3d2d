// Glyphs: a bitmap or an icon drawn with a transparent colour, embossed when disabled, for
// buttons and owner-drawn menus; and the monochrome masks of button pictures.
#pragma once

#include <windows.h>

#include <optional>

namespace velmora {

/// Draws the glyph at (x, y): its pixels of the transparent colour (the top-left pixel's when
/// none is given) let the background through; disabled, its shape is embossed in the 3-D
/// colours; stretched to width x height when asked, else at its own size. Nothing for a
/// handle that is neither a bitmap nor an icon.
void draw_glyph(HDC dc, int x, int y, int width, int height, HANDLE glyph,
                std::optional<COLORREF> transparent, bool disabled, bool stretch);
/// The same for owner-drawn menus: the transparent colour is always the one given.
void draw_glyph_image(HDC dc, int x, int y, int width, int height, HANDLE glyph,
                      COLORREF transparent, bool disabled, bool stretch);
/// A monochrome mask of a bitmap: white where its pixels have the colour of its top-left one.
HBITMAP glyph_mask(HBITMAP bitmap);

}  // namespace velmora
