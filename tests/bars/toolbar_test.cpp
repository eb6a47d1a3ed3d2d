/*
 * Builds toolbars on a real form and checks them through mouse clicks, toolbar messages and
 * counters that the button actions change. A form is defined between its opening and closing
 * calls, activated without waiting, and then the test pumps messages itself until the effect
 * shows. A popup menu runs its own message loop, so a thread timer is started before the menu
 * opens and its callback picks the item from inside that loop. Positions and sizes are read back
 * from the controls, so the clicks follow the actual layout.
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

// Inside a popup menu's own loop: once it shows, Down and Enter pick its first item.
void CALLBACK pick_first_item(HWND, UINT, UINT_PTR timer, DWORD) {
  // "#32768" is the system's window class for menus. Until such a window is visible the timer
  // stays alive, and the next tick looks again.
  const HWND popup = FindWindowA("#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  // Stopped before the keys go out, so that a later tick cannot send them a second time. The timer
  // has no window, so its id is the one passed in here.
  KillTimer(nullptr, timer);
  for (const WORD key : {static_cast<WORD>(VK_DOWN), static_cast<WORD>(VK_RETURN)}) {
    keybd_event(static_cast<BYTE>(key), 0, 0, 0);
    keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
  }
}

class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
  static HWND window_of(std::string_view name) {
    return to_handle<HWND>(control_named(name, "Form_1").handle());
  }
  // Clicks the button at a position of the toolbar, at its left third or its right edge.
  static void click_button(HWND toolbar, int position, bool arrow = false) {
    RECT r{};
    // Positions count from 1 and toolbar items from 0. A separator is an item too: position 3 asks
    // for item 2.
    SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(position - 1),
                 reinterpret_cast<LPARAM>(&r));
    // For a button from 0 to 80 this gives x = 26, on its face, or x = 76 with `arrow`, inside the
    // drop-down part at the right edge.
    POINT p{arrow ? r.right - 4 : r.left + (r.right - r.left) / 3, (r.top + r.bottom) / 2};
    ClientToScreen(toolbar, &p);
    test::click(p);
  }
};

TEST_F(ToolbarTest, ClicksRunActionsToggleACheckButtonAndOpenADropDown) {
  int opened = 0, documents = 0;
  define_window({.name = "Form_1", .title = "Tools", .width = 420, .height = 240, .main = true});
  begin_toolbar({.name = "Bar", .button_width = 80, .button_height = 26, .flat = true});
  define_tool_button(
      {.name = "Open", .caption = "Open", .action = [&] { ++opened; }, .separator = true});
  define_tool_button({.name = "Bold", .caption = "&Bold", .check = true});
  define_tool_button({.name = "New", .caption = "New", .action = [] {}, .drop_down = true});
  end_toolbar();
  // The menu carries the button's name, which ties it to the arrow of New.
  define_dropdown_menu("New");
  define_menu_item({.caption = "Document", .action = [&] { ++documents; }});
  end_menu();
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND bar = window_of("Bar");
  // keybd_event feeds the foreground window, so the form is clicked to the front before any menu
  // has to be driven by keys.
  test::click(to_handle<HWND>(form_named("Form_1").handle()));
  // The separator after Open counts in the positions.
  EXPECT_EQ(control_named("Open", "Form_1").value().as_int(), 1);
  EXPECT_EQ(control_named("Bold", "Form_1").value().as_int(), 3);

  click_button(bar, 1);
  ASSERT_TRUE(test::pump_until([&] { return opened == 1; }));
  click_button(bar, 3);
  ASSERT_TRUE(test::pump_until(
      [&] { return xb::call("ISBUTTONBARCHECKED", handle_value(bar), 2).as_bool(); }));
  // Must be running before the click: the menu's loop takes over while the click is handled, and
  // it still dispatches thread timers.
  SetTimer(nullptr, 0, 30, pick_first_item);
  click_button(bar, 4, /*arrow=*/true);
  ASSERT_TRUE(test::pump_until([&] { return documents == 1; }));
  test::save_screenshot("toolbar.png", to_handle<HWND>(form_named("Form_1").handle()));
  // A drop-down button needs an action; a whole-drop-down one must have none.
  const xb::Outcome no_action = xb::catch_errors([] {
    define_tool_button({.name = "X", .toolbar = "Bar", .caption = "X", .drop_down = true});
  });
  EXPECT_TRUE(no_action.broke);
}

TEST_F(ToolbarTest, TheChevronOfANarrowSplitBoxRunsAHiddenButton) {
  int ran = 0;
  define_window({.name = "Form_1", .title = "Chevron", .width = 500, .height = 200, .main = true});
  xb::call("_DEFINESPLITBOX", "Form_1", false, false);
  begin_toolbar({.name = "Bar",
                 .button_width = 80,
                 .button_height = 26,
                 .caption = "Tools",
                 .chevron_width = 60,
                 .extended = true});
  // `i` is captured by value, so each action keeps its own number; by reference they would refer
  // to a loop variable that is gone when a button runs.
  for (int i = 1; i <= 5; ++i)
    define_tool_button({.name = "B" + std::to_string(i),
                        .caption = "Button " + std::to_string(i),
                        .action = [&, i] { ran = i; }});
  end_toolbar();
  xb::call("_ENDSPLITBOX");
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());
  const HWND rebar = to_handle<HWND>(form_named("Form_1").split_box());
  test::click(form);
  // Five buttons of 80 pixels need 400, so a form 250 wide cannot show them all.
  MoveWindow(form, 0, 0, 250, 200, TRUE);
  test::pump_pending();
  // The band shows the first buttons whole; the chevron's menu offers the others.
  const Control bar = control_named("Bar", "Form_1");
  RECT band{}, placed{};
  SendMessageA(rebar, RB_GETRECT, 0, reinterpret_cast<LPARAM>(&band));
  GetWindowRect(to_handle<HWND>(bar.handle()), &placed);
  // The band's rectangle is in rebar coordinates and the toolbar's in screen coordinates. Passing
  // 2 points converts both corners of the RECT.
  MapWindowPoints(HWND_DESKTOP, rebar, reinterpret_cast<POINT*>(&placed), 2);
  int first_hidden = 0;
  // Works out the expected button from the layout; 0 means none found yet. With the toolbar at 10
  // and the band ending at 230, button 2 ends at 170 and fits below 220, button 3 ends at 250, so
  // the result is 3.
  for (int i = 0; i < 5 && first_hidden == 0; ++i) {
    RECT b{};
    SendMessageA(to_handle<HWND>(bar.handle()), TB_GETITEMRECT, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(&b));
    if (placed.left + b.right > band.right - 10) first_hidden = i + 1;
  }
  ASSERT_GT(first_hidden, 1);
  ASSERT_LE(first_hidden, 5);
  SetTimer(nullptr, 0, 30, pick_first_item);
  // Posted, so this call returns at once and the menu opens while pump_until runs.
  PostMessageA(rebar, RB_PUSHCHEVRON, 0, 0);
  ASSERT_TRUE(test::pump_until([&] { return ran != 0; }));
  EXPECT_EQ(ran, first_hidden);
}

TEST_F(ToolbarTest, SizesComeFromTheButtonsAndDropDownsAddTheirArrow) {
  define_window({.name = "Form_1", .title = "Size", .width = 420, .height = 240, .main = true});
  begin_toolbar({.name = "Bar"});
  define_tool_button({.name = "A", .caption = "A", .action = [] {}});
  end_toolbar();
  end_window();
  const HWND bar = window_of("Bar");
  const auto before = xb::call("GETSIZETOOLBAR", handle_value(bar)).as_int();
  init_tool_button(bar, {.caption = "B", .id = 77, .drop_down = true});
  const auto after = xb::call("GETSIZETOOLBAR", handle_value(bar)).as_int();
  SIZE max{};
  SendMessageA(bar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&max));
  // The width sits in the high word of the answer. The toolbar's own maximum size leaves out the
  // arrow, hence the 16 added for the drop-down button.
  EXPECT_EQ(HIWORD(after), max.cx + 16);
  EXPECT_GT(HIWORD(after), HIWORD(before));
  const xb::Value info = xb::call("GETBUTTONBAR", handle_value(bar), 1);
  EXPECT_EQ(xb::Array::of(info)->item(2).as_int(), 77);
}

}  // namespace
}  // namespace velmora
