/*
 * Does the arithmetic of printing and preview without touching a window or a printer, so each
 * result depends on the arguments alone. Lengths go from millimetres to thousandths of an inch and
 * then to device pixels, and whole numbers come from cutting off the fraction. The remaining
 * functions place the preview page and its thumbnails.
 */
#include "printing/print_geometry.hpp"

#include <cmath>
#include <cstdint>

namespace velmora {

int mm_to_thousandths(double mm) noexcept {
  // A small allowance keeps 25.4 mm at 1000 where the product lands a hair below it.
  return static_cast<int>(std::trunc(mm * 10000.0 / 254.0 + (mm >= 0 ? 1e-9 : -1e-9)));
}

// The product is formed in 64 bits, and the offset is taken off in pixels after scaling: 1000 at
// 600 dots per inch with an offset of 100 gives 500.
int thousandths_to_device(int thousandths, int dots_per_inch, int offset) noexcept {
  return static_cast<int>(static_cast<std::int64_t>(thousandths) * dots_per_inch / 1000) - offset;
}

int corner_ellipse(int width, int height) noexcept { return (width + height) / 2 / 10; }

// Fits only the picture's longer side, so the other can exceed the box; render_picture_file
// corrects that itself.
Extent keep_aspect(Extent box, Extent picture) noexcept {
  if (picture.width <= 0 || picture.height <= 0) return box;
  if (picture.height > picture.width)
    return {
        static_cast<int>(static_cast<std::int64_t>(box.height) * picture.width / picture.height),
        box.height};
  return {box.width,
          static_cast<int>(static_cast<std::int64_t>(box.width) * picture.height / picture.width)};
}

Box preview_page_box(Extent client, Extent page_mm, int scale, int zoom, int offset_x,
                     int offset_y) noexcept {
  // The zoom is added on both sides, so the page grows about its centre: 500 widens a 210 mm page
  // by 140 pixels left and right.
  const int zx = zoom * page_mm.width / 750;
  const int zy = zoom * page_mm.height / 750;
  const int pw = static_cast<int>(static_cast<std::int64_t>(page_mm.width) * scale / 10000);
  const int ph = static_cast<int>(static_cast<std::int64_t>(page_mm.height) * scale / 10000);
  const int x0 = (client.width - pw) / 2;
  const int y0 = (client.height - ph) / 2;
  return {offset_x + x0 - zx, offset_y + y0 - zy, pw + x0 + offset_x + zx, ph + y0 + offset_y + zy};
}

ZoomStart zoom_start(bool portrait, bool left, bool top) noexcept {
  const int x = portrait ? 100 : 500;
  const int y = portrait ? 400 : 300;
  ZoomStart z{left ? x : -x, top ? y : -y, 0, 0};
  if (portrait) {
    z.vertical_position = top ? 10 : 90;
    z.horizontal_position = left ? 40 : 60;
  } else {
    z.vertical_position = top ? 20 : 80;
    z.horizontal_position = left ? 1 : 99;
  }
  return z;
}

OffsetStep step_offset(int offset, int step) noexcept {
  const int moved = offset + step;
  // Landing exactly on the limit counts as reaching it: 450 plus 50 gives 500 and true.
  if (moved >= 500) return {500, true};
  if (moved <= -500) return {-500, true};
  return {moved, false};
}

Extent thumbnail_size(Extent page_mm) noexcept {
  const double factor = page_mm.height > page_mm.width ? 0.44 : 0.3;
  return {static_cast<int>(page_mm.width * factor), static_cast<int>(page_mm.height * factor)};
}

// Page 1 starts at 10 whatever the height; at height 130 page 2 starts at 150.
int thumbnail_row(int page, int thumbnail_height) noexcept {
  return page * (thumbnail_height + 10) - thumbnail_height;
}

int thumbnail_pane_height(int pages, int thumbnail_height, int scroll_bar, int caption,
                          int frame) noexcept {
  return pages * (thumbnail_height + 10) + scroll_bar + caption + 2 * frame + 7;
}

}  // namespace velmora
