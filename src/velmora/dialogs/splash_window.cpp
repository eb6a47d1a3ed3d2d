// The splash: a bitmap shown centred, framed and topmost for some seconds, while the main form
// waits hidden.
#include <windows.h>

#include <string>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "dialogs/family_calls.hpp"
#include "velmora/forms.hpp"
#include "windows/message_loop.hpp"
#include "windows/window_functions.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

constexpr const char* form_name = "_QVL_SPLASHWINDOW";

// The size of a bitmap of the resource module, else of a file; 0 x 0 when there is none.
SIZE bitmap_size(const std::string& name) {
  auto bitmap =
      static_cast<HBITMAP>(LoadImageA(resource_module(), name.c_str(), IMAGE_BITMAP, 0, 0, 0));
  if (!bitmap)
    bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!bitmap) return {0, 0};
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  DeleteObject(bitmap);
  return {info.bmWidth, info.bmHeight};
}

HWND main_window() { return to_handle<HWND>(slot(Slot::main_window)); }

// Four black lines two pixels wide along the edges, redrawn whenever the form is painted.
xb::Value frame_lines(HWND hwnd) {
  return xb::Block([hwnd] {
    RECT r{};
    GetClientRect(hwnd, &r);
    HDC dc = GetDC(hwnd);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    const POINT corners[] = {
        {0, 0}, {r.right - 1, 0}, {r.right - 1, r.bottom - 1}, {0, r.bottom - 1}, {0, 0}};
    Polyline(dc, corners, 5);
    SelectObject(dc, old);
    DeleteObject(pen);
    ReleaseDC(hwnd, dc);
  });
}

// Waits while messages are processed.
void idle_for(int seconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    do_events();
  }
}

}  // namespace

void init_splash_window() {
  define_window(WindowOptions{.name = form_name,
                              .no_size = true,
                              .no_sys_menu = true,
                              .no_caption = true,
                              .no_show = true,
                              .child = true,
                              .no_auto_release = true},
                Caller{.from_xbase = true});
  call_with_positions("_DEFINEIMAGE", 22, {{1, "Image"}, {2, form_name}, {3, 0}, {4, 0}, {5, ""}});
  end_window(Caller{.from_xbase = true});
}

void show_splash_window(const std::string& bitmap, int seconds, const xb::Value& before,
                        const xb::Value& after) {
  const Form f = form_named(form_name);
  const SIZE size = f.in_use() ? bitmap_size(bitmap) : SIZE{0, 0};
  if (size.cx <= 0 || size.cy <= 0) {
    ShowWindow(main_window(), SW_SHOW);
    return;
  }
  const HWND hwnd = to_handle<HWND>(f.handle());
  xb::call("SETPROPERTY", form_name, "Image", "PICTURE", bitmap);
  RECT r{};
  GetWindowRect(hwnd, &r);
  MoveWindow(hwnd, r.left, r.top, size.cx, size.cy, TRUE);
  center_window(hwnd, false);
  if (auto graphics = xb::Array::of(f.graphics())) graphics->push_back(frame_lines(hwnd));
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(hwnd, SW_SHOW);
  if (auto b = xb::Block::of(before)) {
    b->eval({});
  } else {
    ShowWindow(main_window(), SW_HIDE);
  }
  SendMessageA(hwnd, WM_PAINT, 0, 0);
  idle_for(seconds);
  SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowWindow(hwnd, SW_HIDE);
  if (auto b = xb::Block::of(after)) {
    b->eval({});
  } else {
    do_events();
    ShowWindow(main_window(), SW_SHOW);
  }
}

namespace {

void show_splash_export(std::string_view bitmap, std::optional<int> seconds,
                        const xb::Value& before, const xb::Value& after) {
  show_splash_window(std::string(bitmap), seconds.value_or(2), before, after);
}

}  // namespace

const xb::Exports splash_window_exports{
    xb::function<init_splash_window>("_INITSPLASHWINDOW"),
    xb::function<show_splash_export>("_SHOWSPLASHWINDOW"),
};

}  // namespace velmora
