/*
 * Works the find and replace dialog against a rich edit box, first as a user would with keys and
 * clicks, then through the C++ functions directly. The dialog reports each action by running the
 * block in one slot, after leaving the details in an array in another; the test's block records
 * the action code and does the replacing itself. One dialog exists at a time, so every test has to
 * end with it released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../windows/forms_fixture.hpp"
#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "dialogs/find_replace.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"

#include <dlgs.h>

namespace velmora {
namespace {

class FindReplaceTest : public FormsTest {
 protected:
  // A dialog still open would be kept by the next opening, and the following test would then work
  // with the old one.
  void TearDown() override { release_find_replace_dialog(); }
};

// The replace dialog as a user drives it: both words typed, Enter finds, Replace All replaces
// through the action block, Escape closes it, and it opens again.
TEST_F(FindReplaceTest, TypeBothWordsReplaceAllAndCloseWithEscape) {
  define_window({.name = "Form_1", .title = "Find", .width = 480, .height = 300, .main = true});
  define_rich_edit_box_ex({.name = "Box", .col = 10, .row = 10, .width = 440, .height = 200});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const xb::Value box = control_named("Box", "Form_1").handle();
  xb::call("RICHEDITBOX_SETTEXT", box, false, "cat and cat and cat");
  std::vector<int> actions;
  // Item 1 of the state is the action: 1 for find, 3 for replace all and 0 for closing. Items 2
  // and 3 are the word to find and its replacement.
  slot(Slot::find_replace_action) = xb::Block([&] {
                                      const auto state =
                                          *xb::Array::of(slot(Slot::find_replace_state));
                                      actions.push_back(static_cast<int>(state.item(1).as_int()));
                                      if (state.item(1).as_int() == 3) {
                                        // The caret is put at the top first, so the result doesn't
                                        // depend on where it stood.
                                        xb::call("RICHEDITBOX_SETCARETPOS", box, 0);
                                        xb::call("RICHEDITBOX_REPLACEALLTEXT", box, state.item(2),
                                                 state.item(3), state.item(5), state.item(6));
                                      }
                                    }).value();
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());
  xb::call("FINDREPLACEDLG", handle_value(form), false, false, false, true, false, false, "", "",
           true, "Replace words");
  const HWND dialog = find_replace_window();
  ASSERT_TRUE(IsWindow(dialog));
  EXPECT_EQ(find_replace_title(), "Replace words");
  SetForegroundWindow(dialog);
  ASSERT_TRUE(run_until([&] { return GetForegroundWindow() == dialog; }));
  // The dialog's own keys go through the toolkit's loop, as in an application.
  auto typed = [](HWND edit, const char* text) {
    return [=] { return test::window_text(edit) == text; };
  };
  const HWND find_edit = GetDlgItem(dialog, edt1);
  const HWND replace_edit = GetDlgItem(dialog, edt2);
  // Nothing sets the focus here: the dialog must open with it in the find field.
  test::type_text("cat");
  // Each word is waited for before the next key, so that Tab and Enter act on complete fields.
  ASSERT_TRUE(run_until(typed(find_edit, "cat")));
  send_keys({VK_TAB});
  ASSERT_TRUE(run_until([&] { return GetFocus() == replace_edit; }));
  test::type_text("dog");
  ASSERT_TRUE(run_until(typed(replace_edit, "dog")));
  send_keys({VK_RETURN});
  ASSERT_TRUE(run_until([&] { return actions.size() == 1; }));
  EXPECT_EQ(actions[0], 1);
  test::click(GetDlgItem(dialog, psh2));  // Replace All
  ASSERT_TRUE(run_until([&] { return actions.size() == 2; }));
  EXPECT_EQ(actions[1], 3);
  // The dialog changes no text by itself, so this also proves that the block received both words.
  EXPECT_EQ(xb::call("RICHEDITBOX_GETTEXT", box, false).as_string(), "dog and dog and dog");
  send_keys({VK_ESCAPE});
  // Closing goes through the message loop. Once the dialog counts as released, the last action
  // must be 0 and the state array must still be there.
  ASSERT_TRUE(run_until([&] { return xb::call("FINDREPLACEDLGISRELEASE").as_bool(); }));
  EXPECT_EQ(actions.back(), 0);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(slot(Slot::find_replace_state).is_array());
  // Opens a fresh dialog after the close, this time leaving out the arguments after the word to
  // find.
  xb::call("FINDREPLACEDLG", handle_value(form), false, false, false, true, false, false, "dog");
  EXPECT_TRUE(IsWindow(find_replace_window()));
}

TEST_F(FindReplaceTest, ASecondOpeningKeepsTheFirstDialogAndLongTextsAreCut) {
  define_window({.name = "Form_1", .width = 300, .height = 200, .main = true});
  end_window();
  // Longer than find_text_limit, so the field must show exactly the limit.
  const std::string long_text(1500, 'x');
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());
  open_find_replace_dialog({.owner = form, .find = long_text});
  const HWND first = find_replace_window();
  ASSERT_TRUE(IsWindow(first));
  const HWND edit = FindWindowExA(first, nullptr, "Edit", nullptr);
  EXPECT_EQ(test::window_text(edit).size(), find_text_limit);
  // The second call asks for another word and for the replace form. Both are ignored: the window
  // is the same, and its text still has the cut length, not the 5 characters of "other".
  open_find_replace_dialog({.owner = form, .find = "other", .replace_dialog = true});
  EXPECT_EQ(find_replace_window(), first);
  EXPECT_EQ(test::window_text(edit).size(), find_text_limit);
  EXPECT_FALSE(find_replace_released());
  release_find_replace_dialog();
  // Checked without running the loop, since this release destroys the window before it returns.
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(find_replace_released());
}

}  // namespace
}  // namespace velmora
