/*
 * Checks the conversions between calendar dates, day numbers, text and timestamps, through the C++
 * functions and through the exported names. SET DATE and SET EPOCH steer the text forms, so within
 * a test the order of the set_value calls decides what the following lines expect. Bad input is
 * reported in two ways: the conversions give an empty date or no value, while an exported function
 * given the wrong type raises an error, read back with last_error().
 */
#include "xbase/dates.hpp"

#include "run_time_fixture.hpp"
#include "xbase/text.hpp"

namespace xb {
namespace {

using testing::run;
using Dates = testing::RunTime;

TEST_F(Dates, CalendarRoundTripsAndKnownDays) {
  // These fixed points tie the scale to the Julian day number; round trips alone would also pass
  // with a constant offset.
  EXPECT_EQ(make_date(2000, 1, 1).julian, 2451545);
  EXPECT_EQ(make_date(1, 1, 1).julian, 1721426);
  for (const Date d : {make_date(1, 1, 1), make_date(1900, 2, 28), make_date(2000, 2, 29),
                       make_date(2024, 12, 31), make_date(9999, 12, 31)}) {
    const CalendarDate c = calendar_of(d);
    EXPECT_EQ(make_date(c.year, c.month, c.day), d) << d.julian;
  }
  // Each is one step outside the calendar: 1900 is no leap year, being divisible by 100 but not by
  // 400, and the years must lie in 1 to 9999. The result is an empty date, never a date carried
  // over into the next month.
  for (const CalendarDate bad : {CalendarDate{1900, 2, 29},
                                 {2023, 2, 29},
                                 {2024, 4, 31},
                                 {2024, 13, 1},
                                 {2024, 0, 1},
                                 {0, 1, 1},
                                 {10000, 1, 1}})
    EXPECT_TRUE(make_date(bad.year, bad.month, bad.day).empty()) << bad.year << "-" << bad.month;
  EXPECT_EQ(day_of_week(make_date(2024, 1, 7)), 1);  // a Sunday
  EXPECT_EQ(day_of_week(Date{}), 0);
  EXPECT_EQ(end_of_month(make_date(2024, 2, 10)), make_date(2024, 2, 29));
  EXPECT_EQ(calendar_of(Date{-5}).year, 0);  // out of range gives zeros, not garbage
}

TEST_F(Dates, TextFollowsSetDateAndEpoch) {
  const Date d = make_date(2024, 3, 9);
  EXPECT_EQ(dtoc(d), "03/09/24");
  EXPECT_EQ(ctod("03/09/24"), make_date(1924, 3, 9));  // SET EPOCH 1900
  set_value(SetId::DateFormat, "dd.mm.yyyy");
  EXPECT_EQ(dtoc(d), "09.03.2024");
  EXPECT_EQ(dtoc(Date{}), "  .  .    ");
  EXPECT_EQ(ctod("9.3.2024"), d);
  EXPECT_EQ(ctod("09-03-2024"), d);
  EXPECT_EQ(ctod("09032024"), d);  // the fields can stand without separators
  EXPECT_EQ(ctod("9.3.24"), make_date(1924, 3, 9));
  // Two-digit years now fall in the hundred years from 1950: 24 is below 50 and becomes 2024,
  // while 50 becomes 1950.
  set_value(SetId::Epoch, 1950);
  EXPECT_EQ(ctod("9.3.24"), d);
  EXPECT_EQ(ctod("9.3.50"), make_date(1950, 3, 9));
  // Fails for several reasons: blanks alone, a day that April lacks, a missing year, no digits,
  // and day 0.
  for (const char* bad : {"", "  .  .    ", "31.04.2024", "9.3", "xx", "0.1.2024"})
    EXPECT_TRUE(ctod(bad).empty()) << bad;
  set_value(SetId::DateFormat, "yyyy/mm/dd");
  EXPECT_EQ(ctod("2024/3/9"), d);
}

TEST_F(Dates, SortableText) {
  // The year is padded to four digits, so that comparing texts orders them like the dates.
  EXPECT_EQ(dtos(make_date(812, 5, 6)), "08120506");
  EXPECT_EQ(dtos(Date{}), "        ");
  EXPECT_EQ(stod("20240309"), make_date(2024, 3, 9));
  // The third text has a letter O among its digits; the last is well formed but names a day that
  // does not exist.
  for (const char* bad : {"", "2024030", "2024O309", "20240230"})
    EXPECT_TRUE(stod(bad).empty()) << bad;
}

TEST_F(Dates, ExportedPartsAndNames) {
  const Value d = make_date(2024, 3, 9);
  // The results carry a display width, five places for the year and three for month and day, which
  // str() makes visible.
  EXPECT_EQ(str(run("YEAR", {d})), " 2024");
  EXPECT_EQ(str(run("MONTH", {d})), "  3");
  EXPECT_EQ(str(run("DAY", {Value(Date{})})), "  0");
  EXPECT_EQ(run("CDOW", {d}).as_string(), "Saturday");
  EXPECT_EQ(run("CMONTH", {d}).as_string(), "March");
  EXPECT_EQ(run("CDOW", {Value(Date{})}).as_string(), "");
  EXPECT_EQ(run("NTOCDOW", {2}).as_string(), "Monday");
  // Date functions take a timestamp too and leave its time out of the answer.
  EXPECT_EQ(run("EOM", {make_timestamp(make_date(2023, 2, 3), 5)}).as_date(),
            make_date(2023, 2, 28));
  EXPECT_EQ(run("DOW", {make_timestamp(make_date(2024, 3, 9), 5)}).as_int(), 7);
  substitute = "";
  run("DTOC", {"2024"});
  EXPECT_EQ(last_error(), "1118 DTOC");
  run("CTOD", {1});
  EXPECT_EQ(last_error(), "1119 CTOD");
  run("YEAR", {1});
  EXPECT_EQ(last_error(), "1112 YEAR");
}

TEST_F(Dates, Timestamps) {
  const Timestamp t = make_timestamp(make_date(2024, 3, 9), 13, 5, 0, 0);
  EXPECT_EQ(tstostr(t), "2024-03-09 13:05:00.000");
  // The flag drops trailing parts that are zero: seconds and milliseconds here, milliseconds alone
  // when the seconds are 7, and the whole time at midnight.
  EXPECT_EQ(tstostr(t, true), "2024-03-09 13:05");
  EXPECT_EQ(tstostr(make_timestamp(make_date(2024, 3, 9), 13, 5, 7), true), "2024-03-09 13:05:07");
  EXPECT_EQ(tstostr(make_timestamp(make_date(2024, 3, 9)), true), "2024-03-09");
  EXPECT_EQ(ttoc(t), "03/09/24 13:05:00.000");
  // The pp mark switches to the twelve-hour clock, so 13:05 is shown as 01:05 PM.
  EXPECT_EQ(ttoc(t, "yyyy-mm-dd", "hh:mm pp"), "2024-03-09 01:05 PM");
  EXPECT_EQ(ttoc(t, {}, "hh:mm:ss.f"), "03/09/24 13:05:00.0");
  EXPECT_EQ(ttoc(Timestamp{}), std::string("  /  /  ") + " " + "  :  :  .   ");
  EXPECT_EQ(make_timestamp(make_date(2024, 3, 9), 25), make_timestamp(make_date(2024, 3, 10), 1));
  // 1/24 has no exact binary form, so the result must be rounded to whole milliseconds to equal
  // 12:05 exactly.
  EXPECT_EQ(add_days(t, -1.0 / 24), make_timestamp(make_date(2024, 3, 9), 12, 5));
  EXPECT_EQ(add_days(t, 1e300), t);  // beyond any day: unchanged
}

TEST_F(Dates, TimestampTexts) {
  const Timestamp t = make_timestamp(make_date(2024, 3, 9), 13, 5, 9, 250);
  EXPECT_EQ(parse_timestamp("2024-03-09 13:05:09.250"), t);
  // The digits after the point are a fraction: .25 means 250 milliseconds, not 25.
  EXPECT_EQ(parse_timestamp("2024-03-09T13:05:09.25"), t);
  EXPECT_EQ(parse_timestamp("2024-03-09"), make_timestamp(make_date(2024, 3, 9)));
  // A time alone has day 0 and 785 minutes, which is 47,100,000 milliseconds.
  EXPECT_EQ(parse_timestamp("13:05"), (Timestamp{0, (13 * 60 + 5) * 60'000}));
  // Empty text is valid and gives an empty timestamp, unlike the texts below, which give no value
  // at all.
  EXPECT_EQ(parse_timestamp(""), Timestamp{});
  for (const char* bad : {"2024-02-30", "2024-03-09 25:00", "2024-03-09 13:05 x", "13", "2024-03"})
    EXPECT_FALSE(parse_timestamp(bad).has_value()) << bad;
  EXPECT_EQ(stot("20240309130509250"), t);
  EXPECT_EQ(stot("2024-03-09 13:05:09.250"), t);
  EXPECT_EQ(stot("20240309"), make_timestamp(make_date(2024, 3, 9)));
  EXPECT_TRUE(stot("2024").empty());
  EXPECT_EQ(run("HB_TTOD", {t}).as_date(), make_date(2024, 3, 9));
  EXPECT_EQ(run("HB_DATETIME", {2024, 3, 9, 13, 5, 9, 250}).as_timestamp(), t);
}

TEST_F(Dates, ClockIsPlausible) {
  // The clock differs in each run, so bounds are checked and not values.
  const Date d = today();
  EXPECT_GT(d.julian, make_date(2020, 1, 1).julian);
  const double s = seconds_today();
  EXPECT_GE(s, 0);
  EXPECT_LT(s, 86400);
  EXPECT_EQ(time_text().size(), 8u);
  EXPECT_EQ(run("SECONDS").format().decimals, 2);
}

}  // namespace
}  // namespace xb
