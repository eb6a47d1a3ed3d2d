/*
 * Opens the context menu of a live rich edit box by keyboard and checks the state of its items and
 * their effect on the text. An open menu runs its own message loop, so a timer callback reads the
 * items and presses the chosen key while the test is held up. Test and callback share the
 * file-level variables, so one menu is handled at a time. The steps build on each other: the cut
 * fills the clipboard for the paste, and the undo takes back that paste.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../windows/forms_fixture.hpp"

namespace velmora {
namespace {

// What the open edit menu showed (enabled item texts), and the key that chose an item.
std::vector<std::string> enabled_items;
std::vector<std::string> grey_items;
WORD choice = 0;

void CALLBACK look_at_menu(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND popup = FindWindowA("#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  // The timer repeats, so ticks before the menu is visible return above and the next one tries
  // again; it stops once the menu is found.
  KillTimer(nullptr, timer);
  const auto menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
  enabled_items.clear();
  grey_items.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    // Separators have no text and are skipped.
    if (GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION) == 0) continue;
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    ((state & (MF_GRAYED | MF_DISABLED)) ? grey_items : enabled_items).emplace_back(text);
  }
  send_keys({choice});
}

class RichEditMenuTest : public FormsTest {
 protected:
  std::string text() const { return xb::call("RICHEDITBOX_GETTEXT", box_, false).to_std_string(); }
  // Opens the box's menu with Shift+F10 and chooses an item by its key.
  void choose(WORD key) {
    // Set before the timer starts, because the callback sends it. Emptying enabled_items makes the
    // wait below end on this menu and not on the last one.
    choice = key;
    enabled_items.clear();
    SetTimer(nullptr, 0, 20, look_at_menu);
    SetFocus(to_handle<HWND>(box_));
    send_keys({VK_SHIFT, VK_F10});
    ASSERT_TRUE(run_until([] { return !enabled_items.empty(); }));
    run_until([] { return !IsWindowVisible(FindWindowA("#32768", nullptr)); });
  }
  static bool has(const std::vector<std::string>& items, std::string_view text) {
    return std::find(items.begin(), items.end(), text) != items.end();
  }
  xb::Value box_;
};

TEST_F(RichEditMenuTest, CutPasteAndUndoFromTheMenuWithItemsGreyAsTheyShouldBe) {
  define_window({.name = "Form_1", .title = "Menu", .width = 400, .height = 300, .main = true});
  define_rich_edit_box_ex({.name = "Box", .col = 10, .row = 10, .width = 360, .height = 200});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  box_ = control_named("Box", "Form_1").handle();
  SetForegroundWindow(form_window("Form_1"));
  xb::call("RICHEDITBOX_SETTEXT", box_, false, "hello world");
  xb::call("RICHEDITBOX_CLEARUNDOBUFFER", box_);
  // Positions 6 to 11 hold "world", so the cut leaves "hello " with its space.
  xb::call("RICHEDITBOX_SETSELRANGE", box_, xb::Value::array({6, 11}));

  choose('T');  // Cu&t
  EXPECT_TRUE(has(enabled_items, "Cu&t"));
  EXPECT_TRUE(has(enabled_items, "&Copy"));
  EXPECT_TRUE(has(grey_items, "&Undo"));
  ASSERT_TRUE(run_until([&] { return text() == "hello "; }));

  xb::call("RICHEDITBOX_SETCARETPOS", box_, 6);
  choose('P');                           // &Paste
  EXPECT_TRUE(has(grey_items, "Cu&t"));  // nothing selected
  EXPECT_TRUE(has(enabled_items, "&Paste"));
  ASSERT_TRUE(run_until([&] { return text() == "hello world"; }));

  choose('U');  // &Undo
  EXPECT_TRUE(has(enabled_items, "&Undo"));
  ASSERT_TRUE(run_until([&] { return text() == "hello "; }));
}

}  // namespace
}  // namespace velmora
