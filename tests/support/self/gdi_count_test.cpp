// Counting GDI objects.
#include <gtest/gtest.h>

#include "velmora/test/support.hpp"

using namespace velmora::test;

namespace {

TEST(GdiObjectCount, FollowsCreationAndDeletion) {
  const int before = gdi_object_count();
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(gdi_object_count(), before + 3);
  DeleteObject(brush);
  DeleteObject(pen);
  DeleteDC(dc);
  EXPECT_EQ(gdi_object_count(), before);
}

TEST(GdiObjectCount, SeesAFontLeftBehindByAWindow) {
  const auto form_with_font = [](bool delete_font) {
    TestWindow window;
    HWND edit = window.add_child("EDIT", "", WS_BORDER, {0, 0, 100, 20}, 1);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    pump_pending();
    DestroyWindow(edit);
    if (delete_font) DeleteObject(font);
  };
  // The first window fills the system's caches; from then on a window costs nothing lasting.
  form_with_font(true);
  const int before = gdi_object_count();
  form_with_font(true);
  EXPECT_EQ(gdi_object_count(), before);
  form_with_font(false);  // the control does not own its font
  EXPECT_EQ(gdi_object_count(), before + 1);
}

}  // namespace
