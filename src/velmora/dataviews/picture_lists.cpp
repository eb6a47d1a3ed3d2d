/*
 * Builds an image list from an array of picture names and draws a sort arrow when a grid arrow
 * picture cannot be loaded. The first picture that loads is measured at its own size and released;
 * the list is created at that size, and that name and the later ones are then loaded again, scaled
 * to the list's icon size. Image lists keep their own copy of the pixels, so each bitmap is
 * deleted once it has been added.
 */
#include "dataviews/picture_lists.hpp"

#include <cstdint>

#include "graphics/pictures.hpp"
#include "xbase/array.hpp"

namespace velmora {
namespace {

// A picture at a size (-1: its own). The sort arrows are drawn when the program has none.
HBITMAP load_picture(const std::string& name, int width = -1, int height = -1) {
  if (HBITMAP bitmap = load_picture_scaled(name, width, height)) return bitmap;
  if (name == "VELMORA_GRID_ASC" || name == "VELMORA_GRID_DSC")
    return draw_sort_arrow(name == "VELMORA_GRID_DSC");
  return nullptr;
}

}  // namespace

HBITMAP draw_sort_arrow(bool descending) {
  constexpr int size = 16;
  BITMAPINFO info{};
  // The negative height makes the bitmap top-down, so row 0 of the pixels is the top line.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // COLORREF holds red in its low byte and a 32-bit DIB pixel holds blue there, so the channels
  // are put together anew.
  const std::uint32_t back = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  const std::uint32_t ink = 0x404040;
  // A triangle five rows high, centred: point up for ascending, down for descending.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Rows 5 to 9 are inked. Ascending, step 0 inks column 7 alone and step 4 inks columns 3 to
      // 11; descending reverses the widths.
      const int step = y - 5;
      const int half = descending ? 4 - step : step;
      const bool inside = step >= 0 && step <= 4 && x >= 8 - half - 1 && x <= 7 + half;
      pixels[y * size + x] = inside ? ink : back;
    }
  return bitmap;
}

bool add_picture_to_list(HIMAGELIST list, const std::string& name, bool no_transparent) {
  int cx = -1, cy = -1;
  ImageList_GetIconSize(list, &cx, &cy);
  HBITMAP bitmap = load_picture(name, cx, cy);
  if (!bitmap) return false;
  int added = -1;
  if (no_transparent) {
    added = ImageList_Add(list, bitmap, nullptr);
  } else {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF mask = GetPixel(dc, 0, 0);
    // The bitmap must leave the device context before ImageList_AddMasked can use it.
    SelectObject(dc, old);
    DeleteDC(dc);
    added = ImageList_AddMasked(list, bitmap, mask);
  }
  DeleteObject(bitmap);
  return added >= 0;
}

HIMAGELIST image_list_of_pictures(const xb::Value& names, bool no_transparent) {
  auto list = xb::Array::of(names);
  if (!list) return nullptr;
  HIMAGELIST images = nullptr;
  for (const xb::Value& name : *list) {
    if (!images) {
      HBITMAP first = load_picture(name.to_std_string());
      if (!first) continue;
      BITMAP size{};
      GetObjectA(first, sizeof size, &size);
      DeleteObject(first);
      images = ImageList_Create(size.bmWidth, size.bmHeight, ILC_COLOR24 | ILC_MASK,
                                static_cast<int>(list->size()), 4);
    }
    add_picture_to_list(images, name.to_std_string(), no_transparent);
  }
  return images;
}

}  // namespace velmora
