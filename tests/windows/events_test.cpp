// The order of EVENTS (the application's hook, installed handlers), the runners and the stack
// of event information.
#include "forms_fixture.hpp"
#include "xbase/array.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

using Events = FormsTest;

int second_handler_calls = 0;
xb::Value first_handler(xb::Args) { return {}; }
xb::Value second_handler(xb::Args a) {
  if (a[1].as_int() != WM_APP + 70) return {};
  ++second_handler_calls;
  return false;
}
const xb::Exports handlers{xb::raw("TEST_FIRSTHANDLER", first_handler),
                           xb::raw("TEST_SECONDHANDLER", second_handler)};

TEST_F(Events, TheHookAndInstalledHandlersComeFirst) {
  define_window({.name = "Main", .width = 300, .height = 200, .main = true});
  end_window();
  const HWND h = form_window("Main");
  // A hook answering .T. makes EVENTS answer 1 at once.
  xb::call("SET_BEVENTS", xb::Block([](xb::Args a) { return a[1].as_int() == WM_APP + 71; }));
  EXPECT_EQ(xb::call("EVENTS", handle_value(h), WM_APP + 71, 0, 0).as_int(), 1);
  EXPECT_EQ(xb::call("EVENTS", handle_value(h), WM_APP + 72, 0, 0).as_int(), 0);
  xb::call("SET_BEVENTS", "");
  // The first handler answers NIL, the second .F.: that is EVENTS' answer, and nothing else runs.
  xb::call("INSTALLEVENTHANDLER", "test_FirstHandler()");
  xb::call("INSTALLEVENTHANDLER", " Test_SecondHandler ");
  EXPECT_EQ(xb::Array::of(slot(Slot::event_handlers))->item(2).as_string(), "TEST_SECONDHANDLER");
  const xb::Value answer = xb::call("EVENTS", handle_value(h), WM_APP + 70, 0, 0);
  EXPECT_TRUE(answer.is_logical());
  EXPECT_FALSE(answer.as_bool());
  EXPECT_EQ(second_handler_calls, 1);
}

TEST_F(Events, RunnersAndTheStackOfEventInformation) {
  int sized = 0;
  define_window(
      {.name = "Main", .width = 300, .height = 200, .on_size = [&] { ++sized; }, .main = true});
  define_button({.name = "B", .caption = "B"});
  end_window();
  slot(Slot::main_activated) = true;
  const Form f = form_named("Main");
  xb::call("STOPWINDOWEVENTPROCEDURE", "Main", true);
  slot(Slot::last_active_form) = 0;
  SendMessageA(form_window("Main"), WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_EQ(sized, 0);
  EXPECT_EQ(slot(Slot::last_active_form).as_int(), f.index());  // still noted
  xb::call("STOPWINDOWEVENTPROCEDURE", "Main", "not a logical");
  SendMessageA(form_window("Main"), WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_EQ(sized, 1);
  // A control block answering a number counts as .T.
  const Control b = control_named("B", "Main");
  EXPECT_TRUE(
      xb::call("_DOCONTROLEVENTPROCEDURE", xb::Block([] { return 5; }), b.index(), "").as_bool());
  EXPECT_FALSE(xb::call("_DOCONTROLEVENTPROCEDURE", 5, b.index(), "").as_bool());
  // _POPEVENTINFO(1) restores the first record and keeps them all.
  xb::Array stack = *xb::Array::of(slot(Slot::event_info_stack));
  stack.items().clear();
  for (const char* name : {"one", "two", "three"}) {
    slot(Slot::this_form_name) = name;
    xb::call("_PUSHEVENTINFO");
  }
  xb::call("_POPEVENTINFO", 1);
  EXPECT_EQ(slot(Slot::this_form_name).as_string(), "one");
  EXPECT_EQ(stack.size(), 3u);
  xb::call("_POPEVENTINFO");
  EXPECT_EQ(slot(Slot::this_form_name).as_string(), "three");
  EXPECT_EQ(stack.size(), 2u);
}

}  // namespace
}  // namespace velmora
