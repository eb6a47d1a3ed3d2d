// The bitmap library's bitmaps: made, measured, loaded in several formats, rendered from
// metafiles, saved, cloned, pasted, captured, and through the clipboard; and its processing
// of their pixels. Every bitmap it makes is a 24-bit top-down DIB section the caller owns.
#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/gdi.hpp"
#include "core/win32.hpp"
#include "graphics/bitmap_files.hpp"
#include "graphics/dib.hpp"
#include "graphics/pictures.hpp"
#include "graphics/pixel_work.hpp"
#include "graphics/quorvex.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora::quorvex {
namespace {

// Refuses more than 2^29 pixels, with the product taken in 64 bits so that it cannot wrap. The
// negative height asks GDI for rows from the top down.
HBITMAP create_dib24(int width, int height) {
  if (static_cast<long long>(width) * height > (1LL << 29)) return nullptr;
  return create_dib_section(width, -height, 24);
}

// A null handle, or one that GetObject does not know, gives 0 by 0. Callers rely on that:
// read_pixels and put_clipboard both stop at an empty size.
SIZE size_of(HBITMAP b) {
  BITMAP info{};
  if (!b || !GetObjectA(b, sizeof info, &info)) return {};
  return {info.bmWidth, std::abs(info.bmHeight)};
}

// The negative height makes GDI exchange rows in the order Pixels24 stores them; a positive one
// would turn each picture upside down.
BITMAPINFO top_down_24(const Pixels24& p) { return dib_info(p.width, -p.height, 24); }

// Copies the bitmap out as 24-bit pixels whatever its own depth, since GetDIBits converts. The
// buffer's stride follows the same four-byte padding, so GDI can fill it directly. GDI requires
// that the bitmap is not selected into a device context during this call.
std::optional<Pixels24> read_pixels(HBITMAP b) {
  const SIZE s = size_of(b);
  auto p = Pixels24::make(s.cx, s.cy);
  if (!p) return std::nullopt;
  BITMAPINFO info = top_down_24(*p);
  const MemoryDc dc;
  // GetDIBits returns the number of rows copied; anything short of the full height counts as
  // failure.
  if (GetDIBits(dc.get(), b, 0, static_cast<UINT>(p->height), p->bytes.data(), &info,
                DIB_RGB_COLORS) != p->height)
    return std::nullopt;
  return p;
}

// Writes into the existing bitmap, so its handle stays valid for whoever holds it. GDI converts to
// the bitmap's own depth. The pixels must have the bitmap's size, as they do when they come from
// read_pixels.
bool write_pixels(HBITMAP b, const Pixels24& p) {
  BITMAPINFO info = top_down_24(p);
  const MemoryDc dc;
  return SetDIBits(dc.get(), b, 0, static_cast<UINT>(p.height), p.bytes.data(), &info,
                   DIB_RGB_COLORS) == p.height;
}

HBITMAP bitmap_of_pixels(const Pixels24& p) {
  HBITMAP b = create_dib24(p.width, p.height);
  // A bitmap that could not be filled is deleted here, so the caller gets either a complete one to
  // own or null.
  if (b && !write_pixels(b, p)) {
    DeleteObject(b);
    return nullptr;
  }
  return b;
}

void fill(HBITMAP b, COLORREF colour) {
  const SIZE s = size_of(b);
  const MemoryDc dc;
  // Declared after the device context, so the selection ends before the context does; the other
  // functions here keep the same order.
  const Selected in(dc.get(), b);
  const Brush brush(CreateSolidBrush(colour));
  const RECT r{0, 0, s.cx, s.cy};
  FillRect(dc.get(), &r, brush.get());
}

HBITMAP create(int width, int height, long long colour) {
  HBITMAP b = create_dib24(width, height);
  if (b) fill(b, static_cast<COLORREF>(colour));
  return b;
}

// The number picks the answer: 0 width, 1 height, 2 bits per pixel, 3 the colour at (x, y). The
// coordinates matter only for 3, where a point outside the bitmap gives CLR_INVALID, 4294967295 in
// this type. A null bitmap or another number gives 0.
long long info(HBITMAP b, int what, int x, int y) {
  BITMAP bm{};
  if (!b || !GetObjectA(b, sizeof bm, &bm)) return 0;
  switch (what) {
    case 0: return bm.bmWidth;
    case 1: return std::abs(bm.bmHeight);
    case 2: return bm.bmBitsPixel;
    case 3: {
      const MemoryDc dc;
      const Selected in(dc.get(), b);
      return static_cast<long long>(GetPixel(dc.get(), x, y));
    }
    default: return 0;
  }
}

// --- loading ----------------------------------------------------------------------------------

// The bytes of a resource of the program file itself, or of a file.
std::string resource_bytes(const std::string& name, const char* type) {
  // A null name means the running program's own module, even if this code sits in a DLL.
  HMODULE self = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(self, name.c_str(), type);
  // A resource that is not there gives empty bytes, which both decoders refuse, so load_file
  // simply goes on to its next source.
  if (!found) return {};
  HGLOBAL loaded = LoadResource(self, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  // Copies the bytes out, so the string does not depend on the resource. Resource memory needs no
  // unlock or release.
  return bytes ? std::string(static_cast<const char*>(bytes), SizeofResource(self, found))
               : std::string();
}

std::string file_bytes(const std::string& name) {
  HANDLE f = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return {};
  LARGE_INTEGER size{};
  std::string bytes;
  // An empty file counts as no file. The limit of 1 GiB also keeps the size within the DWORD that
  // ReadFile takes.
  if (GetFileSizeEx(f, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30)) {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    // A short read is thrown away whole, so a decoder never sees a truncated picture from here.
    if (!ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
        got != bytes.size())
      bytes.clear();
  }
  CloseHandle(f);
  return bytes;
}

// A stream over a copy of the bytes, which it frees when released.
IStream* stream_over(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  IStream* stream = nullptr;
  // TRUE hands the block to the stream, which frees it on its last release. If no stream was made,
  // the block is still ours and is freed here.
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
    GlobalFree(block);
    return nullptr;
  }
  return stream;
}

HBITMAP ole_picture(const std::string& bytes) {
  // A static local, so OLE is started on the first call only and stays started afterwards.
  static const bool ole_started = SUCCEEDED(OleInitialize(nullptr));
  (void)ole_started;
  IStream* stream = stream_over(bytes);
  if (!stream) return nullptr;
  IPicture* picture = nullptr;
  HBITMAP result = nullptr;
  if (SUCCEEDED(OleLoadPicture(stream, static_cast<LONG>(bytes.size()), TRUE, IID_IPicture,
                               reinterpret_cast<void**>(&picture))) &&
      picture) {
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    const MemoryDc dc;
    if (SUCCEEDED(picture->get_Width(&hw)) && SUCCEEDED(picture->get_Height(&hh))) {
      // The picture gives its size in hundredths of a millimetre, 2540 to the inch: 5080 units at
      // 96 dots per inch make 192 pixels.
      const int w = MulDiv(hw, GetDeviceCaps(dc.get(), LOGPIXELSX), 2540);
      const int h = MulDiv(hh, GetDeviceCaps(dc.get(), LOGPIXELSY), 2540);
      Bitmap b(create_dib24(w, h));
      if (b) {
        POINT origin{};
        GetBrushOrgEx(dc.get(), &origin);
        // GDI asks for the brush origin to be set again after switching to HALFTONE, so it is read
        // before the switch and put back after it.
        SetStretchBltMode(dc.get(), HALFTONE);
        SetBrushOrgEx(dc.get(), origin.x, origin.y, nullptr);
        const Selected in(dc.get(), b.get());
        // The source rectangle starts at hh with a negative height because these units run upwards
        // while bitmap rows run downwards. Only a successful render releases the bitmap to the
        // caller; otherwise its owner object deletes it.
        if (SUCCEEDED(picture->Render(dc.get(), 0, 0, w, h, 0, hh, hw, -hh, nullptr)))
          result = b.release();
      }
    }
    // The result is a bitmap of its own that was drawn into, so it outlives the picture and the
    // stream.
    picture->Release();
  }
  stream->Release();
  return result;
}

// GDI+ started for one load or save and shut down after it, apart from the toolkit's own.
class OwnGdiplus {
 public:
  // Loads the library and its entry points at run time, so the program still starts where they
  // cannot be found. Each failure leaves started_ false, and users must test the object before
  // calling at().
  OwnGdiplus() {
    module_ = LoadLibraryA("GdiPlus.dll");
    if (!module_) return;
    // The positions in this list are the numbers passed to at(), so an entry may be added only at
    // the end, with the array and loop sizes raised to match.
    const char* names[] = {"GdiplusStartup",
                           "GdiplusShutdown",
                           "GdipCreateBitmapFromStream",
                           "GdipCreateHBITMAPFromBitmap",
                           "GdipGetImageEncodersSize",
                           "GdipGetImageEncoders",
                           "GdipLoadImageFromStream",
                           "GdipSaveImageToFile",
                           "GdipDisposeImage"};
    for (std::size_t i = 0; i < 9; ++i) {
      entry_[i] = GetProcAddress(module_, names[i]);
      if (!entry_[i]) return;  // all or none
    }
    // Laid out like the GdiplusStartupInput structure that the startup function reads: version 1,
    // no debug callback, and both suppress switches off.
    struct Input {
      UINT32 version = 1;
      void* debug = nullptr;
      BOOL suppress_thread = FALSE, suppress_codecs = FALSE;
    } input;
    using Startup = int(WINAPI*)(ULONG_PTR*, const Input*, void*);
    // Status 0 means success in GDI+. The token is what the shutdown in the destructor needs.
    started_ = proc_cast<Startup>(entry_[0])(&token_, &input, nullptr) == 0;
  }
  // A copy would shut down the same token and free the same module a second time.
  OwnGdiplus(const OwnGdiplus&) = delete;
  OwnGdiplus& operator=(const OwnGdiplus&) = delete;
  ~OwnGdiplus() {
    // Shutdown must come before FreeLibrary, since its code lives in that library. A module that
    // loaded but lacked an entry point is still freed.
    if (started_) proc_cast<void(WINAPI*)(ULONG_PTR)>(entry_[1])(token_);
    if (module_) FreeLibrary(module_);
  }
  explicit operator bool() const { return started_; }
  template <class Fn>
  Fn at(int i) const {
    // The caller supplies the function type. A wrong index or signature is not noticed by the
    // compiler, so both must agree with the list in the constructor.
    return proc_cast<Fn>(entry_[i]);
  }

 private:
  HMODULE module_ = nullptr;
  FARPROC entry_[9] = {};
  ULONG_PTR token_ = 0;
  bool started_ = false;
};

HBITMAP gdiplus_picture(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  // Declared before the image and the stream are made; both are released by the end of the
  // function body, while GDI+ is still running.
  const OwnGdiplus gdiplus;
  if (!gdiplus) return nullptr;
  IStream* stream = stream_over(bytes);
  if (!stream) return nullptr;
  void* image = nullptr;
  HBITMAP result = nullptr;
  if (gdiplus.at<int(WINAPI*)(IStream*, void**)>(2)(stream, &image) == 0 && image) {
    // The last argument is the background colour, opaque black in ARGB order. The bitmap is
    // independent of the image, so it stays valid after the image is disposed. If the call fails,
    // result keeps its null.
    gdiplus.at<int(WINAPI*)(void*, HBITMAP*, DWORD)>(3)(image, &result, 0xFF000000);
    gdiplus.at<int(WINAPI*)(void*)>(8)(image);
  }
  // Released after the image, because GDI+ may go on reading from the stream for as long as the
  // image exists.
  stream->Release();
  return result;
}

// Tries sources in a fixed order and returns the first that works: a bitmap resource, a bitmap
// file, then JPG and GIF resources through OLE, PNG and TIF resources through GDI+, and last the
// file's bytes with both decoders. A resource therefore wins over a file in another format with
// the same name.
HBITMAP load_file(const std::string& name) {
  if (name.empty()) return nullptr;
  HANDLE b =
      LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if (!b)
    b = LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0,
                   LR_CREATEDIBSECTION | LR_LOADFROMFILE);
  if (b) return static_cast<HBITMAP>(b);
  if (HBITMAP p = ole_picture(resource_bytes(name, "JPG"))) return p;
  if (HBITMAP p = ole_picture(resource_bytes(name, "GIF"))) return p;
  if (HBITMAP p = gdiplus_picture(resource_bytes(name, "PNG"))) return p;
  if (HBITMAP p = gdiplus_picture(resource_bytes(name, "TIF"))) return p;
  // Read once and offered to both decoders. A file that cannot be read gives empty bytes, and both
  // then return null.
  const std::string bytes = file_bytes(name);
  if (HBITMAP p = ole_picture(bytes)) return p;
  return gdiplus_picture(bytes);
}

// Draws a metafile into a new bitmap. An embedded resource is tried before a file of that name.
// Width and height default to the right and bottom of the metafile's bounds when they are not
// numbers.
HBITMAP from_emf(const std::string& name, const xb::Value& back, const xb::Value& width,
                 const xb::Value& height, const xb::Value& stretch) {
  HENHMETAFILE emf = nullptr;
  const std::string bytes = resource_bytes(name, "EMF");
  if (!bytes.empty())
    emf = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()),
                             reinterpret_cast<const BYTE*>(bytes.data()));
  if (!emf) emf = GetEnhMetaFileA(name.c_str());
  if (!emf) return nullptr;
  ENHMETAHEADER header{};
  HBITMAP result = nullptr;
  if (GetEnhMetaFileHeader(emf, sizeof header, &header)) {
    int bw = header.rclBounds.right, bh = header.rclBounds.bottom;
    int w = width.is_number() ? static_cast<int>(width.as_int()) : bw;
    int h = height.is_number() ? static_cast<int>(height.as_int()) : bh;
    const bool stretched = stretch.is_number() && stretch.as_int() != 0;
    // Without the stretch flag the size is a box to fit into: bounds of 400x200 in a 100x100 box
    // give 100x50. Bounds that are not positive make the fit fail, and the result stays null. With
    // the flag the size is used as it is.
    if (stretched || scale_size_by_mode(w, h, bw, bh, 0)) {
      Bitmap b(create_dib24(w, h));
      if (b) {
        // Done before this function selects the bitmap, because fill selects it into a context of
        // its own and GDI allows a bitmap in only one at a time.
        fill(b.get(), colour_of(back, RGB(255, 255, 255)));
        const MemoryDc dc;
        const Selected in(dc.get(), b.get());
        SetStretchBltMode(dc.get(), HALFTONE);
        const RECT r{0, 0, w, h};
        PlayEnhMetaFile(dc.get(), emf, &r);
        result = b.release();
      }
    }
  }
  // Reached on each path once the metafile is open, with or without a bitmap to return.
  DeleteEnhMetaFile(emf);
  return result;
}

// --- saving -----------------------------------------------------------------------------------

bool save_file(HBITMAP b, const std::string& file, int type) {
  // Stops null and stale handles, as well as handles of other GDI objects, before any file is
  // touched.
  if (GetObjectType(b) != OBJ_BITMAP) return false;
  if (type == 0) return save_bitmap_as_bmp_file(b, file);
  // Indexed by type - 1, so type 1 is JPEG, 2 GIF, 3 TIFF and 4 PNG. The range check below must
  // stay ahead of that use.
  const wchar_t* mime[] = {L"image/jpeg", L"image/gif", L"image/tiff", L"image/png"};
  if (type < 1 || type > 4) return false;
  const OwnGdiplus gdiplus;
  if (!gdiplus) return false;
  UINT count = 0, size = 0;
  // GDI+ reports the number of encoders and the bytes for the whole table. The bytes exceed count
  // entries, because the texts the entries point to are stored in the same block.
  if (gdiplus.at<int(WINAPI*)(UINT*, UINT*)>(4)(&count, &size) != 0 || count == 0) return false;
  std::vector<std::byte> table(size);
  if (gdiplus.at<int(WINAPI*)(UINT, UINT, void*)>(5)(count, size, table.data()) != 0) return false;
  // Each entry: two GUIDs, then five text pointers of which the MIME type is the last.
  struct Codec {
    // Must match the memory layout of GDI+'s ImageCodecInfo, since the table is read through it as
    // it stands.
    CLSID clsid;
    GUID format;
    const WCHAR* text[5];
    DWORD flags, version, signature_count, signature_size;
    const BYTE *pattern, *mask;
  };
  // Points into table, so table has to live until the image is saved.
  const CLSID* encoder = nullptr;
  const auto* codecs = reinterpret_cast<const Codec*>(table.data());
  // Stops at the end of the block as well as at the count, so no entry is read past the bytes
  // received.
  for (UINT i = 0; i < count && sizeof(Codec) * (i + 1) <= size; ++i)
    if (codecs[i].text[4] && std::wcscmp(codecs[i].text[4], mime[type - 1]) == 0)
      encoder = &codecs[i].clsid;
  // The bitmap reaches GDI+ as an in-memory BMP file read through a stream, which gives the
  // encoder an image to convert without a temporary file.
  const auto bmp = bmp_file_bytes(b);
  if (!encoder || !bmp) return false;
  IStream* stream = stream_over(*bmp);
  if (!stream) return false;
  void* image = nullptr;
  bool saved = false;
  if (gdiplus.at<int(WINAPI*)(IStream*, void**)>(6)(stream, &image) == 0 && image) {
    const std::wstring name = wide_text(file);  // the whole name, however long
    // The null last argument passes no encoder parameters, so settings such as JPEG quality are
    // the encoder's defaults.
    saved = gdiplus.at<int(WINAPI*)(void*, const WCHAR*, const CLSID*, const void*)>(7)(
                image, name.c_str(), encoder, nullptr) == 0;
    gdiplus.at<int(WINAPI*)(void*)>(8)(image);
  }
  stream->Release();
  return saved;
}

// --- clone, paste, capture ----------------------------------------------------------------------

HBITMAP clone(HBITMAP b, int x, int y, int w, int h) {
  // The copy has the given size and 24 bits whatever the source's depth, since BitBlt converts.
  // This function does not cut the area to the source; the export that wants this does so before
  // calling.
  HBITMAP c = create_dib24(w, h);
  if (!c) return nullptr;
  // Two contexts, because each memory context holds one bitmap at a time. Neither bitmap may be
  // selected elsewhere meanwhile.
  const MemoryDc from, to;
  const Selected in_from(from.get(), b), in_to(to.get(), c);
  BitBlt(to.get(), 0, 0, w, h, from.get(), x, y, SRCCOPY);
  return c;
}

bool paste(HBITMAP to_bitmap, RECT box, HBITMAP from_bitmap, RECT source, int mode, CopyKind kind,
           COLORREF key, int alpha) {
  const MemoryDc to, from;
  const Selected in_to(to.get(), to_bitmap), in_from(from.get(), from_bitmap);
  return copy_between(to.get(), box, from.get(), source, mode, kind, key, alpha);
}

// Mode 0 takes the given window or, if none, the desktop; 1 takes a whole window with its frame
// and title; 2 takes the client area. Other modes give null before anything is acquired.
HBITMAP capture(HWND window, int x, int y, int w, int h, int mode) {
  if (mode < 0 || mode > 2) return nullptr;
  HWND from = mode == 0 && !window ? GetDesktopWindow() : window;
  // The context decides what x and y mean: from GetWindowDC they count from the corner of the
  // frame, from GetDC from the corner of the client area.
  HDC dc = mode == 1 ? GetWindowDC(from) : GetDC(from);
  HBITMAP b = create_dib24(w, h);
  if (b && dc) {
    const MemoryDc to;
    const Selected in(to.get(), b);
    BitBlt(to.get(), 0, 0, w, h, dc, x, y, SRCCOPY);
  }
  // Must name the same window the context was taken from, so it uses from and not window, which
  // may be null.
  if (dc) ReleaseDC(from, dc);
  return b;
}

// --- the clipboard ------------------------------------------------------------------------------

class OpenClipboardScope {
 public:
  // Holds the clipboard open for a scope. Opening fails while another window has it open, so users
  // must test the object; the destructor closes only what was opened here.
  explicit OpenClipboardScope(HWND window) : open_(OpenClipboard(window) != FALSE) {}
  // A copy would close the clipboard twice.
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

// Empty here means holding no picture: a clipboard with only text counts as empty. Windows also
// offers CF_DIB when a program has put a plain bitmap or a CF_DIBV5 there.
bool clipboard_is_empty() { return IsClipboardFormatAvailable(CF_DIB) == FALSE; }

bool clean_clipboard(HWND window) {
  // With no picture there is nothing to clean, so text alone survives and the answer is false.
  // When a picture is there, EmptyClipboard removes the other formats with it.
  if (clipboard_is_empty()) return false;
  const OpenClipboardScope open(window);
  return open && EmptyClipboard() != FALSE;
}

// A DIB of another program may carry masks and a short palette: the pixels are found from its
// own header and checked against the block's size.
HBITMAP get_clipboard(HWND window) {
  if (clipboard_is_empty()) return nullptr;
  const OpenClipboardScope open(window);
  if (!open) return nullptr;
  // The handle belongs to the clipboard, so it is locked and unlocked here but never freed.
  HANDLE data = GetClipboardData(CF_DIB);
  const auto* block = data ? static_cast<const unsigned char*>(GlobalLock(data)) : nullptr;
  if (!block) return nullptr;
  HBITMAP result = nullptr;
  const auto offset = packed_dib_pixels(block, GlobalSize(data));
  if (offset) {
    const auto* header = reinterpret_cast<const BITMAPINFO*>(block);
    const int w = header->bmiHeader.biWidth, h = header->bmiHeader.biHeight;
    const MemoryDc dc;
    // The height keeps its sign, so the new section stores its rows in the same order as the
    // block. The number of rows passed to SetDIBits must be positive, hence the abs there.
    Bitmap b(create_dib_section(w, h, 24));
    // GDI reads the source format from the block's own header and converts to 24 bits. The result
    // is a copy that stays valid after the clipboard closes.
    if (b && SetDIBits(dc.get(), b.get(), 0, static_cast<UINT>(std::abs(h)), block + *offset,
                       header, DIB_RGB_COLORS) > 0)
      result = b.release();
  }
  GlobalUnlock(data);
  return result;
}

bool put_clipboard(HWND window, HBITMAP b) {
  const SIZE s = size_of(b);
  if (s.cx <= 0 || s.cy <= 0) return false;
  // A positive height means rows from the bottom up, the usual form of a DIB on the clipboard.
  BITMAPINFOHEADER header{.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = s.cx,
                          .biHeight = s.cy,
                          .biPlanes = 1,
                          .biBitCount = 24,
                          .biCompression = BI_RGB};
  // Rows are padded to four bytes: a width of 5 takes 16, so a 5x2 picture needs 32 bytes after
  // the header.
  const auto row = static_cast<std::size_t>(dib_row_bytes(s.cx, 24));
  const std::size_t size = sizeof header + row * static_cast<std::size_t>(s.cy);
  const OpenClipboardScope open(window);
  if (!open) return false;
  // SetClipboardData needs a movable block. It is allocated only once the clipboard is open, so
  // the earlier exits have nothing to free.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return false;
  auto* p = static_cast<unsigned char*>(GlobalLock(block));
  std::memcpy(p, &header, sizeof header);
  const MemoryDc dc;
  // A 24-bit DIB has no colour table, so the pixels start right behind the header. GetDIBits takes
  // the wanted format from the header copied just before.
  const bool read = GetDIBits(dc.get(), b, 0, static_cast<UINT>(s.cy), p + sizeof header,
                              reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS) == s.cy;
  GlobalUnlock(block);
  // The order matters: the old contents go only after the pixels have been read. Until
  // SetClipboardData succeeds the block is still ours, so a failure at any of the three steps
  // frees it.
  if (!read || !EmptyClipboard() || !SetClipboardData(CF_DIB, block)) {
    GlobalFree(block);
    return false;
  }
  return true;  // the clipboard owns the block now
}

// --- processing
// -----------------------------------------------------------------------------------

bool process(HBITMAP b, int mode, const xb::Value& argument) {
  // Collects the arguments as numbers. An array gives one for each item, a single number gives
  // one, and NIL gives none, which suits only inverting. One item that is not a number fails the
  // call before any pixel is read.
  std::vector<double> arg;
  if (const auto a = xb::Array::of(argument)) {
    for (const xb::Value& v : *a) {
      if (!v.is_number()) return false;
      arg.push_back(v.as_double());
    }
  } else if (argument.is_number()) {
    arg.push_back(argument.as_double());
  }
  // Colour shift and gamma take three numbers; the others one (or none).
  if ((mode == 4 || mode == 5) != argument.is_array() && mode != 0) return false;
  // Works on a copy of the pixels and writes back only after the operation succeeds, so a refused
  // argument leaves the bitmap as it was.
  auto pixels = read_pixels(b);
  if (!pixels || !colour_operation(*pixels, mode, arg)) return false;
  return write_pixels(b, *pixels);
}

bool filter(HBITMAP b, const xb::Value& description) {
  const auto a = xb::Array::of(description);
  if (!a || a->size() != 11) return false;
  std::array<int, 11> k{};
  // Script arrays count from 1, so items 1 to 9 are the weights, item 10 the divisor and item 11
  // the bias.
  for (std::size_t i = 0; i < 11; ++i) k[i] = static_cast<int>(a->item(i + 1).as_int());
  auto pixels = read_pixels(b);
  if (!pixels) return false;
  filter_3x3(*pixels, k);
  return write_pixels(b, *pixels);
}

// Leaves the source bitmap alone and returns a new one, which may differ in size after a rotation.
// Each stage can fail and then gives null.
HBITMAP transform(HBITMAP b, int mode, double angle, long long back) {
  const auto pixels = read_pixels(b);
  if (!pixels) return nullptr;
  const auto plan = plan_transform(pixels->width, pixels->height, mode, angle);
  if (!plan) return nullptr;
  const auto c = static_cast<COLORREF>(back);
  // A COLORREF is taken apart into the buffer's order of blue, green, red: RGB(255, 128, 0)
  // becomes {0, 128, 255}.
  const auto out = transform_pixels(*pixels, *plan, {GetBValue(c), GetGValue(c), GetRValue(c)});
  return out ? bitmap_of_pixels(*out) : nullptr;
}

// Algorithm 0 drops or repeats pixels, 1 averages them with HALFTONE, and 2 is the bilinear resize
// on pixel buffers. Others give null.
HBITMAP copy_and_resize(HBITMAP b, int width, int height, int mode, int algorithm) {
  if (algorithm < 0 || algorithm > 2) return nullptr;
  const SIZE s = size_of(b);
  int sw = s.cx, sh = s.cy;
  // May change all four numbers. Mode 3 with a 100x100 box and a 60x200 source sets both sizes to
  // 60x100, so the GDI copy below takes the top-left part at one to one.
  if (!scale_size_by_mode(width, height, sw, sh, mode)) return nullptr;
  if (algorithm == 2) {
    const auto pixels = read_pixels(b);
    const auto out = pixels ? bilinear_resize(*pixels, width, height) : std::nullopt;
    return out ? bitmap_of_pixels(*out) : nullptr;
  }
  HBITMAP result = create_dib24(width, height);
  if (!result) return nullptr;
  const MemoryDc from, to;
  const Selected in_from(from.get(), b), in_to(to.get(), result);
  POINT origin{};
  GetBrushOrgEx(to.get(), &origin);
  SetStretchBltMode(to.get(), algorithm == 0 ? COLORONCOLOR : HALFTONE);
  StretchBlt(to.get(), 0, 0, width, height, from.get(), 0, 0, sw, sh, SRCCOPY);
  SetBrushOrgEx(to.get(), origin.x, origin.y, nullptr);
  return result;
}

// --- the xBase layer ----------------------------------------------------------------------------

xb::Value handle(HBITMAP b) { return handle_value(b); }

// Serves three exports whose argument lists differ. The alpha form has an extra value at position
// 5, which moves the mode from 5 to 6 and the source bitmap from 6 to 7.
xb::Value paste_export(xb::Args a, CopyKind kind) {
  HBITMAP to = to_handle<HBITMAP>(a[0]);
  const SIZE ts = size_of(to);
  const bool alpha = kind == CopyKind::alpha;
  HBITMAP from = to_handle<HBITMAP>(a[alpha ? 7 : 6]);
  const SIZE fs = size_of(from);
  COLORREF key = 0;
  // Without a colour array the top-left pixel of the source becomes the transparent colour. The
  // block ends the selection before paste selects the same bitmap into its own context.
  if (kind == CopyKind::transparent) {
    const MemoryDc dc;
    const Selected in(dc.get(), from);
    key = colour_of(a[7], GetPixel(dc.get(), 0, 0));
  }
  // These RECTs hold x, y, width and height, not edges. The script passes row before column, so
  // argument 2 comes first. The target size defaults to the whole target bitmap and the source is
  // taken whole.
  paste(to, RECT{int_at(a, 2, 0), int_at(a, 1, 0), int_at(a, 3, ts.cx), int_at(a, 4, ts.cy)}, from,
        RECT{0, 0, fs.cx, fs.cy}, int_at(a, alpha ? 6 : 5, 0), kind, key,
        alpha ? int_at(a, 5, 255) : 255);
  return {};
}

// A part of a DC's area, cut to stay inside it.
xb::Value capture_export(HWND window, xb::Args a, int mode) {
  RECT area{};
  if (mode == 0)
    area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  else if (mode == 1) {
    GetWindowRect(window, &area);
    // Moves the window's rectangle to the origin, so that right and bottom become its width and
    // height, as they already are in the other two modes.
    OffsetRect(&area, -area.left, -area.top);
  } else {
    GetClientRect(window, &area);
  }
  const int row = int_at(a, 0, 0), col = int_at(a, 1, 0);
  int w = int_at(a, 2, area.right), h = int_at(a, 3, area.bottom);
  // With an area 120 wide, column 50 and a width of 100, the width is cut to 70.
  if (col + w > area.right) w = area.right - col;
  if (row + h > area.bottom) h = area.bottom - row;
  return handle(capture(window, col, row, w, h, mode));
}

xb::Value control_bitmap(xb::Args a) { return xb::call("GETPROPERTY", a[0], a[1], "hBitmap"); }

}  // namespace

// Two families of functions over the same helpers. Those starting with QX_BITMAP take row before
// column and fill in defaults such as the full size; those starting with QX_BMP take x before y.
// For windows, the first accept a form's name or a handle, the second a handle only.
const xb::Exports quorvex_bitmaps_exports{
    xb::raw("QX_BITMAPCREATENEW",
            [](xb::Args a) {
              return handle(create(int_at(a, 0, 0), int_at(a, 1, 0),
                                   static_cast<long long>(colour_of(a[2], RGB(0, 0, 0)))));
            }),
    xb::raw("QX_BITMAPRELEASE",
            [](xb::Args a) {
              // The script owns each bitmap these functions create, and this or QX_BMP_RELEASE is
              // how it gives one back.
              DeleteObject(to_handle<HBITMAP>(a[0]));
              return xb::Value();
            }),
    xb::raw("QX_BITMAPWIDTH",
            [](xb::Args a) { return xb::Value(info(to_handle<HBITMAP>(a[0]), 0, 0, 0)); }),
    xb::raw("QX_BITMAPHEIGHT",
            [](xb::Args a) { return xb::Value(info(to_handle<HBITMAP>(a[0]), 1, 0, 0)); }),
    xb::raw("QX_BITMAPBITSPERPIXEL",
            [](xb::Args a) { return xb::Value(info(to_handle<HBITMAP>(a[0]), 2, 0, 0)); }),
    xb::raw("QX_BITMAPLOADFILE",
            [](xb::Args a) { return handle(load_file(a[0].to_std_string())); }),
    xb::raw("QX_BITMAPSAVEFILE",
            [](xb::Args a) {
              return xb::Value(
                  save_file(to_handle<HBITMAP>(a[0]), a[1].to_std_string(), int_at(a, 2, 0)));
            }),
    xb::raw("QX_BITMAPCLONE",
            [](xb::Args a) {
              HBITMAP b = to_handle<HBITMAP>(a[0]);
              const SIZE s = size_of(b);
              const int row = int_at(a, 1, 0), col = int_at(a, 2, 0);
              int w = int_at(a, 3, s.cx), h = int_at(a, 4, s.cy);
              // Cuts the area to the bitmap: in one 100 wide, column 80 with a width of 50 gives
              // 20.
              if (col + w > s.cx) w = s.cx - col;
              if (row + h > s.cy) h = s.cy - row;
              return handle(clone(b, col, row, w, h));
            }),
    xb::raw("QX_BITMAPPASTE", [](xb::Args a) { return paste_export(a, CopyKind::plain); }),
    xb::raw("QX_BITMAPPASTETRANSPARENT",
            [](xb::Args a) { return paste_export(a, CopyKind::transparent); }),
    xb::raw("QX_BITMAPPASTEALPHABLEND",
            [](xb::Args a) { return paste_export(a, CopyKind::alpha); }),
    xb::raw("QX_BITMAPCAPTUREDESKTOP",
            [](xb::Args a) { return capture_export(GetDesktopWindow(), a, 0); }),
    xb::raw("QX_BITMAPCAPTUREWINDOW",
            [](xb::Args a) { return capture_export(window_of(a[0]), a.from(1), 1); }),
    xb::raw("QX_BITMAPCAPTURECLIENTAREA",
            [](xb::Args a) { return capture_export(window_of(a[0]), a.from(1), 2); }),
    xb::raw("QX_BITMAPCLIPBOARDGET",
            [](xb::Args a) { return handle(get_clipboard(window_of(a[0]))); }),
    xb::raw("QX_BITMAPCLIPBOARDPUT",
            [](xb::Args a) {
              return xb::Value(put_clipboard(window_of(a[0]), to_handle<HBITMAP>(a[1])));
            }),
    xb::raw("QX_BITMAPCLIPBOARDCLEAN",
            [](xb::Args a) { return xb::Value(clean_clipboard(window_of(a[0]))); }),
    xb::raw("QX_BITMAPCLIPBOARDISEMPTY", [](xb::Args) { return xb::Value(clipboard_is_empty()); }),
    xb::raw("QX_QVLGETIMAGE", control_bitmap),
    xb::raw("QX_QVLSETIMAGE",
            [](xb::Args a) { return xb::call("SETPROPERTY", a[0], a[1], "hBitmap", a[2]); }),
    xb::raw("QX_QVLCLONEIMAGE",
            [](xb::Args a) {
              // The control keeps its own bitmap; the script gets a separate copy that it must
              // release itself.
              HBITMAP b = to_handle<HBITMAP>(control_bitmap(a));
              const SIZE s = size_of(b);
              return handle(clone(b, 0, 0, s.cx, s.cy));
            }),
    xb::raw(
        "QX_BMP_CREATE",
        [](xb::Args a) { return handle(create(int_at(a, 0, 0), int_at(a, 1, 0), a[2].as_int())); }),
    xb::raw("QX_BMP_RELEASE",
            [](xb::Args a) { return xb::Value(DeleteObject(to_handle<HBITMAP>(a[0])) != FALSE); }),
    xb::raw("QX_BMP_GETINFO",
            [](xb::Args a) {
              return xb::Value(info(to_handle<HBITMAP>(a[0]), int_at(a, 1, 0), int_at(a, 2, 0),
                                    int_at(a, 3, 0)));
            }),
    xb::raw("QX_BMP_LOADFILE", [](xb::Args a) { return handle(load_file(a[0].to_std_string())); }),
    xb::raw(
        "QX_BMP_FROM_EMF",
        [](xb::Args a) { return handle(from_emf(a[0].to_std_string(), a[1], a[2], a[3], a[4])); }),
    xb::raw("QX_BMP_SAVEFILE",
            [](xb::Args a) {
              return xb::Value(
                  save_file(to_handle<HBITMAP>(a[0]), a[1].to_std_string(), int_at(a, 2, 0)));
            }),
    xb::raw("QX_BMP_CLONE",
            [](xb::Args a) {
              return handle(clone(to_handle<HBITMAP>(a[0]), int_at(a, 1, 0), int_at(a, 2, 0),
                                  int_at(a, 3, 0), int_at(a, 4, 0)));
            }),
    xb::raw("QX_BMP_PASTE",
            [](xb::Args a) {
              // 0 copies plainly and 1 leaves out the colour in argument 12. Other actions are
              // refused before anything is drawn.
              const int action = int_at(a, 11, 0);
              if (action != 0 && action != 1) return xb::Value(false);
              paste(to_handle<HBITMAP>(a[0]),
                    RECT{int_at(a, 1, 0), int_at(a, 2, 0), int_at(a, 3, 0), int_at(a, 4, 0)},
                    to_handle<HBITMAP>(a[5]),
                    RECT{int_at(a, 6, 0), int_at(a, 7, 0), int_at(a, 8, 0), int_at(a, 9, 0)},
                    int_at(a, 10, 0), action == 1 ? CopyKind::transparent : CopyKind::plain,
                    static_cast<COLORREF>(a[12].as_int()), 255);
              return xb::Value(true);
            }),
    xb::raw("QX_BMP_PASTE_ALPHABLEND",
            [](xb::Args a) {
              // Here argument 10 is the alpha, 255 by default, and 11 the mode, whereas in
              // QX_BMP_PASTE argument 10 is the mode.
              paste(to_handle<HBITMAP>(a[0]),
                    RECT{int_at(a, 1, 0), int_at(a, 2, 0), int_at(a, 3, 0), int_at(a, 4, 0)},
                    to_handle<HBITMAP>(a[5]),
                    RECT{int_at(a, 6, 0), int_at(a, 7, 0), int_at(a, 8, 0), int_at(a, 9, 0)},
                    int_at(a, 11, 0), CopyKind::alpha, 0, int_at(a, 10, 255));
              return xb::Value();
            }),
    xb::raw("QX_BMP_CAPTURESCR",
            [](xb::Args a) {
              return handle(capture(to_handle<HWND>(a[0]), int_at(a, 1, 0), int_at(a, 2, 0),
                                    int_at(a, 3, 0), int_at(a, 4, 0), int_at(a, 5, 0)));
            }),
    xb::raw("QX_BMP_CLIPBOARD_ISEMPTY", [](xb::Args) { return xb::Value(clipboard_is_empty()); }),
    xb::raw("QX_BMP_CLEAN_CLIPBOARD",
            [](xb::Args a) { return xb::Value(clean_clipboard(to_handle<HWND>(a[0]))); }),
    xb::raw("QX_BMP_GET_CLIPBOARD",
            [](xb::Args a) { return handle(get_clipboard(to_handle<HWND>(a[0]))); }),
    xb::raw("QX_BMP_PUT_CLIPBOARD",
            [](xb::Args a) {
              return xb::Value(put_clipboard(to_handle<HWND>(a[0]), to_handle<HBITMAP>(a[1])));
            }),
    xb::raw("QX_BITMAPINVERT",
            [](xb::Args a) { return process(to_handle<HBITMAP>(a[0]), 0, {}), xb::Value(); }),
    xb::raw("QX_BITMAPGRAYNESS",
            [](xb::Args a) { return process(to_handle<HBITMAP>(a[0]), 1, a[1]), xb::Value(); }),
    xb::raw("QX_BITMAPBRIGHTNESS",
            [](xb::Args a) { return process(to_handle<HBITMAP>(a[0]), 2, a[1]), xb::Value(); }),
    xb::raw("QX_BITMAPCONTRAST",
            [](xb::Args a) { return process(to_handle<HBITMAP>(a[0]), 3, a[1]), xb::Value(); }),
    xb::raw("QX_BITMAPMODIFYCOLOR",
            [](xb::Args a) {
              // Packs red, green and blue into the array form that process demands for this mode.
              // If one is left out, it is not a number and the bitmap stays unchanged.
              process(to_handle<HBITMAP>(a[0]), 4, xb::Value::array({a[1], a[2], a[3]}));
              return xb::Value();
            }),
    xb::raw("QX_BITMAPGAMMACORRECT",
            [](xb::Args a) {
              process(to_handle<HBITMAP>(a[0]), 5, xb::Value::array({a[1], a[2], a[3]}));
              return xb::Value();
            }),
    xb::raw("QX_BITMAPCONVOLUTIONFILTER3X3",
            [](xb::Args a) { return filter(to_handle<HBITMAP>(a[0]), a[1]), xb::Value(); }),
    xb::raw("QX_BITMAPTRANSFORM",
            [](xb::Args a) {
              HBITMAP b = to_handle<HBITMAP>(a[0]);
              // Without a colour array, the uncovered corners take the colour of the bitmap's
              // top-left pixel.
              const long long back =
                  a[3].is_array() ? static_cast<long long>(colour_of(a[3], 0)) : info(b, 3, 0, 0);
              return handle(transform(b, int_at(a, 1, 0), a[2].as_double(), back));
            }),
    xb::raw("QX_BITMAPCOPYANDRESIZE",
            [](xb::Args a) {
              // By default stretches to exactly the given size with HALFTONE, while
              // QX_BMP_COPYANDRESIZE defaults to keeping the aspect ratio and to the plain
              // pixel-dropping method.
              return handle(copy_and_resize(to_handle<HBITMAP>(a[0]), int_at(a, 1, 0),
                                            int_at(a, 2, 0), int_at(a, 3, 1), int_at(a, 4, 1)));
            }),
    xb::raw("QX_BMP_PROCESS",
            [](xb::Args a) {
              // An omitted mode becomes -1, which colour_operation refuses; a default of 0 would
              // invert the picture.
              return xb::Value(process(to_handle<HBITMAP>(a[0]), int_at(a, 1, -1), a[2]));
            }),
    xb::raw("QX_BMP_FILTER3X3",
            [](xb::Args a) { return xb::Value(filter(to_handle<HBITMAP>(a[0]), a[1])); }),
    xb::raw("QX_BMP_TRANSFORM",
            [](xb::Args a) {
              return handle(transform(to_handle<HBITMAP>(a[0]), int_at(a, 1, 0), a[2].as_double(),
                                      a[3].as_int()));
            }),
    xb::raw("QX_BMP_COPYANDRESIZE",
            [](xb::Args a) {
              return handle(copy_and_resize(to_handle<HBITMAP>(a[0]), int_at(a, 1, 0),
                                            int_at(a, 2, 0), int_at(a, 3, 0), int_at(a, 4, 0)));
            }),
};

}  // namespace velmora::quorvex
