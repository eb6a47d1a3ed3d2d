// Images and image lists: natural and stretched sizes, saving as JPEG and loading again, and the
// size rule of image lists.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "graphics/pictures.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"

namespace velmora {
namespace {

// Paints a solid rectangle of the given size and colour, saves it in the temporary directory and
// returns the full path, so a test knows both the size and the pixels its picture must show.
std::string picture_file(const char* name, int width, int height, COLORREF colour) {
  const auto path = (std::filesystem::temp_directory_path() / name).string();
  HDC screen = GetDC(nullptr);
  // Made from the screen's context because a fresh memory context holds a monochrome bitmap, and a
  // bitmap compatible with that would lose the colour.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HDC dc = CreateCompatibleDC(screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  // The bitmap leaves the context before it is saved and deleted; GDI does not delete a bitmap
  // that is still selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  save_bitmap_as_bmp_file(bitmap, path);
  DeleteObject(bitmap);
  return path;
}

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
};

TEST_F(ImageTest, NaturalAndStretchedSizesAndAJpegThatLoadsAgain) {
  const std::string picture = picture_file("image_picture.bmp", 40, 30, RGB(0, 128, 0));
  define_window({.name = "Form_1", .width = 320, .height = 240, .main = true});
  // No width or height is given, so the 40 by 30 checked below has to come from the picture. The
  // alpha of 300 reads back as 255.
  define_image({.name = "Own", .col = 10, .row = 10, .picture = picture, .alpha = 300});
  // Stretched to three times the natural size, so the pixel at (110, 80) is green only if the
  // picture really fills 120 by 90.
  define_image({.name = "Big",
                .col = 100,
                .row = 10,
                .picture = picture,
                .width = 120,
                .height = 90,
                .stretch = true});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const Control own = control_named("Own", "Form_1");
  EXPECT_EQ(own.width().as_int(), 40);  // the real size once shown
  EXPECT_EQ(own.height().as_int(), 30);
  EXPECT_EQ(own.type_record().as_int(), 255);
  const HWND big = to_handle<HWND>(control_named("Big", "Form_1").handle());
  UpdateWindow(big);
  EXPECT_EQ(test::pixel_at(big, 110, 80), RGB(0, 128, 0));
  const auto jpeg = (std::filesystem::temp_directory_path() / "image_saved.jpg").string();
  // A file left by an earlier run must go first, or the sizes read below could come from it.
  std::filesystem::remove(jpeg);
  EXPECT_TRUE(xb::call("QVL_SAVEIMAGE", picture, jpeg, "JPG").as_bool());
  const auto size = xb::Array::of(xb::call("BMPSIZE", jpeg));
  EXPECT_EQ(size->item(1).as_int(), 40);
  EXPECT_EQ(size->item(2).as_int(), 30);
  // A file that does not exist still gives an array, with 4 as its third item.
  const auto missing = xb::Array::of(xb::call("BMPSIZE", "no_such_picture.png"));
  EXPECT_EQ(missing->item(3).as_int(), 4);
}

TEST_F(ImageTest, AnImageListTakesPicturesOfCountTimesItsWidth) {
  const std::string a = picture_file("image_a.bmp", 24, 24, RGB(255, 0, 0));
  const std::string b = picture_file("image_b.bmp", 24, 24, RGB(0, 0, 255));
  define_window({.name = "Form_1", .width = 320, .height = 240, .main = true});
  // The list starts with room for one image and still ends up holding both.
  define_image_list({.name = "One", .pictures = {a, b}, .initial_count = 1});
  EXPECT_EQ(ImageList_GetImageCount(to_handle<HIMAGELIST>(control_named("One", "Form_1").handle())),
            2);
  // Only the name and the absent initial_count differ from the list above. The message names the
  // first picture, so the definition stops there.
  const xb::Outcome two = xb::catch_errors([&] {
    define_image_list({.name = "Two", .pictures = {a, b}});
  });
  ASSERT_TRUE(two.broke);
  EXPECT_EQ(xb::error_info(two.error).description,
            "Image: " + a + " is not added. Check image size. Program terminated.");
  end_window();
}

}  // namespace
}  // namespace velmora
