/*
 * Fills gradients and makes alpha-blended or colour-keyed copies through three system functions
 * looked up by name at run time. One shared record holds the library and the three pointers:
 * initialising fills it, exiting clears it, and the drawing functions return false while the
 * pointer they need is null. The functions exported to xBase check their device contexts first,
 * turn loose numbers into rectangles and pass these to the public C++ functions. The brush builder
 * instead paints a gradient into a bitmap of its own and makes a pattern brush from it.
 */
#include "graphics/gradients.hpp"

#include "core/gdi.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

using AlphaBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
using TransparentBltFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
using GradientFillFn = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

// A held module does not prove that the pointers are set, since each GetProcAddress may fail by
// itself; callers therefore test the pointer they are about to use.
struct GradientLibrary {
  HMODULE module = nullptr;
  AlphaBlendFn alpha_blend = nullptr;
  TransparentBltFn transparent_blt = nullptr;
  GradientFillFn gradient_fill = nullptr;
};
GradientLibrary& library() {
  static GradientLibrary l;
  return l;
}

// GetObjectType returns 0 for a handle that is no GDI object, so null and stale handles fail here
// along with brushes, bitmaps and other non-DC objects.
bool is_dc(HDC dc) {
  const DWORD type = GetObjectType(dc);
  return type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_METADC || type == OBJ_ENHMETADC;
}

// TRIVERTEX channels have 16 bits, so each 8-bit channel moves into the high byte: RGB(255, 128,
// 0) becomes 0xFF00, 0x8000, 0.
TRIVERTEX vertex(LONG x, LONG y, COLORREF c) {
  return TRIVERTEX{x,
                   y,
                   static_cast<COLOR16>(GetRValue(c) << 8),
                   static_cast<COLOR16>(GetGValue(c) << 8),
                   static_cast<COLOR16>(GetBValue(c) << 8),
                   0};
}

}  // namespace

bool init_gradient_functions() {
  GradientLibrary& l = library();
  // A second call must not load again: exit_gradient_functions frees the module once, so one load
  // has to match one free.
  if (l.module) return true;
  l.module = LoadLibraryA("gdi32.dll");
  if (l.module) {
    l.alpha_blend = proc_cast<AlphaBlendFn>(GetProcAddress(l.module, "GdiAlphaBlend"));
    l.transparent_blt = proc_cast<TransparentBltFn>(GetProcAddress(l.module, "GdiTransparentBlt"));
    l.gradient_fill = proc_cast<GradientFillFn>(GetProcAddress(l.module, "GdiGradientFill"));
    // True reports the library, not the functions: msimg32 is not tried when gdi32 loads but lacks
    // a name.
    return true;
  }
  // Only where gdi32 does not load: the functions' older home.
  l.module = LoadLibraryA("msimg32.dll");
  if (l.module) {
    l.alpha_blend = proc_cast<AlphaBlendFn>(GetProcAddress(l.module, "AlphaBlend"));
    l.transparent_blt = proc_cast<TransparentBltFn>(GetProcAddress(l.module, "TransparentBlt"));
    l.gradient_fill = proc_cast<GradientFillFn>(GetProcAddress(l.module, "GradientFill"));
  }
  return l.module != nullptr;
}

void exit_gradient_functions() {
  GradientLibrary& l = library();
  if (l.module) FreeLibrary(l.module);
  l = GradientLibrary{};  // no function of a freed library stays callable
}

bool is_gradient_available() noexcept { return library().module != nullptr; }

bool fill_gradient_rect(HDC dc, const RECT& r, bool vertical, COLORREF from, COLORREF to) {
  const GradientLibrary& l = library();
  if (!l.module || !l.gradient_fill) return false;
  // Two opposite corners describe the rectangle, and g names them by their index in v. The mode
  // flag decides whether the colour changes along x or along y.
  TRIVERTEX v[2] = {vertex(r.left, r.top, from), vertex(r.right, r.bottom, to)};
  GRADIENT_RECT g{0, 1};
  return l.gradient_fill(dc, v, 2, &g, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H) !=
         FALSE;
}

// Both boxes carry a width and a height in right and bottom, not edges: a 32 x 16 copy to (10, 20)
// is passed as {10, 20, 32, 16}. An ordinary RECT would stretch the picture. alpha runs from 0 to
// 255 and scales the whole source.
bool alpha_blend(HDC to, const RECT& t, HDC from, const RECT& f, int alpha, int alpha_format) {
  const GradientLibrary& l = library();
  if (!l.alpha_blend) return false;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha),
                            static_cast<BYTE>(alpha_format)};
  return l.alpha_blend(to, t.left, t.top, t.right, t.bottom, from, f.left, f.top, f.right, f.bottom,
                       blend) != FALSE;
}

// The boxes have the same form as in alpha_blend: right and bottom are sizes.
bool transparent_blt(HDC to, const RECT& t, HDC from, const RECT& f, COLORREF key) {
  const GradientLibrary& l = library();
  if (!l.transparent_blt) return false;
  return l.transparent_blt(to, t.left, t.top, t.right, t.bottom, from, f.left, f.top, f.right,
                           f.bottom, key) != FALSE;
}

namespace {

void init_gradient_procedure() { init_gradient_functions(); }
void exit_gradient_procedure() { exit_gradient_functions(); }

bool fill_gradient(HDC dc, int top, int left, int bottom, int right, bool vertical, long long from,
                   long long to) {
  // The arguments arrive as top, left, bottom, right, while RECT takes left, top, right, bottom,
  // hence the changed order.
  return is_dc(dc) && fill_gradient_rect(dc, RECT{left, top, right, bottom}, vertical,
                                         static_cast<COLORREF>(from), static_cast<COLORREF>(to));
}

// Boxes here are {x, y, width, height}, as the system functions take them.
bool alpha_blend_dc(HDC to, int x, int y, int width, int height, HDC from, int from_x, int from_y,
                    int from_width, int from_height, int alpha, int alpha_format) {
  return is_dc(to) && is_dc(from) &&
         alpha_blend(to, RECT{x, y, width, height}, from,
                     RECT{from_x, from_y, from_width, from_height}, alpha, alpha_format);
}

bool transparent_blt_dc(HDC to, int x, int y, int width, int height, HDC from, int from_x,
                        int from_y, int from_width, int from_height, long long key,
                        std::optional<int> stretch_mode) {
  if (!is_dc(to) || !is_dc(from) || !library().transparent_blt) return false;
  const int mode = stretch_mode.value_or(COLORONCOLOR);
  POINT origin{};
  // HALFTONE stretching calls for the brush origin to be set again after the mode, so the origin
  // is read before the mode changes and put back after the copy.
  if (mode == HALFTONE) GetBrushOrgEx(to, &origin);
  SetStretchBltMode(to, mode);
  const bool done =
      transparent_blt(to, RECT{x, y, width, height}, from,
                      RECT{from_x, from_y, from_width, from_height}, static_cast<COLORREF>(key));
  if (mode == HALFTONE) SetBrushOrgEx(to, origin.x, origin.y, nullptr);
  return done;
}

xb::Value create_gradient_brush(HWND window, int width, int height, long long from, long long to,
                                bool vertical) {
  const WindowDc dc(IsWindow(window) ? window : GetDesktopWindow());
  const MemoryDc memory(dc.get());
  // A width or height below 1 gives no bitmap, and the call then returns 0 before any brush is
  // made.
  Bitmap bitmap(width > 0 && height > 0 ? CreateCompatibleBitmap(dc.get(), width, height)
                                        : nullptr);
  if (!memory || !bitmap) return xb::Value(0);
  {
    // The inner block ends the selection before the brush is made, because a bitmap should not be
    // selected into a DC while CreatePatternBrush reads it.
    const Selected in(memory.get(), bitmap.get());
    fill_gradient_rect(memory.get(), RECT{0, 0, width, height}, vertical,
                       static_cast<COLORREF>(from), static_cast<COLORREF>(to));
  }
  // The brush keeps its own copy of the pattern, so it outlives the local bitmap.
  HBRUSH brush = CreatePatternBrush(bitmap.get());
  if (!brush) return xb::Value(0);
  const xb::Value handle = handle_value(brush);
  track_resource_add(handle.as_int(), "BRUSH");
  return handle;
}

}  // namespace

const xb::Exports gradients_exports{
    xb::init_procedure<init_gradient_procedure>("INITGRADIENTFUNC$"),
    xb::exit_procedure<exit_gradient_procedure>("EXITGRADIENTFUNC$"),
    xb::function<init_gradient_functions>("_INITGRADIENTFUNC"),
    xb::function<exit_gradient_functions>("_EXITGRADIENTFUNC"),
    xb::function<is_gradient_available>("ISENABLEDGRADIENT"),
    xb::function<fill_gradient>("FILLGRADIENT"),
    xb::function<alpha_blend_dc>("ALPHABLENDDC"),
    xb::function<transparent_blt_dc>("TRANSPARENTBLTDC"),
    xb::function<create_gradient_brush>("CREATEGRADIENTBRUSH"),
};

}  // namespace velmora
