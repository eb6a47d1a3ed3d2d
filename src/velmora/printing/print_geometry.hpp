// The sums of printing and of the preview: millimetres to thousandths of an inch to device
// units, picture fitting, the page rectangle of the preview, its zoom starts and the thumbnail
// layout. Free of Win32, so that it is table-tested natively.
#pragma once

namespace velmora {

/// Millimetres to thousandths of an inch, truncated: 25.4 mm is 1000.
int mm_to_thousandths(double mm) noexcept;
/// Thousandths of an inch to device units on a device of `dots_per_inch` whose printable area
/// starts `offset` units into the sheet; multiplication first, the division truncates.
int thousandths_to_device(int thousandths, int dots_per_inch, int offset = 0) noexcept;
/// The square corner ellipse of a rounded rectangle `width` by `height` device units.
int corner_ellipse(int width, int height) noexcept;

struct Extent {
  int width = 0;
  int height = 0;
  friend bool operator==(const Extent&, const Extent&) = default;
};
/// A picture placed into a box without stretching keeps its proportions: a tall picture keeps
/// the box's height, any other its width.
Extent keep_aspect(Extent box, Extent picture) noexcept;

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Box&, const Box&) = default;
};
/// Where the preview paints a page of `page_mm` millimetres in a client area of `client`
/// pixels, at `scale` (ten-thousandths of a pixel per millimetre), grown by `zoom` and moved by
/// the offsets.
Box preview_page_box(Extent client, Extent page_mm, int scale, int zoom, int offset_x,
                     int offset_y) noexcept;

/// Where a zoom by mouse starts: the page offsets and the scroll positions of the quarter of the
/// page that was clicked.
struct ZoomStart {
  int offset_x = 0, offset_y = 0;
  int vertical_position = 0, horizontal_position = 0;
  friend bool operator==(const ZoomStart&, const ZoomStart&) = default;
};
ZoomStart zoom_start(bool portrait, bool left, bool top) noexcept;

/// One step of a page offset: stays within -500 to 500; `at_limit` says the limit was met.
struct OffsetStep {
  int offset = 0;
  bool at_limit = false;
};
OffsetStep step_offset(int offset, int step) noexcept;

/// The thumbnail of a page of `page_mm`: 0.44 of its millimetres for a portrait page, else 0.3,
/// as pixels.
Extent thumbnail_size(Extent page_mm) noexcept;
/// The row of thumbnail `page` (from 1) on the pane.
int thumbnail_row(int page, int thumbnail_height) noexcept;
/// The height the thumbnail pane needs for `pages` thumbnails, scroll bar and frame included.
int thumbnail_pane_height(int pages, int thumbnail_height, int scroll_bar, int caption,
                          int frame) noexcept;

}  // namespace velmora
