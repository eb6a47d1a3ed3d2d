// Pixel work on 24-bit buffers (blue, green, red; rows padded to four bytes): colour
// operations, the 3x3 filter, mirroring, flipping and rotation, and bilinear resizing. Pure, so
// that each result is table-tested without a display, and fast enough for camera pictures.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velmora {

/// A 24-bit picture, rows top-down.
struct Pixels24 {
  int width = 0, height = 0;
  std::size_t stride = 0;
  std::vector<std::uint8_t> bytes;

  /// A zero (black) picture; empty when the size is not positive or its bytes pass 2 GiB.
  static std::optional<Pixels24> make(int width, int height);
  std::uint8_t* row(int y) { return bytes.data() + stride * static_cast<std::size_t>(y); }
  const std::uint8_t* row(int y) const {
    return bytes.data() + stride * static_cast<std::size_t>(y);
  }
};

/// Size fitting of copies and resizes: 0 keeps the source's aspect ratio inside the box, 3
/// takes the common part of both sizes 1:1, others stretch. False (sizes untouched) when mode
/// 0 has an empty source.
bool scale_size_by_mode(int& width, int& height, int& source_width, int& source_height, int mode);

/// The colour operations: 0 invert, 1 grey level (percent), 2 brightness (level), 3 contrast
/// (angle in degrees), 4 colour shift (red, green, blue), 5 gamma (red, green, blue). False,
/// and the picture unchanged, for another mode or an argument out of its range.
bool colour_operation(Pixels24& p, int mode, std::span<const double> argument);

/// The 3x3 convolution: k1-k9 row by row from the top-left, divisor (0 = 1), bias. The result
/// keeps a black frame one pixel wide.
void filter_3x3(Pixels24& p, const std::array<int, 11>& filter);

/// Mirror (1), flip (2) and rotation (4) combined; the new size and where each new pixel comes
/// from.
struct TransformPlan {
  int width = 0, height = 0;
  bool mirror = false, flip = false, rotate = false;
  // The new pixel (x, y) shows the source point (a x + b y + c, d x + e y + f) when rotating.
  double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
};
std::optional<TransformPlan> plan_transform(int width, int height, int mode, double angle);
/// The transformed picture; what no source pixel covers is the back colour (blue, green, red).
std::optional<Pixels24> transform_pixels(const Pixels24& source, const TransformPlan& plan,
                                         std::array<std::uint8_t, 3> back);

/// Bilinear resizing; samples past the source's edge count as black.
std::optional<Pixels24> bilinear_resize(const Pixels24& source, int width, int height);

}  // namespace velmora
