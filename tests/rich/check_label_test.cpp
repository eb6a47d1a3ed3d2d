/*
 * Drives check labels on a real form and reads the result back in two ways: through GETCHKLABEL
 * for the state and from screen pixels for the drawn mark. Clicks arrive as window messages, so
 * what they cause is waited for with run_until. The second test follows the picture files instead,
 * up to what is left on disk after the controls are released.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../windows/forms_fixture.hpp"
#include "controls/check_label_pictures.hpp"
#include "core/shell.hpp"

namespace velmora {
namespace {

class CheckLabelTest : public FormsTest {
 protected:
  static HWND label(std::string_view name) { return control_window(name, "Form_1"); }
  // Whether the check area shows black (the mark) anywhere.
  static bool mark_shown(HWND h) {
    RECT window{};
    GetWindowRect(h, &window);
    // The window DC has its origin at the window's corner, not the client area's, so it also
    // reaches the check area, which lies outside the client rectangle.
    const HDC dc = GetWindowDC(h);
    bool black = false;
    // The flag ends both loops instead of a return, so the DC is still released below.
    for (int y = 0; y < 16 && !black; ++y)
      for (int x = 0; x < 16 && !black; ++x) black = GetPixel(dc, x, y) == RGB(0, 0, 0);
    ReleaseDC(h, dc);
    return black;
  }
};

TEST_F(CheckLabelTest, AClickTogglesTheMarkUnlessTheLabelHasItsOwnBlock) {
  int own_clicks = 0;
  define_window({.name = "Form_1", .title = "Checks", .width = 320, .height = 200, .main = true});
  define_check_label(
      {.name = "Plain", .col = 10, .row = 10, .caption = "Plain", .left_check = true});
  define_check_label({.name = "Own",
                      .col = 10,
                      .row = 60,
                      .caption = "Own",
                      .on_click = [&] { ++own_clicks; },
                      .left_check = true});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND plain = label("Plain");
  EXPECT_FALSE(xb::call("GETCHKLABEL", handle_value(plain)).as_bool());
  EXPECT_FALSE(mark_shown(plain));
  test::click(plain);
  ASSERT_TRUE(run_until([&] { return xb::call("GETCHKLABEL", handle_value(plain)).as_bool(); }));
  // State and drawing are waited for separately, because the repaint may come after the state has
  // changed.
  ASSERT_TRUE(run_until([&] { return mark_shown(plain); }));
  test::save_screenshot("check_label_checked.png");
  test::click(plain);
  ASSERT_TRUE(run_until([&] { return !xb::call("GETCHKLABEL", handle_value(plain)).as_bool(); }));
  EXPECT_TRUE(run_until([&] { return !mark_shown(plain); }));

  test::click(label("Own"));
  ASSERT_TRUE(run_until([&] { return own_clicks == 1; }));
  // The count shows the click has been handled, so an unset mark here means that the label's own
  // block ran in place of the toggle.
  EXPECT_FALSE(xb::call("GETCHKLABEL", control_named("Own", "Form_1").handle()).as_bool());
}

TEST_F(CheckLabelTest, CheckAreaSizeVisibilityAndThePicturesItMade) {
  // The application's own file in the temporary folder is never deleted.
  const std::string own = temp_directory() + "own_picture.bmp";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the label is defined with it.
  std::ofstream(own, std::ios::binary) << built_in_check_bitmap();
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_check_label({.name = "Mine", .col = 10, .row = 10, .caption = "Mine", .pictures = own});
  define_check_label({.name = "Made", .col = 10, .row = 50, .caption = "Made"});
  define_check_label(
      {.name = "Hidden", .col = 10, .row = 90, .caption = "Hidden", .invisible = true});
  define_check_label(
      {.name = "Auto", .col = 10, .row = 130, .auto_size = true, .left_check = true});
  end_window();
  const HWND made = label("Made");
  RECT window{}, client{};
  GetWindowRect(made, &window);
  GetClientRect(made, &client);
  // The check area is 24 pixels wide, or as wide as a scroll bar where that is more. With a scroll
  // bar of 17 and a frame of 4, the window is 24 + 4 / 4 = 25 pixels wider than its client area.
  const int check = std::max(24, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(window.right - window.left - client.right, check + GetSystemMetrics(SM_CXFRAME) / 4);
  // AUTOSIZE with an empty caption: the label's height (the check area) alone.
  EXPECT_EQ(control_named("Auto", "Form_1").width().as_int(), 24);

  // Setting the mark must change the state of a hidden label without showing it.
  xb::call("SETCHKLABEL", handle_value(label("Hidden")), true);
  EXPECT_FALSE(IsWindowVisible(label("Hidden")));
  EXPECT_TRUE(xb::call("GETCHKLABEL", handle_value(label("Hidden"))).as_bool());

  // Pictures replaced twice leave one set: the objects in use do not grow.
  const HWND mine = label("Mine");
  xb::call("REPLACECHECKIMAGE", handle_value(mine), own, own, 24, true, false);
  // Counted after one replacement, so the baseline already includes a full set of pictures. Zero
  // means that objects can't be counted here, and the comparison is skipped.
  const int objects = test::counts_gdi_objects() ? test::gdi_object_count() : 0;
  xb::call("REPLACECHECKIMAGE", handle_value(mine), own, own, 24, false, false);
  // The same arguments as in the baseline call, so both counts are taken with the same pictures
  // loaded.
  xb::call("REPLACECHECKIMAGE", handle_value(mine), own, own, 24, true, false);
  if (objects > 0) {
    EXPECT_EQ(test::gdi_object_count(), objects);
  }

  // The path is read while the control still exists, since its entry is what names the file.
  const std::string made_file =
      xb::Array::of(control_named("Made", "Form_1").picture())->item(1).to_std_string();
  ASSERT_TRUE(std::filesystem::exists(made_file));
  xb::call("_RELEASECONTROL", "Made", "Form_1");
  xb::call("_RELEASECONTROL", "Mine", "Form_1");
  // Both windows must be gone before the files are looked at, as the release is completed by the
  // message loop.
  ASSERT_TRUE(run_until([&] { return !IsWindow(made) && !IsWindow(mine); }));
  EXPECT_FALSE(std::filesystem::exists(made_file));
  EXPECT_TRUE(std::filesystem::exists(own));
}

}  // namespace
}  // namespace velmora
