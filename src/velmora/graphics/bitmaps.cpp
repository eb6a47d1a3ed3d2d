// Bitmaps for xBase: loading by name, sizes and depths, alpha, image file headers, pixels of a
// DC, and a window's pixels written to a BMP file.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/gdi.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "graphics/bitmap_files.hpp"
#include "graphics/pictures.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

xb::Value size_array(int width, int height, int bits) {
  return xb::Value::array({width, height, bits});
}
// The depth reported together with a size of 0 by 0 when there is nothing to measure, so that
// callers still get an array of three numbers.
const int unmeasured_bits = 4;

// The name is tried as a resource first and then as a file, so a resource hides a file of the same
// name. An empty name or two failed loads give null.
HBITMAP load_named_bitmap(const std::string& name, UINT flags) {
  if (name.empty()) return nullptr;
  HANDLE b = LoadImageA(resource_module(), name.c_str(), IMAGE_BITMAP, 0, 0, flags);
  if (!b) b = LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, flags | LR_LOADFROMFILE);
  return static_cast<HBITMAP>(b);
}

xb::Value load_bitmap(const std::string& name) {
  HBITMAP b = load_named_bitmap(name, 0);
  const xb::Value handle = handle_value(b);
  // A failed load is not tracked; the caller still gets the null handle as a value.
  if (b) track_resource_add(handle.as_int(), "BMP");
  return handle;
}

// The type check lets a null or foreign handle end in the 0 by 0 answer. A negative height marks
// top-down rows and is reported as positive.
xb::Value measure(HBITMAP bitmap) {
  BITMAP info{};
  if (GetObjectType(bitmap) != OBJ_BITMAP || !GetObjectA(bitmap, sizeof info, &info))
    return size_array(0, 0, unmeasured_bits);
  return size_array(info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight,
                    info.bmBitsPixel * info.bmPlanes);
}

xb::Value get_bitmap_size(const xb::Value& bitmap) {
  if (bitmap.is_string()) {
    // Loaded for the measurement alone. As a DIB section the bitmap keeps its own depth; otherwise
    // it would be converted to that of the display.
    const Bitmap loaded(load_named_bitmap(bitmap.to_std_string(), LR_CREATEDIBSECTION));
    return measure(loaded.get());
  }
  return measure(to_handle<HBITMAP>(bitmap));
}

xb::Value get_icon_size(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return size_array(0, 0, unmeasured_bits);
  // GetIconInfo makes new copies of both bitmaps, which the caller has to delete, so the mask is
  // held here too although it is not measured. A black and white icon has no colour bitmap and is
  // reported as 0 by 0.
  const Bitmap colour(info.hbmColor), mask(info.hbmMask);
  return measure(colour.get());
}

// Alpha shows in the fourth byte of 32-bit pixels; the bitmap's own-depth pixels are read.
bool has_alpha(HBITMAP bitmap) {
  BITMAP info{};
  if (GetObjectType(bitmap) != OBJ_BITMAP || !GetObjectA(bitmap, sizeof info, &info)) return false;
  {
    const WindowDc screen(nullptr);
    if (GetDeviceCaps(screen.get(), BITSPIXEL) < 32) return false;
  }
  const int rows = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  const int bits = info.bmBitsPixel * info.bmPlanes;
  if (bits < 24 || rows == 0) return false;
  // BITMAPINFO has room for one colour entry; this layout leaves space for a full table of 256
  // behind the header.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } request{};
  request.header = {.biSize = sizeof(BITMAPINFOHEADER),
                    .biWidth = info.bmWidth,
                    .biHeight = rows,
                    .biPlanes = 1,
                    .biBitCount = static_cast<WORD>(bits),
                    .biCompression = BI_RGB};
  // The buffer must match the header given to GetDIBits: 16 by 16 pixels at 32 bits need rows of
  // 64 bytes, 1024 in all.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(dib_row_bytes(info.bmWidth, bits)) *
                                    static_cast<std::size_t>(rows));
  const WindowDc screen(nullptr);
  if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(rows), pixels.data(),
                reinterpret_cast<BITMAPINFO*>(&request), DIB_RGB_COLORS) == 0)
    return false;
  for (std::size_t i = 3; i < pixels.size(); i += 4)
    if (pixels[i] != 0) return true;
  return false;
}

// The reader that image_file_size is given, with the open file handle passed as a plain pointer. A
// failed seek or read gives an empty string, and a read that meets the end of the file gives fewer
// bytes than asked for.
std::string read_from_file(void* file, std::uint64_t offset, std::size_t size) {
  auto* f = static_cast<HANDLE>(file);
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(f, at, nullptr, FILE_BEGIN)) return {};
  std::string bytes(size, '\0');
  DWORD got = 0;
  if (!ReadFile(f, bytes.data(), static_cast<DWORD>(size), &got, nullptr)) return {};
  bytes.resize(got);
  return bytes;
}

xb::Value get_image_file_size(const std::string& file) {
  HANDLE f = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return xb::Value::array({0, 0});
  const ImageFileSize size = image_file_size(read_from_file, f);
  CloseHandle(f);
  return xb::Value::array({size.width, size.height});
}

// When GetPixel fails, for instance outside the clipping region, the caller's variable stays
// untouched.
bool get_pixel_color(HDC dc, int x, int y, xb::Ref colour) {
  const COLORREF c = GetPixel(dc, x, y);
  if (c == CLR_INVALID) return false;
  const xb::Value rgb = xb::Value::array({GetRValue(c), GetGValue(c), GetBValue(c)});
  // An array with at least three items is filled in place, so other references to it see the new
  // colour and further items stay. Anything else is replaced by a new array.
  if (auto given = xb::Array::of(colour.get()); given && given->size() >= 3) {
    for (std::size_t i = 0; i < 3; ++i) (*given)[i] = xb::Array::of(rgb)->item(i + 1);
  } else {
    colour.set(rgb);
  }
  return true;
}

// Copies a part of a window's client DC into a bitmap and writes it.
void save_window_part(HWND window, const std::string& file, RECT part) {
  if (!IsWindow(window)) return;
  const WindowDc dc(window);
  const int width = part.right - part.left, height = part.bottom - part.top;
  if (!dc || width <= 0 || height <= 0) return;
  // Made for the window's DC: a fresh memory DC holds a monochrome bitmap, and one compatible with
  // it would lose the colours.
  const Bitmap copy(CreateCompatibleBitmap(dc.get(), width, height));
  const MemoryDc memory(dc.get());
  if (!copy || !memory) return;
  {
    // The inner block ends the selection before the bitmap is saved, because GDI does not read the
    // bits of a bitmap reliably while it is selected into a DC.
    const Selected in(memory.get(), copy.get());
    BitBlt(memory.get(), 0, 0, width, height, dc.get(), part.left, part.top, SRCCOPY);
  }
  save_bitmap_as_bmp_file(copy.get(), file);
}

void save_window_area_as_bmp(HWND window, const std::string& file, int top, int left, int bottom,
                             int right) {
  RECT part{left, top, right, bottom};
  // A single -1 among the four edges is enough to take the whole client area.
  if (top == -1 || left == -1 || bottom == -1 || right == -1) GetClientRect(window, &part);
  save_window_part(window, file, part);
}

// With the whole window, an area of the window rectangle's size from the client origin.
void save_window_as_bmp(HWND window, bool whole_window, const std::string& file) {
  RECT part{};
  if (whole_window) {
    GetWindowRect(window, &part);
    // Moves the rectangle to the origin and keeps its size: 100, 50, 500, 350 becomes 0, 0, 400,
    // 300.
    OffsetRect(&part, -part.left, -part.top);
  } else {
    GetClientRect(window, &part);
  }
  save_window_part(window, file, part);
}

}  // namespace

const xb::Exports bitmaps_exports{
    xb::function<load_bitmap>("LOADBITMAP"),
    xb::function<get_bitmap_size>("GETBITMAPSIZE"),
    xb::function<get_icon_size>("GETICONSIZE"),
    xb::function<has_alpha>("C_HASALPHA"),
    xb::function<get_image_file_size>("GETIMAGEFILESIZE"),
    xb::function<get_pixel_color>("GETPIXELCOLOR"),
    xb::function<save_window_area_as_bmp>("SAVEWINDOWAREAASBMP"),
    xb::function<save_window_as_bmp>("SAVEWINDOWASBMP"),
};

}  // namespace velmora
