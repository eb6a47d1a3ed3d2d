#include <gtest/gtest.h>

#include "bars/menu_items.hpp"
#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Queues every chord before anything is pumped: a menu's own modal loop then reads them, where
// pumping after each chord would wait inside that loop.
void send_chords(std::initializer_list<std::initializer_list<WORD>> chords) {
  std::vector<INPUT> inputs;
  for (const auto& chord : chords) {
    for (const WORD key : chord) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = key;
      inputs.push_back(in);
    }
    for (auto it = std::rbegin(chord); it != std::rend(chord); ++it) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = *it;
      in.ki.dwFlags = KEYEVENTF_KEYUP;
      inputs.push_back(in);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Inside a menu's loop: once the popup shows, a screenshot of it, then Q picks an item.
bool menu_shot_taken = false;
void CALLBACK shoot_open_menu(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND popup = FindWindowA("#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  KillTimer(nullptr, timer);
  try {
    test::save_screenshot("owner_drawn_menu.png");
    menu_shot_taken = true;
  } catch (...) {
  }
  send_chords({{'Q'}});
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
  void TearDown() override { set_owner_drawn_menus(false); }

  // Form_1 with a File menu: Open, a check item, a greyed item, a separator, a submenu and
  // Quit; each action counts its runs.
  void define_file_menu() {
    define_window({.name = "Form_1", .title = "Menus", .width = 360, .height = 240, .main = true});
    define_main_menu();
    define_menu_popup({.caption = "&File", .name = "File"});
    define_menu_item({.caption = "&Open", .action = [this] { ++opened; }, .name = "Open"});
    define_menu_item(
        {.caption = "&Wrap",
         .action =
             [] { check_menu_item("Wrap", "Form_1", !is_menu_item_checked("Wrap", "Form_1")); },
         .name = "Wrap"});
    define_menu_item(
        {.caption = "&Grey", .action = [this] { ++greyed; }, .name = "Grey", .disabled = true});
    define_separator();
    define_menu_popup({.caption = "&Recent", .name = "Recent"});
    define_menu_item({.caption = "&Last", .action = [this] { ++last; }, .name = "Last"});
    end_menu_popup();
    define_menu_item({.caption = "&Quit", .action = [this] { ++quit; }, .name = "Quit"});
    end_menu_popup();
    end_menu();
    end_window();
    activate_window({"Form_1"}, /*no_wait=*/true);
    form = to_handle<HWND>(form_named("Form_1").handle());
    test::click(form);
  }

  HWND form = nullptr;
  int opened = 0, greyed = 0, last = 0, quit = 0;
};

TEST_F(MenuTest, AltAndArrowsRunItemsToggleACheckAndSkipAGreyedOne) {
  define_file_menu();
  send_chords({{VK_MENU, 'F'}, {VK_RETURN}});
  ASSERT_TRUE(test::pump_until([&] { return opened == 1; }));

  send_chords({{VK_MENU, 'F'}, {VK_DOWN}, {VK_RETURN}});
  ASSERT_TRUE(test::pump_until([&] { return is_menu_item_checked("Wrap", "Form_1"); }));

  // Enter on the greyed item closes the menu and runs nothing; Open still runs afterwards.
  send_chords({{VK_MENU, 'F'},
               {VK_DOWN},
               {VK_DOWN},
               {VK_RETURN},
               {VK_ESCAPE},
               {VK_ESCAPE},
               {VK_MENU, 'F'},
               {'O'}});
  ASSERT_TRUE(test::pump_until([&] { return opened == 2; }));
  EXPECT_EQ(greyed, 0);
  EXPECT_FALSE(is_menu_item_enabled("Grey", "Form_1"));
  EXPECT_TRUE(is_menu_item_enabled("Open", "Form_1"));
}

TEST_F(MenuTest, EntriesNamesAndIdentifiers) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_main_menu();
  define_menu_popup({.caption = "&Edit"});
  define_menu_item({.caption = "One"});
  define_menu_item({.caption = "Two"});
  define_separator();  // plain: no entry of its own
  end_menu_popup();
  end_menu();
  end_window();
  int items = 0, popups = 0;
  std::vector<std::string> names;
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use()) continue;
    if (c.type().as_string() == "MENU") {
      ++items;
      names.push_back(c.name().to_std_string());
      EXPECT_EQ(c.name().as_string(), "DummyMenuName" + std::to_string(i));
      EXPECT_TRUE(control_named(c.name().as_string(), "Form_1").in_use());
      // Never Enter or Escape of the dialog keys, never a dead low word.
      EXPECT_GE(c.id().as_int(), 3);
      EXPECT_LE(c.id().as_int(), 65535);
      EXPECT_EQ(c.type_record().as_int(), 0);
    }
    if (c.type().as_string() == "POPUP") {
      ++popups;
      EXPECT_EQ(c.id().as_int(), 1);
      EXPECT_TRUE(IsMenu(to_handle<HMENU>(c.handle())));
    }
  }
  EXPECT_EQ(items, 2);
  EXPECT_EQ(popups, 1);
  EXPECT_NE(names[0], names[1]);
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());
  EXPECT_EQ(GetMenuItemCount(GetMenu(form)), 1);
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(form), 0)), 3);

  // Popups and items outside a menu block are definition errors.
  slot(Slot::define_menu_kind) = "";
  const xb::Outcome outside = xb::catch_errors([] { define_menu_popup({.caption = "x"}); });
  ASSERT_TRUE(outside.broke);
  EXPECT_NE(xb::error_info(outside.error).description.find("Menu type incorrect."),
            std::string::npos);
}

TEST_F(MenuTest, OwnerDrawnMnemonicAfterASeparatorAndASubmenuRunsTheRightItem) {
  set_owner_drawn_menus(true);
  define_file_menu();
  xb::call("QVL_SETMENUTHEME", 3, "Form_1");  // dark bar and popups
  // The separator has an entry of its own, so that captions keep the positions of the items.
  int separators = 0;
  for (int i = 1; i <= Control::count(); ++i)
    separators += Control(i).in_use() && Control(i).caption().as_string() == "-";
  EXPECT_EQ(separators, 1);

  SetTimer(nullptr, 0, 50, shoot_open_menu);
  send_chords({{VK_MENU, 'F'}});
  ASSERT_TRUE(test::pump_until([&] { return quit == 1; }));
  EXPECT_TRUE(menu_shot_taken);
  EXPECT_EQ(opened + last, 0);

  send_chords({{VK_MENU, 'F'}, {'R'}, {'L'}});
  ASSERT_TRUE(test::pump_until([&] { return last == 1; }));
}

TEST_F(MenuTest, AnAcceleratorTableRunsTheItemByItsCommand) {
  define_file_menu();
  const int open = static_cast<int>(control_named("Open", "Form_1").id().as_int());
  const xb::Value entries = xb::Value::array(
      {xb::Value::array({FVIRTKEY | FCONTROL, 'O', open}), xb::Value::array({FVIRTKEY, VK_F2, 7})});
  const xb::Value table = xb::call("ARRAY2ACCELERATORTABLE", entries);
  // The table gives its entries back in their order.
  const xb::Value back = xb::call("ACCELERATORTABLE2ARRAY", table);
  ASSERT_EQ(xb::Array::of(back)->size(), 2U);
  EXPECT_EQ((*xb::Array::of((*xb::Array::of(back))[0]))[2].as_int(), open);
  EXPECT_EQ((*xb::Array::of((*xb::Array::of(back))[1]))[1].as_int(), VK_F2);
  xb::call("SETACCELERATOR", handle_value(form), table);
  // The form's own loop translates the keys; the item ends it.
  control_named("Open", "Form_1").on_click() = xb::Block([&] {
                                                 ++opened;
                                                 PostQuitMessage(0);
                                               }).value();
  send_chords({{VK_CONTROL, 'O'}});
  xb::call("DOMESSAGELOOP");
  EXPECT_EQ(opened, 1);
}

TEST_F(MenuTest, ModifyingAnItemRenamesItAndCaptionsShowInTheMenu) {
  define_file_menu();
  xb::call("_MODIFYMENUITEM", "Open", "Form_1", "&Load", xb::Value(), "Load");
  EXPECT_FALSE(control_named("Open", "Form_1").in_use());  // the old key does not outlive it
  ASSERT_TRUE(control_named("Load", "Form_1").in_use());
  // Without a new name the entry keeps its name, and its form can still be released.
  xb::call("_MODIFYMENUITEM", "Quit", "Form_1", "E&xit");
  EXPECT_TRUE(control_named("Quit", "Form_1").in_use());
  set_menu_item_caption_by_name("Quit", "Form_1", "&Leave");
  char text[32] = {};
  const HMENU file = GetSubMenu(GetMenu(form), 0);
  GetMenuStringA(file, static_cast<UINT>(control_named("Quit", "Form_1").id().as_int()), text,
                 sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Leave");
  GetMenuStringA(file, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Load");
}

TEST_F(MenuTest, ThousandsOfOwnerDrawnPaintsLeaveTheGdiCountFlat) {
  try {
    test::gdi_object_count();
  } catch (const std::exception&) {
    GTEST_SKIP() << "no GDI count here";
  }
  set_owner_drawn_menus(true);
  HMENU menu = CreatePopupMenu();
  append_menu_string(menu, 100, "&Item\tCtrl+I", kind_popup_item);
  append_menu_separator(menu);
  CheckMenuItem(menu, 100, MF_BYCOMMAND | MF_CHECKED);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 200, 60);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, canvas);
  const int settled = test::gdi_object_count();
  for (int i = 0; i < 2000; ++i) {
    for (UINT position = 0; position < 2; ++position) {
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_DATA | MIIM_ID;
      GetMenuItemInfoA(menu, position, TRUE, &info);
      DRAWITEMSTRUCT d{};
      d.CtlType = ODT_MENU;
      d.itemID = info.wID;
      d.itemAction = ODA_DRAWENTIRE;
      d.itemState = (i % 2 == 0 ? ODS_SELECTED : 0) | (position == 0 ? ODS_CHECKED : 0);
      d.hwndItem = reinterpret_cast<HWND>(menu);
      d.hDC = dc;
      d.rcItem =
          RECT{0, static_cast<LONG>(position) * 30, 200, static_cast<LONG>(position) * 30 + 24};
      d.itemData = info.dwItemData;
      draw_menu_item(d);
    }
  }
  EXPECT_EQ(test::gdi_object_count(), settled);
  // The last paint, unselected: the item's own background past its image column.
  EXPECT_EQ(GetPixel(dc, 190, 20), static_cast<COLORREF>(menu_colors()[10]));
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  EXPECT_TRUE(free_menu_tree(menu));
  DestroyMenu(menu);
}

}  // namespace
}  // namespace velmora
