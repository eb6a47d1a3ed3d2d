// Get boxes under real keys: a number typed over its picture, Escape back to the value at the
// focus gain and on to the next control, undo after a refresh, and a password box that keeps
// its text off the clipboard.
#include <gtest/gtest.h>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// For a toggle key the low bit of its state byte is the toggle and the high bit means held down,
// so 1 is "on, not pressed". The whole table is read first because SetKeyboardState replaces all
// 256 keys at once, for the calling thread.
void set_insert_toggle(bool on) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_INSERT] = on ? 1 : 0;
  SetKeyboardState(keys);
}

HWND window_of(std::string_view control) {
  return to_handle<HWND>(control_named(control, "Form_1").handle());
}

// The focus comes from a click, which also moves the caret, so tests place the caret or selection
// after this call.
void focus(HWND h) {
  test::click(h);
  ASSERT_TRUE(test::pump_until([&] { return GetFocus() == h; }));
}

void open_form() {
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
}

class GetBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    // With Insert on, typed characters push the rest of the text to the right, which the expected
    // texts below count on.
    set_insert_toggle(true);
  }
};

TEST_F(GetBoxTest, AmountTypedOverItsPictureAndEscapedBackThenOn) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_get_box({.name = "Amount", .col = 10, .row = 10, .value = 123.45, .picture = "999.99"});
  define_text_box({.name = "Other", .col = 10, .row = 60});
  open_form();
  const HWND amount = window_of("Amount");
  focus(amount);
  SendMessageA(amount, EM_SETSEL, 0, 0);
  test::type_text("7.5");
  // The first key clears the old number and the point jumps to the decimals, so 7.5 fills the six
  // places of 999.99 as two blanks and 7.50.
  EXPECT_EQ(test::window_text(amount), "  7.50");
  // The entry's value follows the typing; the box has not been left yet.
  EXPECT_DOUBLE_EQ(control_named("Amount", "Form_1").value().as_double(), 7.5);
  test::press_keys({VK_ESCAPE});
  // The first Escape brings back the value from the focus gain and stays in the box. The second
  // finds nothing to undo and moves on to Other.
  ASSERT_TRUE(test::pump_until(
      [&] { return test::window_text(amount).find("123.45") != std::string::npos; }));
  EXPECT_EQ(GetFocus(), amount);
  test::press_keys({VK_ESCAPE});
  EXPECT_TRUE(test::pump_until([&] { return GetFocus() == window_of("Other"); }));
}

TEST_F(GetBoxTest, PasswordBoxShowsStarsAndCopiesNothing) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_get_box({.name = "Secret", .col = 10, .row = 10, .value = "hunter2 ", .password = true});
  define_get_box({.name = "Plain", .col = 10, .row = 60, .value = "open text"});
  open_form();
  const HWND secret = window_of("Secret");
  // The value has eight characters, but the blank at its end gets no star, which leaves seven.
  EXPECT_EQ(test::window_text(secret), "*******");
  // Emptied first, so that any text found later must have come from the copy.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  focus(secret);
  SendMessageA(secret, EM_SETSEL, 0, -1);
  test::press_keys({VK_CONTROL, 'C'});
  // A copy that does not happen cannot be waited for, so the queue is drained before the clipboard
  // is checked.
  test::pump_pending();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  // The same keys in a plain box do copy, so the keys did arrive.
  const HWND plain = window_of("Plain");
  focus(plain);
  SendMessageA(plain, EM_SETSEL, 0, 4);
  test::press_keys({VK_CONTROL, 'C'});
  EXPECT_TRUE(test::pump_until([] { return IsClipboardFormatAvailable(CF_TEXT) != 0; }));
}

TEST_F(GetBoxTest, UndoAfterAValueSetGivesThatValueBack) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_get_box({.name = "Name", .col = 10, .row = 10, .value = "first "});
  open_form();
  const HWND name = window_of("Name");
  // Stands for a refresh from outside: it gives the box a new value, which also becomes the one
  // that undo returns to.
  xb::call("_SETGETBOXVALUE", control_named("Name", "Form_1").index(), handle_value(name),
           "second");
  focus(name);
  SendMessageA(name, EM_SETSEL, 0, 0);
  test::type_text("X");
  // The box holds six characters, so the X put in front pushes the d of "second" out.
  EXPECT_EQ(test::window_text(name), "Xsecon");
  test::press_keys({VK_CONTROL, 'Z'});
  EXPECT_TRUE(test::pump_until([&] { return test::window_text(name) == "second"; }));
}

TEST_F(GetBoxTest, FocusColourShowsWhileFocusedAndEachTypedKeyRunsOnChange) {
  int changes = 0;
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_get_box({.name = "Code",
                  .col = 10,
                  .row = 10,
                  .value = "    ",
                  .on_change = Action([&] { ++changes; }),
                  .picture = "!!!!"});
  define_text_box({.name = "Other", .col = 10, .row = 60});
  // The call names no box. It comes after the definition but before the form is opened, and Code
  // still shows the colour.
  xb::call("_SETGETBOXCOLORFOCUS", xb::Value::array({255, 0, 0}));
  open_form();
  const HWND code = window_of("Code");
  focus(code);
  // The point lies to the right of the four characters, so it shows the background and not a
  // letter.
  EXPECT_TRUE(test::pump_until([&] { return test::pixel_at(code, 100, 10) == RGB(255, 0, 0); }));
  SendMessageA(code, EM_SETSEL, 0, 0);
  test::type_text("ab");
  // Each "!" in the picture turns its letter into a capital, and the two places not typed stay
  // blank.
  EXPECT_EQ(test::window_text(code), "AB  ");
  EXPECT_EQ(changes, 2);
  focus(window_of("Other"));
  EXPECT_TRUE(test::pump_until([&] { return test::pixel_at(code, 100, 10) != RGB(255, 0, 0); }));
  EXPECT_EQ(control_named("Code", "Form_1").value().as_string(), "AB  ");
}

// Works on the get object alone, without a form or window, and so starts the toolkit itself.
TEST(GetClass, AGetReadsAndWritesItsVariableThroughItsPicture) {
  start_toolkit();
  xb::Value amount = 12.5;
  // One block serves both ways: called without an argument it reads the variable, with one it
  // stores it first. It holds amount by reference, so it must not be used after amount is gone.
  const xb::Block block([&](xb::Args a) {
    if (a.has(0)) amount = a[0];
    return amount;
  });
  const xb::Value get = xb::call("GETNEW", 1, 1, block.value(), "AMOUNT", "999.99");
  xb::send(get, "SETFOCUS");
  EXPECT_EQ(xb::send(get, "BUFFER").as_string(), " 12.50");
  EXPECT_EQ(xb::send(get, "TYPE").as_string(), "N");
  EXPECT_DOUBLE_EQ(xb::send(get, "UNTRANSFORM", "  7.50").as_double(), 7.5);
  xb::send(get, "VARPUT", 99.0);
  EXPECT_DOUBLE_EQ(amount.as_double(), 99.0);
  EXPECT_FALSE(xb::call("_RANGECHECK", get, 1, 50).as_bool());  // changed and out of range
  // Writes the value from before the change, 12.5, back through the block into the variable.
  xb::send(get, "UNDO");
  EXPECT_DOUBLE_EQ(amount.as_double(), 12.5);
  const xb::Value data = xb::call("_GETPICTUREDATA", get, "@Z 999.99");
  const xb::ArrayData* items = data.array_data();
  // The pointer leads into the array held by data, so data has to stay alive while the items are
  // read.
  ASSERT_NE(items, nullptr);
  // The picture comes back in parts: the template without its function here, and next to it a flag
  // that is true for this @Z picture.
  EXPECT_EQ(items->items[1].as_string(), "999.99");
  EXPECT_TRUE(items->items[2].as_bool());
}

}  // namespace
}  // namespace velmora
