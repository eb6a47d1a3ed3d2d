// Keys and clicks reach the controls as a user's would.
#include <gtest/gtest.h>

#include "velmora/test/support.hpp"

using namespace velmora::test;

namespace {

// The window is declared first because the initialisers of both edit controls call it.
struct EditForm {
  TestWindow window{360, 120};
  HWND first = window.add_child("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, {10, 10, 340, 34}, 1);
  HWND second = window.add_child("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, {10, 50, 340, 74}, 2);
};

TEST(TypeText, EntersShiftedAndPlainCharacters) {
  EditForm form;
  SetFocus(form.first);
  // Capitals, shifted signs, quotes, digits and spaces, so the Shift key has to go down and up
  // many times within one text.
  const std::string text = "Hello, World! (42) a_b \"q\" ~#";
  type_text(text);
  // The keys arrive as messages, so the text is polled while pumping.
  EXPECT_TRUE(pump_until([&] { return window_text(form.first) == text; }))
      << "the edit control holds '" << window_text(form.first) << "'";
}

TEST(PressKeys, SendsSingleKeysAndChords) {
  EditForm form;
  SetFocus(form.first);
  type_text("abc");
  press_keys({VK_BACK});
  ASSERT_TRUE(pump_until([&] { return window_text(form.first) == "ab"; }));
  // Shift+Home selects what is before the caret, and typing replaces it.
  press_keys({VK_SHIFT, VK_HOME});
  // The text goes from "abc" to "ab" by Backspace, then "ab" is selected and "z" takes its place.
  // A lost Shift would leave "zab".
  type_text("z");
  EXPECT_TRUE(pump_until([&] { return window_text(form.first) == "z"; }))
      << "the edit control holds '" << window_text(form.first) << "'";
}

TEST(Click, MovesTheFocusAndPressesButtons) {
  int clicks = 0;
  TestWindow window(360, 120, [&](HWND, UINT message, WPARAM wparam, LPARAM, LRESULT&) {
    // A button reports to its parent: its id is in the low word, the notification in the high
    // word.
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK && HIWORD(wparam) == BN_CLICKED) ++clicks;
    return false;
  });
  HWND edit = window.add_child("EDIT", "", WS_BORDER, {10, 10, 200, 34}, 1);
  HWND button = window.add_child("BUTTON", "OK", BS_PUSHBUTTON, {220, 10, 300, 40}, IDOK);
  // The focus starts on the button, so only the click can bring it to the edit control.
  SetFocus(button);
  click(edit);
  ASSERT_TRUE(pump_until([&] { return GetFocus() == edit; }));
  type_text("after the click");
  EXPECT_TRUE(pump_until([&] { return window_text(edit) == "after the click"; }));
  click(button);
  EXPECT_TRUE(pump_until([&] { return clicks == 1; })) << clicks << " clicks";
}

}  // namespace
