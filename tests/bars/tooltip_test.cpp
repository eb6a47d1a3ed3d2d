/*
 * Checks the tooltip windows that forms own and the wrapper functions that work on tooltip
 * handles. Forms are shown and the pointer is moved with real input, after which the tests wait
 * for the tip window to become visible. Ownership, z-order and the topmost style are read straight
 * from the window manager. Tips made without a form are destroyed by the test that made them.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

class TooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
};

// Moves the pointer over a window in small steps, as a hand would.
void hover(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  for (int step = 0; step < 5; ++step) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    // Absolute mouse input runs from 0 to 65535 across the primary screen, so pixels are scaled: x
    // = 100 on a screen 1920 wide becomes 3413. The five steps go from 2 to 14 pixels inside the
    // left edge.
    in.mi.dx = (r.left + 2 + step * 3) * 65535 / GetSystemMetrics(SM_CXSCREEN);
    in.mi.dy = ((r.top + r.bottom) / 2) * 65535 / GetSystemMetrics(SM_CYSCREEN);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
    // Pumped after each step, so that the window sees separate moves; moves left waiting in the
    // queue would merge into one.
    test::pump_pending();
  }
}

TEST_F(TooltipTest, HoveringAControlShowsItsTipAndASecondTipReplacesTheFirst) {
  xb::call("SETTOOLTIPMAXWIDTH", 200);
  define_window({.name = "Form_1", .title = "Tips", .width = 320, .height = 200, .main = true});
  define_button({.name = "Save", .col = 20, .row = 20, .caption = "Save", .tooltip = "Saves"});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND tip = to_handle<HWND>(form_named("Form_1").tool_tip_handle());
  const HWND button = to_handle<HWND>(control_named("Save", "Form_1").handle());
  EXPECT_EQ(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0), 200);  // set before the form
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_TRUE(xb::call("SETTOOLTIP", handle_value(button), "Saves the record", handle_value(tip))
                  .as_bool());
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);  // still one tool, the new text
  // A tooltip without TTS_ALWAYSTIP appears only over an active window, so the click comes before
  // the hover.
  test::click(button);
  hover(button);
  ASSERT_TRUE(test::pump_until([&] { return IsWindowVisible(tip) != FALSE; }));
  char text[64] = {};
  TTTOOLINFOA info{};
  // The V2 size leaves out the last, reserved field and is accepted by older and newer common
  // controls alike; a size the control does not know makes the message fail.
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  // A tool is found by the pair of parent window and id, and with TTF_IDISHWND the id is the
  // button's handle. If the pair did not match, `text` would stay empty and the comparison would
  // fail.
  info.hwnd = GetParent(button);
  info.uId = reinterpret_cast<UINT_PTR>(button);
  info.uFlags = TTF_IDISHWND;
  info.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(text, "Saves the record");
  test::save_screenshot("tooltip.png");
}

// Whether `upper` lies above `lower` among the top-level windows.
bool above(HWND upper, HWND lower) {
  // The walk goes from the top of the z-order downwards, so whichever window is met first is the
  // higher one. If neither is met the answer is false.
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == upper) return true;
    if (h == lower) return false;
  }
  return false;
}

bool topmost(HWND h) { return (GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

TEST_F(TooltipTest, AFormThatOwnsTipsAndFormsBecomesTopmostWithThemAboveItAndStillShowsTips) {
  define_window({.name = "Form_1", .title = "Tips", .width = 320, .height = 200, .main = true});
  define_button({.name = "Save", .col = 20, .row = 20, .caption = "Save", .tooltip = "Saves"});
  end_window();
  define_window({.name = "Child", .col = 400, .width = 200, .height = 100, .child = true});
  end_window();
  activate_window({"Form_1", "Child"}, /*no_wait=*/true);
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());
  const HWND child = to_handle<HWND>(form_named("Child").handle());
  const HWND tip = to_handle<HWND>(form_named("Form_1").tool_tip_handle());
  const HWND child_tip = to_handle<HWND>(form_named("Child").tool_tip_handle());
  // Child is a top-level window owned by the form, not a window inside it. The order checks below
  // rest on this, since the system keeps owned windows above their owner.
  ASSERT_EQ(GetWindow(child, GW_OWNER), form);

  xb::call("SETPROPERTY", "Form_1", "Topmost", true);
  for (HWND h : {form, child, tip, child_tip}) EXPECT_TRUE(topmost(h)) << h;
  // The change of style must leave the ownership chain as it was: the form owns its tip and Child,
  // and Child owns its own tip.
  EXPECT_EQ(GetWindow(tip, GW_OWNER), form);
  EXPECT_EQ(GetWindow(child, GW_OWNER), form);
  EXPECT_EQ(GetWindow(child_tip, GW_OWNER), child);
  EXPECT_TRUE(above(tip, form));
  EXPECT_TRUE(above(child, form));
  EXPECT_TRUE(above(child_tip, child));

  const HWND button = to_handle<HWND>(control_named("Save", "Form_1").handle());
  test::click(button);
  // Hovering again shows that the tip still works after its place in the z-order has changed.
  hover(button);
  EXPECT_TRUE(test::pump_until([&] { return IsWindowVisible(tip) != FALSE; }));

  xb::call("SETPROPERTY", "Form_1", "Topmost", false);
  EXPECT_FALSE(topmost(form));
}

TEST_F(TooltipTest, WrappersCheckTheirWindowsAndSwitchesAnswerTheNewValue) {
  // The answer is the value just set, so false here is no sign of failure. The second call leaves
  // tips switched on again.
  EXPECT_FALSE(xb::call("SETTOOLTIPACTIVATE", false).as_bool());
  EXPECT_TRUE(xb::call("SETTOOLTIPACTIVATE", true).as_bool());
  EXPECT_TRUE(xb::call("SETTOOLTIPBALLOON", true).as_bool());
  // The balloon switch acts when a tip is created: this one gets the style, and the one made after
  // switching it off does not. NIL as the owner means no form takes care of either.
  const HWND balloon = to_handle<HWND>(xb::call("INITTOOLTIP", xb::Value()));
  EXPECT_NE(GetWindowLongA(balloon, GWL_STYLE) & TTS_BALLOON, 0);
  xb::call("SETTOOLTIPBALLOON", false);
  const HWND plain = to_handle<HWND>(xb::call("INITTOOLTIP", xb::Value()));
  EXPECT_EQ(GetWindowLongA(plain, GWL_STYLE) & TTS_BALLOON, 0);

  xb::call("TOOLTIP_SETTIPBKCOLOR", handle_value(plain), xb::Value::array({10, 20, 30}));
  // The array lists red, green, blue, while the number holds red in its lowest byte: 10 + 20 * 256
  // + 30 * 65536 = 1971210.
  EXPECT_EQ(xb::call("TOOLTIP_GETTIPBKCOLOR", handle_value(plain)).as_int(), RGB(10, 20, 30));
  xb::call("TOOLTIP_SETMARGIN", handle_value(plain), xb::Value::array({1, 2, 3, 4}));
  EXPECT_EQ(xb::Array::of(xb::call("TOOLTIP_GETMARGIN", handle_value(plain)))->size(), 4U);

  // A window that is no tooltip, and a rectangle that is none, are argument errors.
  const xb::Outcome not_a_tip =
      xb::catch_errors([] { xb::call("TOOLTIP_GETTOOLCOUNT", handle_value(GetDesktopWindow())); });
  // The desktop is a valid window, so a check for a live handle alone would let it through; the
  // wrapper has to tell what kind of window it is.
  EXPECT_TRUE(not_a_tip.broke);
  const xb::Outcome no_rect = xb::catch_errors(
      [&] { xb::call("TOOLTIP_SETMARGIN", handle_value(plain), "not a rectangle"); });
  EXPECT_TRUE(no_rect.broke);
  DestroyWindow(balloon);
  DestroyWindow(plain);
}

}  // namespace
}  // namespace velmora
