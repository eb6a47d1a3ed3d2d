/*
 * Paints a bitmap or icon with one colour left transparent, optionally stretched or greyed as on a
 * disabled button. Icons that need neither go straight to DrawIconEx; other icons are first drawn
 * onto a white bitmap and then follow the same path as bitmaps. That path builds the result on a
 * memory copy of the destination, using a monochrome mask, and copies it back in one step, so no
 * half-finished picture shows. The blits between colour and monochrome depend on the DCs' text and
 * background colours, so those must be set first.
 */
#include "graphics/glyphs.hpp"

#include "core/gdi.hpp"
#include "core/win32.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr DWORD paint_where_black = 0xB8074A;  // PSDPxax: the brush where the source is black

// Anything that is not a bitmap gives 0 by 0, which the callers take as nothing to draw.
SIZE bitmap_extent(HBITMAP bitmap) {
  BITMAP info{};
  if (GetObjectType(bitmap) != OBJ_BITMAP || !GetObjectA(bitmap, sizeof info, &info)) return {};
  return {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

// The size of an icon's image; nothing when the handle is no icon.
std::optional<SIZE> icon_extent(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return std::nullopt;
  // GetIconInfo hands out copies of both bitmaps, which the caller has to delete; the two wrappers
  // take them over.
  const Bitmap colour(info.hbmColor), mask(info.hbmMask);
  if (colour) return bitmap_extent(colour.get());
  SIZE s = bitmap_extent(mask.get());
  // A mask of 32 by 64 thus means an icon of 32 by 32.
  s.cy /= 2;  // a monochrome icon's mask holds the image below the mask
  return s;
}

// An icon drawn onto white: whole, or its mask alone.
HBITMAP icon_to_bitmap(HDC dc, HICON icon, SIZE size, UINT how) {
  const MemoryDc memory(dc);
  // Made compatible with dc and not with the memory DC, whose initial bitmap is monochrome. The
  // caller owns the result.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, size.cx, size.cy);
  if (!memory || !bitmap) return bitmap;
  const Selected in(memory.get(), bitmap);
  const RECT all{0, 0, size.cx, size.cy};
  FillRect(memory.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(memory.get(), 0, 0, icon, size.cx, size.cy, 0, nullptr, how);
  return bitmap;
}

// A monochrome bitmap, white where the picture has the transparent colour.
HBITMAP mask_of(HDC picture, int width, int height, COLORREF transparent) {
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
  const MemoryDc mask_dc(picture);
  if (!mask || !mask_dc) return mask;
  const Selected in(mask_dc.get(), mask);
  // When a colour bitmap is copied to a monochrome one, pixels equal to the source DC's background
  // colour become white and the others black. The key is therefore set on the picture's DC, and
  // put back afterwards. The caller owns the mask.
  const COLORREF old = SetBkColor(picture, transparent);
  BitBlt(mask_dc.get(), 0, 0, width, height, picture, 0, 0, SRCCOPY);
  SetBkColor(picture, old);
  return mask;
}

// Fills with a system colour where the mask is black and leaves work as it is where the mask is
// white.
void paint_through(HDC work, int x, int y, int width, int height, HDC mask, int colour_index) {
  const Brush brush(CreateSolidBrush(GetSysColor(colour_index)));
  const Selected in(work, brush.get());
  BitBlt(work, x, y, width, height, mask, 0, 0, paint_where_black);
}

void draw_glyph_bitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap,
                       std::optional<COLORREF> transparent, bool disabled, bool stretch) {
  const SIZE own = bitmap_extent(bitmap);
  if (own.cx <= 0 || own.cy <= 0) return;
  const MemoryDc picture(dc);
  Bitmap stretched;
  // Declared after picture and stretched, so the selection ends before either of them is
  // destroyed.
  std::optional<Selected> picture_in;
  if (stretch) {
    // A width or height of 0 or less means the bitmap's own.
    if (width <= 0) width = own.cx;
    if (height <= 0) height = own.cy;
    stretched.reset(CreateCompatibleBitmap(dc, width, height));
    picture_in.emplace(picture.get(), stretched.get());
    const MemoryDc source(dc);
    const Selected source_in(source.get(), bitmap);
    StretchBlt(picture.get(), 0, 0, width, height, source.get(), 0, 0, own.cx, own.cy, SRCCOPY);
  } else {
    width = own.cx;  // not stretched: always the picture's own size
    height = own.cy;
    picture_in.emplace(picture.get(), bitmap);
  }
  const MemoryDc work(dc);
  const Bitmap work_bitmap(CreateCompatibleBitmap(dc, width, height));
  if (!work || !work_bitmap) return;
  const Selected work_in(work.get(), work_bitmap.get());
  // Starting from what is on the destination lets the transparent pixels keep it.
  BitBlt(work.get(), 0, 0, width, height, dc, x, y, SRCCOPY);
  // A monochrome source takes its colours from the target DC: white bits get the background
  // colour, black bits the text colour. The mask blits below need exactly white and black.
  SetBkColor(work.get(), white);
  SetTextColor(work.get(), RGB(0, 0, 0));
  // Without a given key the top left pixel decides, read after any stretching.
  const COLORREF key = transparent.value_or(GetPixel(picture.get(), 0, 0));
  const Bitmap mask(mask_of(picture.get(), width, height, key));
  const MemoryDc mask_dc(dc);
  const Selected mask_in(mask_dc.get(), mask.get());
  if (disabled) {
    // A highlight silhouette one pixel down and right, with a shadow silhouette over it, gives the
    // embossed look; the picture's own colours are not used.
    paint_through(work.get(), 1, 1, width, height, mask_dc.get(), COLOR_BTNHIGHLIGHT);
    paint_through(work.get(), 0, 0, width, height, mask_dc.get(), COLOR_BTNSHADOW);
  } else {
    // With background 0x0F and picture 0x3C the first XOR gives 0x33. Where the mask is white this
    // stays, and the last XOR brings back 0x0F; where it is black the AND gives 0 and the last XOR
    // leaves 0x3C.
    BitBlt(work.get(), 0, 0, width, height, picture.get(), 0, 0, SRCINVERT);
    BitBlt(work.get(), 0, 0, width, height, mask_dc.get(), 0, 0, SRCAND);
    BitBlt(work.get(), 0, 0, width, height, picture.get(), 0, 0, SRCINVERT);
  }
  BitBlt(dc, x, y, width, height, work.get(), 0, 0, SRCCOPY);
}

void draw_any_glyph(HDC dc, int x, int y, int width, int height, HANDLE glyph,
                    std::optional<COLORREF> transparent, bool disabled, bool stretch,
                    bool keep_colour) {
  if (GetObjectType(glyph) == OBJ_BITMAP) {
    draw_glyph_bitmap(dc, x, y, width, height, static_cast<HBITMAP>(glyph), transparent, disabled,
                      stretch);
    return;
  }
  auto* icon = static_cast<HICON>(glyph);
  const auto size = icon_extent(icon);
  if (!size) return;
  if (!disabled && !stretch) {
    DrawIconEx(dc, x, y, icon, width, height, 0, nullptr, DI_NORMAL);
    return;
  }
  // Greying without stretching needs only the silhouette, so the mask alone is drawn. The bitmap
  // has the icon's own size; stretching is left to draw_glyph_bitmap.
  const Bitmap converted(icon_to_bitmap(dc, icon, *size, stretch ? DI_NORMAL : DI_MASK));
  draw_glyph_bitmap(dc, x, y, width, height, converted.get(), keep_colour ? transparent : white,
                    disabled, stretch);
}

}  // namespace

// For an icon that is greyed or stretched the key is white, the ground it was drawn onto, and
// transparent is ignored. draw_glyph_image uses the caller's key instead.
void draw_glyph(HDC dc, int x, int y, int width, int height, HANDLE glyph,
                std::optional<COLORREF> transparent, bool disabled, bool stretch) {
  draw_any_glyph(dc, x, y, width, height, glyph, transparent, disabled, stretch, false);
}

void draw_glyph_image(HDC dc, int x, int y, int width, int height, HANDLE glyph,
                      COLORREF transparent, bool disabled, bool stretch) {
  draw_any_glyph(dc, x, y, width, height, glyph, transparent, disabled, stretch, true);
}

// The top left pixel is the transparent colour. The caller owns the mask; the result is null for
// anything but a bitmap.
HBITMAP glyph_mask(HBITMAP bitmap) {
  const SIZE own = bitmap_extent(bitmap);
  if (own.cx <= 0 || own.cy <= 0) return nullptr;
  const MemoryDc picture;
  const Selected in(picture.get(), bitmap);
  return mask_of(picture.get(), own.cx, own.cy, GetPixel(picture.get(), 0, 0));
}

namespace {

void draw_glyph_export(HDC dc, int x, int y, int width, int height, HANDLE glyph,
                       const xb::Value& transparent, bool disabled, bool stretch) {
  std::optional<COLORREF> key;
  // Nil leaves the choice to the top left pixel, while 0 is a real key, black.
  if (!transparent.is_nil()) key = static_cast<COLORREF>(transparent.as_int());
  draw_glyph(dc, x, y, width, height, glyph, key, disabled, stretch);
}

// Arguments 2, 3 and 7 to 9 are not used: the mask always covers the whole bitmap.
void draw_glyph_mask(xb::Args a) {
  HDC dc = to_handle<HDC>(a[0]);
  HBITMAP mask = glyph_mask(to_handle<HBITMAP>(a[5]));
  if (dc) {
    SetBkColor(dc, white);
    SetTextColor(dc, RGB(0, 0, 0));
  }
  // A button that receives the mask goes on using it, so it is deleted only when there is no
  // button.
  const HWND button = to_handle<HWND>(a[9]);
  if (mask && button)
    SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(mask));
  else if (mask)
    DeleteObject(mask);
}

}  // namespace

const xb::Exports glyphs_exports{
    xb::function<draw_glyph_export>("DRAWGLYPH"),
    xb::raw("DRAWGLYPHMASK",
            [](xb::Args a) {
              draw_glyph_mask(a);
              return xb::Value();
            }),
};

}  // namespace velmora
