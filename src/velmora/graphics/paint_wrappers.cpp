// The paint cycle and a few DC settings, one Win32 call each: begin and end painting,
// invalidating and validating, redrawing, focus rectangles, state drawing, grey strings.
#include <windows.h>

#include <cstring>
#include <string>

#include "core/color.hpp"
#include "core/geometry.hpp"
#include "core/win32.hpp"
#include "graphics/target_dc.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

xb::Value begin_paint(HWND window, xb::Ref paint) {
  if (!IsWindow(window)) return xb::Value(0);
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  // The whole PAINTSTRUCT travels through xBase as a string of raw bytes. The caller must keep it
  // unchanged and pass it to end_paint, which needs it to finish the same paint cycle.
  paint.set(xb::Value(std::string(reinterpret_cast<const char*>(&ps), sizeof ps)));
  return handle_value(dc);
}

bool end_paint(HWND window, const xb::Value& paint) {
  // The length check keeps memcpy from reading past a short string. The bytes are copied into a
  // real structure because string data need not be aligned for one.
  if (!IsWindow(window) || !paint.is_string() || paint.as_string().size() < sizeof(PAINTSTRUCT))
    return false;
  PAINTSTRUCT ps{};
  std::memcpy(&ps, paint.as_string().data(), sizeof ps);
  return EndPaint(window, &ps) != FALSE;
}

void draw_focus_rect(const xb::Value& draw_item) {
  // The number is the address of the DRAWITEMSTRUCT received with WM_DRAWITEM, so it may be used
  // just while that message is handled.
  auto* item = to_handle<DRAWITEMSTRUCT*>(draw_item);
  if (!item) return;
  RECT r = item->rcItem;
  InflateRect(&r, -3, -3);
  // The rectangle is drawn with XOR, so a second call for the same item removes it.
  DrawFocusRect(item->hDC, &r);
}

// A solid brush of a colour array, deleted with the call; none otherwise.
class ColourBrush {
 public:
  explicit ColourBrush(const xb::Value& colour) {
    if (auto c = array_to_color(colour)) brush_ = CreateSolidBrush(colorref(*c));
  }
  // Copying is barred because two owners would delete the same brush.
  ColourBrush(const ColourBrush&) = delete;
  ColourBrush& operator=(const ColourBrush&) = delete;
  ~ColourBrush() {
    if (brush_) DeleteObject(brush_);
  }
  HBRUSH get() const { return brush_; }

 private:
  HBRUSH brush_ = nullptr;
};

// Text or image is chosen by the type of a[3]: a non-empty string is drawn as text, anything else
// is read as an image handle. The caller's flags in a[9] must name the matching DST_ type, as they
// are passed on unchanged.
bool draw_state(xb::Args a) {
  const TargetDc dc(a[0]);
  if (!dc.get()) return false;
  const ColourBrush brush(a[1]);
  const int x = static_cast<int>(a[5].as_int()), y = static_cast<int>(a[6].as_int());
  const int w = static_cast<int>(a[7].as_int()), h = static_cast<int>(a[8].as_int());
  const auto flags = static_cast<UINT>(a[9].as_int());
  bool done = false;
  if (a[3].is_string() && !a[3].as_string().empty()) {
    const std::string text = a[3].to_std_string();
    done = DrawStateA(dc.get(), brush.get(), nullptr, reinterpret_cast<LPARAM>(text.c_str()),
                      static_cast<WPARAM>(text.size()), x, y, w, h, flags) != FALSE;
  } else {
    auto* image = to_handle<HANDLE>(a[3]);
    done = DrawStateA(dc.get(), brush.get(), nullptr, reinterpret_cast<LPARAM>(image), 0, x, y, w,
                      h, flags) != FALSE;
    // With a[10] true the image is given up to this call, whether or not the drawing worked.
    // Bitmaps and icons need different calls to free them; GetObjectType knows bitmaps but not
    // icons, so whatever is not a bitmap is destroyed as an icon.
    if (a[10].as_bool() && image) {
      if (GetObjectType(image) == OBJ_BITMAP)
        DeleteObject(image);
      else
        DestroyIcon(static_cast<HICON>(image));
    }
  }
  return done;
}

// Call this before begin_paint, which validates the update region and so leaves nothing to report.
bool get_update_rect(xb::Args a) {
  const HWND window = to_handle<HWND>(a[0]);
  if (!a[0].is_number() || !IsWindow(window)) return false;
  RECT r{};
  const bool any = GetUpdateRect(window, &r, a[2].as_bool()) != FALSE;
  // The rectangle is written back even when there is no update region, in which case it is all
  // zeros; the return value tells the two apart.
  if (!a[1].is_nil() || a.is_reference(1)) a.assign(1, rect_to_array(r));
  return any;
}

bool gdi_flush() { return GdiFlush() != FALSE; }

bool gray_string(xb::Args a) {
  const TargetDc dc(a[0]);
  const std::string text = a[3].is_string() ? a[3].to_std_string() : std::string();
  if (!dc.get() || text.empty()) return false;
  const ColourBrush brush(a[1]);
  int count = static_cast<int>(a[4].as_int());
  // A count outside the text falls back to its full length: for "Hello", 0, 5 and 9 all give 5,
  // while 3 draws "Hel".
  if (count < 1 || count > static_cast<int>(text.size()) - 1) count = static_cast<int>(text.size());
  // With no output function, GrayStringA draws with TextOut and takes the data argument as a
  // pointer to the text, so text must outlive the call.
  return GrayStringA(dc.get(), brush.get(), nullptr, reinterpret_cast<LPARAM>(text.c_str()), count,
                     static_cast<int>(a[5].as_int()), static_cast<int>(a[6].as_int()),
                     static_cast<int>(a[7].as_int()), static_cast<int>(a[8].as_int())) != FALSE;
}

// A rectangle from an array at position i, or the four numbers from i; none when fewer
// arguments were passed or the first is NIL (the whole client area).
std::optional<RECT> rect_argument(xb::Args a, std::size_t i) {
  if (a.count() <= i || a[i].is_nil()) return std::nullopt;
  // A malformed array becomes an empty rectangle and not nullopt, since nullopt would make the
  // callers act on the whole client area.
  if (a[i].is_array()) return array_to_rect(a[i]).value_or(RECT{});
  return RECT{static_cast<LONG>(a[i].as_int()), static_cast<LONG>(a[i + 1].as_int()),
              static_cast<LONG>(a[i + 2].as_int()), static_cast<LONG>(a[i + 3].as_int())};
}

bool invalidate_rect(xb::Args a) {
  const HWND window = to_handle<HWND>(a[0]);
  if (!a[0].is_number() || !IsWindow(window)) return false;
  // The rectangle starts at argument 2 because argument 1 is the erase flag; validate_rect has no
  // such flag and starts at 1.
  const auto r = rect_argument(a, 2);
  return InvalidateRect(window, r ? &*r : nullptr, a[1].as_int() != 0) != FALSE;
}

bool validate_rect(xb::Args a) {
  const HWND window = to_handle<HWND>(a[0]);
  if (!a[0].is_number() || !IsWindow(window)) return false;
  const auto r = rect_argument(a, 1);
  return ValidateRect(window, r ? &*r : nullptr) != FALSE;
}

bool redraw_window(HWND window, bool internal_paint) {
  if (!IsWindow(window)) return false;
  // The two NOW flags make the window and its children erase and paint before the call returns;
  // without them the painting would wait for the message loop.
  UINT flags = RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASENOW | RDW_UPDATENOW;
  if (internal_paint) flags |= RDW_INTERNALPAINT;
  return RedrawWindow(window, nullptr, nullptr, flags) != FALSE;
}

bool update_window(HWND window) { return IsWindow(window) && UpdateWindow(window) != FALSE; }

int set_bk_mode(const xb::Value& target, std::optional<int> mode) {
  const TargetDc dc(target);
  // The result is the previous mode; 0 means that there was no DC or that the call failed.
  return dc.get() ? SetBkMode(dc.get(), mode.value_or(OPAQUE)) : 0;
}

long long set_dc_bk_color(xb::Args a) {
  const TargetDc dc(a[0]);
  // -1 stands for no DC. It differs from a failed SetBkColor, whose CLR_INVALID widens to
  // 4294967295.
  if (!dc.get()) return -1;
  COLORREF c = 0;
  if (auto given = array_to_color(a[1]))
    c = colorref(*given);
  else
    c = RGB(a[1].as_int() & 255, a[2].as_int() & 255, a[3].as_int() & 255);
  return static_cast<long long>(SetBkColor(dc.get(), c));
}

HWND window_from_dc(HDC dc) { return WindowFromDC(dc); }

}  // namespace

// Raw entries receive the argument list itself, which their functions need to accept an array or
// loose numbers, count the arguments or write one back.
const xb::Exports paint_wrappers_exports{
    xb::function<begin_paint>("BEGINPAINT"),
    xb::function<end_paint>("ENDPAINT"),
    xb::function<draw_focus_rect>("DRAWFOCUSRECT"),
    xb::raw("DRAWSTATE", [](xb::Args a) { return xb::Value(draw_state(a)); }),
    xb::raw("GETUPDATERECT", [](xb::Args a) { return xb::Value(get_update_rect(a)); }),
    xb::function<gdi_flush>("GDIFLUSH"),
    xb::raw("GRAYSTRING", [](xb::Args a) { return xb::Value(gray_string(a)); }),
    xb::raw("INVALIDATERECT", [](xb::Args a) { return xb::Value(invalidate_rect(a)); }),
    xb::raw("VALIDATERECT", [](xb::Args a) { return xb::Value(validate_rect(a)); }),
    xb::function<redraw_window>("REDRAWWINDOW"),
    xb::function<update_window>("UPDATEWINDOW"),
    xb::function<set_bk_mode>("SETBKMODE"),
    xb::raw("SETDCBKCOLOR", [](xb::Args a) { return xb::Value(set_dc_bk_color(a)); }),
    xb::function<window_from_dc>("WINDOWFROMDC"),
};

}  // namespace velmora
