/*
 * Checks the arithmetic behind a wheel-shaped progress display with plain numbers and no window:
 * where a value lies on the circle, which sector is filled, the blended colour, and how
 * out-of-range settings are corrected.
 */
#include "controls/wheel_geometry.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(WheelGeometry, PointsRunClockwiseFromTheStartAngle) {
  struct Case {
    double start, value;
    // Written as distance down, then distance across: {50, 100} is half way down at the right
    // edge.
    WheelPoint expected;
  };
  // A 100 x 100 square: the minimum at the top, a quarter at the right, a half at the bottom.
  for (const Case& c : {Case{0, 0, {0, 50}}, Case{0, 25, {50, 100}}, Case{0, 50, {100, 50}},
                        Case{0, 75, {50, 0}}, Case{90, 0, {50, 100}}})
    EXPECT_EQ(angle_position(c.start, 0, 0, 100, 100, 0, 100, c.value), c.expected)
        << c.start << " " << c.value;
  // Minimum 10, maximum 110, position 60: half way.
  EXPECT_EQ(angle_position(0, 0, 0, 100, 100, 10, 110, 60), (WheelPoint{100, 50}));
  // (60 - 10) / (110 - 10) is one half; the minimum is taken off first.
  EXPECT_EQ(percent_text(10, 110, 60), "50%");
  EXPECT_EQ(percent_text(0, 100, 25), "25%");
}

TEST(WheelGeometry, SectorsAtTheEnds) {
  EXPECT_EQ(done_sector(0, 100, 0, 100, 0), Sector::None);
  EXPECT_EQ(done_sector(0, 100, 0, 10000, 1), Sector::None);  // rounds to the minimum's point
  // 9999 of 10000 lands on the same rounded point as 1 does, so the point alone cannot tell an
  // empty wheel from a full one.
  EXPECT_EQ(done_sector(0, 100, 0, 10000, 9999), Sector::Full);
  EXPECT_EQ(done_sector(0, 100, 0, 100, 100), Sector::Full);
  EXPECT_EQ(done_sector(0, 100, 0, 100, 25), Sector::Pie);
}

TEST(WheelGeometry, ColoursAndTheSettersRules) {
  EXPECT_EQ(gradient_color(0x000080, 0x0000FF, 0, 100, 0), 0x000080u);
  EXPECT_EQ(gradient_color(0x000080, 0x0000FF, 0, 100, 100), 0x0000FFu);
  // Half of 255 is 127.5 in each channel, rounded up to 0x80.
  EXPECT_EQ(gradient_color(0x000000, 0xFFFFFF, 0, 100, 50), 0x808080u);
  EXPECT_EQ(gradient_color(0x102030, 0xFFFFFF, 5, 5, 5), 0x102030u);  // no range: the start
  // A range is {min, max, position} and the minimum stays below the maximum: 100 becomes 99 here,
  // and a maximum of 5 over a minimum of 10 becomes 11 below. A position left outside the new
  // range moves to its nearer end.
  EXPECT_EQ(with_minimum({0, 100, 0}, 100).min, 99);
  EXPECT_EQ(with_minimum({0, 100, 20}, 50).position, 50);
  EXPECT_EQ(with_maximum({10, 100, 80}, 5).max, 11);
  EXPECT_EQ(with_maximum({10, 100, 80}, 50).position, 50);
  EXPECT_EQ(clamp_inner_size(150), 99);
  EXPECT_EQ(clamp_inner_size(-5), 0);
  // Angles are cut off at 359, not wrapped round to 40.
  EXPECT_EQ(clamp_angle(400), 359);
  EXPECT_EQ(clamp_position({0, 100, 0}, 120), 100);
}

}  // namespace
}  // namespace velmora
