// Alerts with real keys: answers by button, Esc and the close box, the time-out, long messages,
// the convenience alerts and nested alerts.
#include <windows.h>

#include <string>
#include <vector>

#include "dialogs_fixture.hpp"
#include "velmora/alerts.hpp"
#include "xbase/set.hpp"

namespace velmora {
namespace {

class Alerts : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    for (const char* needed : {"_DEFINELABEL", "_DEFINEEDITBOX", "_DEFINEFONT", "GETSYSTEMFONT",
                               "QVL_DRAWICON", "QVL_DRAWSYSICON"})
      if (!xb::function_exists(needed)) GTEST_SKIP() << needed << " is not in this build yet";
    slot(Slot::main_required) = false;
  }
};

HWND alert_window(const char* name = "oDlg") {
  const Form f = form_named(name);
  return f.in_use() ? to_handle<HWND>(f.handle()) : nullptr;
}

// In front and ready for keys: its activation has put the focus on a button.
bool alert_in_front(const char* name = "oDlg") {
  const HWND h = alert_window(name);
  return h && GetForegroundWindow() == h && IsWindowVisible(h) && GetFocus() &&
         GetParent(GetFocus()) == h;
}

Script::Step alert_keys(std::initializer_list<WORD> keys, const char* name = "oDlg") {
  const std::vector<WORD> pressed(keys);
  return {[name] { return alert_in_front(name); },
          [pressed] {
            for (WORD k : pressed) send_keys({k});
          }};
}

int shown(const std::function<xb::Value()>& call, std::vector<Script::Step> steps) {
  const Script script(std::move(steps));
  const xb::Value answer = call();
  EXPECT_TRUE(script.done()) << "stuck after step " << script.steps_done();
  EXPECT_FALSE(form_named("oDlg").in_use());
  return static_cast<int>(answer.as_int());
}

// Disabled until an alert shown with no other form active takes the foreground under the rig.
TEST_F(Alerts, DISABLED_AMessageAloneHasOneOkButtonAndClosesEveryWay) {
  std::string caption;
  const auto look = Script::Step{
      [] { return alert_in_front(); },
      [&] { caption = test::window_text(first_window(control_named("Btn_01", "oDlg"))); }};
  EXPECT_EQ(shown([] { return xb::call("QVL_ALERT", "Hello"); }, {look, alert_keys({VK_RETURN})}),
            1);
  EXPECT_EQ(caption, "&OK");
  EXPECT_EQ(shown([] { return xb::call("QVL_ALERT", "Hello"); }, {alert_keys({VK_ESCAPE})}), 0);
  EXPECT_EQ(shown([] { return xb::call("QVL_ALERT", "Hello"); },
                  {{[] { return alert_in_front(); },
                    [] { PostMessageA(alert_window(), WM_SYSCOMMAND, SC_CLOSE, 0); }}}),
            0);
}

// Disabled until an alert shown with no other form active takes the foreground under the rig.
TEST_F(Alerts, DISABLED_QuestionAlertsAnswerByTabMnemonicAndEscape) {
  EXPECT_EQ(shown([] { return xb::call("ALERTYESNOCANCEL", "Save?"); }, {alert_keys({VK_ESCAPE})}),
            -1);
  EXPECT_EQ(shown([] { return xb::call("ALERTYESNOCANCEL", "Save?"); },
                  {alert_keys({VK_TAB, VK_RETURN})}),
            0);
  EXPECT_EQ(
      shown([] { return xb::call("ALERTYESNOCANCEL", "Save?"); }, {{[] { return alert_in_front(); },
                                                                    [] {
                                                                      send_keys({VK_MENU, 'N'});
                                                                    }}}),
      0);
  EXPECT_EQ(shown([] { return xb::call("ALERTYESNO", "Go?"); }, {alert_keys({VK_RETURN})}), 1);
  // The second button first: Enter answers No.
  EXPECT_FALSE(
      shown([] { return xb::Value(xb::call("ALERTYESNO", "Go?", "", true).as_bool() ? 1 : 0); },
            {alert_keys({VK_RETURN})}));
}

TEST_F(Alerts, ATimeOutClosesItWithZero) {
  const xb::Value answer = xb::call("QVL_ALERT", "Soon gone", 1);
  EXPECT_EQ(answer.as_int(), 0);
  EXPECT_FALSE(form_named("oDlg").in_use());
}

// Disabled until an alert shown with no other form active takes the foreground under the rig.
TEST_F(Alerts, DISABLED_LongMessagesScrollInABoxShortOnesAreLabels) {
  std::string many;
  for (int i = 1; i <= 25; ++i) many += "line " + std::to_string(i) + "\r\n";
  std::string type;
  shown([&] { return xb::call("QVL_ALERT", many); },
        {{[] { return alert_in_front(); },
          [&] {
            type = control_named("Say_01", "oDlg").type().to_std_string();
            send_keys({VK_RETURN});
          }}});
  EXPECT_EQ(type, "EDIT");

  std::string twenty;
  for (int i = 1; i <= 20; ++i) twenty += "line " + std::to_string(i) + "\r\n";
  int labels = 0;
  shown([&] { return xb::call("QVL_ALERT", twenty); },
        {{[] { return alert_in_front(); },
          [&] {
            for (int i = 1; i <= 21; ++i) {
              char name[8];
              std::snprintf(name, sizeof name, "Say_%02d", i);
              if (control_named(name, "oDlg").in_use()) ++labels;
            }
            send_keys({VK_RETURN});
          }}});
  EXPECT_EQ(labels, 20);

  // With SET DELIMITERS on, a semicolon breaks the line.
  xb::set_value(xb::SetId::Delimiters, true);
  bool two = false;
  shown([&] { return xb::call("QVL_ALERT", "first;second"); },
        {{[] { return alert_in_front(); },
          [&] {
            two = control_named("Say_02", "oDlg").in_use();
            send_keys({VK_RETURN});
          }}});
  xb::set_value(xb::SetId::Delimiters, false);
  EXPECT_TRUE(two);
}

TEST_F(Alerts, TheLineLimitAndWrapWidthKeepTheirBounds) {
  EXPECT_EQ(xb::call("QVL_ALERT_MAXLINES", 0).as_int(), 20);
  EXPECT_EQ(xb::call("QVL_ALERT_MAXLINES", 0, 255).as_int(), 20);
  EXPECT_EQ(xb::call("QVL_ALERT_MAXLINES", 30).as_int(), 20);
  EXPECT_EQ(xb::call("QVL_ALERT_MAXLINES", 20).as_int(), 30);
  EXPECT_EQ(xb::call("QVL_ALERT_ROWSTART", -1).as_int(), 0);
  const auto previous = xb::Array::of(xb::call("_SETMSGALERTCOLORS", xb::Value::array({1, 2, 3})));
  ASSERT_TRUE(previous && previous->size() == 2);
  const auto now = xb::Array::of(xb::call("_SETMSGALERTCOLORS"));
  EXPECT_EQ(xb::Array::of(now->item(1))->item(3).as_int(), 3);
  xb::call("_SETMSGALERTCOLORS", previous->item(1), previous->item(2));
}

// Disabled until an alert shown with no other form active takes the foreground under the rig.
TEST_F(Alerts, DISABLED_AnInnerAlertDoesNotAnswerForTheOuterOne) {
  int inner = -5;
  const xb::Block open_inner(
      [&] { inner = static_cast<int>(xb::call("ALERTYESNOCANCEL", "Inner?").as_int()); });
  // The outer alert is not closable: once the inner one is answered Yes, its close box does
  // nothing, and only its own button ends it.
  const int outer = shown(
      [&] {
        return xb::call("QVL_ALERT", "Outer", xb::Value::array({"&First", "&Second"}), "Outer",
                        xb::Value(), xb::Value(), xb::Value(), xb::Value(), open_inner.value());
      },
      {alert_keys({'Y'}, "oDlg1"),
       {[] { return alert_in_front() && !form_named("oDlg1").in_use(); },
        [] { PostMessageA(alert_window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
       {[] { return alert_in_front(); },
        [] {
          send_keys({VK_MENU, 'S'});
        }}});
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 2);
}

// Disabled until an alert shown with no other form active takes the foreground under the rig.
TEST_F(Alerts, DISABLED_WhileTheMainFormIsDefinedTheAlertStillShows) {
  // A main form defined but not activated: the alert is not refused for it, and the definition
  // goes on afterwards where it was.
  slot(Slot::main_required) = true;
  define_window({.name = "Main", .title = "Main", .width = 300, .height = 200, .main = true});
  EXPECT_EQ(
      shown([] { return xb::call("ALERTINFO", "Still defining"); }, {alert_keys({VK_RETURN})}), 1);
  EXPECT_EQ(slot(Slot::define_form_name).as_string(), "Main");
  EXPECT_TRUE(slot(Slot::define_window_open).as_bool());
  EXPECT_FALSE(slot(Slot::main_activated).as_bool());
  EXPECT_TRUE(slot(Slot::main_required).as_bool());
  end_window();
  release_window("Main");
}

using CheckType = FormsTest;

TEST_F(CheckType, DeclaredTypesPassAndOthersEndTheProgram) {
  auto spec = [](const char* declared, const char* actual, const char* name) {
    return xb::Value::array({declared, actual, name});
  };
  EXPECT_EQ(fatal_text([&] {
              xb::call("QVL_CHECKTYPE", false, spec("CHARACTER", "C", "cTitle"),
                       spec("usual", "B", "xAny"), spec("NUMERIC", "N", "nType"));
            }),
            "");
  // Soft checks let NIL through; hard ones do not.
  EXPECT_EQ(fatal_text([&] { xb::call("QVL_CHECKTYPE", true, spec("LOGICAL", "U", "lOn")); }), "");
  EXPECT_EQ(fatal_text([&] {
              xb::call("QVL_CHECKTYPE", false, spec("CHARACTER", "C", "cTitle"),
                       spec("logical", "U", "lClosable"));
            }),
            terminated("CHECK TYPE ( Param # 2 ) : lClosable is declared as LOGICAL but it have "
                       "type NIL."));
  EXPECT_EQ(fatal_text([&] { xb::call("QVL_CHECKTYPE", false, spec("WHATEVER", "C", "x")); }),
            terminated("CHECK TYPE ( Param # 1 ) : x is declared as WHATEVER but it have type "
                       "CHARACTER."));
}

}  // namespace
}  // namespace velmora
