// Dates and timestamps: the calendar, the texts of DTOC/CTOD/DTOS and the timestamp forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/args.hpp"

namespace xb {

constexpr std::int32_t millis_per_day = 86'400'000;

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

/// The date of a calendar day (proleptic Gregorian, years 1 to 9999); the empty date when
/// there is no such day.
Date make_date(int year, int month, int day) noexcept;
/// The calendar day of a date; all zero for the empty date.
CalendarDate calendar_of(Date d) noexcept;
/// 1 (Sunday) to 7; 0 for the empty date (DOW).
int day_of_week(Date d) noexcept;
/// The last day of the date's month; the empty date stays empty (EOM).
Date end_of_month(Date d) noexcept;

/// DTOC: the date in SET DATE FORMAT; blanks where the digits would be for the empty date.
std::string dtoc(Date d);
/// The date in a given format: runs of d, m and y (four or more y for the century).
std::string date_to_text(Date d, std::string_view format);
/// CTOD: reads day, month and year in the order of SET DATE FORMAT, separated by anything;
/// two-digit years follow SET EPOCH. Blank or impossible text gives the empty date.
Date ctod(std::string_view text);
Date text_to_date(std::string_view text, std::string_view format, int epoch) noexcept;
/// DTOS: "YYYYMMDD", or eight blanks for the empty date.
std::string dtos(Date d);
/// STOD: the date of "YYYYMMDD"; anything else gives the empty date.
Date stod(std::string_view text) noexcept;

/// English names of a day of the week (1 = Sunday) or a month (1 = January); "" otherwise.
std::string_view day_name(int day_of_week) noexcept;
std::string_view month_name(int month) noexcept;

/// A timestamp from a date and a time of day; the parts are not checked beyond the day.
Timestamp make_timestamp(Date d, int hour = 0, int minute = 0, int second = 0,
                         int millis = 0) noexcept;
/// t + days (fractions are parts of a day, to the millisecond).
Timestamp add_days(Timestamp t, double days) noexcept;
/// a - b in days.
double days_between(Timestamp a, Timestamp b) noexcept;

/// HB_TTOC: date in `date_format` (SET DATE when empty), a blank, time in `time_format`
/// (the SET time format when empty): hh, mm, ss, runs of f for fractions, and pp for AM/PM.
std::string ttoc(Timestamp t, std::string_view date_format = {}, std::string_view time_format = {});
/// HB_TSTOSTR: "YYYY-MM-DD HH:MM:SS.fff"; `shortest` drops a zero time, zero seconds and zero
/// milliseconds from the end.
std::string tstostr(Timestamp t, bool shortest = false);
/// Reads "YYYY-MM-DD[ HH:MM[:SS[.fff]]]" (also with 'T' before the time, or only the time), as
/// t"..." and HB_STOT's separated form give it; nothing when malformed.
std::optional<Timestamp> parse_timestamp(std::string_view text) noexcept;
/// HB_STOT: "YYYYMMDD[HHMM[SS[fff]]]"; other characters are skipped. Empty when malformed.
Timestamp stot(std::string_view text) noexcept;

/// The local date and time now (DATE, HB_DATETIME).
Date today() noexcept;
Timestamp now() noexcept;
/// Seconds since midnight with milliseconds (SECONDS); TIME's "hh:mm:ss".
double seconds_today() noexcept;
std::string time_text();

}  // namespace xb
