// Colours as Windows colour numbers, and their xBase form {red, green, blue}.
#pragma once

#include <cstdint>
#include <optional>

#include "velmora/color.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// The colour of an array of exactly three numbers (only their low 8 bits count); anything
/// else is no colour, and the caller falls back to its default.
std::optional<Color> array_to_color(const xb::Value& v) noexcept;
/// A colour given as {r, g, b} (a negative element means "not set") or as a colour number.
std::optional<Color> to_color(const xb::Value& v) noexcept;
/// {red, green, blue}
xb::Value color_to_array(Color c);

}  // namespace velmora
