// The start benchmark's baseline: a bare Win32 program that shows the sample's page in a list
// view and ends once it is painted.
#include <windows.h>

#include <commctrl.h>

#include "bare_list_view.hpp"

namespace {

LRESULT CALLBACK form_procedure(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(l);
    if (header->code == NM_CUSTOMDRAW)
      return velmora::bench::bare_stripes(*reinterpret_cast<NMLVCUSTOMDRAW*>(l));
  }
  if (m == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(h, m, w, l);
}

// A timer's message comes after every pending paint: the page has been painted.
void CALLBACK painted(HWND, UINT, UINT_PTR, DWORD) { ExitProcess(0); }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSA wc{};
  wc.lpfnWndProc = form_procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "BareForm";
  RegisterClassA(&wc);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - 640) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - 480) / 2;
  const HWND form = CreateWindowExA(0, "BareForm", "Log", WS_OVERLAPPEDWINDOW, x, y, 640, 480,
                                    nullptr, nullptr, instance, nullptr);
  const HWND list = velmora::bench::make_bare_list(form);
  velmora::bench::fill_bare_page(list, 1);
  ShowWindow(form, SW_SHOW);
  SetTimer(nullptr, 0, 0, painted);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
