// Image lists: strips that must match the image size, mask colours, and one image dragged over
// a window with the mouse.
#include <gtest/gtest.h>

#include "core/gdi.hpp"
#include "core/resource_tracker.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "graphics/pictures.hpp"
#include "velmora/test/support.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Saves a strip of `count` 16 x 16 images, each a colour of its own, as a BMP file.
void save_strip(const char* file, int count) {
  const WindowDc screen(nullptr);
  Bitmap strip(CreateCompatibleBitmap(screen.get(), 16 * count, 16));
  {
    const MemoryDc dc(screen.get());
    const Selected in(dc.get(), strip.get());
    for (int i = 0; i < count; ++i) {
      const Brush brush(CreateSolidBrush(RGB(40 * i + 20, 200, 60)));
      const RECT r{16 * i, 0, 16 * i + 16, 16};
      FillRect(dc.get(), &r, brush.get());
    }
  }
  ASSERT_TRUE(save_bitmap_as_bmp_file(strip.get(), file));
}

class ImageListsTest : public ::testing::Test {
 protected:
  void SetUp() override { start_toolkit(); }
};

TEST_F(ImageListsTest, StripsMustMatchTheImageSizeTimesTheCount) {
  save_strip("four.bmp", 4);
  const xb::Value list = xb::call("INITIMAGELIST", 16, 16, true, 4);
  ASSERT_NE(list.as_int(), 0);
  bool tracked = false;
  for (const TrackedResource& r : resource_tracker().entries())
    tracked |= r.handle == list.as_int() && r.type == "IMAGELIST";
  EXPECT_TRUE(tracked);
  EXPECT_EQ(xb::call("IL_ADD", list, "four.bmp", "", 16, 16, 3).as_int(), -1);
  EXPECT_EQ(xb::call("IL_GETIMAGECOUNT", list).as_int(), 0);
  EXPECT_EQ(xb::call("IL_ADD", list, "four.bmp", "", 16, 16, 4).as_int(), 0);
  EXPECT_EQ(xb::call("IL_ADD", list, "four.bmp", "four.bmp", 16, 16, 4).as_int(), 4);
  EXPECT_EQ(xb::call("IL_ADD", list, "missing.bmp", "", 16, 16, 1).as_int(), -1);
  EXPECT_EQ(xb::call("IL_GETIMAGECOUNT", list).as_int(), 8);
  // Mask colour 0 means no mask colour: the images go in all the same.
  EXPECT_EQ(xb::call("IL_ADDMASKED", list, "four.bmp", 0, 16, 16, 4).as_int(), 8);
  EXPECT_EQ(xb::call("IL_ADDMASKED", list, "four.bmp", 0, 16, 16, 0).as_int(), -1);
  EXPECT_TRUE(xb::call("IL_REMOVE", list, 0).as_bool());
  EXPECT_EQ(xb::call("IL_GETIMAGECOUNT", list).as_int(), 11);
  // The background colour: set, then set to none by a missing colour, answering the previous.
  xb::call("IL_SETBKCOLOR", list, static_cast<long long>(RGB(1, 2, 3)));
  EXPECT_EQ(xb::call("IL_SETBKCOLOR", list).as_int(), static_cast<long long>(RGB(1, 2, 3)));
  EXPECT_EQ(static_cast<COLORREF>(xb::call("IL_SETBKCOLOR", list, 0).as_int()), CLR_NONE);
  EXPECT_TRUE(xb::call("IL_REMOVE", list, -1).as_bool());
  EXPECT_EQ(xb::call("IL_GETIMAGECOUNT", list).as_int(), 0);
  ImageList_Destroy(to_handle<HIMAGELIST>(list));
}

TEST_F(ImageListsTest, ADraggedImageFollowsTheMouseAndLeavesNoTrail) {
  save_strip("one.bmp", 1);
  const xb::Value list = xb::call("INITIMAGELIST", 16, 16, false, 1);
  ASSERT_EQ(xb::call("IL_ADD", list, "one.bmp", "", 16, 16, 1).as_int(), 0);
  const COLORREF image = RGB(20, 200, 60);
  test::TestWindow window(240, 160);
  const HWND w = window.handle();
  const xb::Value hw = handle_value(w);
  UpdateWindow(w);
  const COLORREF background = test::pixel_at(w, 100, 100);
  ASSERT_NE(background, image);

  EXPECT_TRUE(xb::call("IL_DRAW", hw, list, 0, 10, 10).as_bool());
  EXPECT_EQ(test::pixel_at(w, 18, 18), image);
  xb::call("IL_ERASEIMAGE", hw, 10, 10, 16, 16);
  EXPECT_EQ(test::pixel_at(w, 18, 18), background);

  // The mouse drives the drag as an application would: each move moves the image.
  ASSERT_TRUE(xb::call("IL_BEGINDRAG", hw, list, 0, 20, 20).as_bool());
  ASSERT_TRUE(xb::call("IL_DRAGENTER", hw, 20, 20).as_bool());
  // The drag image is drawn translucent: greener than the white background, not its colour.
  auto shows_image = [&](int x, int y) {
    const COLORREF c = test::pixel_at(w, x, y);
    return GetGValue(c) > GetRValue(c) + 60 && GetGValue(c) > GetBValue(c) + 60;
  };
  RECT frame{};
  GetWindowRect(w, &frame);
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  const int dx = origin.x - frame.left, dy = origin.y - frame.top;  // drag points: the window's
  for (int step = 1; step <= 4; ++step) {
    POINT p{20 + 30 * step, 20 + 10 * step};
    ClientToScreen(w, &p);
    SetCursorPos(p.x, p.y);
    ASSERT_TRUE(test::pump_until([] { return true; }));
    ASSERT_TRUE(xb::call("IL_DRAGMOVE", 20 + 30 * step + dx, 20 + 10 * step + dy).as_bool());
    EXPECT_TRUE(shows_image(28 + 30 * step, 28 + 10 * step)) << step;
    EXPECT_EQ(test::pixel_at(w, 28 + 30 * (step - 1), 28 + 10 * (step - 1)), background) << step;
  }
  xb::call("IL_ENDDRAG", hw);
  EXPECT_EQ(test::pixel_at(w, 28 + 120, 28 + 40), background);  // no trail at the end
  ImageList_Destroy(to_handle<HIMAGELIST>(list));
}

}  // namespace
}  // namespace velmora
