#include "windows/region_scan.hpp"

#include <algorithm>

namespace velmora {
namespace {

struct Range {
  int low, high;
  bool holds(int v) const { return v >= low && v <= high; }
};

}  // namespace

std::vector<PixelRun> opaque_runs(const std::uint32_t* pixels, int width, int height,
                                  std::uint32_t key_rgb, int tolerance) {
  auto range = [&](int shift) {
    const int v = static_cast<int>(key_rgb >> shift & 0xFF);
    return Range{v, std::min(255, v + tolerance)};
  };
  const Range red = range(16), green = range(8), blue = range(0);
  auto transparent = [&](std::uint32_t p) {
    return red.holds(static_cast<int>(p >> 16 & 0xFF)) &&
           green.holds(static_cast<int>(p >> 8 & 0xFF)) && blue.holds(static_cast<int>(p & 0xFF));
  };
  std::vector<PixelRun> runs;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row =
        pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const int x0 = x;
      while (x < width && !transparent(row[x])) ++x;
      if (x > x0) runs.push_back({x0, y, x, y + 1});
    }
  }
  return runs;
}

}  // namespace velmora
