/*
 * Sizes are settled first (own size for negatives, then the client area), then checked, then the
 * aspect ratio is fitted in 64-bit integers that round down.
 */
#include "graphics/picture_layout.hpp"

#include <cstdint>
#include <limits>

namespace velmora {
namespace {

bool fits_in_pixels(PictureSize s) {
  // 40000 x 20000 would need 3.2 billion bytes at four per pixel, so it is refused.
  return s.width > 0 && s.height > 0 &&
         static_cast<std::int64_t>(s.width) * s.height * 4 <=
             std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::optional<PictureLayout> layout_picture(PictureSize source, PictureSize wanted,
                                            PictureSize client, int scale_mode, int fit_mode) {
  if (!fits_in_pixels(source)) return std::nullopt;
  if (wanted.width < 0) wanted.width = source.width;
  if (wanted.height < 0) wanted.height = source.height;
  const PictureSize target = wanted.width != 0 && wanted.height != 0 ? wanted : client;
  if (!fits_in_pixels(target)) return std::nullopt;
  PictureLayout layout{.bitmap = target, .fill = target, .drawn = target};
  if (scale_mode != 0) return layout;
  const std::int64_t sw = source.width, sh = source.height;
  // A 400 x 200 source in 100 x 100 gives 200, too wide, so it is drawn 100 x 50, centred at y =
  // 25.
  const std::int64_t fitted_width = sw * target.height / sh;
  if (fitted_width > target.width)
    layout.drawn.height = static_cast<int>(sh * target.width / sw);
  else
    layout.drawn.width = static_cast<int>(fitted_width);
  if (fit_mode == 1) {
    layout.bitmap = layout.drawn;
    // A very flat source can round to nothing: 1000 x 1 in 100 x 100 gets height 0.
    if (layout.bitmap.width == 0 || layout.bitmap.height == 0) return std::nullopt;
  } else {
    layout.x = (target.width - layout.drawn.width) / 2;
    layout.y = (target.height - layout.drawn.height) / 2;
  }
  return layout;
}

}  // namespace velmora
