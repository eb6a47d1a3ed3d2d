// Dialog boxes from resources and from templates built in memory, run by the xBase procedures
// of the application, with real keys.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "dialogs_fixture.hpp"
#include "dialogs_test_ids.h"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// What the application's procedures do in each test.
using Procedure = std::function<xb::Value(HWND, UINT, WPARAM, LPARAM)>;
// A static inside a function is built on first use, so the exported procedures below can reach it
// whatever the order of start-up. It is returned by reference, so that a test assigns it and
// TearDown empties it.
Procedure& modal_procedure() {
  static Procedure p;
  return p;
}
// Held apart from the modal one because modeless dialogs call an exported procedure of a different
// name.
Procedure& modeless_procedure() {
  static Procedure p;
  return p;
}

// Turns the four xBase arguments into the window, message and two parameters of a Win32 dialog
// procedure. While no procedure is assigned the answer is nil, since calling an empty
// std::function would throw.
xb::Value run(const Procedure& p, xb::Args a) {
  if (!p) return {};
  return p(to_handle<HWND>(a[0]), static_cast<UINT>(a[1].as_int()),
           static_cast<WPARAM>(a[2].as_int()), static_cast<LPARAM>(a[3].as_int()));
}

// Both names lead to run(), which looks at the assigned procedure anew for each message. A test
// can therefore assign its lambda just before it opens its dialog.
const xb::Exports application_procedures{
    xb::raw("MODALDIALOGPROC", [](xb::Args a) { return run(modal_procedure(), a); }),
    xb::raw("DIALOGPROC", [](xb::Args a) { return run(modeless_procedure(), a); }),
};

class ResourceDialogs : public FormsTest {
 protected:
  // The lambdas hold references to the locals of a test body, so none may be left for the messages
  // of a later test.
  void TearDown() override {
    modal_procedure() = nullptr;
    modeless_procedure() = nullptr;
  }
};

// An item's place in its dialog's client area, in pixels.
RECT item_rect(HWND dialog, int id) {
  // GetWindowRect gives screen coordinates. A null source window stands for the screen, and the
  // rectangle is converted as its two corner points, hence the count of 2.
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(ResourceDialogs, AModalResourceDialogIsFilledTypedIntoAndEndedByItsProcedure) {
  std::string name;
  bool urgent = false;
  bool large = false;
  modal_procedure() = [&](HWND dlg, UINT message, WPARAM wparam, LPARAM) -> xb::Value {
    if (message == WM_INITDIALOG) {
      // The text ends in a space, so that the letters typed after it make "Ann lee".
      xb::call("SETDIALOGITEMTEXT", handle_value(dlg), ORDER_NAME, "Ann ");
      // The arguments are the first and last button of the group and then the one to check. Small
      // is checked at the start, so finding Large checked later proves that the key changed it.
      xb::call("CHECKRADIOBUTTON", handle_value(dlg), ORDER_SMALL, ORDER_LARGE, ORDER_SMALL);
      return true;
    }
    // Return reaches the procedure as the command IDOK. The items are read before ENDDIALOG, while
    // the dialog still holds them, and the 7 becomes the result of DIALOGBOX.
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
      name = xb::call("GETEDITTEXT", handle_value(dlg), ORDER_NAME).to_std_string();
      urgent = xb::call("ISDLGBUTTONCHECKED", handle_value(dlg), ORDER_URGENT).as_bool();
      large = xb::call("ISDLGBUTTONCHECKED", handle_value(dlg), ORDER_LARGE).as_bool();
      xb::call("ENDDIALOG", handle_value(dlg), 7);
      return 1;
    }
    return 0;
  };
  // The first step also waits for the name box to have the focus, or the letters would go
  // elsewhere. The second waits until Large is checked, so that Return cannot overtake the
  // mnemonic keys.
  const Script script({
      {[] { return dialog_in_front() && has_focus_in(own_dialog(), ORDER_NAME); },
       [] {
         // A dialog selects the text of an edit box that gets the focus at the start, and typing
         // would replace it. End drops the selection and puts the caret after "Ann ".
         send_keys({VK_END});
         // These are key codes sent without Shift, so the letters arrive in lower case.
         for (WORD k : {'L', 'E', 'E'}) send_keys({k});
         send_keys({VK_MENU, 'U'});  // the check box by its mnemonic
         send_keys({VK_MENU, 'L'});
       }},
      {[] { return IsDlgButtonChecked(own_dialog(), ORDER_LARGE) == BST_CHECKED; },
       [] { send_keys({VK_RETURN}); }},
  });
  const xb::Value result = xb::call("DIALOGBOX", xb::Value(), DIALOG_ORDER);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(result.as_int(), 7);
  EXPECT_EQ(name, "Ann lee");
  EXPECT_TRUE(urgent);
  EXPECT_TRUE(large);
}

TEST_F(ResourceDialogs, AModelessResourceDialogAndTheCallsOnItsItems) {
  int messages = 0;
  // The counter shows that the dialog's messages reach the procedure even though it handles none
  // of them.
  modeless_procedure() = [&](HWND, UINT, WPARAM, LPARAM) -> xb::Value {
    ++messages;
    return xb::Value();  // no number: the dialog's own handling
  };
  // A modeless dialog returns its handle at once, so this test needs no script and works on the
  // items directly.
  const HWND dlg = to_handle<HWND>(xb::call("CREATEDLG", xb::Value(), DIALOG_ORDER));
  ASSERT_TRUE(IsWindow(dlg));
  EXPECT_GT(messages, 0);
  const xb::Value d = handle_value(dlg);
  const HWND edit = to_handle<HWND>(xb::call("GETDIALOGITEMHANDLE", d, ORDER_NAME));
  EXPECT_EQ(edit, GetDlgItem(dlg, ORDER_NAME));
  EXPECT_EQ(xb::call("GETDIALOGITEMID", handle_value(edit)).as_int(), ORDER_NAME);

  // The check and uncheck calls take the identifier before the dialog, while ISDLGBUTTONCHECKED is
  // given the dialog first.
  xb::call("CHECKDLGBUTTON", ORDER_URGENT, d);  // identifier first
  EXPECT_TRUE(xb::call("ISDLGBUTTONCHECKED", d, ORDER_URGENT).as_bool());
  xb::call("UNCHECKDLGBUTTON", ORDER_URGENT, d);
  EXPECT_FALSE(xb::call("ISDLGBUTTONCHECKED", d, ORDER_URGENT).as_bool());

  xb::call("SETDIALOGITEMINT", d, ORDER_COUNT, -5, true);
  EXPECT_EQ(item_text(dlg, ORDER_COUNT), "-5");
  // Without the last argument the number is written as unsigned 32 bits: 4294967296 - 5 =
  // 4294967291.
  xb::call("SETDIALOGITEMINT", d, ORDER_COUNT, -5);
  EXPECT_EQ(item_text(dlg, ORDER_COUNT), "4294967291");
  // The size of 5 includes the terminating zero, which leaves room for the first four digits.
  EXPECT_EQ(xb::call("GETDIALOGITEMTEXT", d, ORDER_COUNT, 5).as_string(), "4294");
  // A text of 2000 characters has to come back whole, so GETEDITTEXT may not cut it at a small
  // fixed size.
  const std::string long_name(2000, 'n');
  xb::call("SETDIALOGITEMTEXT", d, ORDER_NAME, long_name);
  EXPECT_EQ(xb::call("GETEDITTEXT", d, ORDER_NAME).as_string(), long_name);

  // Tabs as dialog pages: inserted in order, the one asked for selected and focused.
  const HWND tabs = GetDlgItem(dlg, ORDER_PAGES);
  // The page to select is counted from one, whereas the tab control counts from zero: page 2 is
  // selection 1, and the third caption is read at index 2.
  xb::call("ADDDIALOGPAGES", handle_value(tabs), xb::Value::array({"One", "Two", "Three"}), 2);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);
  char caption[16] = {};
  TCITEMA item{};
  // The tab control copies the caption into the caller's buffer, so the mask, the pointer and the
  // size must be set before the message is sent.
  item.mask = TCIF_TEXT;
  item.pszText = caption;
  item.cchTextMax = sizeof caption;
  SendMessageA(tabs, TCM_GETITEMA, 2, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(caption, "Three");
  EXPECT_EQ(GetFocus(), tabs);
  // Destroyed while the counter is still in scope, because closing the dialog sends further
  // messages to the procedure that increments it.
  DestroyWindow(dlg);
}

TEST_F(ResourceDialogs, AMissingResourceGivesTheSystemsFailure) {
  // The two calls fail differently: the modal one gives -1, the modeless one a null handle, 0.
  EXPECT_EQ(xb::call("DIALOGBOX", xb::Value(), DIALOG_MISSING).as_int(), -1);
  EXPECT_EQ(xb::call("CREATEDLG", xb::Value(), DIALOG_MISSING).as_int(), 0);
}

// One item in the order CREATEDLGTEMPLATE takes: identifier, class, style, place, size and
// caption, with zeros in the places this test does not use. Place and size are in pixels.
xb::Value item_array(int id, const char* window_class, DWORD style, int col, int row, int width,
                     int height, const char* caption) {
  return xb::Value::array(
      {id, 0, window_class, static_cast<long long>(style), 0, col, row, width, height, caption, 0});
}

// The dialog's own description, placed at 30, 40. The third element decides whether the call runs
// the dialog to its end or returns its handle. Styles are widened to long long because WS_POPUP
// sets the top bit: it stays 2147483648 instead of turning negative.
xb::Value dialog_array(bool modal, DWORD style, int width, int height, const char* caption,
                       const char* font = "", int points = 0, bool bold = false) {
  return xb::Value::array({xb::Value(), xb::Value(), modal, static_cast<long long>(style), 0, 30,
                           40, width, height, caption, font, points, bold, false});
}

TEST_F(ResourceDialogs, AnInMemoryDialogPlacesItsItemsInPixelsAndEndsByKey) {
  HWND seen = nullptr;
  RECT edit{};
  std::string title;
  modal_procedure() = [&](HWND dlg, UINT message, WPARAM wparam, LPARAM) -> xb::Value {
    if (message == WM_INITDIALOG) {
      // The items already exist when WM_INITDIALOG arrives, and the dialog is gone when the call
      // returns, so the place and title are taken here.
      seen = dlg;
      edit = item_rect(dlg, 11);
      title = test::window_text(dlg);
      return true;
    }
    // Escape reaches the procedure as the command IDCANCEL, the identifier of the second item
    // below.
    if (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) {
      xb::call("ENDDIALOG", handle_value(dlg), 2);
      return 1;
    }
    return 0;
  };
  const Script script({{dialog_in_front, [] { send_keys({VK_ESCAPE}); }}});
  const xb::Value items =
      xb::Value::array({item_array(11, "EDIT", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 16,
                                   24, 160, 24, "typed"),
                        item_array(IDCANCEL, "BUTTON", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 16,
                                   64, 80, 24, "Cancel")});
  const xb::Value result = xb::call(
      "CREATEDLGTEMPLATE", xb::Value(),
      dialog_array(true, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 300, 160, "Caf\xE9"),
      items);
  EXPECT_TRUE(script.done());
  EXPECT_EQ(result.as_int(), 2);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(title, "Caf\xE9");  // through the ANSI code page and back
  // Dialog units of the system font come back to the pixels given, within their rounding.
  const int x_unit = (LOWORD(GetDialogBaseUnits()) + 3) / 4;
  // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
  // base height. The tolerance is one unit rounded up: with a base of 8 by 16 pixels, (8 + 3) / 4
  // = 2 and (16 + 7) / 8 = 2.
  const int y_unit = (HIWORD(GetDialogBaseUnits()) + 7) / 8;
  EXPECT_NEAR(edit.left, 16, x_unit);
  EXPECT_NEAR(edit.top, 24, y_unit);
  EXPECT_NEAR(edit.right - edit.left, 160, x_unit);
  EXPECT_NEAR(edit.bottom - edit.top, 24, y_unit);
  // Eight horizontal units are twice the base width, 16 pixels for a base of 8; eight vertical
  // units are exactly the base height.
  EXPECT_EQ(xb::call("UNITSTOPIXELSX", 8).as_int(), MulDiv(8, LOWORD(GetDialogBaseUnits()), 4));
  EXPECT_EQ(xb::call("UNITSTOPIXELSY", 8).as_int(), HIWORD(GetDialogBaseUnits()));
}

TEST_F(ResourceDialogs, AModelessInMemoryDialogWithAFontAndNoItems) {
  modeless_procedure() = [](HWND, UINT message, WPARAM, LPARAM) -> xb::Value {
    return message == WM_INITDIALOG ? xb::Value(true) : xb::Value(0);
  };
  // A long font name and no items: the template is only header and font.
  const std::string face = "Liberation Sans Narrow";
  const HWND dlg =
      to_handle<HWND>(xb::call("CREATEDLGTEMPLATE", xb::Value(),
                               dialog_array(false, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT,
                                            200, 100, "Empty", face.c_str(), 12, true),
                               xb::Value::array({})));
  ASSERT_TRUE(IsWindow(dlg));
  EXPECT_EQ(test::window_text(dlg), "Empty");
  // The dialog hands out its font on WM_GETFONT, and the bold flag of the array has to show there
  // as the weight.
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  // No child windows: nothing in the template after the font was taken for an item.
  EXPECT_EQ(GetWindow(dlg, GW_CHILD), nullptr);
  DestroyWindow(dlg);
}

}  // namespace
}  // namespace velmora
