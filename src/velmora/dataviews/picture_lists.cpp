#include "dataviews/picture_lists.hpp"

#include "core/resource_module.hpp"
#include "xbase/array.hpp"

namespace velmora {
namespace {

HBITMAP load_picture(const std::string& name) {
  auto bitmap = static_cast<HBITMAP>(
      LoadImageA(program_instance(), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bitmap)
    bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0,
                                             LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  return bitmap;
}

}  // namespace

bool add_picture_to_list(HIMAGELIST list, const std::string& name, bool no_transparent) {
  HBITMAP bitmap = load_picture(name);
  if (!bitmap) return false;
  int added = -1;
  if (no_transparent) {
    added = ImageList_Add(list, bitmap, nullptr);
  } else {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF mask = GetPixel(dc, 0, 0);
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
