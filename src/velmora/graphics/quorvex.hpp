// What the two halves of the bitmap library share: windows by name or handle, colours as
// arrays, and copies with its size fitting.
#pragma once

#include <windows.h>

#include "xbase/args.hpp"
#include "xbase/value.hpp"

namespace velmora::quorvex {

/// A window handle, or the window of the form of that name.
HWND window_of(const xb::Value& window);
/// {r, g, b} as a colour number; the fallback for anything else.
COLORREF colour_of(const xb::Value& colour, COLORREF fallback);
xb::Value colour_array(COLORREF c);
/// Argument i as a number, the fallback when it is NIL.
int int_at(xb::Args a, std::size_t i, int fallback);

enum class CopyKind { plain, transparent, alpha };
/// Copies source {x, y, width, height} to box {x, y, width, height}, the box's size fitted to
/// the source's by the mode (its corner kept), in HALFTONE.
bool copy_between(HDC to, RECT box, HDC from, RECT source, int mode, CopyKind kind, COLORREF key,
                  int alpha);

}  // namespace velmora::quorvex
