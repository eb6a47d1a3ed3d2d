// Colour operations, the 3x3 filter, transforms and bilinear resizing on pixel buffers.
#include "graphics/pixel_work.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmora {
namespace {

using Rgb = std::array<int, 3>;

Pixels24 filled(int w, int h, Rgb c) {
  Pixels24 p = *Pixels24::make(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = p.row(y) + x * 3;
      px[0] = static_cast<std::uint8_t>(c[2]);
      px[1] = static_cast<std::uint8_t>(c[1]);
      px[2] = static_cast<std::uint8_t>(c[0]);
    }
  return p;
}

Rgb at(const Pixels24& p, int x, int y) {
  const std::uint8_t* px = p.row(y) + x * 3;
  return {px[2], px[1], px[0]};
}

void set(Pixels24& p, int x, int y, Rgb c) {
  std::uint8_t* px = p.row(y) + x * 3;
  px[0] = static_cast<std::uint8_t>(c[2]);
  px[1] = static_cast<std::uint8_t>(c[1]);
  px[2] = static_cast<std::uint8_t>(c[0]);
}

TEST(PixelWork, ColourOperationsByTheTable) {
  struct Case {
    const char* what;
    Rgb in;
    int mode;
    std::vector<double> arg;
    bool done;
    Rgb out;
  };
  const Case cases[] = {
      {"invert", {0, 100, 255}, 0, {}, true, {255, 155, 0}},
      {"grey 100 of red", {255, 0, 0}, 1, {100}, true, {76, 76, 76}},
      {"grey 50 of red", {255, 0, 0}, 1, {50}, true, {165, 38, 38}},
      {"grey of a grey stays", {77, 77, 77}, 1, {100}, true, {77, 77, 77}},
      {"grey 0 refused", {255, 0, 0}, 1, {0}, false, {255, 0, 0}},
      {"grey 101 refused", {255, 0, 0}, 1, {101}, false, {255, 0, 0}},
      {"brightness clamps", {250, 10, 100}, 2, {20}, true, {255, 30, 120}},
      {"brightness 0 refused", {250, 10, 100}, 2, {0}, false, {250, 10, 100}},
      {"brightness 300 refused", {250, 10, 100}, 2, {300}, false, {250, 10, 100}},
      {"contrast 45 keeps", {200, 17, 128}, 3, {45}, true, {200, 17, 128}},
      {"contrast 60", {200, 128, 0}, 3, {60}, true, {252, 128, 0}},
      {"contrast 0 refused", {200, 128, 0}, 3, {0}, false, {200, 128, 0}},
      {"shift red only", {250, 5, 5}, 4, {10, 0, 0}, true, {255, 5, 5}},
      {"shift down", {5, 5, 5}, 4, {0, -10, 3}, true, {5, 0, 8}},
      {"shift out of range", {5, 5, 5}, 4, {0, -256, 3}, false, {5, 5, 5}},
      {"shift needs three", {5, 5, 5}, 4, {1, 2}, false, {5, 5, 5}},
      {"gamma 1 keeps", {0, 100, 255}, 5, {1, 1, 1}, true, {0, 100, 255}},
      {"gamma 2 lifts", {0, 64, 255}, 5, {1, 2, 1}, true, {0, 128, 255}},
      {"gamma 0 and below clamp", {0, 64, 255}, 5, {0, -1, 1}, true, {0, 255, 255}},
      {"another mode", {1, 2, 3}, 6, {}, false, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    Pixels24 p = filled(3, 2, c.in);
    EXPECT_EQ(colour_operation(p, c.mode, c.arg), c.done) << c.what;
    EXPECT_EQ(at(p, 2, 1), c.out) << c.what;
  }
}

TEST(PixelWork, FilterKeepsABlackFrameAndBlurs) {
  Pixels24 p = filled(5, 4, {10, 20, 30});
  filter_3x3(p, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  EXPECT_EQ(at(p, 2, 1), (Rgb{10, 20, 30}));
  EXPECT_EQ(at(p, 0, 1), (Rgb{0, 0, 0}));
  EXPECT_EQ(at(p, 4, 2), (Rgb{0, 0, 0}));
  EXPECT_EQ(at(p, 2, 3), (Rgb{0, 0, 0}));

  Pixels24 dot = filled(5, 5, {0, 0, 0});
  set(dot, 2, 2, {90, 180, 255});
  filter_3x3(dot, {1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 0});
  EXPECT_EQ(at(dot, 1, 1), (Rgb{10, 20, 28}));
  EXPECT_EQ(at(dot, 3, 3), (Rgb{10, 20, 28}));
  // Rows above weigh differently from rows below: an edge filter tells them apart.
  Pixels24 edge = filled(3, 3, {0, 0, 0});
  set(edge, 1, 0, {100, 100, 100});
  filter_3x3(edge, {0, 1, 0, 0, 0, 0, 0, -1, 0, 0, 7});
  EXPECT_EQ(at(edge, 1, 1), (Rgb{107, 107, 107}));
  // A bias past the byte and a negative divisor clamp; a divisor 0 counts as 1.
  Pixels24 big = filled(3, 3, {200, 200, 200});
  filter_3x3(big, {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(at(big, 1, 1), (Rgb{255, 255, 255}));
  Pixels24 narrow = filled(2, 5, {50, 50, 50});
  filter_3x3(narrow, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  EXPECT_EQ(at(narrow, 1, 2), (Rgb{0, 0, 0}));  // too narrow: wholly black
}

TEST(PixelWork, TransformSizesAndPixels) {
  struct Case {
    int mode;
    double angle;
    int width, height;
  };
  const Case sizes[] = {{4, 90, 50, 100},  {4, 180, 100, 50}, {1, 0, 100, 50},
                        {4, 45, 107, 107}, {4, -5, 100, 50},  {4, 270, 50, 100}};
  for (const Case& c : sizes) {
    const auto plan = plan_transform(100, 50, c.mode, c.angle);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->width, c.width) << c.mode << " " << c.angle;
    EXPECT_EQ(plan->height, c.height) << c.mode << " " << c.angle;
  }
  // A 4 x 2 picture with a red top-left and a blue bottom-right corner.
  Pixels24 p = filled(4, 2, {0, 255, 0});
  set(p, 0, 0, {255, 0, 0});
  set(p, 3, 1, {0, 0, 255});
  const std::array<std::uint8_t, 3> back{9, 9, 9};
  auto mirrored = transform_pixels(p, *plan_transform(4, 2, 1, 0), back);
  EXPECT_EQ(at(*mirrored, 3, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(*mirrored, 0, 1), (Rgb{0, 0, 255}));
  auto flipped = transform_pixels(p, *plan_transform(4, 2, 2, 0), back);
  EXPECT_EQ(at(*flipped, 0, 1), (Rgb{255, 0, 0}));
  // A quarter turn clockwise on the screen: the top-left corner goes to the top-right.
  auto turned = transform_pixels(p, *plan_transform(4, 2, 4, 90), back);
  ASSERT_EQ(turned->width, 2);
  ASSERT_EQ(turned->height, 4);
  EXPECT_EQ(at(*turned, 1, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(*turned, 0, 3), (Rgb{0, 0, 255}));
  auto half = transform_pixels(p, *plan_transform(4, 2, 4, 180), back);
  EXPECT_EQ(at(*half, 3, 1), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(*half, 0, 0), (Rgb{0, 0, 255}));
  // 45 degrees: the corners of the new picture are the back colour.
  Pixels24 square = filled(20, 20, {0, 255, 0});
  auto tilted = transform_pixels(square, *plan_transform(20, 20, 4, 45), {9, 9, 9});
  EXPECT_EQ(at(*tilted, 0, 0), (Rgb{9, 9, 9}));
  EXPECT_EQ(at(*tilted, tilted->width / 2, tilted->height / 2), (Rgb{0, 255, 0}));
}

TEST(PixelWork, BilinearAndFitting) {
  Pixels24 p = filled(2, 1, {0, 0, 0});
  set(p, 1, 0, {200, 100, 0});
  auto wide = bilinear_resize(p, 4, 1);
  ASSERT_TRUE(wide);
  EXPECT_EQ(at(*wide, 0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(at(*wide, 1, 0), (Rgb{100, 50, 0}));
  EXPECT_EQ(at(*wide, 2, 0), (Rgb{200, 100, 0}));
  EXPECT_EQ(at(*wide, 3, 0), (Rgb{100, 50, 0}));  // half of the black past the edge
  EXPECT_FALSE(bilinear_resize(p, 0, 5));

  int w = 50, h = 50, sw = 200, sh = 100;
  ASSERT_TRUE(scale_size_by_mode(w, h, sw, sh, 0));
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 25);
  w = 300, h = 300, sw = 200, sh = 100;
  ASSERT_TRUE(scale_size_by_mode(w, h, sw, sh, 3));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  w = 10, h = 10, sw = 0, sh = 0;
  EXPECT_FALSE(scale_size_by_mode(w, h, sw, sh, 0));  // a failed load: no division by zero
  EXPECT_FALSE(Pixels24::make(100000, 100000));
}

// Large pictures are worked in bands of rows: each band ends where the next begins.
TEST(PixelWork, LargePicturesComeOutWholeAcrossTheirBands) {
  Pixels24 p = *Pixels24::make(1100, 1000);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      std::uint8_t* px = p.row(y) + x * 3;
      px[0] = static_cast<std::uint8_t>(x);
      px[1] = static_cast<std::uint8_t>(y);
      px[2] = static_cast<std::uint8_t>(x ^ y);
    }
  const Pixels24 original = p;
  filter_3x3(p, {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  for (int y = 1; y < p.height - 1; y += 7)
    ASSERT_TRUE(std::equal(p.row(y) + 3, p.row(y) + (p.width - 1) * 3, original.row(y) + 3)) << y;
  const auto half = transform_pixels(original, *plan_transform(1100, 1000, 4, 180), {0, 0, 0});
  for (int y = 0; y < half->height; y += 13)
    for (int x = 0; x < half->width; x += 17) {
      const std::uint8_t* a = half->row(y) + x * 3;
      const std::uint8_t* b = original.row(999 - y) + (1099 - x) * 3;
      ASSERT_TRUE(std::equal(a, a + 3, b)) << x << "," << y;
    }
  const auto same = bilinear_resize(original, 1100, 1000);
  EXPECT_TRUE(std::equal(same->row(500), same->row(500) + 300, original.row(500)));
  Pixels24 inverted = original;
  ASSERT_TRUE(colour_operation(inverted, 0, {}));
  EXPECT_EQ(inverted.row(999)[3 * 1099 + 1], 255 - original.row(999)[3 * 1099 + 1]);
}

}  // namespace
}  // namespace velmora
