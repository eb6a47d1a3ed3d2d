// Several procedures on one window: order, passing on, removal while running, destruction.
#include "core/subclass.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

std::string trail;

LRESULT first(HWND h, UINT m, WPARAM w, LPARAM l, std::uintptr_t data) {
  if (m == WM_USER) trail += "first" + std::to_string(data) + " ";
  return call_next_procedure(h, m, w, l);
}
LRESULT second(HWND h, UINT m, WPARAM w, LPARAM l, std::uintptr_t) {
  if (m == WM_USER) {
    trail += "second ";
    remove_subclass(h, second);  // leaves while it runs; the chain goes on below it
  }
  if (m == WM_USER + 1) return 42;  // answered here, never reaches the window
  return call_next_procedure(h, m, w, l);
}

LRESULT CALLBACK own_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) trail += "own";
  return DefWindowProcA(h, m, w, l);
}

HWND make_window() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = own_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "SubclassTest";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "SubclassTest", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                         wc.hInstance, nullptr);
}

TEST(Subclass, TheNewestRunsFirstAndEachPassesTheMessageOn) {
  const HWND h = make_window();
  ASSERT_TRUE(subclass_window(h, first, 1));
  ASSERT_TRUE(subclass_window(h, second));
  ASSERT_TRUE(subclass_window(h, first, 7));  // again: only the data changes
  EXPECT_EQ(subclass_data(h, first), 7u);
  EXPECT_EQ(SendMessageA(h, WM_USER + 1, 0, 0), 42);

  trail.clear();
  SendMessageA(h, WM_USER, 0, 0);
  EXPECT_EQ(trail, "second first7 own");
  EXPECT_FALSE(is_subclassed(h, second));
  trail.clear();
  SendMessageA(h, WM_USER, 0, 0);
  EXPECT_EQ(trail, "first7 own");

  remove_subclass(h, first);  // the last one: the window has its own procedure back
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)), own_proc);
  DestroyWindow(h);
}

TEST(Subclass, ADestroyedWindowIsForgottenAndAnotherProcessesWindowRefused) {
  const HWND h = make_window();
  ASSERT_TRUE(subclass_window(h, first));
  DestroyWindow(h);
  EXPECT_FALSE(is_subclassed(h, first));
  EXPECT_FALSE(subclass_window(nullptr, first));
  EXPECT_FALSE(subclass_window(GetDesktopWindow(), first));
}

}  // namespace
}  // namespace velmora
