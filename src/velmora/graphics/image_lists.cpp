// Image lists for the image-list object: strips of equal images added with a mask bitmap or a
// mask colour, and one image dragged over a window.
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

#include "core/gdi.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "graphics/pictures.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// Shared by the resource and the file attempt, so that a strip gets the same colour treatment from
// either source.
constexpr UINT strip_flags = LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT;

// A strip from a bitmap resource, else a BMP file; the 3-D colours mapped and the top-left
// colour made the window colour.
HBITMAP load_strip_bitmap(const std::string& name) {
  if (name.empty()) return nullptr;
  HANDLE image = LoadImageA(resource_module(), name.c_str(), IMAGE_BITMAP, 0, 0, strip_flags);
  if (!image)
    image = LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, strip_flags | LR_LOADFROMFILE);
  return static_cast<HBITMAP>(image);
}

// Checks that the bitmap is exactly count images wide and one image high: four 16 x 16 images need
// 64 x 16. The product is taken in 64 bits, so a large count cannot overflow into a false match.
bool is_strip(HBITMAP bitmap, int width, int height, int count) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return false;
  return static_cast<long long>(info.bmWidth) == static_cast<long long>(count) * width &&
         info.bmHeight == height;
}

// A count of 0 means one image, the same as an omitted count.
int strip_count(int count) { return count == 0 ? 1 : count; }

HIMAGELIST init_image_list(int width, int height, bool mask, int initial) {
  InitCommonControls();
  HIMAGELIST list =
      ImageList_Create(width, height, ILC_COLOR32 | (mask ? ILC_MASK : 0U), initial, 0);
  if (list) track_resource_add(handle_value(list).as_int(), "IMAGELIST");
  return list;
}

int image_list_add(HIMAGELIST list, const std::string& bitmap, const std::string& mask, int width,
                   int height, std::optional<int> count) {
  // The local owners free the bitmaps on return, which is possible because ImageList_Add copies
  // their pixels into the list.
  Bitmap image(load_strip_bitmap(bitmap));
  if (!image) image.reset(load_resource_image(bitmap));
  Bitmap mask_image;
  if (!mask.empty()) {
    mask_image.reset(load_strip_bitmap(mask));
    if (!mask_image) mask_image.reset(load_resource_image(mask));
  }
  // Strips of the wrong size are refused here because ImageList_Add works out the number of images
  // from the bitmap's width and would cut them differently. The result is the index of the first
  // new image, or -1.
  if (!list || !is_strip(image.get(), width, height, strip_count(count.value_or(1)))) return -1;
  return ImageList_Add(list, image.get(), mask_image.get());
}

int image_list_add_masked(HIMAGELIST list, const std::string& bitmap, const xb::Value& mask_colour,
                          int width, int height, std::optional<int> count) {
  // A colour of 0 counts as no mask colour, so black cannot be chosen through this function; a
  // missing or non-numeric value also gives CLR_NONE.
  const COLORREF mask = mask_colour.is_number() && mask_colour.as_int() != 0
                            ? static_cast<COLORREF>(mask_colour.as_int())
                            : CLR_NONE;
  Bitmap image(load_strip_bitmap(bitmap));
  // The general picture loader is the fallback for names that load_strip_bitmap cannot load; its
  // result has to pass the same size check.
  if (!image)
    image.reset(load_picture_scaled(bitmap, -1, -1, nullptr, 1, 1, CLR_INVALID, 0, false, 255));
  if (!list || !is_strip(image.get(), width, height, strip_count(count.value_or(1)))) return -1;
  return ImageList_AddMasked(list, image.get(), mask);
}

bool image_list_remove(HIMAGELIST list, int index) {
  return list && ImageList_Remove(list, index) != FALSE;
}

long long image_list_set_back_colour(HIMAGELIST list, const xb::Value& colour) {
  // Unlike the mask colour above, 0 is black here; a value that is not a number gives CLR_NONE,
  // which leaves the images without a background. The previous colour is returned, CLR_NONE as
  // 4294967295.
  const COLORREF c = colour.is_number() ? static_cast<COLORREF>(colour.as_int()) : CLR_NONE;
  return static_cast<long long>(ImageList_SetBkColor(list, c));
}

bool image_list_draw(HWND window, HIMAGELIST list, int index, int x, int y) {
  const WindowDc dc(window);
  return dc && list && ImageList_Draw(list, index, dc.get(), x, y, ILD_TRANSPARENT) != FALSE;
}

int image_list_count(HIMAGELIST list) { return list ? ImageList_GetImageCount(list) : 0; }

// UpdateWindow sends WM_PAINT at once instead of leaving it in the queue, so the area is repainted
// before the caller goes on.
void erase_now(HWND window, const RECT& r) {
  InvalidateRect(window, &r, TRUE);
  UpdateWindow(window);
}

void image_list_erase_image(HWND window, int x, int y, int width, int height) {
  erase_now(window, RECT{x, y, x + width, y + height});
}

// The area of an earlier drag image is repainted first, so that none of it remains.
bool image_list_begin_drag(HWND window, HIMAGELIST list, int index, int x, int y) {
  int cx = 0, cy = 0;
  // The area is one image plus 2 pixels on each side: a 16 x 16 image at (10, 10) repaints from
  // (8, 8) to (28, 28). If the list gives no size, nothing is repainted.
  if (ImageList_GetIconSize(list, &cx, &cy))
    erase_now(window, RECT{x - 2, y - 2, x + cx + 2, y + cy + 2});
  // The hot spot (0, 0) puts the image's top-left corner at the drag position. The image shows
  // after image_list_drag_enter and then follows image_list_drag_move.
  return ImageList_BeginDrag(list, index, 0, 0) != FALSE;
}

bool image_list_drag_enter(HWND window, int x, int y) {
  return ImageList_DragEnter(window, x, y) != FALSE;
}

bool image_list_drag_move(int x, int y) { return ImageList_DragMove(x, y) != FALSE; }

// The image is taken off the window before the drag ends: ended first, it could stay painted.
void image_list_end_drag(HWND window) {
  // The window must be the one given to image_list_drag_enter, since entering locks it against
  // updates and leaving unlocks it.
  ImageList_DragLeave(window);
  ImageList_EndDrag();
}

}  // namespace

const xb::Exports image_lists_exports{
    xb::function<init_image_list>("INITIMAGELIST"),
    xb::function<image_list_add>("IL_ADD"),
    xb::function<image_list_add_masked>("IL_ADDMASKED"),
    xb::function<image_list_remove>("IL_REMOVE"),
    xb::function<image_list_set_back_colour>("IL_SETBKCOLOR"),
    xb::function<image_list_draw>("IL_DRAW"),
    xb::function<image_list_count>("IL_GETIMAGECOUNT"),
    xb::function<image_list_erase_image>("IL_ERASEIMAGE"),
    xb::function<image_list_begin_drag>("IL_BEGINDRAG"),
    xb::function<image_list_drag_enter>("IL_DRAGENTER"),
    xb::function<image_list_drag_move>("IL_DRAGMOVE"),
    xb::function<image_list_end_drag>("IL_ENDDRAG"),
};

}  // namespace velmora
