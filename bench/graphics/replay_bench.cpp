// Repainting a form with 10,000 recorded figures against the same figures drawn by bare GDI
// calls in a plain window's paint, with the handle count steady from one repaint to the next.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "harness.hpp"
#include "velmora/velmora.hpp"
#include "xbase/symbols.hpp"

namespace {

using namespace velmora;

// Times a forced repaint of two windows that show the same 10,000 rectangles, one replaying
// figures recorded through DRAWRECT, the other drawing them afresh in its own window procedure.
// figure_box gives both sides their positions, so a change there keeps them alike; colours and pen
// width are written out twice and must be changed together. set_up fills both window handles
// before the first repaint.
constexpr int figures = 10000;
HWND form = nullptr, bare = nullptr;
DWORD handles_after_first = 0;

// The boxes stay within 589 x 379, inside the 600 x 400 given to both windows. For example, i = 16
// gives x = 592 % 560 = 32 and y = 848 % 360 = 128.
RECT figure_box(int i) {
  const int x = (i * 37) % 560, y = (i * 53) % 360;
  return {x, y, x + 30, y + 20};
}

void draw_bare(HDC dc) {
  for (int i = 0; i < figures; ++i) {
    const RECT r = figure_box(i);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(i % 256, 128, 64));
    HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, brush);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // The old objects go back first, because GDI does not delete a pen or brush that is still
    // selected into a device context.
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
}

LRESULT CALLBACK bare_procedure(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    // BeginPaint also validates the window's update region; without it Windows would go on sending
    // WM_PAINT.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    draw_bare(dc);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

void set_up() {
  start_toolkit();
  define_window({.name = "Canvas", .width = 600, .height = 400, .main = true});
  end_window();
  for (int i = 0; i < figures; ++i) {
    const RECT r = figure_box(i);
    xb::call("DRAWRECT", "Canvas", r.top, r.left, r.bottom, r.right, xb::Value::array({0, 0, 0}), 1,
             xb::Value::array({i % 256, 128, 64}));
  }
  activate_window({"Canvas"}, true);
  form = to_handle<HWND>(form_named("Canvas").handle());
  WNDCLASSA wc{};
  wc.lpfnWndProc = bare_procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "BareReplayBench";
  RegisterClassA(&wc);
  bare = CreateWindowExA(0, "BareReplayBench", "bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 620, 0,
                         600, 400, nullptr, nullptr, wc.hInstance, nullptr);
}

void repaint(HWND window) {
  // RDW_UPDATENOW has the paint done before the call returns, so the timing covers the drawing and
  // not just a request for it.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

const bench::Pair replay{.work = "repaint of 10000 recorded figures",
                         .target = 1.3,
                         .figure =
                             [] {
                               repaint(form);
                               const DWORD handles =
                                   GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
                               // Zero means no count has been taken yet. The count covers the
                               // whole process and may then rise by 4 at most: after a first count
                               // of 500, 504 passes and 505 aborts the run.
                               if (handles_after_first == 0) handles_after_first = handles;
                               if (handles > handles_after_first + 4) {
                                 std::fprintf(stderr, "GDI handles grew from %lu to %lu\n",
                                              handles_after_first, handles);
                                 std::abort();
                               }
                             },
                         .baseline = [] { repaint(bare); },
                         .set_up = set_up};
VELMORA_BENCH(replay);

}  // namespace
