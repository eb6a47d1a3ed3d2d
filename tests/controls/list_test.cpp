// List boxes and combo boxes: columns, multiple selection, dragging an item, a combo over a
// table and auto-completion, under real clicks, drags and keys.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// Shared by the list box tests and, through ComboTest, by the combo box tests. The helpers expect
// the form to be called Form_1.
class ListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
  static HWND window_of(std::string_view name) {
    return to_handle<HWND>(control_named(name, "Form_1").handle());
  }
  static void open_form() {
    end_window();
    activate_window({"Form_1"}, /*no_wait=*/true);
  }
  // Counts from 1, as the toolkit's functions do, while item_point and the LB_ messages count from
  // 0.
  static std::string item(HWND list, int i) {
    return xb::call("LISTBOXGETSTRING", handle_value(list), i).to_std_string();
  }
  // Queues one real mouse event at a screen point. Absolute input runs from 0 to 65535 across the
  // primary screen, so x = 960 on a screen 1920 wide becomes 960 * 65535 / 1919 = 32784. The move
  // flag is always added, so a press or release happens at that point, and flags of 0 give a plain
  // move.
  static void mouse(DWORD flags, POINT at) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(in));
  }
  // Gives the middle of an item, shifted down by dy, in the screen coordinates that mouse needs.
  // The list reports item rectangles in client coordinates, hence the conversion at the end.
  static POINT item_point(HWND list, int index, int dy = 0) {
    RECT r{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + dy};
    ClientToScreen(list, &p);
    return p;
  }
};

TEST_F(ListTest, ColumnsAreJoinedWithTabsAndAMultiListTakesItsPositions) {
  define_window({.name = "Form_1", .width = 480, .height = 300, .main = true});
  define_list_box(
      {.name = "Columns",
       .col = 10,
       .row = 10,
       .width = 200,
       .items = xb::Value::array({xb::Value::array({"a", "b"}), xb::Value::array({"c", "d"})}),
       .multi_tab = true});
  // The value lists positions counted from 1, so {2, 4} selects "two" and "four".
  define_list_box({.name = "Many",
                   .col = 240,
                   .row = 10,
                   .items = xb::Value::array({"one", "two", "three", "four"}),
                   .value = xb::Value::array({2, 4}),
                   .multi_select = true});
  open_form();
  const Control columns = control_named("Columns", "Form_1");
  // For a list with columns, range_max holds one width per column; two of 100 fill the list's
  // width of 200.
  EXPECT_EQ(xb::value_to_expression(columns.range_max()), "{100, 100}");
  EXPECT_EQ(item(window_of("Columns"), 1), "a\tb");
  const HWND many = window_of("Many");
  EXPECT_EQ(xb::value_to_expression(xb::call("LISTBOXGETMULTISEL", handle_value(many))), "{2, 4}");
  EXPECT_EQ(control_named("Many", "Form_1").type().as_string(), "MULTILIST");
}

TEST_F(ListTest, DraggingTheFirstItemBelowTheThirdMovesIt) {
  define_window({.name = "Form_1", .width = 320, .height = 300, .main = true});
  define_list_box({.name = "Order",
                   .col = 10,
                   .row = 10,
                   .height = 200,
                   .items = xb::Value::array({"first", "second", "third", "fourth"}),
                   .drag_items = true});
  open_form();
  const HWND list = window_of("Order");
  mouse(MOUSEEVENTF_LEFTDOWN, item_point(list, 0));
  // Cleared after the press, so the 0 awaited below shows that the drag began at the first item
  // and is no leftover.
  slot(Slot::drag_list_from) = -1;
  for (int dy = 1; dy <= 4; ++dy) mouse(0, item_point(list, 0, dy));  // past the drag threshold
  ASSERT_TRUE(test::pump_until([] { return slot(Slot::drag_list_from).as_int() == 0; }));
  // Both drag slots count from 0, so 2 is the third item. Waiting for the slot makes sure the move
  // was handled before the cursor is read.
  mouse(0, item_point(list, 2));
  ASSERT_TRUE(test::pump_until([] { return slot(Slot::drag_list_to).as_int() == 2; }));
  // Loading a shared cursor again gives the same handle, so comparing handles is enough.
  EXPECT_EQ(GetCursor(), LoadCursorA(GetModuleHandleA(nullptr), "VELMORA_DRAGDOWN"));
  mouse(MOUSEEVENTF_LEFTUP, item_point(list, 2));
  // Dropping on the third item puts "first" after it: second, third, first, fourth.
  ASSERT_TRUE(test::pump_until([&] { return item(list, 3) == "first"; }));
  EXPECT_EQ(item(list, 1), "second");
  EXPECT_EQ(item(list, 2), "third");
  // The slot returns to -1 once the drop is done, so no drag stays pending for the next one.
  EXPECT_EQ(slot(Slot::drag_list_from).as_int(), -1);
}

TEST_F(ListTest, ACheckListReadsCheckedOnlyForTheCheckedState) {
  test::TestWindow host;
  // A bare system list box in a test window, without a control definition, so the CHKLIST
  // functions work from the window handle alone.
  const HWND list =
      host.add_child("ListBox", "", WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, {0, 0, 200, 100}, 7);
  const xb::Value h = handle_value(list);
  // The number after the text is the check state. Of 0, 1 and 2 only 2 reads back as checked; "no
  // box" and "off" both give false.
  xb::call("CHKLISTBOXADDITEM", h, "no box", 0, 18);
  xb::call("CHKLISTBOXADDITEM", h, "off", 1, 18);
  xb::call("CHKLISTBOXADDITEM", h, std::string(3000, 'x'), 2, 18);
  EXPECT_FALSE(xb::call("CHKLIST_GETCHECKBOX", h, 1).as_bool());
  EXPECT_FALSE(xb::call("CHKLIST_GETCHECKBOX", h, 2).as_bool());
  EXPECT_TRUE(xb::call("CHKLIST_GETCHECKBOX", h, 3).as_bool());
  // State 1 is the "off" of the second item, so the third one then reads as unchecked while its
  // 3000 characters stay whole.
  xb::call("CHKLIST_SETCHECKBOX", h, 3, 1);  // a long text survives being checked again
  EXPECT_EQ(item(list, 3), std::string(3000, 'x'));
  EXPECT_FALSE(xb::call("CHKLIST_GETCHECKBOX", h, 3).as_bool());
}

class ComboTest : public ListTest {
 protected:
  // Closes the table a test created, so its alias is free for the next one.
  void TearDown() override { xb::db_close_all(); }
};

TEST_F(ComboTest, AnItemSourceFillsFromTheTableAndSelectsTheRecord) {
  const auto table = (std::filesystem::temp_directory_path() / "combo_people").string();
  xb::db_create(table, xb::Value::array({xb::Value::array({"NAME", "C", 10, 0})}), "", true,
                "PEOPLE");
  // The records are numbered 1 to 3 as they are appended, and the table stays on record 3. The
  // last check of this test relies on that.
  for (const char* name : {"Ann", "Bob", "Cid"}) {
    xb::db_append();
    xb::field_put("PEOPLE", "NAME", name);
  }
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  // With an item source the value is a record number: record 2 is Bob, which is index 1 in the
  // combo's own count from 0.
  define_combo_box(
      {.name = "Who", .col = 10, .row = 10, .value = 2, .item_source = "PEOPLE->NAME"});
  // There is no record 9, so the combo opens with nothing selected, which CB_GETCURSEL reports as
  // CB_ERR.
  define_combo_box(
      {.name = "Nobody", .col = 10, .row = 60, .value = 9, .item_source = "PEOPLE->NAME"});
  // The clash is reported while the form is still being defined; the two combos defined before it
  // stay usable.
  const xb::Outcome sorted = xb::catch_errors([] {
    define_combo_box(
        {.name = "Bad", .col = 0, .row = 0, .sort = true, .item_source = "PEOPLE->NAME"});
  });
  ASSERT_TRUE(sorted.broke);
  EXPECT_EQ(xb::error_info(sorted.error).description,
            "Sort and ItemSource clauses can't be used simultaneously. Program terminated.");
  open_form();
  const HWND who = window_of("Who");
  EXPECT_EQ(SendMessageA(who, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(who, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(test::window_text(who), "Bob       ");  // the field's text as stored
  EXPECT_EQ(SendMessageA(window_of("Nobody"), CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(xb::rec_no(), 3);  // the table's record is put back
}

TEST_F(ComboTest, TypingInAnAutoCompleteComboGivesTheFirstMatch) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  // Both "anise" and "andes" begin with "an", and "banana" only contains it. The earlier item has
  // to win, even though "andes" sorts first.
  define_combo_box({.name = "Fruit",
                    .col = 10,
                    .row = 10,
                    .items = xb::Value::array({"apple", "banana", "anise", "andes"}),
                    .display_edit = true,
                    .auto_complete = true});
  open_form();
  // For an editable combo range_min holds the handle of the inner edit window, which takes the
  // keys and shows the text.
  const HWND edit = to_handle<HWND>(control_named("Fruit", "Form_1").range_min());
  ASSERT_TRUE(IsWindow(edit));
  test::click(edit);
  // Typed keys go to the window with the focus, so typing has to wait for it.
  ASSERT_TRUE(test::pump_until([&] { return GetFocus() == edit; }));
  test::type_text("an");
  ASSERT_TRUE(test::pump_until([&] { return test::window_text(edit) == "anise"; }));
}

}  // namespace
}  // namespace velmora
