// The geometry and colours of the progress wheel, apart from drawing: points on its circle,
// colours between two, the setters' clamping, and whether a sector is drawn. Portable, so that
// they are tested natively.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

/// A point as the wheel's functions give it: row (y) first.
struct WheelPoint {
  int row = 0, col = 0;
  friend bool operator==(WheelPoint, WheelPoint) = default;
};

/// GRADIENTCOLOR: each of red, green and blue from + ROUND((to - from) x t), with
/// t = (value - min) / (max - min), 0 when max = min. Colours are 0x00BBGGRR numbers.
std::uint32_t gradient_color(std::uint32_t from, std::uint32_t to, double min, double max,
                             double value);

/// ANGLEPOSITION: the point on the ellipse inscribed in {left, top, right, bottom} at the angle
/// (start - 90) + 360 x (value - min) / (max - min) degrees; start 0 and the minimum at the top,
/// growing values clockwise on screen.
WheelPoint angle_position(double start_angle, int left, int top, int right, int bottom, double min,
                          double max, double value);

/// What the done sector of a position is: none (at the minimum, or so close that its ends
/// meet), the whole disc (so close to the maximum that its ends meet), or a pie between two
/// points.
enum class Sector { None, Full, Pie };
Sector done_sector(double start_angle, int side, double min, double max, double position);

/// The text of the percentage: INT(100 x (position - min) / (max - min)) and "%".
std::string percent_text(double min, double max, double position);

/// The setters' rules: a minimum not below the maximum becomes maximum - 1 (and the maximum's
/// mirror), angles 0-359, inner sizes 0-99, positions within the range.
struct WheelRange {
  double min = 0, max = 100, position = 0;
};
WheelRange with_minimum(WheelRange r, double min);
WheelRange with_maximum(WheelRange r, double max);
double clamp_position(const WheelRange& r, double position);
int clamp_angle(int angle);
int clamp_inner_size(int size);

}  // namespace velmora
