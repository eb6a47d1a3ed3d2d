// Form definition and the form registry: numbers, names, sizes, nesting and the refusals.
#include "core/names_list.hpp"
#include "forms_fixture.hpp"
#include "windows/form_lookup.hpp"
#include "xbase/array.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

using FormRegistry = FormsTest;

// Opens and closes a definition in one step, so no form is left open when the next definer runs.
// Only the name and the main flag vary between callers.
void define_plain(const std::string& name, bool main = false) {
  define_window({.name = name, .width = 200, .height = 150, .main = main});
  end_window();
}

TEST_F(FormRegistry, FreedNumbersAreReusedLowestFirstAndNamesAnyCase) {
  define_plain("Main", true);
  define_plain("F1");
  define_plain("F2");
  define_plain("F3");
  // The slot count is taken while all four forms are in use. If F4 were given a fifth slot instead
  // of the freed one, the count compared below would grow.
  const int slots = Form::count();
  const int f2 = xb::call("GETFORMINDEX", "F2").as_int();
  // F2 goes from the middle while F3 stays in use behind it, so taking its number again is real
  // reuse and not just an append after the last form.
  DestroyWindow(form_window("F2"));
  EXPECT_FALSE(form_named("F2").in_use());
  define_plain("F4");
  EXPECT_EQ(xb::call("GETFORMINDEX", "F4").as_int(), f2);
  EXPECT_EQ(Form::count(), slots);
  EXPECT_EQ(xb::call("GETFORMINDEX", "f4").as_int(), f2);       // the key is upper-cased
  EXPECT_TRUE(xb::call("_ISWINDOWDEFINED", "'F4'").as_bool());  // quotes removed
  EXPECT_EQ(xb::call("GETFORMINDEX", "'F4'").as_int(), 0);      // but not here
  // A number in place of a name answers false and raises no run-time error.
  EXPECT_FALSE(xb::call("_ISWINDOWDEFINED", 123).as_bool());
  EXPECT_EQ(xb::call("GETWINDOWTYPE", "F4").as_string(), "S");
  EXPECT_EQ(xb::call("GETWINDOWTYPE", "Nothing").as_string(), "");
  // F4 was defined but not activated, so it counts as defined and yet not as active.
  EXPECT_FALSE(xb::call("_ISWINDOWACTIVE", "F4").as_bool());
  EXPECT_EQ(xb::call("GETFORMNAME", "f4").as_string(), "F4");
}

TEST_F(FormRegistry, AControlKeyIsNeverTakenForAForm) {
  define_window({.name = "A", .width = 200, .height = 150, .main = true});
  define_button({.name = "B", .caption = "B"});
  end_window();
  // Form "A_B" and control "B" of "A" share the key "_A_B".
  EXPECT_GT(names_list_get("_A_B"), 0);
  // The shared key does hold a number above 0. A lookup that trusted the key alone would hand out
  // the button's number as that of a form.
  EXPECT_EQ(xb::call("GETFORMINDEX", "A_B").as_int(), 0);
  EXPECT_FALSE(xb::call("_ISWINDOWDEFINED", "A_B").as_bool());
  EXPECT_EQ(fatal_text([] { xb::call("GETFORMHANDLE", "A_B"); }),
            terminated("Form A_B is not defined."));
}

TEST_F(FormRegistry, StoresOfNamesAndGlobals) {
  // Each store answers with the value held before it: NIL first, then 1 when 2 is stored.
  // _ADDNEWGLOBAL answers 2 for the X already there, not the 3 passed, and gives back 4 for the
  // new name.
  EXPECT_TRUE(xb::call("_SETGETGLOBAL", "X", 1).is_nil());
  EXPECT_EQ(xb::call("_SETGETGLOBAL", "x", 2).as_int(), 1);
  EXPECT_EQ(xb::call("_ADDNEWGLOBAL", "X", 3).as_int(), 2);
  EXPECT_EQ(xb::call("_ADDNEWGLOBAL", "NEW", 4).as_int(), 4);
  EXPECT_TRUE(xb::call("_SETGETGLOBAL", "X", xb::Value(), xb::Value()).is_nil());
  EXPECT_TRUE(xb::call("_SETGETGLOBAL", "X").is_nil());
  // Without a name the call gives the container itself, which may be a hash or an object.
  EXPECT_TRUE(xb::call("_SETGETGLOBAL").is_hash() || xb::call("_SETGETGLOBAL").is_object());
  xb::call("_SETGETNAMESLIST", "_key", 7);
  EXPECT_EQ(xb::call("_SETGETNAMESLIST", "_KEY").as_int(), 7);
  xb::call("_SETGETNAMESLIST", "_KEY", xb::Value(), false);  // NIL stored: no number
  EXPECT_EQ(xb::call("_SETGETNAMESLIST", "_KEY").as_int(), 0);
  EXPECT_TRUE(xb::call("_SETGETNAMESLIST", xb::Value()).is_hash());
  xb::call("_SETGETNAMESLIST", "_KEY", xb::Value(), true);
  EXPECT_EQ(xb::call("_SETGETNAMESLIST", "_KEY").as_int(), 0);
}

TEST_F(FormRegistry, LastActiveFormForgetsAFreedForm) {
  define_plain("Main", true);
  define_plain("Other");
  const int other = form_named("Other").index();
  // An empty block is enough: running an event procedure for the form's number is what makes that
  // form the last active one.
  xb::call("_DOWINDOWEVENTPROCEDURE", xb::Block([] {}), other, "");
  EXPECT_EQ(xb::call("GETLASTACTIVEFORMINDEX").as_int(), other);
  DestroyWindow(form_window("Other"));
  // The answer falls to 0, not back to Main. A kept number would be misleading, since a later form
  // can be given the freed one.
  EXPECT_EQ(xb::call("GETLASTACTIVEFORMINDEX").as_int(), 0);
}

TEST_F(FormRegistry, SizesFromTheClientAreaAndTheScreen) {
  define_window({.name = "Main", .main = true, .client_width = 400, .client_height = 300});
  end_window();
  const int fw = GetSystemMetrics(SM_CXFRAME);
  const int ch = GetSystemMetrics(SM_CYCAPTION);
  RECT r{};
  GetWindowRect(form_window("Main"), &r);
  EXPECT_EQ(r.right - r.left, 400 + 2 * fw);
  // With a frame of 8 and a caption of 23, for example, a client area of 400 by 300 needs a window
  // of 416 by 339. The frame counts twice, the caption once.
  EXPECT_EQ(r.bottom - r.top, 300 + ch + 2 * fw);
  define_window({.name = "Screen"});
  end_window();
  GetWindowRect(form_window("Screen"), &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(FormRegistry, APanelInsideAPanelClosesBackToEachOuterForm) {
  define_window({.name = "Main", .width = 400, .height = 300, .main = true});
  // P1 starts while Main's definition is still open, and P2 while P1's is. The open definition is
  // what supplies a panel with its parent.
  define_window({.name = "P1", .width = 200, .height = 100, .panel = true});
  define_window({.name = "P2", .width = 100, .height = 50, .panel = true});
  EXPECT_EQ(slot(Slot::define_form_name).as_string(), "P2");
  end_window();
  EXPECT_EQ(slot(Slot::define_form_name).as_string(), "P1");
  // Back in P1 the outer name is Main again, so each level's outer form must survive the inner
  // definition. With one remembered name, closing P2 would lose the way back to Main.
  EXPECT_EQ(slot(Slot::outer_form_name).as_string(), "Main");
  end_window();
  EXPECT_EQ(slot(Slot::define_form_name).as_string(), "Main");
  // Closing a panel does not end the definition as a whole; the flag drops with Main's own
  // end_window.
  EXPECT_TRUE(slot(Slot::define_window_open).as_bool());
  end_window();
  EXPECT_FALSE(slot(Slot::define_window_open).as_bool());
  EXPECT_EQ(xb::call("GETWINDOWTYPE", "P2").as_string(), "P");
  EXPECT_EQ(GetParent(form_window("P2")), form_window("P1"));
  EXPECT_EQ(xb::call("GETPARENTFORMNAME", 0).as_string(), "");
}

TEST_F(FormRegistry, Refusals) {
  define_plain("Main", true);
  // fatal_text runs the body and returns the text of the fatal message it ended with, or an empty
  // string if there was none.
  EXPECT_EQ(fatal_text([] { define_plain("Second", true); }),
            terminated("Main Window is already defined."));
  EXPECT_EQ(fatal_text([] { define_plain("Main"); }),
            terminated("Window: Main is already defined."));
  // Both heights are 150, so this pins the border case: a virtual height equal to the window
  // height is refused too.
  EXPECT_EQ(fatal_text([] {
              define_window({.name = "V", .width = 200, .height = 150, .virtual_height = 150});
            }),
            terminated("DEFINE WINDOW: Virtual Height must be greater than Window Height."));
  // Main's definition was closed long before, so there is no open form for the panel to lie in.
  EXPECT_EQ(fatal_text([] { define_window({.name = "Q", .panel = true}); }),
            terminated("Panel Windows Must Have a Parent."));
}

TEST_F(FormRegistry, ANameIsFreeAgainOnceItsFormIsReleased) {
  define_plain("Main", true);
  define_plain("Again");
  const HWND first = form_window("Again");
  // Destroying the window must release the name as well, or the next definition would end with the
  // "already defined" message.
  DestroyWindow(first);
  define_plain("Again");  // the class is registered anew
  // A live window under the name again; the system may give it the freed handle's number.
  EXPECT_TRUE(IsWindow(form_window("Again")));
}

TEST_F(FormRegistry, TheModalDefinerAsksForAMainFormOnlyWhenOneIsRequired) {
  slot(Slot::main_required) = true;
  EXPECT_EQ(fatal_text([] { define_modal_window({.name = "M", .width = 200, .height = 100}); }),
            terminated("Main Window is not defined."));
  // Cleared by hand, so the second attempt starts with no definition open, whatever the refused
  // one left behind.
  slot(Slot::define_window_open) = false;
  slot(Slot::main_required) = false;
  EXPECT_EQ(fatal_text([] {
              define_modal_window({.name = "M", .width = 200, .height = 100});
              end_window();
            }),
            "");
  EXPECT_EQ(xb::call("GETWINDOWTYPE", "M").as_string(), "M");
}

TEST_F(FormRegistry, AnMdiChildClosesItsDefinitionAndRestoresTheOuterForm) {
  define_window({.name = "Frame", .width = 500, .height = 400, .main = true, .mdi = true});
  end_window();
  // Without the client window the children below would have no parent and WM_MDIACTIVATE no
  // receiver, so the test stops here.
  ASSERT_NE(slot(Slot::mdi_client).as_int(), 0);
  define_mdi_child_window({.name = "Doc", .title = "Doc"});
  EXPECT_TRUE(slot(Slot::define_window_open).as_bool());
  end_window();
  EXPECT_FALSE(slot(Slot::define_window_open).as_bool());
  // Frame's definition had ended before the child's began, so the outer name restored is the empty
  // one.
  EXPECT_EQ(slot(Slot::define_form_name).as_string(), "");
  // In strict mode (the default) a child's name takes the running number.
  EXPECT_EQ(xb::call("GETWINDOWTYPE", "Doc_1").as_string(), "Y");
  EXPECT_TRUE(form_named("Doc_1").active().as_bool());
  // The same name is no duplicate here, because the running number makes it Doc_2.
  define_mdi_child_window({.name = "Doc"});
  end_window();
  EXPECT_TRUE(form_named("Doc_2").in_use());
  EXPECT_EQ(xb::call("GETFORMNAME", "").as_string(), "Doc_2");  // the active child
  SendMessageA(to_handle<HWND>(slot(Slot::mdi_client)), WM_MDIACTIVATE,
               reinterpret_cast<WPARAM>(form_window("Doc_1")), 0);
  EXPECT_EQ(xb::call("GETFORMNAME", "").as_string(), "Doc_1");
  // Definers after it find no open definition: a timer names its form.
  EXPECT_EQ(fatal_text([] { xb::call("_DEFINETIMER", "T", "Frame", 1000, xb::Block([] {})); }), "");
  EXPECT_EQ(fatal_text([] { define_plain("Standard"); }),
            terminated("Only MdiChild windows can be defined inside MdiWindow."));
}

}  // namespace
}  // namespace velmora
