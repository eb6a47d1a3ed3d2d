/*
 * Builds forms with a status bar through the toolkit's own definition calls, then checks the real
 * control with status bar messages, pixel colours and simulated keys. Definitions nest: the bar's
 * items come between begin_message_bar and end_message_bar, inside a window block. Painting, key
 * and timer effects arrive through the message loop, so the tests pump messages until a condition
 * holds. Items are numbered from 1 in the toolkit, while the bar's messages count parts from 0,
 * hence the shifts by one.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Takes a part index counted from 0. SB_GETTEXTA is given no buffer size, so the part's text must
// fit in 255 characters and the closing zero.
std::string part_text(HWND bar, int part) {
  char text[256] = {};
  SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
  return text;
}

// Right edges of the parts in the bar's client coordinates, left to right. SB_GETPARTS returns the
// number of parts, which sets the length of the result; the array has room for 40.
std::vector<int> edges(HWND bar) {
  int e[40] = {};
  const auto n = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 40, reinterpret_cast<LPARAM>(e)));
  return {e, e + n};
}

// Inside the menu's loop: what part 1 shows while the item is highlighted, then Escape twice.
std::string shown_while_open;
// The menu's modal loop still dispatches timer messages, so this callback can look at the bar
// while the test's own code is held up in that loop. Until the popup, the bar and the help text
// are all there it just returns, and the next tick tries again.
void CALLBACK read_status_in_menu(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND popup = FindWindowA("#32768", nullptr);
  const Control bar = control_named("Bar", "Form_1");
  if (!popup || !IsWindowVisible(popup) || !bar.in_use()) return;
  const std::string text = part_text(to_handle<HWND>(bar.handle()), 0);
  if (text != "Opens a file") return;
  // Stopped before the keys are sent, so that a later tick cannot send a second set of Escapes.
  KillTimer(nullptr, timer);
  shown_while_open = text;
  // The first Escape closes the popup and the second leaves the menu bar. Only then does the modal
  // loop end and pump_until get to test its condition.
  keybd_event(VK_ESCAPE, 0, 0, 0);
  keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_ESCAPE, 0, 0, 0);
  keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
}

class StatusBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
  // Looks in Form_1 only; a bar on another form has to be looked up by that form's name.
  static HWND bar_of(std::string_view name) {
    return to_handle<HWND>(control_named(name, "Form_1").handle());
  }
};

TEST_F(StatusBarTest, AHighlightedMenuItemShowsItsHelpInTheFirstPart) {
  define_window({.name = "Form_1", .title = "Help", .width = 400, .height = 240, .main = true});
  define_main_menu();
  define_menu_popup({.caption = "&File"});
  define_menu_item({.caption = "&Open", .name = "Open", .message = "Opens a file"});
  end_menu_popup();
  end_menu();
  begin_message_bar({.name = "Bar"});  // any name: the toolkit finds the bar by its type
  define_item_message({.name = "Main", .text = "Ready", .default_item = true});
  end_message_bar();
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  test::click(to_handle<HWND>(form_named("Form_1").handle()));
  // The timer must exist before the keys are handled: once Alt+F opens the menu, only a callback
  // can act. A popup opened by keyboard highlights its first item, so no arrow key is needed for
  // the help to show.
  SetTimer(nullptr, 0, 30, read_status_in_menu);
  keybd_event(VK_MENU, 0, 0, 0);
  keybd_event('F', 0, 0, 0);
  keybd_event('F', 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_MENU, 0, KEYEVENTF_KEYUP, 0);
  ASSERT_TRUE(test::pump_until([] { return !shown_while_open.empty(); }));
  EXPECT_EQ(shown_while_open, "Opens a file");
}

TEST_F(StatusBarTest, PartsTakeTheirWidthsAndTheFirstTakesTheRest) {
  define_window({.name = "Form_1", .title = "Parts", .width = 400, .height = 200, .main = true});
  begin_message_bar({.name = "Empty"});
  end_message_bar();
  end_window();
  // A bar without items shows the form's title in its one part.
  const HWND empty = bar_of("Empty");
  EXPECT_EQ(edges(empty).size(), 1U);
  EXPECT_EQ(part_text(empty, 0), "Parts");

  define_window({.name = "Form_2", .title = "Fixed", .width = 400, .height = 200, .no_size = true});
  begin_message_bar({.name = "Bar"});
  // The return value is the item's number in the bar, starting at 1.
  EXPECT_EQ(define_item_message({.name = "A", .text = "&Ready", .width = 300}), 1);
  EXPECT_EQ(define_item_message({.name = "B", .text = "Two", .width = 100}), 2);
  end_message_bar();
  end_window();
  const HWND bar = to_handle<HWND>(control_named("Bar", "Form_2").handle());
  RECT client{};
  GetClientRect(bar, &client);
  const std::vector<int> e = edges(bar);
  ASSERT_EQ(e.size(), 2U);
  // The first part ends where the second begins, so its edge follows from the client width and the
  // second item's 100 alone. In a client area 384 wide it would be 292; the 300 asked for plays no
  // part.
  EXPECT_EQ(e[0], client.right - 100 + 8);  // the first width was ignored
  EXPECT_EQ(part_text(bar, 0), "&Ready");   // no action: the "&" stays
  EXPECT_EQ(control_named("A", "Form_2").width().as_int(), 0);
}

TEST_F(StatusBarTest, ColouredItemsAreOwnerDrawnAndRepaintWhenChanged) {
  define_window({.name = "Form_1", .title = "Colours", .width = 400, .height = 200, .main = true});
  begin_message_bar({.name = "Bar"});
  define_item_message({.name = "A", .text = "Plain"});
  define_item_message({.name = "B",
                       .text = "Red",
                       .width = 120,
                       .back_color = xb::Value::array({255, 0, 0}),
                       .font_color = xb::Value::array({255, 255, 255})});
  end_message_bar();
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND bar = bar_of("Bar");
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());
  // The reply holds the text length in its low word and the drawing type in its high word. Part 1
  // is item B, which has colours; part 0 is the plain item A.
  EXPECT_NE(HIWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, 1, 0)) & SBT_OWNERDRAW, 0);
  EXPECT_EQ(HIWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, 0, 0)) & SBT_OWNERDRAW, 0);
  RECT part{};
  SendMessageA(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part));
  // A point near the right edge, halfway down, lies clear of the short text at the left and so
  // shows the background colour.
  const int x = part.right - 6;
  const int y = (part.top + part.bottom) / 2;
  ASSERT_TRUE(test::pump_until([&] { return test::pixel_at(bar, x, y) == RGB(255, 0, 0); }));
  // Item 2 here is the part read as index 1 above. The pixel has to turn blue without the test
  // asking for a repaint.
  xb::call("_SETSTATUSITEMPROPERTY", 2, xb::Value::array({0, 0, 255}), handle_value(form), 3);
  ASSERT_TRUE(test::pump_until([&] { return test::pixel_at(bar, x, y) == RGB(0, 0, 255); }));
  EXPECT_TRUE(
      xb::call("_ISOWNERDRAWSTATUSBARITEM", handle_value(bar), 2, xb::make_reference()).as_bool());
  EXPECT_FALSE(xb::call("_ISOWNERDRAWSTATUSBARITEM", handle_value(bar), 1).as_bool());
  test::save_screenshot("status_colours.png", form);
}

TEST_F(StatusBarTest, CapsLockLightsItsLampAndItsText) {
  define_window({.name = "Form_1", .title = "Keys", .width = 600, .height = 200, .main = true});
  begin_message_bar({.name = "Bar", .keyboard = true});
  set_status_keyboard({});
  end_message_bar();
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND bar = bar_of("Bar");
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());
  test::click(form);
  const Control caps = control_named("TimerCaps", "Form_1");
  ASSERT_TRUE(caps.in_use());
  // For a status bar item the handle holds its part number counted from 1, not a window handle, so
  // one is taken off for SB_GETICON.
  const int caps_part = static_cast<int>(caps.handle().as_int()) - 1;
  // GetKeyState sets the low bit while the lock is on and the high bit while the key is held,
  // which makes the result negative. Above 0 therefore means on and released.
  const bool was_on = GetKeyState(VK_CAPITAL) > 0;
  auto lamp = [&] { return reinterpret_cast<HICON>(SendMessageA(bar, SB_GETICON, caps_part, 0)); };
  const HICON before = lamp();
  ASSERT_NE(before, nullptr);
  test::press_keys({VK_CAPITAL});
  ASSERT_TRUE(test::pump_until([&] { return (GetKeyState(VK_CAPITAL) > 0) != was_on; }));
  // A changed icon alone is not enough, since a lamp without an icon would differ from before as
  // well.
  ASSERT_TRUE(test::pump_until([&] { return lamp() != before && lamp() != nullptr; }));
  // "CAP" (item 2) turns black with the key on, grey with it off.
  auto cap_black = [&] {
    // The item is found by its caption, so all controls are searched. item(1) is the red
    // component: 0 for black, above 0 for grey.
    for (int i = 1; i <= Control::count(); ++i)
      if (const Control c(i); c.in_use() && c.caption().as_string() == "CAP")
        return xb::Array::of(c.font_color())->item(1).as_int() == 0;
    return false;
  };
  // The text must match the new state: if the key was off, was_on is false and the wait ends once
  // "CAP" is black.
  ASSERT_TRUE(test::pump_until([&] { return cap_black() != was_on; }));
  test::save_screenshot("status_keys.png", form);
  test::press_keys({VK_CAPITAL});  // leave the key as it was
  // Lock state belongs to the whole session, so the test waits until the second press has taken
  // effect before it ends.
  ASSERT_TRUE(test::pump_until([&] { return (GetKeyState(VK_CAPITAL) > 0) == was_on; }));
}

TEST_F(StatusBarTest, TheProgressBarStaysInItsPartAfterAResizeAndTheClockTicks) {
  define_window({.name = "Form_1", .title = "Progress", .width = 500, .height = 200, .main = true});
  begin_message_bar({.name = "Bar"});
  define_item_message({.name = "A", .text = "Working"});
  // A maximum above 65535 does not fit the 16-bit limits of the older PBM_SETRANGE message, so the
  // checks below would show a truncated range or position.
  set_status_progress_message({.max = 200000});
  set_status_clock({});
  end_message_bar();
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND bar = bar_of("Bar");
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());
  const Control item = control_named("ProgressMessage", "Form_1");
  // The second element of the item's type record is the progress bar's window; operator[] counts
  // from 0.
  const HWND progress = to_handle<HWND>((*xb::Array::of(item.type_record()))[1]);
  EXPECT_FALSE(IsWindowVisible(progress));  // at 0 it hides
  set_status_progress_pos("Form_1", 150000);
  EXPECT_TRUE(IsWindowVisible(progress));
  EXPECT_EQ(SendMessageA(progress, PBM_GETPOS, 0, 0), 150000);  // a 32-bit range
  EXPECT_EQ(SendMessageA(progress, PBM_GETRANGE, FALSE, 0), 200000);
  // Widening the form shifts the parts, and the progress bar, a window of its own, has to be moved
  // along with its part. Pending messages are pumped before anything is measured.
  MoveWindow(form, 10, 10, 700, 240, TRUE);
  test::pump_pending();
  RECT part{}, bar_rect{}, placed{};
  SendMessageA(bar, SB_GETRECT, static_cast<WPARAM>(item.handle().as_int() - 1),
               reinterpret_cast<LPARAM>(&part));
  GetWindowRect(progress, &placed);
  GetWindowRect(bar, &bar_rect);
  // GetWindowRect gives screen coordinates and SB_GETRECT the bar's own, so the bar's left edge is
  // subtracted before they are compared.
  EXPECT_EQ(placed.left - bar_rect.left, part.left);
  EXPECT_EQ(placed.right - placed.left, part.right - part.left);
  // The clock shows the time and ticks on.
  const Control clock = control_named("TimerBar", "Form_1");
  // A copy of the text, eight characters as in 12:34:56, to hold against the caption that is
  // looked up anew on each poll.
  const std::string first = clock.caption().to_std_string();
  EXPECT_EQ(first.size(), 8U);
  ASSERT_TRUE(test::pump_until(
      [&] { return control_named("TimerBar", "Form_1").caption().as_string() != first; }));
}

// Covers the hours where the rule turns: 0 and 24 both become 12 am, 12 stays 12 but is pm, and 13
// becomes 01 with its leading zero. Minutes and seconds pass through unchanged.
TEST(AmPm, TwelveHourClock) {
  const std::pair<const char*, const char*> cases[] = {{"00:00:00", "12:00:00 am"},
                                                       {"09:15:00", "09:15:00 am"},
                                                       {"12:30:00", "12:30:00 pm"},
                                                       {"13:05:00", "01:05:00 pm"},
                                                       {"24:00:00", "12:00:00 am"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(am_pm(in), out) << in;
}

}  // namespace
}  // namespace velmora
