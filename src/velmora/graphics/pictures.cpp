/*
 * Finds a picture by name, renders it into a new bitmap, and writes bitmaps and icons back to
 * files. Loading tries LoadImage, then OLE for web addresses, then GDI+; layout_picture decides
 * the geometry and copy_picture does the drawing. GDI+ is reached through a table of entry points
 * that may be absent, so its users check for null first. Image lists are built by way of a
 * temporary BMP file, and share a remembered size between building and adding. The exported
 * functions at the end turn script arguments into these calls and register the bitmaps they hand
 * out.
 */
#include "graphics/pictures.hpp"

#include <ocidl.h>
#include <olectl.h>
#include <shlwapi.h>

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "core/gdi.hpp"
#include "core/native_init.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "graphics/bitmap_files.hpp"
#include "graphics/picture_layout.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {

std::wstring wide_text(std::string_view text) {
  if (text.empty()) return {};
  // The first call only measures. The length is passed explicitly, so the text needs no terminator
  // and none is counted; a failed conversion gives 0 and so an empty string.
  const int n =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0)
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

namespace {

// The flat GDI+ interface, as far as pictures need it.
struct GpImage;
using GpStatus = int;
constexpr GpStatus gp_ok = 0;

// GDI+ writes these records straight into the buffer encoder_table gives it, so the order and
// types of the fields must stay as the flat interface defines them.
struct ImageCodecInfo {
  CLSID clsid;
  GUID format_id;
  const WCHAR* codec_name;
  const WCHAR* dll_name;
  const WCHAR* format_description;
  const WCHAR* filename_extension;
  const WCHAR* mime_type;
  DWORD flags, version, signature_count, signature_size;
  const BYTE* signature_pattern;
  const BYTE* signature_mask;
};

struct EncoderParameter {
  GUID guid;
  ULONG value_count;
  ULONG type;
  // Points at the caller's variable, which has to live until the save call has returned.
  void* value;
};
struct EncoderParameters {
  UINT count;
  EncoderParameter parameter[1];
};

constexpr GUID encoder_quality{
    0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};
constexpr ULONG encoder_value_long = 4;
constexpr DWORD opaque_black = 0xFF000000;

using CreateFromResource = GpStatus(WINAPI*)(HINSTANCE, const WCHAR*, GpImage**);
using CreateFromStream = GpStatus(WINAPI*)(IStream*, GpImage**);
using CreateFromHbitmap = GpStatus(WINAPI*)(HBITMAP, HPALETTE, GpImage**);
using EncodersSize = GpStatus(WINAPI*)(UINT*, UINT*);
using Encoders = GpStatus(WINAPI*)(UINT, UINT, ImageCodecInfo*);
using Thumbnail = GpStatus(WINAPI*)(GpImage*, UINT, UINT, GpImage**, void*, void*);
using SaveToFile = GpStatus(WINAPI*)(GpImage*, const WCHAR*, const CLSID*,
                                     const EncoderParameters*);

// Null means GDI+ cannot be used. Single entry points may still be null in a table that is
// returned, so callers test the ones they need.
const GdiplusEntryPoints* gdiplus() {
  const GdiplusEntryPoints* e = gdiplus_entry_points();
  return e && e->startup ? e : nullptr;
}

// A GDI+ image, disposed at the end of its scope.
class GdiplusImage {
 public:
  GdiplusImage() = default;
  // Two copies would dispose the same image twice; ownership moves only through release and reset.
  GdiplusImage(const GdiplusImage&) = delete;
  GdiplusImage& operator=(const GdiplusImage&) = delete;
  ~GdiplusImage() { reset(); }
  // Drops the image already held, so a GDI+ call that writes through the returned pointer cannot
  // leak it.
  GpImage** out() {
    reset();
    return &image_;
  }
  GpImage* get() const { return image_; }
  GpImage* release() { return std::exchange(image_, nullptr); }
  // Takes ownership of the given image. It must not be the one already held, which is disposed
  // first.
  void reset(GpImage* image = nullptr) {
    if (image_) gdip_dispose_image(image_);
    image_ = image;
  }

 private:
  GpImage* image_ = nullptr;
};

// The result is a separate GDI bitmap that the caller must delete; the GDI+ image stays with its
// owner and may be disposed straight after.
HBITMAP to_hbitmap(GdiplusImage& image) {
  HBITMAP bitmap = nullptr;
  if (image.get() && gdip_create_hbitmap_from_bitmap(image.get(), &bitmap, opaque_black) != gp_ok)
    bitmap = nullptr;
  return bitmap;
}

// Decodes a resource of a named type by wrapping its bytes in a memory stream. A missing resource,
// an empty one or undecodable bytes all give null, so the caller can go on to the next type.
HBITMAP from_resource_bytes(HINSTANCE module, const std::wstring& name, std::string_view type,
                            const GdiplusEntryPoints& e) {
  if (!e.create_bitmap_from_stream) return nullptr;
  const std::wstring wide_type = wide_text(type);
  HRSRC found = FindResourceW(module, name.c_str(), wide_type.c_str());
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = SizeofResource(module, found);
  if (!bytes || size == 0) return nullptr;
  // The stream takes its own copy of the bytes; resource memory belongs to the module and is not
  // freed here.
  IStream* stream = SHCreateMemStream(static_cast<const BYTE*>(bytes), size);
  if (!stream) return nullptr;
  GdiplusImage image;
  const GpStatus status =
      proc_cast<CreateFromStream>(e.create_bitmap_from_stream)(stream, image.out());
  // Gives up only this function's reference, on success and failure alike. An image that still
  // reads from the stream holds its own reference.
  stream->Release();
  return status == gp_ok ? to_hbitmap(image) : nullptr;
}

// One try of the GDI+ loader: a bitmap resource, then the resource of the type, or with no
// type the file.
HBITMAP load_gdiplus_bitmap(const std::wstring& name, std::string_view type) {
  const GdiplusEntryPoints* e = gdiplus();
  if (!e || name.empty()) return nullptr;
  HINSTANCE module = resource_module();
  if (e->create_bitmap_from_resource) {
    GdiplusImage image;
    if (proc_cast<CreateFromResource>(e->create_bitmap_from_resource)(module, name.c_str(),
                                                                      image.out()) == gp_ok)
      if (HBITMAP b = to_hbitmap(image)) return b;
  }
  // A given type ends the search here, so the name is tried as a file path only when the type is
  // empty.
  if (!type.empty()) return from_resource_bytes(module, name, type, *e);
  GdiplusImage image;
  if (gdip_create_bitmap_from_file(name.c_str(), reinterpret_cast<void**>(image.out())) != gp_ok)
    return nullptr;
  return to_hbitmap(image);
}

bool starts_with_http(std::string_view name) {
  if (name.size() < 4) return false;
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name.data(), 4, "http", 4) == CSTR_EQUAL;
}

// Tries the sources in a fixed order and stops at the first hit: bitmap resource, BMP file, web
// address, then GDI+. A resource therefore wins over a file of the same name. With alpha the first
// two are skipped. The caller owns the bitmap.
HBITMAP load_source(const std::string& name, int transparent, bool alpha) {
  UINT flags = LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS;
  if (transparent != 0) flags |= LR_LOADTRANSPARENT;
  HANDLE image = nullptr;
  if (!alpha) {
    image = LoadImageA(resource_module(), name.c_str(), IMAGE_BITMAP, 0, 0, flags);
    if (!image)
      image = LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, flags | LR_LOADFROMFILE);
  }
  if (!image && starts_with_http(name)) image = load_ole_picture(name);
  if (!image) image = load_resource_image(name);
  return static_cast<HBITMAP>(image);
}

PictureSize bitmap_size(HBITMAP bitmap) {
  BITMAP info{};
  // An unreadable handle gives 0 x 0, which layout_picture then refuses as an empty source.
  if (GetObjectA(bitmap, sizeof info, &info) != sizeof info) return {};
  return {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

PictureSize client_size(HWND window) {
  RECT r{};
  // Without a window the area is 0 x 0, so asking for width or height 0 makes layout_picture
  // return nothing and the load fail.
  if (!window || !GetClientRect(window, &r)) return {};
  return {r.right - r.left, r.bottom - r.top};
}

// Draws the whole source into the layout's rectangle. Alpha takes precedence over transparent, and
// only the value 1 selects the colour key. The stretch mode must already be set on the target DC,
// since StretchBlt reads it from there.
void copy_picture(HDC to, const PictureLayout& l, HDC from, PictureSize source, int transparent,
                  bool alpha, int constant_alpha) {
  if (alpha) {
    // AC_SRC_ALPHA expects colours already multiplied by their alpha. The constant alpha scales
    // the whole picture on top of that: 255 leaves the pixel alpha as it is, 128 about halves it.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(constant_alpha), AC_SRC_ALPHA};
    AlphaBlend(to, l.x, l.y, l.drawn.width, l.drawn.height, from, 0, 0, source.width, source.height,
               blend);
  } else if (transparent == 1) {
    TransparentBlt(to, l.x, l.y, l.drawn.width, l.drawn.height, from, 0, 0, source.width,
                   source.height, GetPixel(from, 0, 0));
  } else {
    StretchBlt(to, l.x, l.y, l.drawn.width, l.drawn.height, from, 0, 0, source.width, source.height,
               SRCCOPY);
  }
}

}  // namespace

HBITMAP load_picture_scaled(std::string_view name, int width, int height, HWND window,
                            int scale_mode, int transparent, COLORREF back_color, int fit_mode,
                            bool alpha, int constant_alpha) {
  if (name.empty()) return nullptr;
  const Bitmap source(load_source(std::string(name), transparent, alpha));
  if (!source) return nullptr;
  const PictureSize source_size = bitmap_size(source.get());
  const auto layout =
      layout_picture(source_size, {width, height}, client_size(window), scale_mode, fit_mode);
  if (!layout) return nullptr;

  const WindowDc window_dc(window);
  const MemoryDc from(window_dc.get());
  const MemoryDc to(window_dc.get());
  // Made from the window's DC and not from the memory DC: a new memory DC holds a monochrome
  // bitmap, and a bitmap compatible with it would be monochrome too.
  Bitmap result(
      CreateCompatibleBitmap(window_dc.get(), layout->bitmap.width, layout->bitmap.height));
  if (!window_dc || !from || !to || !result) return nullptr;
  {
    // The inner block ends before the result is released, so both bitmaps are deselected by then.
    // A bitmap still selected into a DC could not be selected into another one or deleted.
    const Selected source_in(from.get(), source.get());
    const Selected result_in(to.get(), result.get());
    // May be larger than the bitmap: with fit mode 1 a 100 x 100 target can have a 100 x 50
    // bitmap, and GDI clips the rest.
    const RECT fill{0, 0, layout->fill.width, layout->fill.height};
    if (back_color == CLR_INVALID) {
      // The system owns this brush, so it is used without a wrapper that would delete it.
      FillRect(to.get(), &fill, GetSysColorBrush(COLOR_BTNFACE));
    } else {
      const Brush brush(CreateSolidBrush(back_color));
      FillRect(to.get(), &fill, brush.get());
    }
    if (scale_mode == 1) {
      SetStretchBltMode(to.get(), COLORONCOLOR);
      copy_picture(to.get(), *layout, from.get(), source_size, transparent, alpha, constant_alpha);
    } else {
      // Any scale mode but 1 comes here, including the aspect-keeping 0. The brush origin read now
      // is written back after the copy.
      POINT origin{};
      GetBrushOrgEx(to.get(), &origin);
      SetStretchBltMode(to.get(), HALFTONE);
      copy_picture(to.get(), *layout, from.get(), source_size, transparent, alpha, constant_alpha);
      SetBrushOrgEx(to.get(), origin.x, origin.y, nullptr);
    }
  }
  // Hands the bitmap to the caller. On the earlier returns the wrapper still owns it and deletes
  // it.
  return result.release();
}

HBITMAP load_resource_image(std::string_view name) {
  const std::wstring wide = wide_text(name);
  // The empty type comes last and stands for the file, so a resource of any listed type wins over
  // a file. For "logo.png" six resource types are tried before the path is opened.
  for (std::string_view type : {"PNG", "JPG", "GIF", "ICO", "TIF", "WMF", ""})
    if (HBITMAP b = load_gdiplus_bitmap(wide, type)) return b;
  return nullptr;
}

HBITMAP load_ole_picture(std::string_view path_or_address) {
  const std::wstring wide = wide_text(path_or_address);
  if (wide.empty()) return nullptr;
  IPicture* picture = nullptr;
  // The loader takes a non-const string, hence the cast on the local copy. Success with a null
  // picture is treated as a failure too.
  if (FAILED(OleLoadPicturePath(const_cast<LPOLESTR>(wide.c_str()), nullptr, 0, 0, IID_IPicture,
                                reinterpret_cast<void**>(&picture))) ||
      !picture)
    return nullptr;
  HBITMAP result = nullptr;
  OLE_XSIZE_HIMETRIC himetric_width = 0;
  OLE_YSIZE_HIMETRIC himetric_height = 0;
  const MemoryDc dc;
  if (dc && SUCCEEDED(picture->get_Width(&himetric_width)) &&
      SUCCEEDED(picture->get_Height(&himetric_height))) {
    POINT origin{};
    GetBrushOrgEx(dc.get(), &origin);
    SetStretchBltMode(dc.get(), HALFTONE);
    SetBrushOrgEx(dc.get(), origin.x, origin.y, nullptr);
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch. At 96 dots per inch a width
    // of 5080 becomes 5080 * 96 / 2540 = 192 pixels, rounded to nearest by MulDiv.
    const int width = MulDiv(himetric_width, GetDeviceCaps(dc.get(), LOGPIXELSX), 2540);
    const int height = MulDiv(himetric_height, GetDeviceCaps(dc.get(), LOGPIXELSY), 2540);
    // Used only as a size check: the picture is its own target and scale mode 1 skips the fitting.
    // It keeps empty sizes, and those whose 32-bit pixels would be too many, away from
    // CreateDIBSection.
    if (layout_picture({width, height}, {width, height}, {}, 1, 0)) {
      BITMAPINFO info{};
      info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                        .biWidth = width,
                        .biHeight = height,
                        .biPlanes = 1,
                        .biBitCount = 32,
                        .biCompression = BI_RGB};
      void* bits = nullptr;
      Bitmap dib(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
      if (dib) {
        const Selected in(dc.get(), dib.get());
        // HIMETRIC coordinates grow upwards while pixel rows grow downwards. The source rectangle
        // therefore starts at the full height and runs by the negative height, or the picture
        // would come out upside down.
        if (SUCCEEDED(picture->Render(dc.get(), 0, 0, width, height, 0, himetric_height,
                                      himetric_width, -himetric_height, nullptr)))
          result = dib.release();
      }
    }
  }
  // Reached by every path once the picture is loaded, whether or not rendering worked, so the
  // reference is dropped exactly once.
  picture->Release();
  return result;
}

namespace {

// Writes a whole file in one go; on any failure the file is removed and false returned.
bool write_new_file(const std::string& file, std::string_view bytes) {
  HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 1 GiB; 2.5 GiB
    // takes three writes. A short write counts as a failure.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
    DWORD written = 0;
    ok = WriteFile(h, bytes.data(), chunk, &written, nullptr) && written == chunk;
    bytes.remove_prefix(chunk);
  }
  // CloseHandle stands first so that it runs even after a failed write. The file was opened
  // without sharing, so it has to be closed before DeleteFileA can remove it.
  ok = CloseHandle(h) && ok;
  if (!ok) DeleteFileA(file.c_str());
  return ok;
}

}  // namespace

bool save_bitmap_as_bmp_file(HBITMAP bitmap, const std::string& file) {
  // Handles may come from anywhere, so other GDI objects and stale handles are turned away before
  // their data is read.
  if (GetObjectType(bitmap) != OBJ_BITMAP) return false;
  BITMAP info{};
  if (!GetObjectA(bitmap, sizeof info, &info)) return false;
  auto header = bmp_24_header(info.bmWidth, info.bmHeight);
  if (!header) return false;
  const int rows = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  // DIB rows are padded to four bytes: 5 pixels of 24 bits are 15 bytes but take 16. The buffer
  // must count the padding, because GetDIBits writes it.
  const auto row_bytes = static_cast<std::size_t>(dib_row_bytes(info.bmWidth, 24));
  std::string bytes = std::move(*header);
  const std::size_t pixels_at = bytes.size();
  bytes.resize(pixels_at + row_bytes * static_cast<std::size_t>(rows), '\0');
  BITMAPINFO request{};
  // GetDIBits converts whatever depth the bitmap has to the 24 bits asked for here. A positive
  // height asks for the bottom row first, the usual order in a BMP file.
  request.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                       .biWidth = info.bmWidth,
                       .biHeight = rows,
                       .biPlanes = 1,
                       .biBitCount = 24,
                       .biCompression = BI_RGB};
  const MemoryDc dc;
  // The pixels land directly behind the header in the same string. The bitmap must not be selected
  // into a DC during this call, and fewer rows than asked for count as a failure.
  if (!dc || GetDIBits(dc.get(), bitmap, 0, static_cast<UINT>(rows), bytes.data() + pixels_at,
                       &request, DIB_RGB_COLORS) != rows)
    return false;
  return write_new_file(file, bytes);
}

namespace {

// One icon ready to be written. The colour_bytes and mask_bytes of the image add up to the length
// of pixels, and tell where the mask begins.
struct IconBits {
  IconImage image;
  std::string pixels;  // colour rows then mask rows, bottom-up, each padded to four bytes
};

// The rows of a bitmap as GetBitmapBits gives them, last row first, each padded to four bytes.
std::optional<std::string> rows_bottom_up(HBITMAP bitmap, BITMAP& info) {
  if (!GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
    return std::nullopt;
  const auto row = static_cast<std::size_t>(info.bmWidthBytes);
  // GetBitmapBits pads rows to two bytes only, while icon files need four. A 48-pixel mask row of
  // 6 bytes becomes 8; a 32-pixel one of 4 bytes stays as it is.
  const std::size_t padded = (row + 3) / 4 * 4;
  std::string raw(row * static_cast<std::size_t>(info.bmHeight), '\0');
  if (GetBitmapBits(bitmap, static_cast<LONG>(raw.size()), raw.data()) !=
      static_cast<LONG>(raw.size()))
    return std::nullopt;
  std::string out;
  out.reserve(padded * static_cast<std::size_t>(info.bmHeight));
  for (int y = info.bmHeight - 1; y >= 0; --y) {
    out.append(raw, static_cast<std::size_t>(y) * row, row);
    out.append(padded - row, '\0');
  }
  return out;
}

std::optional<IconBits> icon_bits(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return std::nullopt;
  // GetIconInfo makes new bitmaps that its caller must delete. Both are wrapped before any check,
  // so they are freed on each return below.
  const Bitmap colour(info.hbmColor);
  const Bitmap mask(info.hbmMask);
  if (!colour || !mask) return std::nullopt;  // a monochrome icon has no colour bitmap
  BITMAP colour_info{}, mask_info{};
  auto colour_rows = rows_bottom_up(colour.get(), colour_info);
  auto mask_rows = rows_bottom_up(mask.get(), mask_info);
  if (!colour_rows || !mask_rows) return std::nullopt;
  // The members are initialised in order, so the size of the colour rows is read before the last
  // initialiser moves them out. Putting pixels first would break that.
  IconBits bits{.image = {.width = colour_info.bmWidth,
                          .height = colour_info.bmHeight,
                          .planes = colour_info.bmPlanes,
                          .bits = colour_info.bmBitsPixel,
                          .colour_bytes = static_cast<std::int64_t>(colour_rows->size()),
                          .mask_bytes = static_cast<std::int64_t>(mask_rows->size())},
                .pixels = std::move(*colour_rows)};
  bits.pixels += *mask_rows;
  return bits;
}

}  // namespace

bool save_icons_as_ico_file(const std::string& file, std::span<const HICON> icons) {
  // The icon count is a 16-bit field in the file.
  if (icons.empty() || icons.size() > 0xFFFF) return false;
  std::vector<IconBits> images;
  images.reserve(icons.size());
  // All icons are read before the file is opened, so one unreadable icon fails the call without
  // touching a file that already exists.
  for (HICON icon : icons) {
    auto bits = icon_bits(icon);
    if (!bits) return false;
    images.push_back(std::move(*bits));
  }
  const int count = static_cast<int>(images.size());
  std::string directory = ico_file_header(count);
  std::string body;
  // The first image follows the 6-byte file header and one 16-byte directory entry per icon. With
  // two icons it starts at 6 + 32 = 38.
  std::uint64_t offset = 6 + 16 * images.size();
  for (const IconBits& i : images) {
    if (offset > 0xFFFFFFFFULL) return false;
    directory += ico_directory_entry(i.image, static_cast<std::uint32_t>(offset));
    body += ico_image_header(i.image);
    body += i.pixels;
    // Each image is a 40-byte header plus its rows. A 32 x 32 icon of 32 bits adds 40 + 4096 + 128
    // = 4264, which puts the image after it at 4302 if the first began at 38.
    offset += 40 + i.pixels.size();
  }
  return write_new_file(file, directory + body);
}

namespace {

void gplus_error(const char* text) { MessageBoxA(nullptr, text, "GPlus error", MB_ICONERROR); }

// The encoder of the last successful lookup.
struct EncoderCache {
  // Empty while nothing is cached, so clsid may be used only when this is not empty.
  std::string mime_type;
  CLSID clsid{};
};
EncoderCache& encoder_cache() {
  static EncoderCache cache;
  return cache;
}

// The GDI+ encoder table, in one block whose entries point into it.
struct EncoderTable {
  // Moving the table keeps this buffer in place, so the pointers inside it stay valid. A copy
  // would still point into the original's buffer.
  std::vector<std::byte> block;
  UINT count = 0;
  UINT size = 0;
  std::span<const ImageCodecInfo> entries() const {
    return {reinterpret_cast<const ImageCodecInfo*>(block.data()), count};
  }
};

// Nothing means GDI+ is unavailable or a call failed; a table with count 0 means it answered but
// has no encoders.
std::optional<EncoderTable> encoder_table() {
  const GdiplusEntryPoints* e = gdiplus();
  if (!e || !e->get_image_encoders_size || !e->get_image_encoders) return std::nullopt;
  EncoderTable t;
  if (proc_cast<EncodersSize>(e->get_image_encoders_size)(&t.count, &t.size) != gp_ok)
    return std::nullopt;
  if (t.count == 0 || t.size < t.count * sizeof(ImageCodecInfo)) return t;
  // The size GDI+ reports also covers the strings the records point to, so it is larger than the
  // records alone and must be used for the buffer.
  t.block.resize(t.size);
  if (proc_cast<Encoders>(e->get_image_encoders)(
          t.count, t.size, reinterpret_cast<ImageCodecInfo*>(t.block.data())) != gp_ok)
    return std::nullopt;
  return t;
}

std::string ansi_text(const WCHAR* wide) {
  if (!wide) return {};
  // With length -1 the terminator is counted: "image/png" gives 10, and pop_back later cuts the
  // text to 9. A result of 1 is an empty string and 0 a failure.
  const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string text(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, -1, text.data(), n, nullptr, nullptr);
  text.pop_back();
  return text;
}

std::optional<CLSID> encoder_for(const std::string& mime_type) {
  EncoderCache& cache = encoder_cache();
  if (!cache.mime_type.empty() && cache.mime_type == mime_type) return cache.clsid;
  // Cleared before the search, so a failed lookup leaves an empty cache and not an entry that no
  // longer matches the last request.
  cache.mime_type.clear();
  const auto table = encoder_table();
  if (!table) return std::nullopt;
  for (const ImageCodecInfo& codec : table->entries()) {
    // The comparison is exact and case-sensitive: "image/jpeg" is found, "image/JPEG" is not.
    if (ansi_text(codec.mime_type) == mime_type) {
      cache.mime_type = mime_type;
      cache.clsid = codec.clsid;
      return codec.clsid;
    }
  }
  return std::nullopt;
}

}  // namespace

bool save_bitmap_to_file(HBITMAP bitmap, const std::string& file, int width, int height,
                         const std::string& mime_type, int quality) {
  const GdiplusEntryPoints* e = gdiplus();
  if (!bitmap || file.empty() || mime_type.empty() || !e || !e->create_bitmap_from_hbitmap ||
      !e->save_image_to_file) {
    gplus_error("Wrong Param");
    return false;
  }
  const auto clsid = encoder_for(mime_type);
  if (!clsid) {
    gplus_error("Wrong MimeType");
    return false;
  }
  // A LONG of its own because the encoder parameter holds a pointer to it. It must stay in scope
  // until the save below is done.
  LONG quality_value = quality;
  EncoderParameters parameters{
      .count = 1, .parameter = {{encoder_quality, 1, encoder_value_long, &quality_value}}};
  GdiplusImage image;
  if (proc_cast<CreateFromHbitmap>(e->create_bitmap_from_hbitmap)(bitmap, nullptr, image.out()) !=
      gp_ok) {
    gplus_error("CreateBitmap Operation Error");
    return false;
  }
  const std::wstring wide_file = wide_text(file);
  // Both sizes are needed: 200 x 0 saves the bitmap at its full size.
  if (width != 0 && height != 0) {
    GdiplusImage thumbnail;
    if (!e->get_image_thumbnail ||
        proc_cast<Thumbnail>(e->get_image_thumbnail)(image.get(), static_cast<UINT>(width),
                                                     static_cast<UINT>(height), thumbnail.out(),
                                                     nullptr, nullptr) != gp_ok) {
      gplus_error("Thumbnail Operation Error");
      return false;
    }
    // Disposes the full-size image and takes over the thumbnail, so the save below works the same
    // in both cases. The release leaves the local wrapper empty, which prevents a second disposal.
    image.reset(thumbnail.release());
  }
  if (proc_cast<SaveToFile>(e->save_image_to_file)(image.get(), wide_file.c_str(), &*clsid,
                                                   &parameters) != gp_ok) {
    gplus_error("Save Operation Error");
    return false;
  }
  return true;
}

namespace {

// The size asked for when the last image list was built from a picture.
PictureSize& image_list_size() {
  // Until a list has been built, -1 makes added pictures keep their own size.
  static PictureSize size{-1, -1};
  return size;
}

// A fresh file of the temporary folder that this call alone owns.
std::optional<std::string> unique_temporary_file() {
  std::array<char, MAX_PATH + 1> folder{};
  const DWORD n = GetTempPathA(static_cast<DWORD>(folder.size()), folder.data());
  if (n == 0 || n > folder.size()) return std::nullopt;
  std::array<char, MAX_PATH + 1> name{};
  // With the number 0 the system picks an unused name and creates the file at once, so the caller
  // has to delete it even if nothing is ever written to it.
  if (GetTempFileNameA(folder.data(), "qvl", 0, name.data()) == 0) return std::nullopt;
  return std::string(name.data());
}

// Both image list functions render through here, so their pictures get the same treatment: aspect
// kept, centred on the button face colour. With no window, a width or height of 0 gives null.
HBITMAP image_list_picture(std::string_view picture, PictureSize size) {
  return load_picture_scaled(picture, size.width, size.height, nullptr, 0, 0, CLR_INVALID, 0, false,
                             255);
}

}  // namespace

HIMAGELIST image_list_from_picture(std::string_view picture, int grow, int transparent, int& width,
                                   int& height) {
  // Stores the request before the parameters are overwritten with the real size, and does so even
  // if loading then fails. After a request of -1 x -1, later pictures are added at their own
  // sizes.
  image_list_size() = {width, height};
  Bitmap bitmap(image_list_picture(picture, {width, height}));
  if (!bitmap) return nullptr;
  const PictureSize real = bitmap_size(bitmap.get());
  width = real.width;
  height = real.height;
  const auto file = unique_temporary_file();
  if (!file) return nullptr;
  HIMAGELIST list = nullptr;
  if (save_bitmap_as_bmp_file(bitmap.get(), *file)) {
    // The pixels are in the file now, so the bitmap is freed before the list loads its own copy.
    bitmap.reset();
    UINT flags = LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS | LR_LOADFROMFILE;
    if (transparent == 1) flags |= LR_LOADTRANSPARENT;
    // The real width is the width of one image, so the whole picture becomes a single entry.
    // CLR_DEFAULT takes the top-left pixel as the mask colour, CLR_NONE makes no mask.
    list = ImageList_LoadImageA(resource_module(), file->c_str(), real.width, grow,
                                transparent == 1 ? CLR_DEFAULT : CLR_NONE, IMAGE_BITMAP, flags);
  }
  // Runs whether saving and loading worked or not; deleting a file that is already gone does no
  // harm.
  DeleteFileA(file->c_str());
  return list;
}

void image_list_add_picture(HIMAGELIST list, std::string_view picture, int transparent) {
  if (!list) return;
  const Bitmap bitmap(image_list_picture(picture, image_list_size()));
  // The list copies the pixels, so the local bitmap can be deleted at the end of the scope.
  if (bitmap) ImageList_AddMasked(list, bitmap.get(), transparent == 1 ? CLR_DEFAULT : CLR_NONE);
}

namespace {

// Bitmaps go out to scripts through here: null becomes the number 0, and any other handle is
// registered as "BMP" before it is returned.
xb::Value tracked_bitmap(HBITMAP bitmap) {
  if (!bitmap) return xb::Value(0);
  const xb::Value handle = handle_value(bitmap);
  track_resource_add(handle.as_int(), "BMP");
  return handle;
}

int int_or(xb::Args a, std::size_t i, int fallback) {
  return a.has(i) ? static_cast<int>(a[i].as_int()) : fallback;
}

// Scripts write -1 for the default colour, which load_picture_scaled then paints as COLOR_BTNFACE.
COLORREF colour_number(long long n) { return n == -1 ? CLR_INVALID : static_cast<COLORREF>(n); }

xb::Value set_picture(xb::Args a) {
  const auto window = to_handle<HWND>(a[0]);
  const std::string_view picture = a[1].is_string() ? a[1].as_string() : std::string_view{};
  if (!a[0].is_number() || !IsWindow(window) || picture.empty()) return xb::Value(0);
  // A missing size means 0 here, so the picture takes the client area of the control and keeps its
  // aspect ratio by default.
  HBITMAP bitmap = load_picture_scaled(
      picture, int_or(a, 2, 0), int_or(a, 3, 0), window, int_or(a, 4, 0), int_or(a, 5, 0),
      colour_number(a[6].as_int()), int_or(a, 7, 0), a[8].as_bool(), int_or(a, 9, 255));
  if (!bitmap) return xb::Value(0);
  // The control returns the image it showed before and leaves its deletion to the sender.
  auto* old = reinterpret_cast<HGDIOBJ>(
      SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  // The old bitmap is deleted only now that the control no longer shows it. The type check leaves
  // icons and stale handles alone, and it is taken off the tracker while its handle is still
  // valid.
  if (old && old != bitmap && GetObjectType(old) == OBJ_BITMAP) {
    track_resource_delete(handle_value(old).as_int());
    DeleteObject(old);
  }
  return tracked_bitmap(bitmap);
}

xb::Value load_image(xb::Args a) {
  if (!a[0].is_string()) return xb::Value(0);
  HWND window = a.has(1) ? to_handle<HWND>(a[1]) : GetActiveWindow();
  // The defaults differ from those of set_picture: the picture's own size, stretched with mode 1.
  // A size of 0 takes the client area of the given window, or of the active one when none is
  // given.
  return tracked_bitmap(load_picture_scaled(a[0].as_string(), int_or(a, 2, -1), int_or(a, 3, -1),
                                            window, int_or(a, 4, 1), int_or(a, 5, 1),
                                            a.has(6) ? colour_number(a[6].as_int()) : CLR_INVALID,
                                            int_or(a, 7, 0), a[8].as_bool(), int_or(a, 9, 255)));
}

xb::Value resource_picture(std::string_view name) {
  return tracked_bitmap(load_resource_image(name));
}

bool save_hbitmap_to_file(HBITMAP bitmap, const xb::Value& file, int width, int height,
                          const xb::Value& mime_type, int quality) {
  // An argument that is no string becomes an empty one, which save_bitmap_to_file reports as
  // "Wrong Param".
  return save_bitmap_to_file(
      bitmap, file.is_string() ? file.to_std_string() : std::string(), width, height,
      mime_type.is_string() ? mime_type.to_std_string() : std::string(), quality);
}

int image_encoder_count() {
  const auto t = encoder_table();
  return t ? static_cast<int>(t->count) : 0;
}

int image_encoder_table_size() {
  const auto t = encoder_table();
  return t ? static_cast<int>(t->size) : 0;
}

xb::Value image_encoder_mime_types() {
  xb::Array types;
  if (const auto t = encoder_table())
    for (const ImageCodecInfo& codec : t->entries()) types.push_back(ansi_text(codec.mime_type));
  return types;
}

// All the icons of the array are written (nCount clamped to it), and all destroyed after.
bool write_icon_file(xb::Args a) {
  const auto icons = xb::Array::of(a[1]);
  if (!icons || icons->empty()) return false;
  std::vector<HICON> handles;
  handles.reserve(icons->size());
  // The handles are copied out of the array first, so the clean-up at the end covers the same
  // icons whatever happens in between.
  for (const xb::Value& v : *icons) handles.push_back(to_handle<HICON>(v));
  std::size_t count = handles.size();
  // With four icons, a count of 10 becomes 4 and one of -3 becomes 0, which writes nothing and
  // returns false.
  if (a.has(2)) count = static_cast<std::size_t>(std::clamp<long long>(a[2].as_int(), 0, count));
  const bool written =
      count > 0 && a[0].is_string() &&
      save_icons_as_ico_file(a[0].to_std_string(), std::span(handles).first(count));
  // Also reached when nothing was written, and it includes icons beyond the count. The script's
  // handles are invalid after this call and must not be used or destroyed again.
  for (HICON icon : handles)
    if (icon) DestroyIcon(icon);
  return written;
}

}  // namespace

const xb::Exports pictures_exports{
    xb::raw("C_SETPICTURE", set_picture),
    xb::raw("LOADIMAGE", load_image),
    xb::function<resource_picture>("C_GETRESPICTURE"),
    xb::function<save_hbitmap_to_file>("C_SAVEHBITMAPTOFILE"),
    xb::function<image_encoder_count>("GETIMAGEENCODERCOUNT"),
    xb::function<image_encoder_table_size>("GETIMAGEENCODERTABLESIZE"),
    xb::function<image_encoder_mime_types>("GETIMAGEENCODERMIMETYPES"),
    xb::raw("WRITEICONFILE", [](xb::Args a) { return xb::Value(write_icon_file(a)); }),
};

}  // namespace velmora
