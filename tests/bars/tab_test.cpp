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

class TabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }

  // Form_1 with a tab of three pages: a button on each of the first two, nothing on the third.
  void define_pages(Action on_change = {}) {
    define_window({.name = "Form_1", .title = "Tabs", .width = 420, .height = 300, .main = true});
    begin_tab({.name = "Tab_1",
               .row = 10,
               .col = 10,
               .width = 380,
               .height = 220,
               .value = 0,
               .on_change = std::move(on_change)});
    begin_tab_page("&Data", "", "First page");
    define_button({.name = "A", .col = 20, .row = 40, .caption = "A"});
    end_tab_page();
    begin_tab_page("m&ore", "", "Second page");
    define_button({.name = "B", .col = 20, .row = 40, .caption = "B"});
    end_tab_page();
    begin_tab_page("Empty");
    end_tab_page();
    end_tab();
    end_window();
    activate_window({"Form_1"}, /*no_wait=*/true);
    form = to_handle<HWND>(form_named("Form_1").handle());
    strip = window_of("Tab_1");
    test::click(form);
  }
  static HWND window_of(std::string_view name) {
    return to_handle<HWND>(control_named(name, "Form_1").handle());
  }
  // Clicks a tab, a little left or right of the last click, so that two clicks on one tab
  // are not taken for a double click.
  void click_tab(int page) {
    RECT r{};
    SendMessageA(strip, TCM_GETITEMRECT, static_cast<WPARAM>(page - 1),
                 reinterpret_cast<LPARAM>(&r));
    shift = -shift;
    POINT p{(r.left + r.right) / 2 + shift, (r.top + r.bottom) / 2};
    ClientToScreen(strip, &p);
    test::click(p);
  }
  bool showing(std::string_view name) const { return IsWindowVisible(window_of(name)) != FALSE; }

  HWND form = nullptr;
  HWND strip = nullptr;
  int shift = 8;
};

TEST_F(TabTest, ClicksAndAltLettersShowOnlyThatPagesControls) {
  int changes = 0;
  define_pages([&] { ++changes; });
  EXPECT_EQ(tab_current_page(strip), 1);  // value 0 selects page 1
  EXPECT_TRUE(showing("A"));
  EXPECT_FALSE(showing("B"));

  click_tab(2);
  ASSERT_TRUE(test::pump_until([&] { return showing("B") && !showing("A"); }));
  EXPECT_EQ(changes, 1);

  test::press_keys({VK_MENU, 'D'});
  ASSERT_TRUE(test::pump_until([&] { return showing("A") && !showing("B"); }));
  // A lower-case letter after "&" gives the key of its upper-case form.
  test::press_keys({VK_MENU, 'O'});
  ASSERT_TRUE(test::pump_until([&] { return tab_current_page(strip) == 2; }));

  // A control the application hid stays hidden on its page.
  test::press_keys({VK_MENU, 'D'});
  ASSERT_TRUE(test::pump_until([&] { return tab_current_page(strip) == 1; }));
  const Control b = control_named("B", "Form_1");
  b.visible() = false;
  click_tab(2);
  ASSERT_TRUE(test::pump_until([&] { return tab_current_page(strip) == 2; }));
  EXPECT_FALSE(showing("B"));
  EXPECT_FALSE(showing("A"));
  test::save_screenshot("tab_pages.png", form);
}

TEST_F(TabTest, OnChangeRefusesASwitchInStrictMode) {
  slot(Slot::strict_mode) = true;
  int asked_with = 0;
  define_pages(xb::Block([&](xb::Args a) {
    asked_with = static_cast<int>(a[0].as_int());
    return xb::Value(false);
  }));
  click_tab(2);
  ASSERT_TRUE(test::pump_until([&] { return asked_with == 1; }));
  test::pump_pending();
  EXPECT_EQ(tab_current_page(strip), 1);
  EXPECT_TRUE(showing("A"));
  EXPECT_FALSE(showing("B"));
}

TEST_F(TabTest, PagesAddedAndDeletedKeepTheirControlsAndCaptions) {
  define_pages();
  add_tab_page("Tab_1", "Form_1", 2, "&New", "", "New page");
  EXPECT_EQ(SendMessageA(strip, TCM_GETITEMCOUNT, 0, 0), 4);
  const Control tab = control_named("Tab_1", "Form_1");
  EXPECT_EQ(xb::Array::of(tab.caption())->item(2).as_string(), "&New");
  EXPECT_EQ(xb::Array::of(tab.tool_tip())->item(2).as_string(), "New page");
  // B's page is now the third; Alt+O still selects it, and the new page's key works.
  test::press_keys({VK_MENU, 'O'});
  ASSERT_TRUE(test::pump_until([&] { return tab_current_page(strip) == 3 && showing("B"); }));
  test::press_keys({VK_MENU, 'N'});
  ASSERT_TRUE(test::pump_until([&] { return tab_current_page(strip) == 2 && !showing("B"); }));

  // Deleting the last page selects the one before it; deleting the first selects page 1.
  delete_tab_page("Tab_1", "Form_1", 4);
  EXPECT_EQ(tab_current_page(strip), 3);
  EXPECT_TRUE(showing("B"));
  delete_tab_page("Tab_1", "Form_1", 1);
  EXPECT_EQ(tab_current_page(strip), 1);
  EXPECT_FALSE(showing("A"));
  EXPECT_EQ(xb::Array::of(tab.page_map())->size(), 2U);
  // The deleted page's key is gone.
  test::press_keys({VK_MENU, 'D'});
  test::press_keys({VK_MENU, 'O'});
  ASSERT_TRUE(test::pump_until([&] { return tab_current_page(strip) == 2 && showing("B"); }));
  EXPECT_FALSE(showing("A"));
}

TEST_F(TabTest, AColouredTabIsOwnerDrawnInItsColour) {
  define_window({.name = "Form_1", .title = "Colours", .width = 420, .height = 300, .main = true});
  begin_tab({.name = "Tab_1",
             .row = 10,
             .col = 10,
             .width = 380,
             .height = 220,
             .colors = xb::Value::array(
                 {xb::Value::array({0, 128, 0}), xb::Value(), xb::Value::array({255, 255, 255})})});
  begin_tab_page("One");
  end_tab_page();
  begin_tab_page("Two");
  end_tab_page();
  end_tab();
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND tab = window_of("Tab_1");
  EXPECT_NE(GetWindowLongA(tab, GWL_STYLE) & TCS_OWNERDRAWFIXED, 0);
  RECT r{};
  SendMessageA(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  ASSERT_TRUE(test::pump_until(
      [&] { return test::pixel_at(tab, r.left + 3, r.top + 3) == RGB(0, 128, 0); }));
  test::save_screenshot("tab_colours.png", to_handle<HWND>(form_named("Form_1").handle()));
}

}  // namespace
}  // namespace velmora
