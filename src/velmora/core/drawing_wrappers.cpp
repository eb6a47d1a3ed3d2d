// Device contexts, GDI objects, colours and simple drawing, handed to xBase one call each.
#include <windows.h>

#include <string>

#include "core/color.hpp"
#include "core/geometry.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

COLORREF rgb_of(int red, int green, int blue) { return RGB(red & 255, green & 255, blue & 255); }

HDC get_dc(HWND hwnd) { return GetDC(hwnd); }
bool release_dc(HWND hwnd, HDC dc) { return ReleaseDC(hwnd, dc) != 0; }
HGDIOBJ get_stock_object(int index) { return GetStockObject(index); }
HGDIOBJ select_object(HDC dc, HGDIOBJ object) { return SelectObject(dc, object); }
int get_object_type(HGDIOBJ object) { return static_cast<int>(GetObjectType(object)); }
long long get_sys_color(int index) { return GetSysColor(index); }

HBRUSH create_solid_brush(int red, int green, int blue) {
  const HBRUSH brush = CreateSolidBrush(rgb_of(red, green, blue));
  track_resource_add(handle_value(brush).as_int(), "BRUSH");
  return brush;
}

long long set_text_color(HDC dc, int red, int green, int blue) {
  return SetTextColor(dc, rgb_of(red, green, blue));
}
long long set_bk_color(HDC dc, int red, int green, int blue) {
  return SetBkColor(dc, rgb_of(red, green, blue));
}

// FILLRECT(hWnd or hDC, aRect, hBrush) or (hWnd or hDC, left, top, right, bottom, hBrush).
int fill_rect(xb::Args a) {
  const HWND hwnd = to_handle<HWND>(a[0]);
  const bool window = IsWindow(hwnd);
  const HDC dc = window ? GetDC(hwnd) : to_handle<HDC>(a[0]);
  int result = 0;
  // Only screen device contexts: memory ones are refused, as they always were.
  if (GetObjectType(dc) == OBJ_DC) {
    RECT r{};
    HBRUSH brush = nullptr;
    if (const auto given = array_to_rect(a[1])) {
      r = *given;
      brush = to_handle<HBRUSH>(a[2]);
    } else {
      r = {static_cast<LONG>(a[1].as_int()), static_cast<LONG>(a[2].as_int()),
           static_cast<LONG>(a[3].as_int()), static_cast<LONG>(a[4].as_int())};
      brush = to_handle<HBRUSH>(a[5]);
    }
    result = FillRect(dc, &r, brush);
  }
  if (window) ReleaseDC(hwnd, dc);
  return result;
}

void draw_text(HDC dc, std::string_view text, int left, int top, int right, int bottom,
               unsigned format) {
  RECT r{left, top, right, bottom};
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, format);
}

xb::Value get_text_metric(HDC dc) {
  TEXTMETRICA tm{};
  if (!GetTextMetricsA(dc, &tm)) return xb::Value::array(7);
  return xb::Value::array({tm.tmHeight, tm.tmAveCharWidth, tm.tmMaxCharWidth, tm.tmAscent,
                           tm.tmDescent, tm.tmInternalLeading, tm.tmExternalLeading});
}

// PAINTBKGND(hWnd [, aColor]): fills the client area; the brush used, reported to the tracker
// (the system colour brush too).
HBRUSH paint_background(HWND hwnd, const xb::Value& color) {
  HDC dc = GetDC(hwnd);
  RECT r{};
  GetClientRect(hwnd, &r);
  HBRUSH brush = nullptr;
  if (const xb::ArrayData* a = color.array_data(); a && a->items.size() >= 3)
    brush = CreateSolidBrush(rgb_of(static_cast<int>(a->items[0].as_int()),
                                    static_cast<int>(a->items[1].as_int()),
                                    static_cast<int>(a->items[2].as_int())));
  else
    brush = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  FillRect(dc, &r, brush);
  ReleaseDC(hwnd, dc);
  track_resource_add(handle_value(brush).as_int(), "BRUSH");
  return brush;
}

}  // namespace

const xb::Exports drawing_wrappers_exports{
    xb::function<get_dc>("GETDC"),
    xb::function<release_dc>("RELEASEDC"),
    xb::function<get_stock_object>("GETSTOCKOBJECT"),
    xb::function<select_object>("SELECTOBJECT"),
    xb::function<get_object_type>("GETOBJECTTYPE"),
    xb::function<get_sys_color>("GETSYSCOLOR"),
    xb::function<create_solid_brush>("CREATESOLIDBRUSH"),
    xb::function<set_text_color>("SETTEXTCOLOR"),
    xb::function<set_bk_color>("SETBKCOLOR"),
    xb::raw("FILLRECT", [](xb::Args a) { return xb::Value(fill_rect(a)); }),
    xb::function<draw_text>("DRAWTEXT"),
    xb::function<get_text_metric>("GETTEXTMETRIC"),
    xb::function<paint_background>("PAINTBKGND"),
};

}  // namespace velmora
