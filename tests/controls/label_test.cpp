// Labels, check boxes and radio groups under real clicks and keys.
#include <gtest/gtest.h>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"

namespace velmora {
namespace {

// The helpers look up controls on a form called Form_1, so each test has to define its window
// under that name.
class SimpleControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
  static Control entry(std::string_view name) { return control_named(name, "Form_1"); }
  // Works for controls with one window. A radio group's handle is an array, so its test unpacks
  // the handles itself.
  static HWND window_of(std::string_view name) { return to_handle<HWND>(entry(name).handle()); }
  // Ends the window definition and shows the form without waiting for it to close. The test then
  // goes on and has to pump messages itself wherever it waits for an effect.
  static void open_form() {
    end_window();
    activate_window({"Form_1"}, /*no_wait=*/true);
  }
  // Turns a window's screen rectangle into its parent's client coordinates, the same ones row and
  // col use. The count of 2 maps both corners in one call, reading the RECT as two points.
  static RECT rect_in_form(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
};

TEST_F(SimpleControlsTest, LabelJoinsAnArrayAutoSizesAndBlinks) {
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  // The items are joined with nothing between them: 12, "ab" and true become "12ab.T.", the
  // logical value in its .T. form.
  define_label({.name = "Joined",
                .col = 10,
                .row = 10,
                .value = xb::Value::array({12, "ab", true}),
                .font_size = 9,
                .auto_size = true});
  define_label({.name = "Blinking", .col = 10, .row = 60, .value = "Alarm", .blink = true});
  open_form();
  const HWND joined = window_of("Joined");
  EXPECT_EQ(test::window_text(joined), "12ab.T.");
  const RECT r = rect_in_form(joined);
  // The measured height has to reach both the window and the control's record, so the two are
  // checked separately.
  EXPECT_EQ(r.bottom - r.top, 21);
  EXPECT_EQ(entry("Joined").height().as_int(), 21);
  EXPECT_GT(r.right - r.left, 0);
  const HWND blinking = window_of("Blinking");
  // Waiting first for hidden and then for visible proves a full blink; a label that never blinked
  // would pass the second wait alone.
  ASSERT_TRUE(test::pump_until([&] { return !IsWindowVisible(blinking); }));
  ASSERT_TRUE(test::pump_until([&] { return IsWindowVisible(blinking) != FALSE; }));
  EXPECT_EQ(xb::Array::of(entry("Blinking").type_record())->item(2).as_bool(), true);
}

TEST_F(SimpleControlsTest, AnAddressMakesAHyperlinkThatRunsItsBlockOnAClick) {
  int runs = 0;
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  define_label({.name = "Link", .col = 10, .row = 10, .value = "Run it"});
  open_form();
  // The address is set after the form is open, so an existing label turns into a hyperlink. The
  // block captures the counter by reference, and one click has to run it exactly once.
  set_address("Link", "Form_1", xb::Block([&] { ++runs; }).value());
  EXPECT_EQ(entry("Link").type().as_string(), "HYPERLINK");
  test::click(window_of("Link"));
  ASSERT_TRUE(test::pump_until([&] { return runs == 1; }));
  // The proc: prefix chooses the procedure check, which has its own message. "nowhere" below
  // matches none of the accepted kinds and gets the general one.
  const xb::Outcome proc =
      xb::catch_errors([] { set_address("Link", "Form_1", "proc:\\\\NOSUCHFUNCTION()"); });
  ASSERT_TRUE(proc.broke);
  EXPECT_EQ(xb::error_info(proc.error).description,
            "Control Link Of Form_1 must have a valid procedure name defined. Program terminated.");
  const xb::Outcome other = xb::catch_errors([] { set_address("Link", "Form_1", "nowhere"); });
  ASSERT_TRUE(other.broke);
  EXPECT_EQ(xb::error_info(other.error).description,
            "Control Link Of Form_1 must have a valid email, url or file defined. Program "
            "terminated.");
}

TEST_F(SimpleControlsTest, ThreeClicksOnAThreeStateBoxWalkItsStates) {
  int changes = 0;
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  // No value is given, and a box with three states then starts as indeterminate.
  define_check_box({.name = "Maybe",
                    .col = 10,
                    .row = 10,
                    .caption = "Maybe",
                    .on_change = [&] { ++changes; },
                    .three_state = true});
  define_check_box({.name = "Sized",
                    .col = 10,
                    .row = 60,
                    .caption = "Sized",
                    .font_size = 10,
                    .auto_size = true});
  open_form();
  const HWND maybe = window_of("Maybe");
  EXPECT_EQ(SendMessageA(maybe, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  std::vector<LRESULT> states;
  RECT box{};
  GetWindowRect(maybe, &box);
  // The clicks land 28, 8 and 28 pixels from the left edge, so neighbouring clicks are 20 pixels
  // apart.
  for (int i = 1; i <= 3; ++i) {
    // Apart from the last click, so that two clicks are not one double click.
    test::click(POINT{box.left + 8 + 20 * (i % 2), (box.top + box.bottom) / 2});
    // The state is read only after the change block has run; otherwise the old state could be
    // recorded.
    ASSERT_TRUE(test::pump_until([&] { return changes == i; }));
    states.push_back(SendMessageA(maybe, BM_GETCHECK, 0, 0));
  }
  EXPECT_EQ(states.size(), 3u);
  // Each click must lead to a different state from the one before; which state comes first is left
  // open.
  EXPECT_NE(states[0], states[1]);
  EXPECT_NE(states[1], states[2]);
  EXPECT_EQ(entry("Sized").height().as_int(), 22);
  // The window definition has ended by now, so the parent is named outright. A field without its
  // table name stops the definition.
  const xb::Outcome field =
      xb::catch_errors([] { define_check_box({.name = "Bad", .parent = "Form_1", .field = "X"}); });
  ASSERT_TRUE(field.broke);
}

TEST_F(SimpleControlsTest, RadioOptionsStackAndArrowsSkipAReadOnlyOption) {
  int changes = 0;
  define_window({.name = "Form_1", .width = 320, .height = 200, .main = true});
  // The read_only array runs parallel to the options, so only "Two" is blocked.
  define_radio_group({.name = "Pick",
                      .col = 10,
                      .row = 10,
                      .options = {"One", "Two", "Three"},
                      .value = 1,
                      .on_change = [&] { ++changes; },
                      .read_only = xb::Value::array({false, true, false})});
  open_form();
  const Control c = entry("Pick");
  // One handle per option, in option order; these arrays count from 1, hence i + 1 in the loop.
  const auto handles = xb::Array::of(c.handle());
  ASSERT_EQ(handles->size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const RECT r = rect_in_form(to_handle<HWND>(handles->item(i + 1)));
    // The tops come out at 10, 35 and 60. Each option is 28 high on a step of 25, so neighbours
    // overlap by 3 pixels.
    EXPECT_EQ(r.top, 10 + 25 * static_cast<int>(i));
    EXPECT_EQ(r.bottom - r.top, 28);
  }
  const HWND third = to_handle<HWND>(handles->item(3));
  test::click(third);
  ASSERT_TRUE(test::pump_until([&] { return changes == 1; }));
  EXPECT_EQ(c.value().as_int(), 3);
  // The arrow goes through the dialog navigation of the toolkit's message loop, as typed.
  MSG up{GetFocus(), WM_KEYDOWN, VK_UP, 0};
  // The click also moved the focus to the third option. The arrow key starts from there, so this
  // must hold before the message is sent.
  ASSERT_EQ(up.hwnd, third);
  // From option 3 the key passes option 2 and lands on option 1. That gives one more change, not
  // two, and option 2 must not stay checked on the way.
  IsDialogMessageA(GetAncestor(third, GA_ROOT), &up);  // the read-only option is passed over
  ASSERT_TRUE(test::pump_until([&] { return changes == 2; }));
  EXPECT_EQ(c.value().as_int(), 1);
  EXPECT_EQ(SendMessageA(to_handle<HWND>(handles->item(2)), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

}  // namespace
}  // namespace velmora
