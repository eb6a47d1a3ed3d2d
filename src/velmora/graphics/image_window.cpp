// The window of the image control: a bitmap static that, with mouse events, reports hover and
// leave to the label and image event function.
#include <windows.h>

#include "core/resource_module.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Whether leave tracking is asked for; one mouse is over one image at a time.
bool& tracking() {
  static bool active = false;
  return active;
}

LRESULT image_subclass_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                 std::uintptr_t) {
  if (message == WM_MOUSEMOVE) {
    if (!tracking()) {
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, HOVER_DEFAULT};
      tracking() = TrackMouseEvent(&track) != FALSE;
    }
  } else if (message == WM_MOUSELEAVE) {
    tracking() = false;
  } else {
    tracking() = false;
    return call_next_procedure(hwnd, message, wparam, lparam);
  }
  static const xb::Symbol& events = xb::intern("OLABELEVENTS");
  xb::ReentryGuard guard;
  const xb::Value answer = guard.run([&] {
    if (!xb::function_exists("OLABELEVENTS")) return xb::Value();
    xb::Value args[] = {handle_value(hwnd), xb::Value(static_cast<long long>(message)),
                        xb::Value(static_cast<long long>(wparam)),
                        xb::Value(static_cast<long long>(lparam))};
    return xb::call(events, xb::Args(args, 4));
  });
  if (answer.is_number() && answer.as_int() != 0) return static_cast<LRESULT>(answer.as_int());
  // The static never sees the mouse messages of a tracked image.
  return call_next_procedure(hwnd, WM_NULL, 0, 0);
}

HWND init_image(HWND parent, int id, int col, int row, bool hidden, bool clickable,
                bool mouse_events) {
  DWORD style = WS_CHILD | SS_BITMAP;
  if (!hidden) style |= WS_VISIBLE;
  if (clickable || mouse_events) style |= SS_NOTIFY;
  HWND image = CreateWindowExA(0, "Static", nullptr, style, col, row, 0, 0, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), resource_module(),
                               nullptr);
  if (image && mouse_events) subclass_window(image, image_subclass_procedure);
  return image;
}

}  // namespace

const xb::Exports image_window_exports{
    xb::function<init_image>("INITIMAGE"),
};

}  // namespace velmora
