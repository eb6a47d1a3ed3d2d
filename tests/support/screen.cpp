// Reading the screen: pixels, and screenshots saved as PNG through GDI+.
#include <windows.h>
// GDI+ needs the COM declarations that WIN32_LEAN_AND_MEAN leaves out.
#include <objidl.h>

#include <gdiplus.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "velmora/test/support.hpp"

namespace velmora::test {
namespace {

// GDI+ is started once and left running until the process ends.
void start_gdiplus() {
  // The initialiser of a local static runs once, and its result is remembered: after a failed
  // start each later call throws without trying again.
  static const bool started = [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  if (!started) throw std::runtime_error("GDI+ did not start");
}

// Looks the encoder up by MIME type. GDI+ must be running already, which save_screenshot sees to.
CLSID png_encoder() {
  UINT count = 0, bytes = 0;
  Gdiplus::GetImageEncodersSize(&count, &bytes);
  // Sized in bytes, not in count entries: the strings that MimeType and its like point to lie in
  // the same block, behind the array.
  std::vector<unsigned char> buffer(bytes);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  Gdiplus::GetImageEncoders(count, bytes, encoders);
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring_view(encoders[i].MimeType) == L"image/png") return encoders[i].Clsid;
  }
  throw std::runtime_error("GDI+ has no PNG encoder");
}

struct DeleteObjectLater {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

}  // namespace

// The point is in client coordinates, with 0, 0 at the top left inside the frame.
COLORREF pixel_at(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  if (!dc) throw std::runtime_error("pixel_at: no device context for the window");
  const COLORREF colour = GetPixel(dc, x, y);
  // Released before the check below, so that the throw does not leak the device context.
  ReleaseDC(window, dc);
  if (colour == CLR_INVALID) throw std::runtime_error("pixel_at: the point is outside the window");
  return colour;
}

// Without a window the picture is the primary screen. With one it is the window's whole frame,
// copied from the screen, so anything lying over the window is in the picture too.
void save_screenshot(const std::filesystem::path& path, HWND window) {
  start_gdiplus();
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (window && !GetWindowRect(window, &area))
    throw std::runtime_error("save_screenshot: no window");
  const int width = area.right - area.left, height = area.bottom - area.top;

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made to match the screen, not the memory context: a new memory context holds a monochrome
  // bitmap, and the copy would lose its colours.
  std::unique_ptr<void, DeleteObjectLater> bitmap(CreateCompatibleBitmap(screen, width, height));
  HGDIOBJ previous = SelectObject(memory, bitmap.get());
  const bool copied =
      BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT);
  // The bitmap must be out of the context before GDI+ reads it and before it is deleted.
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!copied) throw std::runtime_error("save_screenshot: the screen could not be copied");

  // Declared after bitmap and so destroyed before it; GDI+ needs the handle to outlive the image.
  Gdiplus::Bitmap image(static_cast<HBITMAP>(bitmap.get()), nullptr);
  const CLSID encoder = png_encoder();
  if (image.Save(path.wstring().c_str(), &encoder, nullptr) != Gdiplus::Ok) {
    throw std::runtime_error("save_screenshot: cannot write " + path.string());
  }
}

}  // namespace velmora::test
