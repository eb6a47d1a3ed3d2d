// Reading pixels and screenshots; the look that the manifest asks for.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>
#include <uxtheme.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "velmora/test/support.hpp"

using namespace velmora::test;

namespace {

constexpr COLORREF blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0);

// A window painted blue on its left half and yellow on its right.
struct TwoColours {
  bool painted = false;
  TestWindow window{200, 100, [this](HWND handle, UINT message, WPARAM, LPARAM, LRESULT& result) {
                      if (message != WM_PAINT) return false;
                      PAINTSTRUCT paint;
                      HDC dc = BeginPaint(handle, &paint);
                      fill(dc, {0, 0, 100, 100}, blue);
                      fill(dc, {100, 0, 200, 100}, yellow);
                      EndPaint(handle, &paint);
                      painted = true;
                      result = 0;
                      return true;
                    }};

  static void fill(HDC dc, RECT area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
  }
};

TEST(PixelAt, ReadsWhatTheWindowPainted) {
  TwoColours form;
  ASSERT_TRUE(pump_until([&] { return form.painted; }));
  EXPECT_EQ(pixel_at(form.window.handle(), 10, 50), blue);
  EXPECT_EQ(pixel_at(form.window.handle(), 190, 50), yellow);
}

COLORREF png_pixel(Gdiplus::Bitmap& image, int x, int y) {
  Gdiplus::Color colour;
  image.GetPixel(x, y, &colour);
  return RGB(colour.GetR(), colour.GetG(), colour.GetB());
}

TEST(SaveScreenshot, WritesPngsOfTheScreenAndOfAWindow) {
  TwoColours form;
  ASSERT_TRUE(pump_until([&] { return form.painted; }));
  save_screenshot("screen.png");
  save_screenshot("window.png", form.window.handle());

  Gdiplus::Bitmap screen(L"screen.png");
  ASSERT_EQ(screen.GetLastStatus(), Gdiplus::Ok);
  EXPECT_EQ(static_cast<int>(screen.GetWidth()), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(static_cast<int>(screen.GetHeight()), GetSystemMetrics(SM_CYSCREEN));

  Gdiplus::Bitmap window(L"window.png");
  ASSERT_EQ(window.GetLastStatus(), Gdiplus::Ok);
  RECT frame{};
  GetWindowRect(form.window.handle(), &frame);
  EXPECT_EQ(static_cast<int>(window.GetWidth()), frame.right - frame.left);
  // The client area's corners, as they lie in the picture of the whole window.
  POINT origin{0, 0};
  ClientToScreen(form.window.handle(), &origin);
  const int x = origin.x - frame.left, y = origin.y - frame.top;
  EXPECT_EQ(png_pixel(window, x + 10, y + 50), blue);
  EXPECT_EQ(png_pixel(window, x + 190, y + 50), yellow);
  EXPECT_EQ(png_pixel(screen, origin.x + 10, origin.y + 50), blue);
}

// The manifest linked into every program asks for version 6 of the common controls, whose controls
// draw with the visual styles: a button has a theme.
TEST(Manifest, GivesControlsAVisualStyle) {
  TestWindow window;
  HWND button = window.add_child("BUTTON", "OK", BS_PUSHBUTTON, {10, 10, 90, 40}, IDOK);
  EXPECT_NE(GetWindowTheme(button), nullptr);
}

TEST(RunFolder, StartsEmpty) {
  EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

}  // namespace
