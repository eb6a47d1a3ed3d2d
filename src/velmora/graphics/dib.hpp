// Device-independent bitmaps of one depth: the header that describes them and a section made
// from it on a DC compatible with the screen.
#pragma once

#include <windows.h>

namespace velmora {

/// An uncompressed header; a negative height is a top-down picture.
inline BITMAPINFO dib_info(int width, int height, int bits_per_pixel) {
  BITMAPINFO info{};
  info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                    .biWidth = width,
                    .biHeight = height,
                    .biPlanes = 1,
                    .biBitCount = static_cast<WORD>(bits_per_pixel),
                    .biCompression = BI_RGB};
  return info;
}

/// A new DIB section; null when the size is empty or too large.
inline HBITMAP create_dib_section(int width, int height, int bits_per_pixel) {
  if (width <= 0 || height == 0) return nullptr;
  const BITMAPINFO info = dib_info(width, height, bits_per_pixel);
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dc) DeleteDC(dc);
  return section;
}

}  // namespace velmora
