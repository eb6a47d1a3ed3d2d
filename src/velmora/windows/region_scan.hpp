// The opaque runs of a bitmap, for a window region shaped like a picture: portable, so that the
// scan is tested natively.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

struct PixelRun {
  int left, top, right, bottom;  // one row high; right is one past the last pixel
};

/// The runs of pixels that are not transparent, row by row from the top. Pixels are 32-bit
/// 0x00RRGGBB, `rows` top row first. A pixel is transparent when each channel lies from the key
/// colour's up to `tolerance` above it (capped at 255).
std::vector<PixelRun> opaque_runs(const std::uint32_t* pixels, int width, int height,
                                  std::uint32_t key_rgb, int tolerance = 16);

}  // namespace velmora
