// Edit boxes and spinners under real keys.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"

namespace velmora {
namespace {

// Each test defines Form_1 and its controls first, then calls open_form, which ends the definition
// and shows the form. Only then can focus be used, since it clicks a real window.
class EditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
  static void open_form() {
    end_window();
    activate_window({"Form_1"}, /*no_wait=*/true);
  }
  static void focus(HWND h) {
    test::click(h);
    // A failed ASSERT returns from this helper only; the test that called it goes on, marked as
    // failed.
    ASSERT_TRUE(test::pump_until([&] { return GetFocus() == h; }));
  }
};

TEST_F(EditBoxTest, ASpinnerStartsAtItsMinimumAndTakesATypedNumberBackIntoRange) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_spinner({.name = "Count", .col = 10, .row = 10, .range_min = 1, .range_max = 100});
  define_spinner(
      {.name = "Wraps", .col = 10, .row = 50, .range_min = 1, .range_max = 100, .wrap = true});
  define_text_box({.name = "Other", .col = 10, .row = 100});
  open_form();
  // A spinner is two windows, so its handle is an array counted from 1: the edit field first, then
  // the up-down control.
  const auto windows = xb::Array::of(control_named("Count", "Form_1").handle());
  const HWND edit = to_handle<HWND>(windows->item(1));
  const HWND up_down = to_handle<HWND>(windows->item(2));
  EXPECT_EQ(test::window_text(edit), "1");
  focus(edit);
  // Selects the whole text so that the typed 500 replaces the 1 and is not added to it.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  test::type_text("500");
  // Leaving the field brings the number into range: 500 becomes the maximum, 100, in both the
  // up-down control and the text.
  focus(to_handle<HWND>(control_named("Other", "Form_1").handle()));
  EXPECT_EQ(SendMessageA(up_down, UDM_GETPOS32, 0, 0), 100);
  EXPECT_EQ(test::window_text(edit), "100");
  const HWND wraps =
      to_handle<HWND>(xb::Array::of(control_named("Wraps", "Form_1").handle())->item(1));
  focus(wraps);
  SendMessageA(wraps, EM_SETSEL, 0, -1);
  test::type_text("500");
  focus(to_handle<HWND>(control_named("Other", "Form_1").handle()));
  EXPECT_EQ(test::window_text(wraps), "500");  // a wrapping spinner is not clamped
}

TEST_F(EditBoxTest, AnEditBoxTakesLinesAndReportsEachChange) {
  int changes = 0;
  define_window({.name = "Form_1", .width = 320, .height = 300, .main = true});
  define_edit_box(
      {.name = "Notes", .col = 10, .row = 10, .value = "first", .on_change = [&] { ++changes; }});
  open_form();
  const HWND notes = to_handle<HWND>(control_named("Notes", "Form_1").handle());
  EXPECT_EQ(test::window_text(notes), "first");
  focus(notes);
  // Puts the caret behind the five characters of "first", so that Return opens a new line at the
  // end.
  SendMessageA(notes, EM_SETSEL, 5, 5);
  test::press_keys({VK_RETURN});
  test::type_text("x");
  EXPECT_EQ(test::window_text(notes), "first\r\nx");
  // One change for Return and one for the x; filling in the starting value counts for none.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(xb::Array::of(control_named("Notes", "Form_1").type_record())->item(2).as_int(), 64738);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(EditBoxTest, EditNativesMeasureTestBitsAndMakeRoomForButtons) {
  EXPECT_TRUE(xb::call("CHECKBIT", -32767, 32768).as_bool());  // a key that is down
  EXPECT_FALSE(xb::call("CHECKBIT", 1, 32768).as_bool());
  // 4 and 3 have no bit in common, so a plain AND of the two arguments would give false here.
  EXPECT_TRUE(xb::call("CHECKBIT", 4, 3).as_bool());
  // The dates below are read in this format. February has no day 31, so the first is bad, while a
  // date left blank is not.
  xb::eval("SET(4, 'dd/mm/yyyy')");
  EXPECT_TRUE(xb::call("ISBADDATE", "31/02/2024", "").as_bool());
  EXPECT_FALSE(xb::call("ISBADDATE", "28/02/2024", "").as_bool());
  EXPECT_FALSE(xb::call("ISBADDATE", "  /  /    ", "").as_bool());
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_text_box({.name = "Code", .col = 10, .row = 10});
  open_form();
  const HWND code = to_handle<HWND>(control_named("Code", "Form_1").handle());
  xb::call("SETTBBTNMARGIN", handle_value(code), 30, true, true);
  // The high word is the right margin. With a width of 30 and both flags true it comes to 62,
  // twice 30 plus 2.
  EXPECT_EQ(HIWORD(SendMessageA(code, EM_GETMARGINS, 0, 0)), 62);
  EXPECT_EQ(xb::call("_GETPARENT", handle_value(code)).as_int(),
            form_named("Form_1").handle().as_int());
  EXPECT_GT(xb::call("QVL_GETCHARWIDTH", handle_value(code), "W").as_int(), 0);
}

}  // namespace
}  // namespace velmora
