/*
 * Watches progress wheels through the pixels of their rings, since the drawn sector is what the
 * position must change. A button advances two wheels together, and the test samples the ring at
 * chosen angles after each step, after another window has covered the form and after one wheel is
 * released. The second test repeats updates to see that drawing doesn't pile up graphics objects,
 * then tries values beyond the limits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../windows/forms_fixture.hpp"

namespace velmora {
namespace {

class ProgressWheelTest : public FormsTest {
 protected:
  static HWND wheel(std::string_view name) { return control_window(name, "Form_1"); }
  // A point of the ring at a clock angle (degrees from the top, clockwise) of a 100-pixel wheel.
  static COLORREF ring_at(HWND h, double degrees) {
    // The centre is (50, 50), and a radius of 44 stays just inside the outer edge. The cosine is
    // subtracted because y grows downwards: 45 degrees gives x = 50 + 31 = 81 and y = 18.
    const double a = degrees * 3.14159265358979 / 180;
    return test::pixel_at(h, static_cast<int>(50 + 44 * std::sin(a)),
                          static_cast<int>(50 - 44 * std::cos(a)));
  }
};

TEST_F(ProgressWheelTest, AButtonStepsTwoWheelsAndTheSectorsFollow) {
  double step = 0;
  define_window({.name = "Form_1", .title = "Wheels", .width = 320, .height = 240, .main = true});
  define_progress_wheel({.name = "Solid", .col = 10, .row = 10, .width = 100, .height = 100});
  define_progress_wheel(
      {.name = "Gradient", .col = 150, .row = 10, .width = 100, .height = 100, .gradient_mode = 3});
  define_button({.name = "Step", .col = 10, .row = 150, .caption = "Step", .action = [&] {
                   // Each press adds a quarter turn. At 25 the sector covers 0 to 90 degrees, so
                   // the ring is filled at 45 and still grey at 135; at 50 it reaches 180.
                   step += 25;
                   // The check for use lets the same button go on working after one wheel has been
                   // released.
                   for (const char* w : {"Solid", "Gradient"})
                     if (control_named(w, "Form_1").in_use())
                       xb::call("PW_SETPOSITION", w, "Form_1", step);
                 }});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const COLORREF grey = RGB(192, 192, 192), red = RGB(255, 0, 0);
  // Space on the focused button: two clicks in a row would make a double click.
  auto press_step = [] {
    SetForegroundWindow(form_window("Form_1"));
    SetFocus(control_window("Step", "Form_1"));
    send_keys({VK_SPACE});
  };
  EXPECT_EQ(ring_at(wheel("Solid"), 45), grey);
  test::click(control_window("Step", "Form_1"));
  ASSERT_TRUE(run_until([&] { return ring_at(wheel("Solid"), 45) == red; }));
  EXPECT_EQ(ring_at(wheel("Solid"), 135), grey);
  // A gradient has no single colour to expect here, so the test only asks that the grey is gone.
  EXPECT_NE(ring_at(wheel("Gradient"), 45), grey);  // the gradient's start colours
  EXPECT_EQ(ring_at(wheel("Gradient"), 135), grey);
  press_step();
  ASSERT_TRUE(run_until([&] { return ring_at(wheel("Solid"), 135) == red; }));
  test::save_screenshot("wheels_half.png");

  // Covered and uncovered, the wheels are drawn again as they stand.
  define_window({.name = "Cover", .col = 0, .row = 0, .width = 300, .height = 200});
  end_window();
  activate_window({"Cover"}, /*no_wait=*/true);
  xb::call("_RELEASEWINDOW", "Cover");
  ASSERT_TRUE(run_until([&] { return !form_named("Cover").in_use(); }));
  // No position was set since the cover opened, so the red can only come from the wheel being
  // drawn again.
  ASSERT_TRUE(run_until([&] { return ring_at(wheel("Solid"), 135) == red; }));

  // The first released, the second still moves, and its paint block is found again.
  xb::call("_RELEASECONTROL", "Solid", "Form_1");
  ASSERT_TRUE(run_until([&] { return !control_named("Solid", "Form_1").in_use(); }));
  press_step();
  // The third press brings the position to 75, which fills the ring up to 270 degrees and so
  // includes 225.
  ASSERT_TRUE(run_until([&] { return ring_at(wheel("Gradient"), 225) != grey; }));
  const Control g = control_named("Gradient", "Form_1");
  const auto list = *xb::Array::of(form_named("Form_1").graphics());
  // The wheel's record is a position in the form's graphics list, counted from 1. After the other
  // wheel's release it must still fall inside the list.
  ASSERT_GE(g.type_record().as_int(), 1);
  ASSERT_LE(static_cast<std::size_t>(g.type_record().as_int()), list.size());
}

TEST_F(ProgressWheelTest, ManyUpdatesLeaveTheObjectsFlatAndSettersClamp) {
  define_window({.name = "Form_1", .width = 320, .height = 240, .main = true});
  define_progress_wheel(
      {.name = "W", .col = 10, .row = 10, .width = 100, .height = 100, .gradient_mode = 3});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  xb::call("PW_SETPOSITION", "W", "Form_1", 1);
  // Counted after a first update, so that objects made once and kept belong to the baseline.
  const int objects = test::counts_gdi_objects() ? test::gdi_object_count() : 0;
  for (int i = 0; i < 300; ++i) xb::call("PW_SETPOSITION", "W", "Form_1", i % 100);
  if (objects > 0) {
    // One object lost per update would add about 300, so a slack of 2 still shows a leak.
    EXPECT_LE(test::gdi_object_count(), objects + 2);
  }
  const Control c = control_named("W", "Form_1");
  // An inner size of 150 is cut to 99.
  xb::call("PW_SETINNERSIZE", "W", "Form_1", 150);
  EXPECT_EQ(c.type_info3().as_int(), 99);
  // A minimum of 100 is likewise brought down to 99.
  xb::call("PW_SETMIN", "W", "Form_1", 100);
  EXPECT_EQ(c.range_min().as_double(), 99);
  xb::call("PW_SETCOLORREMAIN", "W", "Form_1", xb::Value::array({1, 2, 3}));
  const auto remain = *xb::Array::of(xb::call("PW_GETCOLORREMAIN", "W", "Form_1"));
  EXPECT_EQ(remain.item(1).as_int(), 1);
  EXPECT_EQ(remain.item(3).as_int(), 3);
  // An unknown control gives nil instead of an error.
  EXPECT_TRUE(xb::call("PW_GETCOLORINNER", "Nowhere", "Form_1").is_nil());
}

}  // namespace
}  // namespace velmora
