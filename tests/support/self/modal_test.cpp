// Answering message boxes and menus from inside their modal loops.
#include <gtest/gtest.h>

#include "velmora/test/support.hpp"

using namespace velmora::test;

namespace {

// A message box style and the id of the button to press, which must be one that the style shows.
struct BoxCase {
  UINT style;
  int button;
};

class MessageBoxAnswers : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxAnswers, PressTheButtonAndKeepTheText) {
  TestWindow window;
  // Must exist before the box opens: MessageBoxA runs its own loop and does not return until a
  // button is pressed.
  MessageBoxAnswer answer(GetParam().button);
  const int result = MessageBoxA(window.handle(), "Save the table?", "Velmora", GetParam().style);
  EXPECT_EQ(result, GetParam().button);
  EXPECT_TRUE(answer.answered());
  // The box is gone by now, so caption and text come from what the answer kept.
  EXPECT_EQ(answer.caption(), "Velmora");
  EXPECT_EQ(answer.text(), "Save the table?");
}

INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxAnswers,
                         testing::Values(BoxCase{MB_OK, IDOK}, BoxCase{MB_YESNO, IDNO},
                                         BoxCase{MB_YESNOCANCEL, IDCANCEL},
                                         BoxCase{MB_RETRYCANCEL, IDRETRY}));

// The first answer ends with its block. The second box has the same buttons but gets the other
// answer, so a leftover of the first would show as IDOK.
TEST(MessageBoxAnswer, AnswersOnlyTheNextBox) {
  TestWindow window;
  {
    MessageBoxAnswer answer(IDOK);
    EXPECT_EQ(MessageBoxA(window.handle(), "first", "Velmora", MB_OKCANCEL), IDOK);
  }
  MessageBoxAnswer second(IDCANCEL);
  EXPECT_EQ(MessageBoxA(window.handle(), "second", "Velmora", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(second.text(), "second");
}

// Puts a separator after each even command, so that positions and commands drift apart: 10, 11,
// 12, 13 become 10, line, 11, 12, line, 13, and command 12 sits at position 3 instead of 2.
HMENU popup_with(std::initializer_list<UINT> commands) {
  HMENU menu = CreatePopupMenu();
  for (UINT command : commands) {
    AppendMenuA(menu, MF_STRING, command, ("Item " + std::to_string(command)).c_str());
    if (command % 2 == 0) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  }
  return menu;
}

TEST(MenuAnswer, ChoosesFromAContextMenu) {
  TestWindow window;
  HMENU menu = popup_with({10, 11, 12, 13});
  MenuAnswer answer(12);
  // With TPM_RETURNCMD the call returns the chosen command itself, or 0 when the menu is
  // dismissed.
  const UINT chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, 100, 100, 0, window.handle(), nullptr);
  DestroyMenu(menu);
  EXPECT_EQ(chosen, 12u);
  EXPECT_TRUE(answer.answered());
}

TEST(MenuAnswer, ChoosesFromTheMenuBar) {
  UINT command = 0;
  TestWindow window(300, 150, [&](HWND, UINT message, WPARAM wparam, LPARAM, LRESULT&) {
    // A high word of 0 marks a command from a menu; an accelerator would send 1.
    if (message == WM_COMMAND && HIWORD(wparam) == 0) command = LOWORD(wparam);
    return false;
  });
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup_with({20, 21, 22})), "File");
  // From here the window owns the bar and its popup and destroys them with itself.
  SetMenu(window.handle(), bar);
  DrawMenuBar(window.handle());
  RECT file{};
  ASSERT_TRUE(GetMenuItemRect(window.handle(), bar, 0, &file));
  // Prepared before the click, since the menu's modal loop runs inside the pumping that follows.
  // The rectangle above is in screen coordinates, as the click at its middle needs.
  MenuAnswer answer(22);
  click(POINT{(file.left + file.right) / 2, (file.top + file.bottom) / 2});
  EXPECT_TRUE(pump_until([&] { return command == 22; })) << "command " << command;
}

}  // namespace
