// What the rich-edit families offer to C++ callers beyond their exported functions.
#pragma once

#include <windows.h>

#include <string>

#include "xbase/value.hpp"

namespace velmora {

/// Replaces the selection of an extended box with the text, as an undoable step.
void replace_selection(HWND box, const std::string& text);
/// Sets the left and right margins of an extended box, in pixels.
void set_margins(HWND box, int left, int right);
/// The character format of a plain box: the default one (mode <= 0) or the selection's, as
/// {face, size in points, bold, italic, colour, underline, strike-out, character set}.
xb::Value get_font_rtf(HWND box, int mode);

}  // namespace velmora
