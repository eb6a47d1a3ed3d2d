/*
 * Turns a value within a range into what a progress wheel shows: a colour, a point on an ellipse,
 * a kind of sector and a percentage text. These share one fraction of the range, and the sector is
 * chosen by comparing two points after rounding. No state is kept; the range setters return a
 * changed copy.
 */
#include "controls/wheel_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velmora {
namespace {

// An empty range gives 0 instead of a division by zero. A value outside the range gives less than
// 0 or more than 1.
double fraction(double min, double max, double value) {
  return max == min ? 0 : (value - min) / (max - min);
}

int channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

}  // namespace

std::uint32_t gradient_color(std::uint32_t from, std::uint32_t to, double min, double max,
                             double value) {
  const double t = fraction(min, max, value);
  std::uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const int a = channel(from, shift);
    const int b = channel(to, shift);
    // From 200 to 100 at t = 0.25 the step is -25, so the channel becomes 175. The clamp matters
    // when t lies outside 0 to 1.
    const int c = std::clamp(a + static_cast<int>(std::lround((b - a) * t)), 0, 255);
    out |= static_cast<std::uint32_t>(c) << shift;
  }
  return out;
}

WheelPoint angle_position(double start_angle, int left, int top, int right, int bottom, double min,
                          double max, double value) {
  const double degrees = (start_angle - 90) + 360 * fraction(min, max, value);
  const double a = degrees * std::numbers::pi / 180;
  const double width = right - left;
  const double height = bottom - top;
  const double cx = left + width / 2;
  const double cy = top + height / 2;
  return {static_cast<int>(std::lround(std::sin(a) * height / 2 + cy)),
          static_cast<int>(std::lround(std::cos(a) * width / 2 + cx))};
}

Sector done_sector(double start_angle, int side, double min, double max, double position) {
  if (position <= min) return Sector::None;
  const WheelPoint from = angle_position(start_angle, 0, 0, side, side, min, max, min);
  const WheelPoint to = angle_position(start_angle, 0, 0, side, side, min, max, position);
  // With side 100 and position 0.1 of 0 to 100, the end point moves by about 0.3 columns and
  // rounds back onto the start.
  if (!(from == to)) return Sector::Pie;
  // The two ends meet: a sliver just above the minimum shows nothing, and one just short of
  // the maximum (or the maximum itself) the whole disc.
  return fraction(min, max, position) >= 0.5 ? Sector::Full : Sector::None;
}

std::string percent_text(double min, double max, double position) {
  // Truncated, not rounded: 2 of 3 gives 66%.
  return std::to_string(static_cast<long long>(std::trunc(100 * fraction(min, max, position)))) +
         "%";
}

WheelRange with_minimum(WheelRange r, double min) {
  // A minimum of 150 against a maximum of 100 becomes 99, and a position of 20 then rises to 99.
  r.min = min >= r.max ? r.max - 1 : min;
  r.position = std::max(r.position, r.min);
  return r;
}

WheelRange with_maximum(WheelRange r, double max) {
  r.max = max <= r.min ? r.min + 1 : max;
  r.position = std::min(r.position, r.max);
  return r;
}

double clamp_position(const WheelRange& r, double position) {
  return std::clamp(position, r.min, r.max);
}
int clamp_angle(int angle) { return std::clamp(angle, 0, 359); }
int clamp_inner_size(int size) { return std::clamp(size, 0, 99); }

}  // namespace velmora
