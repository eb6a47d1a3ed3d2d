// The message-box family with real keys: answers, default buttons, texts and titles, icons.
#include <windows.h>

#include <string>
#include <vector>

#include "core/core_hooks.hpp"
#include "dialogs_fixture.hpp"
#include "dialogs_test_ids.h"
#include "velmora/message_boxes.hpp"
#include "windows/form_hooks.hpp"

namespace velmora {
namespace {

using MessageBoxes = FormsTest;

// The text of a message box is the static control with this identifier.
constexpr int box_text_id = 0xFFFF;

// What a box showed while it was up. It has to be copied out during the script's step, since the
// windows no longer exist when the call returns.
struct Seen {
  std::string caption;
  std::string text;
  int focused_id = 0;
  DWORD ex_style = 0;
  HICON icon = nullptr;
};

// The icon the box shows: its icon static's image.
HICON box_icon(HWND box) {
  // The type of a static control is a value in the low style bits, not a flag, so it is masked and
  // compared whole. SS_ICON is 3, which shares bits with SS_CENTER (1) and SS_RIGHT (2); a plain
  // bit test would match those too.
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[16] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Static") == 0 &&
        (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
      return reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
  }
  // A box without an icon gives null, which is why the icon test asserts that its handles are not
  // null before it compares them.
  return nullptr;
}

// Calls the box, and once it is in front records what it shows and types the keys.
xb::Value answer_with_keys(const std::function<xb::Value()>& show, std::initializer_list<WORD> keys,
                           Seen& seen) {
  const std::vector<WORD> typed(keys);
  // One step does both jobs in this order: it reads everything first and types afterwards, because
  // the keys close the box.
  const Script script({{dialog_in_front, [&] {
                          const HWND box = own_dialog();
                          seen.caption = test::window_text(box);
                          seen.text = item_text(box, box_text_id);
                          // GetFocus answers for the calling thread alone; that suffices because
                          // own_dialog() finds boxes of this same thread. Just after opening, the
                          // focus is on the default button.
                          seen.focused_id = GetDlgCtrlID(GetFocus());
                          seen.ex_style = static_cast<DWORD>(GetWindowLongA(box, GWL_EXSTYLE));
                          seen.icon = box_icon(box);
                          for (WORD k : typed) send_keys({k});
                        }}});
  // Returns once the box has been closed, and by then the step has filled in what was seen.
  const xb::Value answer = show();
  EXPECT_TRUE(script.done()) << "no message box came to the front";
  return answer;
}

TEST_F(MessageBoxes, QuestionBoxesAnswerByTheKeysPressed) {
  // One question box: the call, the key typed, the answer expected, and the button that should
  // have the focus before the key.
  struct Case {
    const char* function;
    std::vector<xb::Value> arguments;
    WORD key;
    xb::Value expected;
    int focused;
  };
  // The three-button box answers 1, 0 or -1 for yes, no and cancel; the others answer a logical.
  // The fifth argument numbers the default button: 3 puts the focus on Cancel, and 'N' still
  // answers 0, so a letter works wherever the focus is. In MSGYESNO a third argument of true makes
  // No the default.
  const std::vector<Case> cases{
      {"MSGYESNOCANCEL", {"Save?", "Title"}, VK_ESCAPE, xb::Value(-1), IDYES},
      {"MSGYESNOCANCEL",
       {"Save?", "Title", xb::Value(), xb::Value(), 3},
       'N',
       xb::Value(0),
       IDCANCEL},
      {"MSGYESNOCANCEL",
       {"Save?", "Title", xb::Value(), xb::Value(), 2},
       VK_RETURN,
       xb::Value(0),
       IDNO},
      {"MSGYESNOCANCEL", {"Save?"}, 'Y', xb::Value(1), IDYES},
      {"MSGYESNO", {"Go?", "T", true}, VK_RETURN, xb::Value(false), IDNO},
      {"MSGYESNO", {"Go?", "T"}, VK_RETURN, xb::Value(true), IDYES},
      {"MSGOKCANCEL", {"Go?"}, VK_ESCAPE, xb::Value(false), IDOK},
      {"MSGOKCANCEL", {"Go?"}, VK_RETURN, xb::Value(true), IDOK},
      {"MSGOKCANCEL",
       {"Go?", "", xb::Value(), xb::Value(), 2},
       VK_RETURN,
       xb::Value(false),
       IDCANCEL},
      {"MSGRETRYCANCEL", {"Again?"}, 'R', xb::Value(true), IDRETRY},
      {"MSGRETRYCANCEL",
       {"Again?", "", xb::Value(), xb::Value(), 2},
       VK_RETURN,
       xb::Value(false),
       IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " key " + std::to_string(c.key));
    Seen seen;
    // The call works on a copy, while the text check below reads the case's own first argument.
    std::vector<xb::Value> arguments = c.arguments;
    const xb::Value answer =
        answer_with_keys([&] { return xb::call(c.function, xb::Args(arguments)); }, {c.key}, seen);
    // The type letter is compared as well as the value, so that a number 0 cannot pass for a
    // logical false.
    EXPECT_EQ(answer.type_letter(), c.expected.type_letter());
    EXPECT_EQ(answer.as_double(), c.expected.as_double());
    EXPECT_EQ(answer.as_bool(), c.expected.as_bool());
    EXPECT_EQ(seen.focused_id, c.focused);
    EXPECT_EQ(seen.text, c.arguments[0].to_std_string());
  }
}

TEST_F(MessageBoxes, TextsTitlesAndPlacement) {
  // The default titles are taken from the toolkit's own array, items 11 and 12 here, so the test
  // does not depend on their wording.
  const auto basic = xb::Array::of(slot(Slot::msg_basic));
  ASSERT_TRUE(basic);
  Seen seen;
  // An array message runs its elements' texts together; numbers lose their padding.
  answer_with_keys(
      [] {
        return xb::call("MSGINFO", xb::Value::array({"a", 1}));
      },
      {VK_RETURN}, seen);
  EXPECT_EQ(seen.text, "a1");
  EXPECT_EQ(seen.caption, basic->item(11).to_std_string());
  EXPECT_TRUE(seen.ex_style & WS_EX_TOPMOST);

  // The title given is the number 7, not a text, so the box falls back on its default title.
  answer_with_keys([] { return xb::call("MSGSTOP", 12.5, 7); }, {VK_RETURN}, seen);
  EXPECT_EQ(seen.text, "12.50");  // as the number displays, without its padding
  EXPECT_EQ(seen.caption, basic->item(12).to_std_string());

  answer_with_keys([] { return xb::call("MSGEXCLAMATION", "x", "Own", xb::Value(), false, false); },
                   {VK_RETURN}, seen);
  EXPECT_EQ(seen.caption, "Own");
  // With the two false arguments at the end the box is no longer topmost, unlike the MSGINFO box
  // above, which was given neither.
  EXPECT_FALSE(seen.ex_style & WS_EX_TOPMOST);

  // The question boxes have no default title; _MSGBOX answers the button's identifier.
  answer_with_keys([] { return xb::call("MSGYESNO", "q", 5); }, {'Y'}, seen);
  // The title was the number 5. MSGSTOP replaced such a title with its default; here the caption
  // stays empty.
  EXPECT_EQ(seen.caption, "");
  // Both text and title are nil, which still opens a box, with an empty text. Escape counts as the
  // Cancel button, so its identifier is the answer.
  const xb::Value ok = answer_with_keys(
      [] { return xb::call("_MSGBOX", xb::Value(), xb::Value(), MB_OKCANCEL); }, {VK_ESCAPE}, seen);
  EXPECT_EQ(ok.as_int(), IDCANCEL);
  EXPECT_EQ(seen.text, "");

  // A number as the text is a string resource of the program.
  answer_with_keys(
      [] { return xb::call("MESSAGEBOXINDIRECT", xb::Value(), STRING_GREETING, "Res"); },
      {VK_RETURN}, seen);
  EXPECT_EQ(seen.text, "Hello from the resources");
  EXPECT_EQ(seen.caption, "Res");
}

TEST_F(MessageBoxes, AnIconNumberShowsTheProgramsIconAndANameTheStandardOne) {
  // LoadIconA gives the same shared handle whenever the same icon is loaded, so the test can
  // compare handles directly and must not destroy them.
  const HICON own = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ICON_PROGRAM));
  ASSERT_NE(own, nullptr);
  Seen numbered;
  answer_with_keys([] { return xb::call("MSGYESNO", "q", "t", false, ICON_PROGRAM); }, {'N'},
                   numbered);
  Seen named;
  answer_with_keys([] { return xb::call("MSGYESNO", "q", "t", false, "ZZZ_B_STOP64"); }, {'N'},
                   named);
  // Two null handles would compare equal, so null is ruled out before the comparisons.
  ASSERT_NE(numbered.icon, nullptr);
  ASSERT_NE(named.icon, nullptr);
  EXPECT_EQ(numbered.icon, own);
  // A name in the place of the icon number leaves the box with the system's question icon.
  EXPECT_EQ(named.icon, LoadIconA(nullptr, IDI_QUESTION));
}

TEST_F(MessageBoxes, TheFormsAndTheErrorHandlerShowTheirBoxesThroughTheFamily) {
  Seen seen;
  // The hook takes the text first and the title second. Its result is not used, so the lambda
  // returns an empty value to fit answer_with_keys.
  answer_with_keys(
      []() -> xb::Value {
        core_hooks().message_stop("Failed", "Program Error");
        return {};
      },
      {VK_RETURN}, seen);
  EXPECT_EQ(seen.caption, "Program Error");
  EXPECT_EQ(seen.text, "Failed");
  const xb::Value yes = answer_with_keys(
      []() -> xb::Value { return form_hooks().message_yes_no("Quit?", "Q"); }, {'Y'}, seen);
  EXPECT_TRUE(yes.as_bool());
}

TEST_F(MessageBoxes, TheTimedBoxIsClosedByItsButton) {
  // The system's timed box; its time-out is not waited for here.
  Seen seen;
  // Escape closes the box long before a time-out of 60000 can run out, so the answer is the Cancel
  // button's identifier.
  const xb::Value answer = answer_with_keys(
      [] { return xb::call("MESSAGEBOXTIMEOUT", "Soon", "Timed", MB_OKCANCEL, 60000); },
      {VK_ESCAPE}, seen);
  EXPECT_EQ(seen.text, "Soon");
  EXPECT_EQ(answer.as_int(), IDCANCEL);
}

}  // namespace
}  // namespace velmora
