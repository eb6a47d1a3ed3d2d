// Activation with real clicks and keys: modal forms opened from each other, forms activated
// together with their panels and hot keys, the close modes and forms that only hide.
#include "forms_fixture.hpp"
#include "windows/hot_keys.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

using Activation = FormsTest;

// Defines a form with one button that runs the action, either modal or as the main form. It does
// not activate the form; the caller does that.
void define_opener(const std::string& form, const std::string& button, Action action, bool modal) {
  if (modal) {
    define_modal_window({.name = form, .title = form, .width = 300, .height = 200});
  } else {
    define_window({.name = form,
                   .title = form,
                   .col = 10,
                   .row = 10,
                   .width = 400,
                   .height = 300,
                   .main = true});
  }
  // Comes before end_window because controls belong to the form whose definition is open.
  define_button(
      {.name = button, .col = 20, .row = 20, .caption = button, .action = std::move(action)});
  end_window();
}

// Main opens M1 and M1 opens M2, each from a button's action. Every action notes an event before
// it opens a form and another once activate_window has returned, so the order of the events shows
// that closing a form resumes the code that opened it.
TEST_F(Activation, ModalFormsOpenedFromEachOtherEachResumeTheirCaller) {
  std::vector<std::string> events;
  int main_clicks = 0;
  define_opener(
      "Main", "Open",
      [&] {
        // Counts the runs of the action. Had the later click on the disabled form come through,
        // this would reach 2.
        ++main_clicks;
        events.push_back("open M1");
        define_opener(
            "M1", "Open2",
            [&] {
              events.push_back("open M2");
              define_opener(
                  "M2", "Nothing", [] {}, true);
              activate_window({"M2"});
              events.push_back("M2 closed");
            },
            true);
        activate_window({"M1"});
        events.push_back("M1 closed");
      },
      false);
  // With true the call has to come back while the form is still open, since the script that drives
  // it is only made below.
  activate_window({"Main"}, true);
  const HWND main = form_window("Main");
  // Each step pairs a condition with the action to take once it holds. Real input goes to
  // whichever window is there to receive it, so each step waits until its target is ready.
  const Script script({
      {[&] { return in_front(main); }, [&] { send_click(control_window("Open", "Main")); }},
      {[&] { return visible_and_enabled(form_window("M1")); },
       // The main form is disabled behind its modal form: this click does nothing.
       [&] { send_click(control_window("Open", "Main")); }},
      {[&] { return IsWindowEnabled(main) == FALSE; },
       [&] { send_click(control_window("Open2", "M1")); }},
      {[&] { return visible_and_enabled(form_window("M2")); },
       [] {
         // Alt+F4 closes the form in front, here M2; that adds the third event.
         send_keys({VK_MENU, VK_F4});
       }},
      {[&] { return events.size() == 3 && in_front(form_window("M1")); },
       [] {
         // Sent only after "M2 closed" is noted and M1 is in front again; sent sooner, the keys
         // could reach another window.
         send_keys({VK_MENU, VK_F4});
       }},
  });
  // Four events mean that both modal forms have closed. A script that gave up ends the wait as
  // well, and the next line then names the step.
  ASSERT_TRUE(run_until([&] { return events.size() == 4 || script.gave_up(); }));
  EXPECT_FALSE(script.gave_up()) << "stuck after step " << script.steps_done();
  EXPECT_EQ(events, (std::vector<std::string>{"open M1", "open M2", "M2 closed", "M1 closed"}));
  EXPECT_EQ(main_clicks, 1);
  // Closing the modal forms must also undo their effects: M1 is free, the main form takes input
  // again and no modal form counts as active.
  EXPECT_FALSE(form_named("M1").in_use());
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_FALSE(slot(Slot::modal_active).as_bool());
}

// Both forms bind F2, each to its own counter, so the counter that rises tells which form's hot
// key ran.
TEST_F(Activation, FormsActivatedTogetherHaveTheirOwnHotKeysAndOutliveEachOther) {
  int a_runs = 0, b_runs = 0;
  // Neither A nor B is a main form, so the demand for one is switched off.
  slot(Slot::main_required) = false;
  define_window({.name = "A", .title = "A", .col = 10, .row = 10, .width = 300, .height = 200});
  // Defined while A is still open, which makes it A's panel. The first end_window closes the
  // panel's definition, the one after the hot key closes A's.
  define_window(
      {.name = "APanel", .col = 10, .row = 10, .width = 100, .height = 60, .panel = true});
  end_window();
  set_hot_key_by_name(xb::Value("A"), xb::Value("F2"), xb::Block([&] { ++a_runs; }));
  end_window();
  define_window({.name = "B", .title = "B", .col = 400, .row = 10, .width = 300, .height = 200});
  set_hot_key_by_name(xb::Value("B"), xb::Value("F2"), xb::Block([&] { ++b_runs; }));
  end_window();
  // Made before the activation, because activate_window below blocks and the steps have to run
  // from within its loop.
  const Script script({
      {[&] { return visible_and_enabled(form_window("B")); },
       [&] { send_click(form_window("B")); }},
      {[&] { return in_front(form_window("B")); }, [] { send_keys({VK_F2}); }},
      {[&] { return b_runs == 1; }, [&] { send_click(form_window("A")); }},
      {[&] { return in_front(form_window("A")); }, [] { send_keys({VK_F2}); }},
      // Closing A (and with it its panel) leaves B and the activation's loop alive.
      {[&] { return a_runs == 1; },
       [] {
         send_keys({VK_MENU, VK_F4});
       }},
      {[&] { return !form_named("A").in_use(); }, [&] { send_click(form_window("B")); }},
      {[&] { return in_front(form_window("B")); }, [] { send_keys({VK_F2}); }},
      {[&] { return b_runs == 2; },
       [] {
         // Closes B, the last form open, and so lets activate_window return.
         send_keys({VK_MENU, VK_F4});
       }},
  });
  activate_window({"A", "B"});  // returns when the last of them is closed
  EXPECT_FALSE(script.gave_up()) << "stuck after step " << script.steps_done();
  EXPECT_TRUE(script.done());
  // A got F2 once; B got it once before A was closed and once after.
  EXPECT_EQ(a_runs, 1);
  EXPECT_EQ(b_runs, 2);
  EXPECT_FALSE(form_named("B").in_use());
  EXPECT_FALSE(form_named("APanel").in_use());
}

// Three forms take part: Main stays open throughout, Ask is closed for good after a No and a Yes,
// and Keep is only hidden by a Yes because of no_auto_release.
TEST_F(Activation, CloseModeTwoAsksAndANoAutoReleaseFormComesBackWithItsText) {
  // In this mode a form that the user closes first asks in a message box.
  slot(Slot::interactive_close) = 2;
  define_window({.name = "Main", .title = "Main", .width = 300, .height = 200, .main = true});
  end_window();
  define_window({.name = "Keep",
                 .title = "Keep",
                 .col = 350,
                 .row = 10,
                 .width = 300,
                 .height = 200,
                 .no_auto_release = true});
  end_window();
  define_window(
      {.name = "Ask", .title = "Ask", .col = 10, .row = 300, .width = 300, .height = 200});
  end_window();
  // A plain Windows control, made directly as a child of the form's window.
  const HWND edit =
      CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 200,
                      24, form_window("Keep"), nullptr, nullptr, nullptr);
  activate_window({"Main"}, true);
  activate_window({"Keep"}, true);
  activate_window({"Ask"}, true);
  {
    // No keeps the form.
    test::MessageBoxAnswer no(IDNO);
    // Alt+F4 goes to the foreground window, so the form has to be brought there first.
    SetForegroundWindow(form_window("Ask"));
    send_keys({VK_MENU, VK_F4});
    ASSERT_TRUE(run_until([&] { return no.answered(); }));
    EXPECT_EQ(no.caption(), "Close Window");
    // Waits for the form to be in front again, as the next block sends its keys without activating
    // it.
    EXPECT_TRUE(run_until([&] { return in_front(form_window("Ask")); }));
    EXPECT_TRUE(form_named("Ask").in_use());
  }
  {
    // The block before has ended the No answer, so this one alone meets the next box. It must
    // stand before the keys are sent.
    test::MessageBoxAnswer yes(IDYES);
    send_keys({VK_MENU, VK_F4});
    ASSERT_TRUE(run_until([&] { return yes.answered() && !form_named("Ask").in_use(); }));
  }
  // The form that only hides keeps what was typed into it.
  SetForegroundWindow(form_window("Keep"));
  // The form must be in front and the edit control focused before typing, since type_text names no
  // target.
  SetFocus(edit);
  test::type_text("kept");
  ASSERT_TRUE(run_until([&] { return test::window_text(edit) == "kept"; }));
  {
    test::MessageBoxAnswer yes(IDYES);
    send_keys({VK_MENU, VK_F4});
    // The wait is for the window to be hidden; unlike Ask, the form must still be in use
    // afterwards.
    ASSERT_TRUE(run_until([&] { return yes.answered() && !IsWindowVisible(form_window("Keep")); }));
  }
  EXPECT_TRUE(form_named("Keep").in_use());
  xb::call("_SHOWWINDOW", "Keep");
  EXPECT_TRUE(IsWindowVisible(form_window("Keep")));
  // The window was hidden and not destroyed, so its edit control still has the text.
  EXPECT_EQ(test::window_text(edit), "kept");
}

// Refusal is checked in two ways, by the greyed menu item and by the message that answers
// WM_CLOSE; then release_window closes the same form from the program.
TEST_F(Activation, ModeZeroRefusesTheUserButNotTheProgram) {
  slot(Slot::interactive_close) = 0;
  define_window({.name = "Main", .width = 300, .height = 200, .main = true});
  end_window();
  define_window({.name = "Other", .title = "Other", .col = 350, .width = 300, .height = 200});
  end_window();
  // The close item of the form's system menu is greyed.
  const UINT state =
      GetMenuState(GetSystemMenu(form_window("Other"), FALSE), SC_CLOSE, MF_BYCOMMAND);
  EXPECT_TRUE(state & MF_GRAYED);
  activate_window({"Main"}, true);
  activate_window({"Other"}, true);
  std::string said;
  // Prepared before WM_CLOSE is sent, because that call does not return while the refusal's
  // message box is open. "#32770" is the system's window class for dialogs, message boxes
  // included.
  const Script answer({{[&] { return FindWindowA("#32770", nullptr) != nullptr; },
                        [&] {
                          const HWND box = FindWindowA("#32770", nullptr);
                          // The text is read before the box is told to close, as it goes away with
                          // the box.
                          said = test::window_text(GetDlgItem(box, 0xFFFF));
                          // Posted, not sent, so the step returns before the box handles its OK.
                          PostMessageA(box, WM_COMMAND, IDOK, 0);
                        }}});
  // Sending waits for the form's reply, which comes after the box is closed, so the results can be
  // checked at once without pumping.
  SendMessageA(form_window("Other"), WM_CLOSE, 0, 0);
  EXPECT_TRUE(answer.done());
  EXPECT_EQ(said, "Close not allowed");
  EXPECT_TRUE(form_named("Other").in_use());
  release_window("Other");
  // The form may be released only while messages are pumped, so the check waits for it.
  EXPECT_TRUE(run_until([&] { return !form_named("Other").in_use(); }));
  // Releasing the form from the program must leave the mode as it was set.
  EXPECT_EQ(slot(Slot::interactive_close).as_int(), 0);
}

}  // namespace
}  // namespace velmora
