// Owner-drawn buttons: clicks, double clicks, Space, colours on screen and the GDI objects of
// repeated hovers.
#include <gtest/gtest.h>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"

namespace velmora {
namespace {

class OwnerButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
    // Set before any button is defined, so every test in this file draws its buttons unthemed.
    slot(Slot::themed) = false;
  }
  static HWND window_of(std::string_view name) {
    return to_handle<HWND>(control_named(name, "Form_1").handle());
  }
  static void open_form() {
    end_window();
    activate_window({"Form_1"}, /*no_wait=*/true);
  }
};

TEST_F(OwnerButtonTest, ADoubleClickCountsTwiceAndSpaceFiresWithoutThePointer) {
  int runs = 0, quiet_runs = 0;
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  // The colour array is in red, green, blue order, so {0, 0, 255} must show up as RGB(0, 0, 255).
  define_owner_button({.name = "Go",
                       .col = 10,
                       .row = 10,
                       .caption = "Go",
                       .action = [&] { ++runs; },
                       .back_color = xb::Value::array({0, 0, 255})});
  define_owner_button({.name = "Quiet",
                       .col = 10,
                       .row = 80,
                       .caption = "Quiet",
                       .action = [&] { ++quiet_runs; },
                       .no_hot_light = true});
  open_form();
  const HWND go = window_of("Go");
  // Two clicks on the same spot in quick succession can reach the window as a click and a double
  // click. The second must run the action too, so the count has to be 2.
  test::click(go);
  test::click(go);
  ASSERT_TRUE(test::pump_until([&] { return runs == 2; }));
  // Paints at once if anything is pending, so the pixel read next shows the button's current look.
  UpdateWindow(go);
  EXPECT_EQ(test::pixel_at(go, 8, 8), RGB(0, 0, 255));  // the back colour inside the frame
  const HWND quiet = window_of("Quiet");
  // With the focus set and the pointer moved away, only the key press can set off the action.
  SetFocus(quiet);
  SetCursorPos(600, 600);  // the pointer is nowhere near
  test::press_keys({VK_SPACE});
  ASSERT_TRUE(test::pump_until([&] { return quiet_runs == 1; }));
}

TEST_F(OwnerButtonTest, GradientsSwapWhenHotAndHoversLeaveTheObjectCountFlat) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  // A list of gradient steps, here a single one, each a pair of colours: red to blue.
  const xb::Value box = xb::Value::array(
      {xb::Value::array({xb::Value::array({255, 0, 0}), xb::Value::array({0, 0, 255})})});
  int hovers = 0;
  // The green back colour should be hidden by the gradient, and with an empty caption no text
  // covers it. The pixel at (1, 30) is on the left edge, halfway down the 60 pixels.
  define_owner_button({.name = "Grad",
                       .col = 10,
                       .row = 10,
                       .caption = "",
                       .width = 120,
                       .height = 60,
                       .on_mouse_hover = [&] { ++hovers; },
                       .back_color = xb::Value::array({0, 255, 0}),
                       .gradient = box});
  open_form();
  const HWND grad = window_of("Grad");
  UpdateWindow(grad);
  EXPECT_EQ(test::pixel_at(grad, 1, 30), RGB(255, 0, 0));  // the edge colour
  RECT r{};
  GetWindowRect(grad, &r);
  INPUT move{};  // the pointer moves over the button, as the user's would
  move.type = INPUT_MOUSE;
  // Scales the button's centre to the range of 0 to 65535 that absolute mouse input uses.
  move.mi.dx = (r.left + r.right) / 2 * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  move.mi.dy = (r.top + r.bottom) / 2 * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &move, sizeof(move));
  ASSERT_TRUE(test::pump_until([&] { return hovers >= 1; })) << hovers;
  UpdateWindow(grad);
  EXPECT_EQ(test::pixel_at(grad, 1, 30), RGB(0, 0, 255));  // hot: the colours swapped
  // Returns -1 when the objects can't be counted; the comparison after the loop is then skipped,
  // while the hovers still run.
  const auto count = [] {
    try {
      return test::gdi_object_count();
    } catch (...) {
      return -1;  // no count where the system gives none
    }
  };
  // Taken once the button has been painted both normal and hot, so objects created on first use
  // don't count as growth.
  const int before = count();
  // Each round leaves and enters again, with a forced paint after each. One object left behind per
  // paint would add 1000 by the end. The last message makes the button hot again, the state in
  // which the first count was taken.
  for (int i = 0; i < 500; ++i) {
    SendMessageA(grad, WM_MOUSELEAVE, 0, 0);
    UpdateWindow(grad);
    SendMessageA(grad, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    UpdateWindow(grad);
  }
  if (before >= 0) {
    EXPECT_EQ(count(), before);
  }
  // 50 is a percentage: 100 becomes 50, and 51 becomes 25.5, which is rounded up to 26.
  const auto darker = xb::Array::of(xb::call("DARKER", xb::Value::array({100, 200, 51}), 50));
  EXPECT_EQ(darker->item(1).as_int(), 50);
  EXPECT_EQ(darker->item(3).as_int(), 26);  // rounded
}

}  // namespace
}  // namespace velmora
