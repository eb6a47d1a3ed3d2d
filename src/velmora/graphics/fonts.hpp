// Fonts of controls: created from a face, size and attributes with a DPI-scaled height, or
// shared from a named font (DEFINE FONT).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/fonts.hpp"
#include "xbase/value.hpp"

namespace velmora {

struct FontSpec {
  std::string face;
  int size = 0;
  bool bold = false, italic = false, underline = false, strike_out = false;
  int escapement = 0;  // tenths of a degree
  int charset = 1;
};

/// A new font; its height is -size scaled to the screen's pixels per inch.
HFONT create_scaled_font(const FontSpec& spec);
/// A new font set into the window (redraw on) (_SETFONT); null when hwnd is no window, after
/// the argument error 5001.
HFONT set_font(HWND hwnd, const FontSpec& spec);
/// Sets an existing font into the window (_SETFONTHANDLE).
void set_font_handle(HWND hwnd, HFONT font);
/// The font of a named font, or null (GETFONTHANDLE).
HFONT named_font_handle(std::string_view name);
/// The face, size and attributes of the registry entry whose handle is `font`, when it is a
/// font object; false and the defaults otherwise (GETFONTPARAMBYREF).
bool font_params(HFONT font, FontSpec& spec);

/// Deletes the font of a FONT entry and frees the entry (_ERASEFONTDEF).
void erase_font_definition(int index);

/// One installed font: {face, charset, fixed pitch 1/0, TrueType 4/0}.
struct FontRow {
  std::string face;
  int charset = 0;
  int fixed_pitch = 0;
  int true_type = 0;
};
/// The installed fonts of a face ("" = all), charset (1 = the DC's own) and pitch, vertical
/// fonts left out, in the system's order.
std::vector<FontRow> enumerate_fonts(HDC dc, std::string_view face, int charset, int pitch);

}  // namespace velmora
