/*
 * Loads a picture and hands it to a native button as a plain bitmap, a one-image list or a greyed
 * mask. The two list makers copy the picture or icon into a new list, release the source, and end
 * in the same helper, which attaches the list and records it with the resource tracker. The bitmap
 * route tries its sources in turn and stops at the first that gives a handle. Bitmaps and lists go
 * back to the caller, null when nothing could be loaded, while the mask is only set on the button.
 */
#include "controls/button_pictures.hpp"

#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "graphics/pictures.hpp"

namespace velmora {
namespace {

void send_image_list(HWND button, HIMAGELIST list) {
  // The record may live on the stack, because SendMessageA returns only after the button has
  // handled the message.
  BUTTON_IMAGELIST record{list, {10, 10, 10, 10}, BUTTON_IMAGELIST_ALIGN_CENTER};
  SendMessageA(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&record));
  track_resource_add(handle_value(list).as_int(), "IMAGELIST");
}

SIZE bitmap_size(HBITMAP bitmap) {
  BITMAP b{};
  GetObjectA(bitmap, sizeof(b), &b);
  return {b.bmWidth, b.bmHeight};
}

}  // namespace

HBITMAP set_button_bitmap(HWND button, const std::string& picture, int width, int height,
                          bool transparent, bool set) {
  const UINT flags = LR_LOADMAP3DCOLORS | (transparent ? LR_LOADTRANSPARENT : 0);
  // LoadImageA takes 0 without LR_DEFAULTSIZE as the picture's own size, so the -1 that
  // create_image_check passes becomes 0 here.
  const int w = std::max(width, 0), h = std::max(height, 0);
  auto bitmap = static_cast<HBITMAP>(
      LoadImageA(resource_module(), picture.c_str(), IMAGE_BITMAP, w, h, flags));
  if (!bitmap)
    bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, picture.c_str(), IMAGE_BITMAP, w, h, flags | LR_LOADFROMFILE));
  // The last source marks "own size" with -1 instead, so 0 and negative sizes both turn into -1.
  if (!bitmap)
    bitmap = load_picture_scaled(picture, width > 0 ? width : -1, height > 0 ? height : -1, nullptr,
                                 1, transparent ? 1 : 0);
  if (!bitmap) return nullptr;
  if (set) SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  // Tracked even when set is false and the button never received it.
  track_resource_add(handle_value(bitmap).as_int(), "BMP");
  return bitmap;
}

HIMAGELIST set_button_image_list(HWND button, const std::string& picture, bool transparent) {
  // Built in memory: no file passes through the shared temporary folder.
  const HBITMAP bitmap = load_picture_scaled(picture, -1, -1, nullptr, 1, 0, CLR_INVALID, 0, true);
  if (!bitmap) return nullptr;
  const SIZE size = bitmap_size(bitmap);
  const HIMAGELIST list = ImageList_Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 1, 6);
  if (transparent) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF corner = GetPixel(dc, 0, 0);
    // GetPixel needs the bitmap selected, but ImageList_AddMasked needs it out of every DC, so it
    // is deselected before the list reads it.
    SelectObject(dc, old);
    DeleteDC(dc);
    ImageList_AddMasked(list, bitmap, corner);
  } else {
    ImageList_Add(list, bitmap, nullptr);
  }
  // The list holds its own copy of the pixels, so the source can go.
  DeleteObject(bitmap);
  send_image_list(button, list);
  return list;
}

HIMAGELIST set_button_icon_list(HWND button, HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return nullptr;
  BITMAP b{};
  GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(b), &b);
  // An icon without a colour bitmap keeps its two masks stacked in one: a mask 32 wide and 64 high
  // is an icon 32 high.
  const int height = info.hbmColor ? b.bmHeight : b.bmHeight / 2;
  const HIMAGELIST list = ImageList_Create(b.bmWidth, height, ILC_COLOR32 | ILC_MASK, 1, 0);
  ImageList_AddIcon(list, icon);
  DestroyIcon(icon);
  // GetIconInfo creates both bitmaps for the caller, so they have to be deleted apart from the
  // icon.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  send_image_list(button, list);
  return list;
}

void show_button_mask(HWND button, HBITMAP picture, int width, int height) {
  HDC button_dc = GetDC(button);
  const SIZE size = bitmap_size(picture);
  HDC dc = CreateCompatibleDC(button_dc);
  const HBITMAP mask = CreateCompatibleBitmap(button_dc, size.cx, size.cy);
  const HGDIOBJ old = SelectObject(dc, mask);
  RECT all{0, 0, size.cx, size.cy};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(picture), 0, 0, 0, size.cx, size.cy,
             DST_BITMAP | DSS_DISABLED);
  // The mask must leave the memory DC before the button can select it for its own drawing.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(button, button_dc);
  (void)width;
  (void)height;
  SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mask));
}

}  // namespace velmora
