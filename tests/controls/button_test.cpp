/*
 * Checks buttons from their definition to their behaviour on screen: mouse and keyboard clicks,
 * default values, definition errors, and pictures or icons. Each test defines its own Form_1, adds
 * the buttons, ends the definition and, when input or painting matters, activates the form and
 * pumps messages until the effect shows. The two picture tests share one routine that differs only
 * in the themed slot.
 */
#include <gtest/gtest.h>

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

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;  // no Insert key toggled at activation
  }
  static HWND window_of(std::string_view control, std::string_view form) {
    return to_handle<HWND>(control_named(control, form).handle());
  }
  // Defined further down, after picture_file. The unnamed namespace is reopened there, and within
  // one source file it is the same namespace.
  static void check_picture_button(bool themed);
};

TEST_F(ButtonTest, ClickAndSpaceRunTheActionWithThisOnTheButton) {
  int runs = 0;
  std::string this_control;
  define_window({.name = "Form_1", .title = "Buttons", .width = 320, .height = 200, .main = true});
  define_button({.name = "Save", .col = 20, .row = 20, .caption = "&Save", .action = [&] {
                   ++runs;
                   // Copied while the action runs, because the slot is empty again once the action
                   // is over.
                   this_control = slot(Slot::this_control_name).to_std_string();
                 }});
  define_button({.name = "Other", .col = 20, .row = 80, .caption = "Other"});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);

  const HWND save = window_of("Save", "Form_1");
  ASSERT_TRUE(IsWindow(save));
  test::click(save);
  ASSERT_TRUE(test::pump_until([&] { return runs == 1; }));
  EXPECT_EQ(this_control, "Save");
  EXPECT_EQ(GetFocus(), save);  // the button takes the focus before its action runs
  EXPECT_TRUE(slot(Slot::this_control_name).as_string().empty());  // This is popped again

  // The key goes to the window with the focus, which the click above has left on Save.
  test::press_keys({VK_SPACE});
  ASSERT_TRUE(test::pump_until([&] { return runs == 2; }));
}

TEST_F(ButtonTest, DefaultsAndTheEntryItFills) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_button({.name = "Plain", .caption = "Plain", .tooltip = "tip", .hot_key = "ALT+P"});
  end_window();
  const Control c = control_named("Plain", "Form_1");
  ASSERT_TRUE(c.in_use());
  EXPECT_EQ(c.type().as_string(), "BUTTON");
  // The definition gave no size, so 100 by 28 are the defaults.
  EXPECT_EQ(c.width().as_int(), 100);
  EXPECT_EQ(c.height().as_int(), 28);
  EXPECT_EQ(c.caption().as_string(), "Plain");
  EXPECT_EQ(c.type_info1().as_string(), "ALT+P");
  EXPECT_EQ(c.tool_tip().as_string(), "tip");
  EXPECT_NE(c.font_handle().as_int(), 0);
  EXPECT_EQ(user_control_type(c), "BUTTON");
  const HWND h = to_handle<HWND>(c.handle());
  // The entry's id is also the native control ID, so the two must stay equal.
  EXPECT_EQ(GetDlgCtrlID(h), c.id().as_int());
  EXPECT_NE(GetWindowLongA(h, GWL_STYLE) & WS_TABSTOP, 0);
  // The hot key is an entry of its own, running the button's action.
  bool hot_key_found = false;
  // Entries are numbered from 1 up to and including the count. One that is not in use is skipped
  // before its type is read.
  for (int i = 1; i <= Control::count(); ++i)
    hot_key_found |= Control(i).in_use() && Control(i).type().as_string() == "HOTKEY" &&
                     Control(i).on_click().identical(c.on_click());
  EXPECT_TRUE(hot_key_found);
}

TEST_F(ButtonTest, ANameUsedTwiceAndAMissingFormAreDefinitionErrors) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_button({.name = "Twice"});
  // The form is still being defined here, so the second Twice meets the first one in the same
  // form. The error is caught, and the definition can still be ended normally below.
  const xb::Outcome twice = xb::catch_errors([] { define_button({.name = "Twice"}); });
  ASSERT_TRUE(twice.broke);
  EXPECT_EQ(xb::error_info(twice.error).description,
            "Control: Twice Of Form_1 Already defined. Program terminated.");
  end_window();
  const xb::Outcome missing =
      xb::catch_errors([] { define_button({.name = "B", .parent = "Nowhere"}); });
  ASSERT_TRUE(missing.broke);
  EXPECT_EQ(xb::error_info(missing.error).description,
            "Window: Nowhere is not defined. Program terminated.");
  EXPECT_EQ(xb::error_info(missing.error).subsystem, "QVERROR");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A small picture file of one colour, written for the test.
std::string picture_file(const char* name, COLORREF colour) {
  // Builds a 16 by 16 bitmap in memory, fills it and saves it in the temporary directory. The
  // caller gets the path; the GDI objects are all released here.
  const auto path = (std::filesystem::temp_directory_path() / name).string();
  HDC screen = GetDC(nullptr);
  // Made to match the screen and not the memory DC: a new memory DC holds a monochrome bitmap, and
  // one made to match it would lose the colour.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  HDC dc = CreateCompatibleDC(screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 16, 16};
  const HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  // The bitmap has to be out of the DC before it is saved and deleted, since GDI does not read out
  // or delete one that is still selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  save_bitmap_as_bmp_file(bitmap, path);
  DeleteObject(bitmap);
  return path;
}

void ButtonTest::check_picture_button(bool themed) {
  const std::string picture = picture_file("button_picture.bmp", RGB(255, 0, 0));
  // Set before the button is defined, so that the definition already sees the chosen mode.
  slot(Slot::themed) = themed;
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_image_button({.name = "Pic",
                       .col = 10,
                       .row = 10,
                       .width = 60,
                       .height = 40,
                       .picture = picture,
                       .no_transparent = true});
  // A picture and an icon exclude each other. The error stops only this definition; Pic and the
  // form carry on.
  const xb::Outcome both = xb::catch_errors(
      [&] { define_image_button({.name = "Both", .picture = picture, .icon = "x.ico"}); });
  ASSERT_TRUE(both.broke);
  EXPECT_EQ(xb::error_info(both.error).description,
            "Control: Both Of Form_1. Either bitmap or icon must be specified. Program "
            "terminated.");
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const Control c = control_named("Pic", "Form_1");
  EXPECT_NE(c.gdi_handle().as_int(), 0);
  // Reads 0 for a button defined with a picture; the icon button in the last test reads 1.
  EXPECT_EQ(c.type_record().as_int(), 0);
  const HWND h = window_of("Pic", "Form_1");
  test::pump_pending();
  // Forces any outstanding paint now, so that the pixel is read from a drawn button.
  UpdateWindow(h);
  // Half of 60 by 40. A 16 by 16 picture centred there covers x 22 to 37 and y 12 to 27, so the
  // point falls well inside it.
  EXPECT_EQ(test::pixel_at(h, 30, 20), RGB(255, 0, 0));  // the picture's centre, on the button
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "_QV_temp.BMP"));
}

TEST_F(ButtonTest, APictureButtonShowsItsPictureThemedOrNot) {
  check_picture_button(/*themed=*/false);
}

TEST_F(ButtonTest, APictureButtonShowsItsPictureThemed) { check_picture_button(/*themed=*/true); }

TEST_F(ButtonTest, AMissingIconLeavesAButtonWithoutPicture) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_image_button({.name = "NoIcon", .icon = "missing.dll", .extract = true, .icon_index = 7});
  end_window();
  const Control c = control_named("NoIcon", "Form_1");
  EXPECT_TRUE(IsWindow(window_of("NoIcon", "Form_1")));
  // The entry is marked as an icon button although no icon could be loaded, and the window exists
  // all the same.
  EXPECT_EQ(c.type_record().as_int(), 1);
}

}  // namespace
}  // namespace velmora
