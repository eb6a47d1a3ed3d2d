// Colours: Windows colour numbers (red in the low byte).
#pragma once

#include <cstdint>

#include "xbase/value.hpp"

namespace velmora {

/// A Windows colour number: red in bits 0-7, green in 8-15, blue in 16-23.
struct Color {
  std::uint32_t ref = 0;
  static constexpr Color rgb(int r, int g, int b) noexcept {
    return Color{static_cast<std::uint32_t>((r & 255) | (g & 255) << 8 | (b & 255) << 16)};
  }
  constexpr int red() const noexcept { return ref & 255; }
  constexpr int green() const noexcept { return ref >> 8 & 255; }
  constexpr int blue() const noexcept { return ref >> 16 & 255; }
  friend constexpr bool operator==(Color, Color) = default;
  /// The xBase form {red, green, blue}.
  operator xb::Value() const { return xb::Value::array({red(), green(), blue()}); }
};

inline constexpr Color white = Color::rgb(255, 255, 255);
inline constexpr Color black = Color::rgb(0, 0, 0);
inline constexpr Color light_green = Color::rgb(204, 226, 204);

}  // namespace velmora
