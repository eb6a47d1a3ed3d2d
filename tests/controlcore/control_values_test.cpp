/*
 * Exercises control properties by name against plain Win32 windows. The tests create a window,
 * enter it by hand in the registry of Form_1 under a control type, and then use the property and
 * method calls on it. Results are compared on both sides, in the window's own state and in the
 * registry entry, because the two may differ on purpose, as with a control on an unselected tab
 * page. Some tests write registry fields directly to prepare a state without going through a
 * property. A few value and object helpers are checked in the same setting.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "controlcore/typed_values.hpp"
#include "core/control_registry.hpp"
#include "core/names_list.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "support/entries.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

using test::fatal_text;
using test::get;
using test::method;
using test::set;

class ControlValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
    // The form is defined but not shown. IsWindowVisible is false for a child of a hidden form, so
    // tests that look at visibility or click activate the form first.
    define_window({.name = "Form_1", .title = "Values", .width = 400, .height = 300, .main = true});
    end_window();
  }
  // The type name, not the window class, decides how the properties behave: a STATIC window can be
  // entered as a LABEL or as a HYPERLINK.
  static Control entry(std::string_view name, std::string_view type, HWND h) {
    return test::hand_entry("Form_1", name, type, handle_value(h));
  }
};

TEST_F(ControlValuesTest, AListBoxRunsOnChangeOnlyWhenItsValueChanges) {
  const HWND h = test::child_window("Form_1", "LISTBOX", LBS_NOTIFY | WS_BORDER, 10, 10, 150, 120);
  const Control c = entry("List_1", "LIST", h);
  int changes = 0;
  c.on_change() = xb::Block([&] { ++changes; });
  for (const char* item : {"one", "two", "three"}) method("Form_1", "List_1", "AddItem", item);
  EXPECT_EQ(get("Form_1", "List_1", "ITEMCOUNT").as_int(), 3);
  EXPECT_EQ(get("Form_1", "List_1", "ITEM", 2).as_string(), "two");

  set("Form_1", "List_1", "Value", 2);
  set("Form_1", "List_1", "Value", 2);
  // The second assignment finds the value already 2 and runs nothing. The count also shows that
  // adding the three items ran no block.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(get("Form_1", "List_1", "VALUE").as_int(), 2);

  set("Form_1", "List_1", "Item", 2, "TWO");
  EXPECT_EQ(get("Form_1", "List_1", "ITEM", 2).as_string(), "TWO");
  EXPECT_EQ(get("Form_1", "List_1", "VALUE").as_int(), 2);  // the replaced item stays selected

  activate_window({"Form_1"}, /*no_wait=*/true);
  RECT item{};
  // List box messages count items from 0, so item 2 is the third one and the click gives VALUE 3.
  SendMessageA(h, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  POINT p{item.left + 5, (item.top + item.bottom) / 2};
  ClientToScreen(h, &p);
  test::click(p);
  ASSERT_TRUE(test::pump_until([&] { return get("Form_1", "List_1", "VALUE").as_int() == 3; }));

  method("Form_1", "List_1", "SetArray", xb::Array{"a", "b", "c", "d"});
  EXPECT_EQ(get("Form_1", "List_1", "ITEMCOUNT").as_int(), 4);
  EXPECT_EQ(get("Form_1", "List_1", "VALUE").as_int(), 3);  // the position is kept
  method("Form_1", "List_1", "DeleteAllItems");
  EXPECT_EQ(get("Form_1", "List_1", "ITEMCOUNT").as_int(), 0);
}

TEST_F(ControlValuesTest, LabelsShowTheTextOfAnyValue) {
  entry("Label_1", "LABEL", test::child_window("Form_1", "STATIC"));
  entry("Link_1", "HYPERLINK", test::child_window("Form_1", "STATIC"));
  // An array is shown as its elements joined, with true as "T", so {1, "a", true} gives "1aT". NIL
  // empties a label, but a link keeps its "@".
  const struct {
    const char* control;
    xb::Value value;
    const char* shown;
  } cases[] = {
      {"Label_1", xb::Array{1, "a", true}, "1aT"},
      {"Label_1", xb::Value{}, ""},
      {"Link_1", xb::Value{}, "@"},
      {"Label_1", 25, "25"},
  };
  for (const auto& c : cases) {
    set("Form_1", c.control, "Value", c.value);
    EXPECT_EQ(test::window_text(to_handle<HWND>(control_named(c.control, "Form_1").handle())),
              c.shown)
        << c.control;
  }
}

TEST_F(ControlValuesTest, AlignmentCenterAfterRightLeavesTheTextVisible) {
  const HWND h = test::child_window("Form_1", "STATIC", SS_RIGHT);
  entry("Label_1", "LABEL", h);
  set("Form_1", "Label_1", "Alignment", "center");
  // The alignment is a number in the low bits, not a set of flags: SS_CENTER is 1, SS_RIGHT is 2
  // and SS_ICON is 3. Adding center without clearing right would give 1 | 2 = 3, and the static
  // would no longer draw its text.
  EXPECT_EQ(GetWindowLongPtrA(h, GWL_STYLE) & 3, SS_CENTER);  // never SS_ICON
  EXPECT_EQ(get("Form_1", "Label_1", "ALIGNMENT").as_string(), "CENTER");
  set("Form_1", "Label_1", "Alignment", "RIGHT");
  EXPECT_EQ(GetWindowLongPtrA(h, GWL_STYLE) & 3, SS_RIGHT);
}

TEST_F(ControlValuesTest, AReleasedBlinkingLabelTakesItsTimerWithIt) {
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND h = test::child_window("Form_1", "STATIC", 0, 10, 10, 120, 24, "blink");
  const Control label = entry("Label_1", "LABEL", h);
  set("Form_1", "Label_1", "Blink", true);
  // The blink timer is a registry entry of its own, named after the label's index: index 7 gives
  // "BlinkTimer7". The release therefore has two entries to clear.
  const std::string timer = "BlinkTimer" + std::to_string(label.index());
  const Control t = control_named(timer, "Form_1");
  ASSERT_TRUE(t.in_use());
  ASSERT_TRUE(test::pump_until([&] { return !IsWindowVisible(h); }));  // it blinks
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());
  // Read before the release, since the timer's entry is out of use afterwards.
  const auto id = static_cast<UINT_PTR>(t.id().as_int());
  method("Form_1", "Label_1", "Release");
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(control_named(timer, "Form_1").in_use());
  // KillTimer fails when the form has no timer with that id, so it serves as a probe here.
  EXPECT_FALSE(KillTimer(form, id));  // already killed by the release
}

TEST_F(ControlValuesTest, ATabShowsOnlyTheVisibleControlsOfItsSelectedPage) {
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND tab = test::child_window("Form_1", WC_TABCONTROLA, 0, 10, 10, 300, 200);
  for (const char* text : {"One", "Two"}) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    // The structure wants a writable pointer because it also serves for reading texts back;
    // inserting only reads the text.
    item.pszText = const_cast<char*>(text);
    // An index past the last tab appends, so the order stays One, Two. The first tab inserted
    // becomes the selected one.
    SendMessageA(tab, TCM_INSERTITEMA, 9, reinterpret_cast<LPARAM>(&item));
  }
  const HWND shown = test::child_window("Form_1", "STATIC", 0, 20, 40);
  const HWND meant_hidden = test::child_window("Form_1", "STATIC", 0, 20, 70);
  const HWND on_two = test::child_window("Form_1", "STATIC", 0, 20, 100);
  const Control t = entry("Tab_1", "TAB", tab);
  entry("Shown", "LABEL", shown);
  const Control hidden = entry("Hidden", "LABEL", meant_hidden);
  const Control two = entry("OnTwo", "LABEL", on_two);
  // The page map holds one array of window handles for each page: two labels on page 1, one on
  // page 2.
  t.page_map() = xb::Array{xb::Array{handle_value(shown), handle_value(meant_hidden)},
                           xb::Array{handle_value(on_two)}};
  for (const Control c : {t, control_named("Shown", "Form_1"), hidden, two}) {
    c.row() = 10;
    c.col() = 10;
    c.width() = 100;
    c.height() = 20;
  }
  set("Form_1", "Tab_1", "Visible", false);
  EXPECT_FALSE(IsWindowVisible(shown));
  set("Form_1", "OnTwo", "Visible", false);
  // Writes the registry field alone and leaves the window as it is, so that showing the tab has to
  // consult the field to keep this control hidden.
  hidden.visible() = false;  // VISIBLE .F. while the tab was hidden
  set("Form_1", "Tab_1", "Visible", true);
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_FALSE(IsWindowVisible(meant_hidden));
  // Shown while its page is not selected: visible in the registry only.
  set("Form_1", "OnTwo", "Visible", true);
  EXPECT_TRUE(get("Form_1", "OnTwo", "VISIBLE").as_bool());
  EXPECT_FALSE(IsWindowVisible(on_two));
}

TEST_F(ControlValuesTest, MovingATabMovesTheControlsOfAllItsPages) {
  const HWND tab = test::child_window("Form_1", WC_TABCONTROLA, 0, 10, 10, 300, 200);
  const HWND child = test::child_window("Form_1", "STATIC", 0, 30, 50);
  const Control t = entry("Tab_1", "TAB", tab);
  const Control c = entry("Child", "LABEL", child);
  // The child sits on page 2 while page 1 is empty, so a move that handled just the first page
  // would leave it behind.
  t.page_map() = xb::Array{xb::Array{}, xb::Array{handle_value(child)}};
  t.row() = 10, t.col() = 10, t.width() = 300, t.height() = 200;
  c.row() = 50, c.col() = 30, c.width() = 120, c.height() = 24;
  // The child's registry position is relative to the form, and the container fields hold the tab's
  // own position. ROW is the difference: 50 - 10 = 40.
  c.container_row() = 10, c.container_col() = 10;
  set("Form_1", "Tab_1", "Row", 20);
  RECT r{};
  GetWindowRect(child, &r);
  POINT p{r.left, r.top};
  ScreenToClient(to_handle<HWND>(form_named("Form_1").handle()), &p);
  // The tab moves from row 10 to 20 and the child follows from 50 to 60. Its ROW is then 60 - 20,
  // still 40.
  EXPECT_EQ(p.y, 60);
  EXPECT_EQ(get("Form_1", "Child", "ROW").as_int(), 40);  // relative to the tab: unchanged
}

TEST_F(ControlValuesTest, DisablingOneOptionOfARadioGroup) {
  xb::Array options;
  for (int i = 0; i < 3; ++i)
    options.push_back(
        handle_value(test::child_window("Form_1", "BUTTON", BS_AUTORADIOBUTTON, 10, 10 + 30 * i)));
  // The handle of a radio group is an array with one window for each option.
  const Control c = test::hand_entry("Form_1", "Radio_1", "RADIOGROUP", options);
  // For this type page_map holds one flag for each option, not lists of windows as for a tab.
  c.page_map() = xb::Array{false, false, false};
  set("Form_1", "Radio_1", "Enabled", 2, false);
  EXPECT_TRUE(IsWindowEnabled(to_handle<HWND>(options[0])));
  EXPECT_FALSE(IsWindowEnabled(to_handle<HWND>(options[1])));
  EXPECT_TRUE(IsWindowEnabled(to_handle<HWND>(options[2])));
  // One disabled option is enough to turn the entry's own flag false, though options 1 and 3 can
  // still be used. The property read below answers differently from the same group.
  EXPECT_FALSE(c.enabled().as_bool());
  EXPECT_TRUE(get("Form_1", "Radio_1", "ENABLED").as_bool());  // answered for option 1
  set("Form_1", "Radio_1", "Value", 3);
  EXPECT_EQ(get("Form_1", "Radio_1", "VALUE").as_int(), 3);
  // Read-only flags shorter than the options change nothing.
  set("Form_1", "Radio_1", "ReadOnly", xb::Array{true});
  // Option 1 is the one the single flag would reach if a short array were applied in part.
  EXPECT_TRUE(IsWindowEnabled(to_handle<HWND>(options[0])));
}

TEST_F(ControlValuesTest, EventBlocksLandInTheSlotsTheirTypesRead) {
  entry("List_1", "LIST", test::child_window("Form_1", "LISTBOX"));
  entry("Label_1", "LABEL", test::child_window("Form_1", "STATIC"));
  entry("Text_1", "TEXT", test::child_window("Form_1", "EDIT"));
  const Control button = entry("Button_1", "BUTTON", test::child_window("Form_1", "BUTTON"));
  // One block is shared by the four assignments; identical() then tells whether a slot holds this
  // very block.
  const xb::Value block = xb::Block([] {});
  set("Form_1", "List_1", "OnDblClick", block);
  set("Form_1", "Label_1", "OnDblClick", block);
  set("Form_1", "Text_1", "OnEnter", block);
  set("Form_1", "Button_1", "OnDblClick", block);
  EXPECT_TRUE(control_named("List_1", "Form_1").on_dbl_click().identical(block));
  // The slot depends on the type: a label keeps its double click in type_info2, and a text box
  // keeps OnEnter in on_dbl_click. A button accepts OnDblClick without an error but stores it in
  // neither of the slots checked.
  EXPECT_TRUE(control_named("Label_1", "Form_1").type_info2().identical(block));
  EXPECT_TRUE(control_named("Text_1", "Form_1").on_dbl_click().identical(block));
  EXPECT_FALSE(button.on_dbl_click().identical(block));
  EXPECT_FALSE(button.on_click().identical(block));
  // A number is not a block, and assigning one is a fatal error whose text is compared here.
  EXPECT_EQ(fatal_text([] { set("Form_1", "List_1", "OnChange", 5); }),
            "Strongly Typed Variable Assignment: Data Type Mismatch. Program terminated.");
}

TEST_F(ControlValuesTest, TypedValuesAndValueTexts) {
  const struct {
    double number;
    const char* text;
  } numbers[] = {
      {-2.5, "-2.5"}, {7, "7"}, {1.99999999999999, "2"}, {0.125, "0.125"}, {-0.5, "-0.5"}};
  for (const auto& n : numbers)
    EXPECT_EQ(xb::call("CNUMTOCHAR", n.number).as_string(), n.text) << n.number;
  EXPECT_EQ(xb::call("CVALTOCHAR", true).as_string(), "T");
  // An array is not expanded here, unlike in a label, which shows the joined elements.
  EXPECT_EQ(xb::call("CVALTOCHAR", xb::Array{1}).as_string(), "{ ... }");
  EXPECT_EQ(xb::call("CVALTOCHAR", xb::Value{}).as_string(), "");
  // NIL as the old value accepts a new value of any type. Once there is a number, as in the next
  // check, a string is refused.
  EXPECT_EQ(xb::call("_ISTYPED", xb::Value{}, "x").as_string(), "x");
  EXPECT_EQ(fatal_text([] { xb::call("_ISTYPED", 0, "x"); }),
            "Strongly Typed Variable Assignment: Data Type Mismatch. Program terminated.");
  // The low word comes first: 0 + 1 * 65536, while the next line gives 1 + 0 * 65536.
  EXPECT_EQ(xb::call("MAKELONG", 0, 1).as_int(), 65536);
  EXPECT_EQ(xb::call("MAKELONG", 1, 0).as_int(), 1);
  EXPECT_FALSE(xb::call("DELETEOBJECT", 0).as_bool());
}

TEST_F(ControlValuesTest, DialogUnitsForAFontSize) {
  // With false as the second argument the answer is an array of scales; without it, as below, it
  // is an object. The array is returned by value because the call's result ends with the lambda.
  const auto scales = [](int size) { return *xb::Array::of(xb::call("ODLU4FONT", size, false)); };
  EXPECT_EQ(scales(30).item(1).as_int(), 210);
  EXPECT_EQ(scales(30).item(2).as_int(), 180);
  // The scale is not proportional to the font size: 210 is 7 times 30, but 85 is 17 times 5.
  EXPECT_EQ(scales(5).item(1).as_int(), 85);
  const xb::Value units = xb::call("ODLU4FONT", 11);
  const long long w = xb::send(units, "W").as_int();
  EXPECT_GT(w, 0);  // New computes the pixel values
  // The letter "i" counts as half a unit of width.
  EXPECT_EQ(xb::send(units, "BREADTH", "i").as_int(), xb::send(units, "W", 0.5).as_int());
  EXPECT_GE(xb::send(units, "BREADTH", std::string(60, 'W'), 0).as_int(),
            xb::send(units, "TEXTWIDTH", std::string(60, 'W')).as_int());  // a step of 0 ends
}

TEST_F(ControlValuesTest, WindowObjectsLeaveTheWindowsUserDataAlone) {
  const HWND h = test::child_window("Form_1", "STATIC");
  SetWindowLongPtrA(h, GWLP_USERDATA, 1234);  // a check label's drawing data lives here
  // Any object would do; what matters is that the same one comes back, not a copy.
  const xb::Value object = xb::make_error_object({});
  EXPECT_TRUE(xb::call("QVL_SETWINDOWOBJECT", handle_value(h), object).as_bool());
  EXPECT_TRUE(xb::call("QVL_ISWINDOWOBJECT", handle_value(h)).as_bool());
  EXPECT_TRUE(xb::call("QVL_GETWINDOWOBJECT", handle_value(h)).identical(object));
  EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 1234);
  xb::call("QVL_DELWINDOWOBJECT", handle_value(h));
  EXPECT_TRUE(xb::call("QVL_GETWINDOWOBJECT", handle_value(h)).is_nil());
  // A number is no object, and it is refused with false rather than an error.
  EXPECT_FALSE(xb::call("QVL_SETWINDOWOBJECT", handle_value(h), 5).as_bool());
  // With the layer off a control's OBJECT is NIL.
  entry("Label_1", "LABEL", h);
  EXPECT_TRUE(get("Form_1", "Label_1", "OBJECT").is_nil());
  xb::call("_WINDOWCARGO", "Form_1", 5);
  // With a second argument the call stores the value, without one it reads it. A form that does
  // not exist answers NIL.
  EXPECT_EQ(xb::call("_WINDOWCARGO", "Form_1").as_int(), 5);
  EXPECT_TRUE(xb::call("_WINDOWCARGO", "Form_9").is_nil());
}

}  // namespace
}  // namespace velmora
