// Control colours as they reach the screen: coloured edit and list boxes, a focus colour that
// follows Tab, a transparent label on a themed tab, a striped browse; auto-completion of a
// combo box.
#include "forms_fixture.hpp"

#include <commctrl.h>

#include "core/names_list.hpp"
#include "velmora/browse.hpp"
#include "windows/events_command.hpp"
#include "xbase/array.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

// Puts real windows on a form, makes them known to the toolkit as controls, and compares single
// pixels of what is painted with the colours that were set. Windows created directly with the
// Windows API go through register_window, which fills a control entry and enters it in the names
// list; the browse is made by define_browse instead. Each test activates Main before it reads
// pixels or sends keys, and waits through run_until, because painting, focus changes and typed
// text arrive as messages.
Control register_window(std::string_view type, std::string_view name, HWND hwnd, HWND form, int row,
                        int col) {
  const Control c = Control::allocate();
  c.deleted() = false;
  c.type() = type;
  c.name() = name;
  c.handle() = handle_value(hwnd);
  c.parent_handle() = handle_value(form);
  c.id() = GetDlgCtrlID(hwnd);
  c.row() = row;
  c.col() = col;
  // The label test replaces both values with 10, the row and column at which its tab is
  // registered.
  c.container_row() = -1;
  c.container_col() = -1;
  c.visible() = true;
  c.enabled() = true;
  // The key joins the form's name and the control's. The form is found through the parent handle,
  // so that handle must be set first.
  names_list_set(
      control_key(Form(form_index_of_handle(c.parent_handle())).name().as_string(), name),
      c.index());
  return c;
}

// For a child window the menu parameter carries the control id, which register_window reads back
// with GetDlgCtrlID.
HWND child(const char* window_class, const char* text, DWORD style, int x, int y, int w, int h,
           HWND parent, int id) {
  return CreateWindowExA(WS_EX_CLIENTEDGE, window_class, text, WS_CHILD | WS_VISIBLE | style, x, y,
                         w, h, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                         nullptr);
}

xb::Value rgb(int r, int g, int b) { return xb::Value::array({r, g, b}); }

class Colors : public FormsTest {
 protected:
  // Ends the definition without activating the form, so that a test can still add and register its
  // windows.
  HWND main_form(int width = 420, int height = 320, xb::Value back = {}) {
    define_window({.name = "Main",
                   .title = "Colours",
                   .col = 20,
                   .row = 20,
                   .width = width,
                   .height = height,
                   .back_color = back,
                   .main = true});
    end_window();
    return form_window("Main");
  }
  // Waits until the window shows the colour at the point, painted anew when asked to.
  static bool shows(HWND hwnd, int x, int y, COLORREF colour) {
    // UpdateWindow paints before it returns, so the pixel is read after the repaint. Each round
    // invalidates again, until the colour appears or run_until's five seconds are over.
    return run_until([&] {
      InvalidateRect(hwnd, nullptr, TRUE);
      UpdateWindow(hwnd);
      return test::pixel_at(hwnd, x, y) == colour;
    });
  }
};

// Both edit boxes get the same three colours, so a difference between them can come only from
// their state: focused, read-only or neither.
TEST_F(Colors, EditAndListBoxesAndAFocusColourThatFollowsTab) {
  const HWND form = main_form();
  const HWND one = child("Edit", "", WS_TABSTOP, 10, 10, 150, 24, form, 101);
  const HWND two = child("Edit", "", WS_TABSTOP, 10, 50, 150, 24, form, 102);
  const HWND list = child("ListBox", "", WS_TABSTOP | LBS_NOTIFY, 200, 10, 150, 100, form, 103);
  // {normal, read-only, focused}
  const xb::Value colours =
      xb::Value::array({rgb(255, 255, 0), rgb(200, 200, 200), rgb(0, 200, 0)});
  register_window("TEXT", "One", one, form, 10, 10).back_color() = colours;
  register_window("TEXT", "Two", two, form, 50, 10).back_color() = colours;
  const Control l = register_window("LIST", "List", list, form, 10, 200);
  l.back_color() = rgb(0, 0, 255);
  l.font_color() = rgb(255, 255, 255);
  activate_window({"Main"}, true);
  SetFocus(one);
  ASSERT_TRUE(run_until([&] { return GetFocus() == one; }));
  EXPECT_TRUE(shows(one, 100, 10, RGB(0, 200, 0)));    // focused: the third colour
  EXPECT_TRUE(shows(two, 100, 10, RGB(255, 255, 0)));  // the first
  // The list has no items, so a point 80 down in a box 100 high is plain background.
  EXPECT_TRUE(shows(list, 100, 80, RGB(0, 0, 255)));
  // This only queues the key. Tab moves the focus when run_until handles the messages, so the wait
  // must come before the colours are read.
  send_keys({VK_TAB});
  ASSERT_TRUE(run_until([&] { return GetFocus() == two; }));
  EXPECT_TRUE(shows(two, 100, 10, RGB(0, 200, 0)));
  EXPECT_TRUE(shows(one, 100, 10, RGB(255, 255, 0)));
  // A read-only box takes the second colour.
  SendMessageA(one, EM_SETREADONLY, TRUE, 0);
  // The focus has already moved to the other box, so the focus colour does not compete with the
  // read-only one.
  EXPECT_TRUE(shows(one, 100, 10, RGB(200, 200, 200)));
}

TEST_F(Colors, ATransparentLabelOnAThemedTabShowsTheTab) {
  slot(Slot::themed) = true;  // Wine draws no theme of its own; the branch is the themed one
  const HWND form = main_form();
  // The label is a sibling of the tab, not its child. WS_CLIPSIBLINGS keeps the tab from painting
  // over it once the label is on top.
  const HWND tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                   10, 10, 380, 250, form, nullptr, nullptr, nullptr);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>("Page");
  SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  register_window("TAB", "Tab1", tab, form, 10, 10);
  const HWND label = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 60, 120, 120, 30, form,
                                     nullptr, nullptr, nullptr);
  SetWindowPos(label, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const Control c = register_window("LABEL", "Label", label, form, 120, 60);
  c.type_info1() = true;  // transparent
  c.container_row() = 10;
  c.container_col() = 10;
  c.range_min() = "Tab1";
  c.range_max() = "Main";
  activate_window({"Main"}, true);
  // The condition never holds, so this simply handles messages for 100 ms, letting the tab paint
  // before its pixel is taken as the reference.
  run_until([] { return false; }, std::chrono::milliseconds(100));
  // Behind the label the tab's own page shows, exactly as beside it.
  const COLORREF beside = test::pixel_at(tab, 200, 150);
  // The reference point (200, 150) in the tab is (210, 160) on the form, clear of the label, which
  // covers 60 to 180 across and 120 to 150 down.
  EXPECT_TRUE(shows(label, 60, 15, beside));
  test::save_screenshot("label_on_tab.png", form);
}

TEST_F(Colors, AStripedBrowse) {
  ASSERT_TRUE(xb::db_create("STRIPES", xb::Value::array({xb::Value::array({"NAME", "C", 10, 0})})));
  ASSERT_TRUE(xb::db_use_area({.file = "STRIPES"}));
  for (int i = 0; i < 8; ++i) {
    xb::db_append();
    xb::field_put(1, "row " + std::to_string(i + 1));
  }
  // Appending leaves the last record current; this makes row 1 the current one, so rows 2 and 3
  // are not drawn selected.
  xb::db_go_top();
  // The block takes no argument: its answer depends on where the work area stands when it is
  // called. Key 2 gives white, key 3 green.
  const xb::Block stripe = [] {
    return xb::ord_key_no() % 2 == 0 ? xb::Value(rgb(255, 255, 255))
                                     : xb::Value(rgb(204, 226, 204));
  };
  define_window({.name = "Main", .title = "Browse", .width = 400, .height = 300, .main = true});
  define_browse({.name = "Browse_1",
                 .col = 10,
                 .row = 10,
                 .width = 360,
                 .height = 240,
                 .headers = {"Name"},
                 .widths = {200},
                 .fields = {"NAME"},
                 .work_area = "STRIPES",
                 .dynamic_back_color = {stripe}});
  end_window();
  activate_window({"Main"}, true);
  const HWND list = control_window("Browse_1", "Main");
  ASSERT_TRUE(IsWindow(list));
  // Row 1 is the current one, drawn selected; rows 2 and 3 show their stripes.
  RECT second{LVIR_BOUNDS}, third{LVIR_BOUNDS};
  // The message reads the wanted part from the rectangle's left member, hence LVIR_BOUNDS there
  // beforehand. Items count from 0, so item 1 is row 2.
  SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  SendMessageA(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
  const int x = 150;  // right of the text
  EXPECT_TRUE(shows(list, x, (second.top + second.bottom) / 2, RGB(255, 255, 255)));
  EXPECT_TRUE(shows(list, x, (third.top + third.bottom) / 2, RGB(204, 226, 204)));
  test::save_screenshot("striped_browse.png", form_window("Main"));
  xb::db_close_all();
}

// A combo box of a family the test stands in for: it completes what is typed.
Answer test_combo_command(Control c, WPARAM wparam, LPARAM) {
  // The high word of wparam is the notification code. CBN_EDITCHANGE follows a change the user
  // made in the edit part.
  if (HIWORD(wparam) == CBN_EDITCHANGE) combo_auto_complete(c);
  return 0;
}
// Constructed during static initialisation, so the kind is registered before a test uses
// "TESTCOMBO".
const ControlKindRegistration test_combo_kind{
    ControlKind{.types = {"TESTCOMBO"}, .command = test_combo_command}};

// "Be" fits both Berlin and Bern. Without CBS_SORT the cities keep the order they were added in,
// so Berlin comes first, at index 1.
TEST_F(Colors, TypingBeInAnAutoCompleteComboSelectsBerlin) {
  const HWND form = main_form();
  const HWND combo =
      CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 10,
                      10, 200, 200, form, reinterpret_cast<HMENU>(201), nullptr, nullptr);
  for (const char* city : {"Amsterdam", "Berlin", "Bern", "Paris"})
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(city));
  const Control c = register_window("TESTCOMBO", "City", combo, form, 10, 10);
  COMBOBOXINFO info{sizeof info};
  GetComboBoxInfo(combo, &info);
  c.range_min() = handle_value(info.hwndItem);  // the edit window
  c.type_record() = xb::Value::array({0, true, {}, {}, {}, {}, true, false, 0, {}, {}});
  activate_window({"Main"}, true);
  // The keys must reach the edit window inside the combo box, so that one gets the focus.
  SetFocus(info.hwndItem);
  ASSERT_TRUE(run_until([&] { return test::has_focus(info.hwndItem); }));
  test::type_text("Be");
  ASSERT_TRUE(run_until([&] { return test::window_text(info.hwndItem) == "Berlin"; }))
      << test::window_text(info.hwndItem);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  DWORD from = 0, to = 0;
  // "Berlin" has 6 letters and 2 were typed, so the selection runs from 2 to 6 and the next letter
  // typed replaces the completed part.
  SendMessageA(info.hwndItem, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
               reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 2u);  // what was not typed is selected
  EXPECT_EQ(to, 6u);
}

}  // namespace
}  // namespace velmora
