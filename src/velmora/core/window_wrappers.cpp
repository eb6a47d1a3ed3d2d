// Window messages, tab order, scroll positions and client rectangles, one call each.
#include <windows.h>

#include "core/fatal.hpp"
#include "core/geometry.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// Queues the message and returns without waiting for it to be handled: the result is nonzero when
// it was queued, 0 when it was not.
long long post_message(HWND hwnd, unsigned msg, long long wparam, long long lparam) {
  return PostMessageA(hwnd, msg, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam));
}

long long def_window_proc(HWND hwnd, unsigned msg, long long wparam, long long lparam) {
  return DefWindowProcA(hwnd, msg, static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam));
}

HWND next_dlg_tab_item(HWND dialog, HWND control, bool previous) {
  return GetNextDlgTabItem(dialog, control, previous);
}

// The result is the position before the call, not the new one.
int set_scroll_pos(HWND hwnd, int bar, int pos, bool redraw) {
  return SetScrollPos(hwnd, bar, pos, redraw);
}

xb::Value client_rect(const xb::Value& window) {
  const HWND hwnd = to_handle<HWND>(window);
  // A dead or null handle ends in an argument error showing the value as given, rather than in a
  // rectangle of zeros.
  if (!IsWindow(hwnd))
    return native_argument_error(0, "_GETCLIENTRECT", xb::Value::array({window}));
  RECT r{};
  GetClientRect(hwnd, &r);
  return rect_to_array(r);
}

// Both words come out unsigned, 0 to 65535: 0x00050003 gives 5 and 3, and a coordinate of -1
// packed into a word reads as 65535.
long long high_word(long long n) { return (static_cast<unsigned long long>(n) >> 16) & 0xFFFF; }
long long low_word(long long n) { return static_cast<unsigned long long>(n) & 0xFFFF; }

}  // namespace

const xb::Exports window_wrappers_exports{
    xb::function<post_message>("POSTMESSAGE"),
    xb::function<def_window_proc>("DEFWINDOWPROC"),
    xb::function<next_dlg_tab_item>("GETNEXTDLGTABITEM"),
    xb::function<set_scroll_pos>("SETSCROLLPOS"),
    xb::function<client_rect>("_GETCLIENTRECT"),
    xb::function<high_word>("HIWORD"),
    xb::function<low_word>("LOWORD"),
};

}  // namespace velmora
