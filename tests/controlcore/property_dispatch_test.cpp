/*
 * Drives controls and forms by name on real windows. Most steps go through get, set and method,
 * which call GETPROPERTY, SETPROPERTY and DOMETHOD as an application would, and the results are
 * checked in the registry entry, in the native window or in both. The fixture leaves the
 * definition of the main form Form_1 open, so a test adds its controls, closes the definition with
 * end_window and activates the form when it needs live windows. Handlers, hooks and flags are kept
 * in slots shared by the whole toolkit.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "core/control_kind.hpp"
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
#include "xbase/class.hpp"
#include "xbase/error.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

using test::fatal_text;
using test::get;
using test::method;
using test::set;

class PropertyDispatchTest : public ::testing::Test {
 protected:
  // Form_1 is still being defined when this returns. Controls defined without a parent go into it
  // until the test calls end_window.
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
    define_window(
        {.name = "Form_1", .title = "Dispatch", .width = 400, .height = 300, .main = true});
  }
  static HWND window_of(std::string_view control) {
    return to_handle<HWND>(control_named(control, "Form_1").handle());
  }
};

TEST_F(PropertyDispatchTest, AButtonIsReadChangedAndDrivenByName) {
  int runs = 0;
  define_button(
      {.name = "Save", .col = 20, .row = 20, .caption = "Save", .action = [&] { ++runs; }});
  end_window();
  // With no_wait the call returns while the form is open, so the test can go on and pump the
  // messages itself.
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND save = window_of("Save");

  set("Form_1", "Save", "Caption", "Go");
  EXPECT_EQ(test::window_text(save), "Go");
  EXPECT_EQ(get("Form_1", "Save", "caption").as_string(), "Go");  // names in any case
  EXPECT_EQ(get("Form_1", "Save", "TYPE").as_string(), "BUTTON");
  EXPECT_EQ(get("Form_1", "Save", "INDEX").as_int(), control_named("Save", "Form_1").index());
  set("Form_1", "Save", "Cargo", 42);
  EXPECT_EQ(get("Form_1", "Save", "CARGO").as_int(), 42);

  set("Form_1", "Save", "Row", 60);
  // GetWindowRect answers in screen coordinates, while Row counts from the top of the form's
  // client area, so the corner is converted before it is compared with 60.
  RECT r{};
  GetWindowRect(save, &r);
  POINT top_left{r.left, r.top};
  ScreenToClient(to_handle<HWND>(form_named("Form_1").handle()), &top_left);
  EXPECT_EQ(top_left.y, 60);
  EXPECT_EQ(get("Form_1", "Save", "ROW").as_int(), 60);

  test::click(save);
  ASSERT_TRUE(test::pump_until([&] { return runs == 1; }));
  method("Form_1", "Save", "Action");  // the action list by exact name ...
  method("Form_1", "Save", "Click");   // ... and by a part of it
  // One run from the click and one from each method call. No messages are pumped in between, so
  // DOMETHOD has run the action by the time it returns.
  EXPECT_EQ(runs, 3);

  set("Form_1", "Save", "Enabled", false);
  EXPECT_FALSE(IsWindowEnabled(save));
  EXPECT_FALSE(get("Form_1", "Save", "ENABLED").as_bool());
  set("Form_1", "Save", "Visible", false);
  EXPECT_FALSE(IsWindowVisible(save));
  EXPECT_FALSE(get("Form_1", "Save", "VISIBLE").as_bool());
}

TEST_F(PropertyDispatchTest, UnknownNamesAndUndefinedFormsFollowTheirArgumentForms) {
  define_button({.name = "Save"});
  end_window();
  // Reading an unknown property gives NIL, while writing one is fatal. An unknown method is fatal
  // only when an argument comes with it.
  EXPECT_TRUE(get("Form_1", "Save", "NoSuchProperty").is_nil());
  EXPECT_EQ(fatal_text([] { set("Form_1", "Save", "NoSuchProperty", 1); }),
            "Control: unrecognized property 'NOSUCHPROPERTY'. Program terminated.");
  EXPECT_EQ(fatal_text([] { method("Form_1", "Save", "NoSuchMethod"); }), "(no error)");
  EXPECT_EQ(fatal_text([] { method("Form_1", "Save", "NoSuchMethod", 1); }),
            "Control: unrecognized method 'NOSUCHMETHOD'. Program terminated.");
  // Three arguments address the form itself (form, property, value); four address one of its
  // controls.
  EXPECT_EQ(fatal_text([] { set("Form_9", "Title", "x"); }),
            "Window: Form_9 is not defined. Program terminated.");
  EXPECT_EQ(fatal_text([] { set("Form_1", "NoSuchProperty", "x"); }),
            "Window: unrecognized property 'NOSUCHPROPERTY'. Program terminated.");
  // A missing control is fatal even for a read, unlike a missing property.
  EXPECT_EQ(fatal_text([] { get("Form_1", "Nobody", "VALUE"); }),
            "Control: Nobody Of Form_1 Not defined. Program terminated.");
  // A part of a form event's name is accepted and does nothing.
  EXPECT_EQ(fatal_text([] { set("Form_1", "Init", xb::Block([] {})); }), "(no error)");
}

TEST_F(PropertyDispatchTest, InstalledHandlersComeFirstAndMayLetTheBuiltInRun) {
  end_window();
  // Static so that the handler, a lambda without captures, can reach them.
  static int calls = 0;
  static bool claim = false;
  xb::define_function("TEST_TITLE_SET", [](xb::Args a) {
    ++calls;
    EXPECT_EQ(a[1].as_string(), "TITLE");  // upper-cased in its place
    // The handler's answer: false lets the built-in code run after it, true keeps the built-in
    // code from running.
    slot(Slot::handler_processed) = claim;
    return xb::Value{};
  });
  slot(Slot::property_handlers) = xb::Array{xb::Array{"TITLE", "TEST_TITLE_SET", ""}};
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());

  set("Form_1", "title", "Built in");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(test::window_text(form), "Built in");
  claim = true;
  set("Form_1", "Title", "Handled");
  EXPECT_EQ(calls, 2);
  // The handler ran a second time and claimed the call, so the window keeps the title from the
  // first one.
  EXPECT_EQ(test::window_text(form), "Built in");
  // The slot belongs to the whole toolkit, so the handler is taken out again when the test is done
  // with it.
  slot(Slot::property_handlers) = xb::Array{};
}

TEST_F(PropertyDispatchTest, ReleasingADisabledButtonRemovesItsWindowAndFreesItsSlot) {
  define_button({.name = "First"});
  define_button({.name = "Second"});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  // Kept to show below that the next control defined gets the freed number. An index held across a
  // release may therefore name another control.
  const int number = control_named("Second", "Form_1").index();
  const HWND second = window_of("Second");
  set("Form_1", "Second", "Enabled", false);
  method("Form_1", "Second", "Release");
  EXPECT_FALSE(IsWindow(second));  // a disabled window ignores SC_CLOSE
  EXPECT_FALSE(control_named("Second", "Form_1").in_use());
  // The definition of Form_1 is closed by now, so the parent has to be named.
  define_button({.name = "Third", .parent = "Form_1"});
  EXPECT_EQ(control_named("Third", "Form_1").index(), number);
}

TEST_F(PropertyDispatchTest, FocusMakesAButtonTheOnlyDefaultPushButton) {
  define_button({.name = "One", .row = 10});
  define_button({.name = "Two", .row = 50});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  method("Form_1", "One", "SetFocus");
  method("Form_1", "Two", "SetFocus");
  EXPECT_EQ(GetFocus(), window_of("Two"));
  auto is_default = [](HWND h) {
    // The low four bits of a button's style hold its kind as one number, not as separate flags, so
    // they are masked out and compared whole.
    return (GetWindowLongPtrA(h, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
  };
  EXPECT_TRUE(is_default(window_of("Two")));
  EXPECT_FALSE(is_default(window_of("One")));
  EXPECT_TRUE(slot(Slot::focus_set_by_code).as_bool());
}

TEST_F(PropertyDispatchTest, FormPropertiesAndEventBlocks) {
  end_window();
  const HWND form = to_handle<HWND>(form_named("Form_1").handle());
  set("Form_1", "Title", "Renamed");
  EXPECT_EQ(get("Form_1", "TITLE").as_string(), "Renamed");
  EXPECT_EQ(get("Form_1", "NAME").as_string(), "Form_1");
  set("Form_1", "MaxButton", false);
  EXPECT_EQ(GetWindowLongPtrA(form, GWL_STYLE) & WS_MAXIMIZEBOX, 0);
  EXPECT_FALSE(get("Form_1", "MAXBUTTON").as_bool());
  set("Form_1", "Topmost", true);
  EXPECT_NE(GetWindowLongPtrA(form, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

  int runs = 0;
  set("Form_1", "OnInit", xb::Block([&] { ++runs; }));
  // Setting the block on a form already defined does not run it; this evaluation is the one run
  // counted.
  xb::eval_value(get("Form_1", "ONINIT"));
  EXPECT_EQ(runs, 1);
  // NIL is refused with a type error, so it cannot be used to clear the event.
  EXPECT_EQ(fatal_text([] { set("Form_1", "OnInit", xb::Value{}); }),
            "Strongly Typed Variable Assignment: Data Type Mismatch. Program terminated.");
  // Only the main form has a tray icon to click.
  define_window({.name = "Child", .width = 100, .height = 100, .child = true});
  end_window();
  set("Child", "OnNotifyClick", xb::Block([] {}));
  // The write raises no error, but the block must not have been stored.
  EXPECT_TRUE(form_named("Child").on_notify_click().is_nil() ||
              !form_named("Child").on_notify_click().is_block());
}

TEST_F(PropertyDispatchTest, WithTheObjectLayerOnAPostedMessageRunsItsBlockOnceWithThisOnTheForm) {
  end_window();
  // Form_1 was defined in SetUp, before this switch, so the test works on a second form defined
  // after it.
  xb::Array::of(slot(Slot::obj_hooks))->operator[](6) = true;  // before the forms are defined
  define_window({.name = "Objects", .width = 300, .height = 200});
  define_button({.name = "Save", .caption = "Save"});
  end_window();
  activate_window({"Form_1", "Objects"}, /*no_wait=*/true);
  const xb::Value form = xb::call("_WINDOWOBJ", "Objects");
  ASSERT_TRUE(form.is_object());
  EXPECT_EQ(xb::class_name(form), "TWNDDATA");
  const xb::Value button = get("Objects", "Save", "OBJECT");
  ASSERT_TRUE(button.is_object());
  EXPECT_EQ(xb::class_name(button), "TCNLDATA");
  EXPECT_TRUE(xb::send(form, "GETOBJ", "save").identical(button));

  int runs = 0;
  std::string this_form;
  xb::Value param;
  // The block is tied to message number 10. Its third argument is the last one given to POSTMSG,
  // here "hello".
  xb::send(form, "EVENT", 10, xb::Block([&](xb::Args a) {
             ++runs;
             this_form = slot(Slot::this_form_name).to_std_string();
             param = a[2];
           }));
  EXPECT_TRUE(xb::send(form, "POSTMSG", 10, 0, "hello").as_bool());
  ASSERT_TRUE(test::pump_until([&] { return runs == 1; }));
  // Drains what is still queued, so that a second delivery would show as a count of 2.
  test::pump_pending();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(this_form, "Objects");
  EXPECT_EQ(param.as_string(), "hello");
  // The form object answers a control's name with its value.
  control_named("Save", "Objects").value() = 7;
  EXPECT_EQ(xb::send(form, "SAVE").as_int(), 7);
  // Releasing the control releases its object.
  method("Objects", "Save", "Release");
  EXPECT_FALSE(xb::send(form, "GETOBJ", "SAVE").is_object());
}

}  // namespace
}  // namespace velmora
