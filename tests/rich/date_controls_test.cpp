/*
 * Exercises the date picker, the time picker and the month calendar, both as a user works them and
 * through the functions called by name. Keyboard and mouse input goes to the native controls, and
 * each test then reads the value back through the GET functions and counts the runs of the change
 * blocks. The calendar test also builds a day-state request by hand, so that the bold-day masks
 * can be checked bit by bit without waiting for the control to ask.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "../windows/forms_fixture.hpp"
#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/dates.hpp"

namespace velmora {
namespace {

class DateControlsTest : public FormsTest {
 protected:
  static xb::Value handle(std::string_view control) {
    return control_named(control, "Form_1").handle();
  }
  // Sent keys go to the focused control of the foreground window, so the form is brought forward
  // before the control gets the focus.
  static void focus(HWND h) {
    SetForegroundWindow(GetAncestor(h, GA_ROOT));
    SetFocus(h);
  }
};

TEST_F(DateControlsTest, TypedDatesAndArrowedTimesRunOnChangeAndReadBack) {
  int date_changes = 0, time_changes = 0;
  define_window({.name = "Form_1", .title = "Dates", .width = 400, .height = 300, .main = true});
  define_date_pick({.name = "Day",
                    .col = 10,
                    .row = 10,
                    .value = xb::make_date(2024, 3, 15),
                    .on_change = [&] { ++date_changes; },
                    .show_none = true,
                    .date_format = "dd/MM/yyyy"});
  define_time_pick({.name = "Hour", .col = 10, .row = 50, .value = "07:05:09", .on_change = [&] {
                      ++time_changes;
                    }});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND day = to_handle<HWND>(handle("Day"));
  EXPECT_EQ(xb::call("GETDATEPICKDATE", handle("Day")).as_date(), xb::make_date(2024, 3, 15));
  EXPECT_EQ(xb::call("GETDATEPICKHOUR", handle("Hour")).as_int(), 7);
  EXPECT_EQ(xb::call("GETDATEPICKSECOND", handle("Hour")).as_int(), 9);

  focus(day);
  ASSERT_TRUE(run_until([&] { return GetFocus() == day; }));
  send_keys({VK_RIGHT});  // from the check box to the day field
  // Two digits fill the day field: 2 and then 0 turn the 15th into the 20th, while month and year
  // stay.
  send_keys({'2'});
  send_keys({'0'});
  ASSERT_TRUE(run_until([&] {
    return xb::call("GETDATEPICKDATE", handle("Day")).as_date() == xb::make_date(2024, 3, 20);
  }));
  // A lower bound, because one edit may report more than one change.
  EXPECT_GE(date_changes, 1);

  const HWND hour = to_handle<HWND>(handle("Hour"));
  focus(hour);
  ASSERT_TRUE(run_until([&] { return GetFocus() == hour; }));
  RECT field{};
  GetWindowRect(hour, &field);
  // Twelve pixels in from the left edge, halfway down, falls on the hours, so the Up key turns 7
  // into 8 and leaves the minutes at 5.
  test::click(POINT{field.left + 12, (field.top + field.bottom) / 2});  // the hours
  send_keys({VK_UP});
  ASSERT_TRUE(run_until([&] { return xb::call("GETDATEPICKHOUR", handle("Hour")).as_int() == 8; }));
  EXPECT_GE(time_changes, 1);
  EXPECT_EQ(xb::call("GETDATEPICKMINUTE", handle("Hour")).as_int(), 5);

  // Emptied: no value, and the parts say so.
  EXPECT_TRUE(xb::call("SETDATEPICKNULL", handle("Day")).as_bool());
  EXPECT_FALSE(xb::call("DTP_ISCHECKED", handle("Day")).as_bool());
  EXPECT_TRUE(xb::call("GETDATEPICKDATE", handle("Day")).as_date().empty());
  // -1 keeps "no value" apart from midnight, whose hour is 0.
  EXPECT_EQ(xb::call("GETDATEPICKHOUR", handle("Day")).as_int(), -1);
}

TEST_F(DateControlsTest, SettersDefaultsRangesAndTimes) {
  define_window({.name = "Form_1", .width = 400, .height = 300, .main = true});
  define_date_pick({.name = "Day", .col = 10, .row = 10, .date_format = "dd/MM/yyyy HH:mm"});
  end_window();
  const xb::Value h = handle("Day");
  // Without a date the call still succeeds, and sets 1 January 2005.
  EXPECT_TRUE(xb::call("SETDATEPICK", h).as_bool());
  EXPECT_EQ(xb::call("GETDATEPICKDATE", h).as_date(), xb::make_date(2005, 1, 1));
  // Six numbers after the handle: the time is kept.
  EXPECT_TRUE(xb::call("DTP_SETDATETIME", h, 2021, 6, 30, 14, 45, 10).as_bool());
  const xb::Timestamp t = xb::call("DTP_GETDATETIME", h).as_timestamp();
  EXPECT_EQ(t, xb::make_timestamp(xb::make_date(2021, 6, 30), 14, 45, 10));
  // With the date alone the time is reset to midnight, so the hour goes from 14 to 0.
  EXPECT_TRUE(xb::call("DTP_SETDATETIME", h, 2021, 6, 30).as_bool());
  EXPECT_EQ(xb::call("GETDATEPICKHOUR", h).as_int(), 0);

  // A non-date end is open; the slots keep what was set; a date outside is refused.
  const int index = control_named("Day", "Form_1").index();
  EXPECT_TRUE(xb::call("_SETDATEPICKERRANGE", h, xb::make_date(2020, 1, 1), 0, index).as_bool());
  EXPECT_EQ(control_named("Day", "Form_1").range_min().as_date(), xb::make_date(2020, 1, 1));
  EXPECT_TRUE(control_named("Day", "Form_1").range_max().as_date().empty());
  // One day before the minimum: the call answers false and the earlier date, 30 June 2021, stays.
  // The year 2030 is accepted below because the upper end is open.
  EXPECT_FALSE(xb::call("SETDATEPICK", h, 2019, 12, 31).as_bool());
  EXPECT_EQ(xb::call("GETDATEPICKDATE", h).as_date(), xb::make_date(2021, 6, 30));
  EXPECT_TRUE(xb::call("SETDATEPICK", h, 2030, 1, 1).as_bool());
  // Numbers in place of both dates give nil, not a logical.
  EXPECT_TRUE(xb::call("SETDATEPICKRANGE", h, 1, 2).is_nil());
}

TEST_F(DateControlsTest, BoldDaysStayOrderedAndAnswerTheCalendarsRequest) {
  int changes = 0;
  define_window({.name = "Form_1", .title = "Calendar", .width = 500, .height = 400, .main = true});
  define_month_cal(
      {.name = "Cal", .col = 10, .row = 10, .value = xb::make_date(2024, 3, 10), .on_change = [&] {
         ++changes;
       }});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  // Added out of order and with 15 March twice: the list must come out as 1 March, 15 March, with
  // the repeat dropped.
  for (const xb::Date d :
       {xb::make_date(2024, 3, 15), xb::make_date(2024, 3, 1), xb::make_date(2024, 3, 15)})
    xb::call("ADDMONTHCALBOLDDAY", "Cal", "Form_1", d);
  const auto bold = *xb::Array::of(control_named("Cal", "Form_1").page_map());
  ASSERT_EQ(bold.size(), 3u);  // with today's date
  std::vector<xb::Date> march;
  // Today's entry changes with the day the test runs, so only the dates of 2024 are compared.
  for (const xb::Value& d : bold)
    if (xb::calendar_of(d.as_date()).year == 2024) march.push_back(d.as_date());
  EXPECT_EQ(march, (std::vector<xb::Date>{xb::make_date(2024, 3, 1), xb::make_date(2024, 3, 15)}));
  EXPECT_TRUE(xb::call("ISMONTHCALBOLDDAY", "Cal", "Form_1", xb::make_date(2024, 3, 1)).as_bool());
  xb::call("DELMONTHCALBOLDDAY", "Cal", "Form_1", xb::make_date(2024, 3, 1));
  EXPECT_FALSE(xb::call("ISMONTHCALBOLDDAY", "Cal", "Form_1", xb::make_date(2024, 3, 1)).as_bool());

  // A made-up request from February 2024: 29 February sets bit 28 of month 0, 1 March bit 0 of
  // month 1.
  MONTHDAYSTATE masks[2]{};
  NMDAYSTATE request{};
  request.stStart.wYear = 2024;
  request.stStart.wMonth = 2;
  request.stStart.wDay = 1;
  request.cDayState = 2;
  request.prgDayState = masks;
  // The address travels as a plain number and nothing keeps the request alive, so it and the masks
  // must outlive both calls. The answer is written into the masks through prgDayState.
  const xb::Value pointer = static_cast<long long>(reinterpret_cast<std::intptr_t>(&request));
  const auto data = *xb::Array::of(xb::call("GETDAYSTATEDATA", pointer));
  EXPECT_EQ(data.item(1).as_int(), 2);
  EXPECT_EQ(data.item(2).as_date(), xb::make_date(2024, 2, 1));
  // Each month takes 32 flags, so a day's index from zero is 32 * month + day - 1: 28 for 29
  // February and 32 for 1 March. Flags left unset give clear bits.
  xb::Array flags(64);
  flags[29 - 1] = 1;      // month 0, day 29
  flags[32 + 1 - 1] = 1;  // month 1, day 1
  xb::call("C_RETDAYSTATE", pointer, 2, flags.value());
  EXPECT_EQ(masks[0], 1u << 28);
  EXPECT_EQ(masks[1], 1u);

  // A click on a day of the month shown selects it and runs ON CHANGE.
  const HWND cal = to_handle<HWND>(control_named("Cal", "Form_1").handle());
  MCHITTESTINFO hit{};
  // The control tells the layout of the structure by its size, so this must be set before the hit
  // test.
  hit.cbSize = sizeof hit;
  RECT client{};
  GetClientRect(cal, &client);
  POINT p{client.right / 2, client.bottom * 2 / 3};
  // Climbs from two thirds of the height in steps of 4 pixels until the point is on a day of the
  // month shown, so the test doesn't depend on font or theme metrics.
  for (; p.y > 0; p.y -= 4) {
    hit.pt = p;
    SendMessageA(cal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (hit.uHit == MCHT_CALENDARDATE) break;
  }
  ASSERT_EQ(hit.uHit, static_cast<UINT>(MCHT_CALENDARDATE));
  // The hit test works in client coordinates and the click in screen coordinates. The date found
  // stays in hit.st for the comparison below.
  ClientToScreen(cal, &p);
  test::click(p);
  ASSERT_TRUE(run_until([&] { return changes >= 1; }));
  EXPECT_EQ(xb::call("GETMONTHCALDATE", handle("Cal")).as_date(),
            xb::make_date(hit.st.wYear, hit.st.wMonth, hit.st.wDay));
  // With a border the calendar is 6 pixels larger each way than its minimum.
  RECT minimum{};
  SendMessageA(cal, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&minimum));
  xb::call("SETPOSMONTHCAL", handle("Cal"), 10, 10, true);
  RECT bordered{};
  GetWindowRect(cal, &bordered);
  EXPECT_EQ(bordered.bottom - bordered.top, minimum.bottom - minimum.top + 6);
}

}  // namespace
}  // namespace velmora
