// Where a loaded picture goes in the bitmap made for it: the size asked for (or the window's
// client area), stretched or with its aspect ratio kept, centred or fitted.
#pragma once

#include <optional>

namespace velmora {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

struct PictureLayout {
  PictureSize bitmap;  // the new bitmap
  PictureSize fill;    // painted in the back colour from (0, 0)
  int x = 0, y = 0;    // where the picture is drawn
  PictureSize drawn;   // the size it is drawn at
  bool operator==(const PictureLayout&) const = default;
};

/// Lays out a source picture for a wanted size (negative = the source's own; a 0 after that
/// takes the client area). Scale mode 0 keeps the aspect ratio, with fit mode 1 shrinking the
/// bitmap to the picture and any other fit mode centring it. Nothing for an empty source or
/// target, or for sizes whose pixels do not fit in 32 bits.
std::optional<PictureLayout> layout_picture(PictureSize source, PictureSize wanted,
                                            PictureSize client, int scale_mode, int fit_mode);

}  // namespace velmora
