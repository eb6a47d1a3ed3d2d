// Text boxes under real keys: masks while focused and unfocused, overwrite mode, the numeric
// filter, and change notifications that the toolkit's own writes must not swallow.
#include <gtest/gtest.h>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"

namespace velmora {
namespace {

// The Insert toggle decides between insert and overwrite; it can outlive a program, so every
// test sets it.
void set_insert_toggle(bool on) {
  // The whole key table is read and written back, so only the Insert entry changes. The lowest bit
  // of an entry is its toggle state.
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_INSERT] = on ? 1 : 0;
  SetKeyboardState(keys);
}

// The helpers expect a form called Form_1. The two check functions hold the test bodies that run
// once in insert mode and once in overwrite mode.
class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
    // Insert mode is the starting point; tests of overwrite mode switch the toggle off themselves.
    set_insert_toggle(true);
  }
  static HWND window_of(std::string_view control) {
    return to_handle<HWND>(control_named(control, "Form_1").handle());
  }
  static void open_form() {
    end_window();
    activate_window({"Form_1"}, /*no_wait=*/true);
  }
  // Takes the focus by a real click and waits until it arrives, so that the boxes being left and
  // entered have switched their text before it is read.
  static void focus(HWND h) {
    test::click(h);
    ASSERT_TRUE(test::pump_until([&] { return GetFocus() == h; }));
  }
  static void check_european_amount(bool insert);
  static void check_date_box(bool insert);
};

// A European amount shows comma decimals unfocused and the bare picture while focused, in
// either typing mode.
void TextBoxTest::check_european_amount(bool insert) {
  set_insert_toggle(insert);
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  // Defined first, the plain box takes the focus when the form opens.
  define_text_box({.name = "Other", .col = 10, .row = 60});
  // Format "E" swaps the separators for display: 1234.5 under 9,999.99 shows as "1.234,50".
  define_masked_text_box({.name = "Amount",
                          .col = 10,
                          .row = 10,
                          .input_mask = "9,999.99",
                          .value = 1234.5,
                          .format = "E"});
  open_form();
  const HWND amount = window_of("Amount");
  // The amount must not have the focus yet, or its text would already be in the form used for
  // editing.
  ASSERT_TRUE(test::pump_until([] { return GetFocus() == window_of("Other"); }));
  EXPECT_EQ(test::window_text(amount), "1.234,50");
  focus(amount);
  // While focused the grouping separator is gone and the decimal sign is a point again.
  EXPECT_EQ(test::window_text(amount), "1234.50");
  // Puts the caret on the first digit, so the letter typed next meets a digit position.
  SendMessageA(amount, EM_SETSEL, 0, 0);
  test::type_text("x");  // a letter under a digit position is refused
  EXPECT_EQ(test::window_text(amount), "1234.50");
  // Leaving the box brings the display form back, with the value unchanged by the refused letter.
  focus(window_of("Other"));
  EXPECT_EQ(test::window_text(amount), "1.234,50");
}

TEST_F(TextBoxTest, EuropeanAmountShowsCommaDecimalsUnfocusedAndTheBarePictureFocused) {
  check_european_amount(/*insert=*/true);
}

TEST_F(TextBoxTest, EuropeanAmountShowsCommaDecimalsInOverwriteModeToo) {
  check_european_amount(/*insert=*/false);
}

TEST_F(TextBoxTest, TypingIntoAnAmountReformatsOnTheSecondSeparator) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_masked_text_box(
      {.name = "Amount", .col = 10, .row = 10, .input_mask = "999.99", .value = 123.45});
  define_text_box({.name = "Other", .col = 10, .row = 60});
  open_form();
  const HWND amount = window_of("Amount");
  focus(amount);
  // Empties the box but keeps the mask's shape: three blanks, the point, two blanks. The caret
  // then goes to offset 2, the last place before the point.
  SendMessageA(amount, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("   .  "));
  SendMessageA(amount, EM_SETSEL, 2, 2);
  // The 7 fills that place, giving "  7.  ". The typed point then formats the whole text as a
  // number and leaves the caret on the first decimal, so the 5 that follows gives 7.50.
  test::type_text("7.");
  EXPECT_EQ(test::window_text(amount), "  7.00");  // the second point re-formats the number
  test::type_text("5");
  EXPECT_EQ(test::window_text(amount), "  7.50");
  focus(window_of("Other"));
  EXPECT_EQ(test::window_text(amount), "   7.50");  // the display picture: a blank, then the mask
}

// A date box keeps its slashes while typed into, and an impossible date is emptied on leaving,
// in either typing mode.
void TextBoxTest::check_date_box(bool insert) {
  set_insert_toggle(insert);
  // Sets the date format before the box is defined, so its picture has the day first and a year of
  // four digits.
  xb::eval("SET(4, 'dd/mm/yyyy')");
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_char_mask_text_box({.name = "Day", .col = 10, .row = 10, .date = true});
  define_text_box({.name = "Other", .col = 10, .row = 60});
  open_form();
  const HWND day = window_of("Day");
  focus(day);
  // Typing starts at the very front; the eight digits flow around the slashes, which are never
  // typed.
  SendMessageA(day, EM_SETSEL, 0, 0);
  test::type_text("31022024");
  // 31 February is still accepted here, because the date is judged only when the box loses the
  // focus.
  EXPECT_EQ(test::window_text(day), "31/02/2024");
  // Offset 5 is just behind the month. Backspace blanks its second digit in place, "02" to "0 ",
  // instead of pulling the rest of the text to the left.
  SendMessageA(day, EM_SETSEL, 5, 5);
  test::press_keys({VK_BACK});
  EXPECT_EQ(test::window_text(day), "31/0 /2024");
  // "31/0 /2024" is no date, so leaving blanks every digit place and keeps only the slashes.
  focus(window_of("Other"));
  EXPECT_EQ(test::window_text(day), "  /  /    ");
}

TEST_F(TextBoxTest, DateBoxKeepsItsSlashesAndEmptiesAnImpossibleDateOnLeaving) {
  check_date_box(/*insert=*/true);
}

TEST_F(TextBoxTest, DateBoxInOverwriteModeKeepsItsSlashesAndEmptiesAnImpossibleDate) {
  check_date_box(/*insert=*/false);
}

TEST_F(TextBoxTest, OverwriteModeInACodeBoxRefusesALetterWithoutLosingADigit) {
  set_insert_toggle(false);
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  // The dash at offset 2 belongs to the mask, so the first digit place is offset 3.
  define_char_mask_text_box(
      {.name = "Code", .col = 10, .row = 10, .input_mask = "AA-99", .value = "AB-12"});
  define_text_box({.name = "Plain", .col = 10, .row = 60, .value = "abc"});
  open_form();
  const HWND code = window_of("Code");
  focus(code);
  SendMessageA(code, EM_SETSEL, 3, 3);
  // The refused letter must neither erase the 1 nor move the caret. The 7 typed next shows both:
  // it replaces that same 1, giving "AB-72".
  test::type_text("x");
  EXPECT_EQ(test::window_text(code), "AB-12");
  test::type_text("7");
  EXPECT_EQ(test::window_text(code), "AB-72");
  const HWND plain = window_of("Plain");
  focus(plain);
  SendMessageA(plain, EM_SETSEL, 0, 0);
  test::type_text("X");  // a plain box in overwrite mode replaces the next character
  EXPECT_EQ(test::window_text(plain), "Xbc");
}

TEST_F(TextBoxTest, AMaskWriteThatChangesNothingLeavesTheNextChangeToItsBox) {
  int changes = 0;
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_char_mask_text_box(
      {.name = "Code", .col = 10, .row = 10, .input_mask = "99", .value = "12"});
  define_text_box({.name = "Plain", .col = 10, .row = 60, .on_change = [&] { ++changes; }});
  open_form();
  // The text already fits the mask, so applying the mask has nothing to alter. The slot that makes
  // the toolkit skip a change notification must not stay set, or the first key typed into the
  // plain box would go uncounted.
  SendMessageA(window_of("Code"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("34"));  // fits
  const HWND plain = window_of("Plain");
  focus(plain);
  test::type_text("a");
  // One typed character gives exactly one change, and the slot is clear again afterwards.
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(slot(Slot::ignore_next_change).as_bool());
}

TEST_F(TextBoxTest, NumericBoxDropsLettersAndDefinitionErrorsAreFatal) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_text_box({.name = "Count", .col = 10, .row = 10, .numeric = true});
  // A numeric mask has no place for the letter A, so the definition stops with an error. The
  // faulty definitions here all run while Form_1 is still being defined.
  const xb::Outcome mask =
      xb::catch_errors([] { define_masked_text_box({.name = "Bad", .input_mask = "99A"}); });
  ASSERT_TRUE(mask.broke);
  EXPECT_EQ(xb::error_info(mask.error).description,
            "@...TEXTBOX: Wrong InputMask Definition. Program terminated.");
  const xb::Outcome format = xb::catch_errors(
      [] { define_masked_text_box({.name = "Bad", .input_mask = "99", .format = "Z"}); });
  ASSERT_TRUE(format.broke);
  EXPECT_EQ(xb::error_info(format.error).description,
            "@...TEXTBOX: Wrong Format Definition. Program terminated.");
  // A field has to be given together with its table, in the PEOPLE->NAME manner; "NAME" alone is
  // refused.
  const xb::Outcome field =
      xb::catch_errors([] { define_text_box({.name = "Bound", .field = "NAME"}); });
  ASSERT_TRUE(field.broke);
  EXPECT_EQ(xb::error_info(field.error).description,
            "Control: Bound Of Form_1 : You must specify a fully qualified field name. Program "
            "terminated.");
  // Names are unique within a form, and the first "Count" stays as it was defined.
  const xb::Outcome twice = xb::catch_errors([] { define_text_box({.name = "Count"}); });
  ASSERT_TRUE(twice.broke);
  EXPECT_EQ(xb::error_info(twice.error).description,
            "Control: Count of Form_1 already defined. Program terminated.");
  // The form still opens after four refused definitions, and its one valid box works.
  open_form();
  const HWND count = window_of("Count");
  EXPECT_EQ(control_named("Count", "Form_1").type().as_string(), "NUMTEXT");
  focus(count);
  // The letter is dropped and the digits around it are kept, so typing goes on as if it had not
  // been pressed.
  test::type_text("12a3");
  EXPECT_EQ(test::window_text(count), "123");
}

}  // namespace
}  // namespace velmora
