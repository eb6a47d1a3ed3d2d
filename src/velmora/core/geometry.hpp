// Points and rectangles between their xBase arrays ({x, y}, {left, top, right, bottom}) and
// Win32. An item that is not an array of exactly the expected length is no point or rectangle,
// and the caller falls back to its own default.
#pragma once

#include <windows.h>

#include <optional>

#include "xbase/value.hpp"

namespace velmora {

std::optional<RECT> array_to_rect(const xb::Value& v) noexcept;
std::optional<POINT> array_to_point(const xb::Value& v) noexcept;
xb::Value rect_to_array(const RECT& r);
xb::Value point_to_array(const POINT& p);
/// PTINRECT: whether the point lies in the rectangle; false when either is malformed.
bool point_in_rect(const xb::Value& point, const xb::Value& rect) noexcept;

}  // namespace velmora
