/*
 * Converts dates between a Julian day number, calendar parts and text, and exports these
 * conversions as functions. make_date() is where parts become a Date: text_to_date(), stod() and
 * today() end there, and impossible parts give an empty Date instead of an error. The way back
 * runs through calendar_of(), on which the text functions build. dtoc() and ctod() follow the date
 * format in force, and ctod() the epoch too, while dtos() and stod() use a fixed layout.
 */
#include "xbase/dates.hpp"

#include <array>
#include <cctype>

#include <fmt/format.h>

#include "clock.hpp"
#include "error_arguments.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"

namespace xb {
namespace {

constexpr std::int32_t first_julian = 1721426;  // 0001-01-01
constexpr std::int32_t last_julian = 5373484;   // 9999-12-31

bool leap_year(int y) noexcept { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int year, int month) noexcept {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table.
  return month == 2 && leap_year(year) ? 29 : days[month - 1];
}

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

/// The field a format letter stands for: 'd', 'm', 'y', or 0 for a literal.
char field_of(char c) noexcept {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == 'd' || lower == 'm' || lower == 'y' ? lower : 0;
}

std::size_t run_end(std::string_view s, std::size_t i) noexcept {
  // `i` must lie inside the text. Upper and lower case of a field letter count as one run.
  const char f = field_of(s[i]);
  while (i < s.size() && field_of(s[i]) == f) ++i;
  return i;
}

void append_digits(std::string& out, int value, int digits, bool blank) {
  if (blank) {
    out.append(static_cast<std::size_t>(digits), ' ');
    return;
  }
  // The width is a minimum, so a longer number isn't cut; date_to_text() reduces the year
  // beforehand.
  fmt::format_to(std::back_inserter(out), "{:0{}}", value, digits);
}

}  // namespace

Date make_date(int year, int month, int day) noexcept {
  // The month is checked before days_in_month() is called with it.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > days_in_month(year, month))
    return Date{};
  // January and February count as months 10 and 11 of the year before, so the leap day falls at
  // the end. For 2000-01-01, a is 1, y is 6799 and m is 10, and the sum is 2451545.
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  return Date{day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045};
}

CalendarDate calendar_of(Date d) noexcept {
  if (d.julian <= 0) return {};
  // Undoes make_date() by taking off centuries, then years, then months. For 2451545, b is 67, e4
  // is 99, e is 306 and m is 10, which gives 2000-01-01. 64 bits keep 4 * a from overflowing for
  // large day numbers.
  const std::int64_t a = std::int64_t{d.julian} + 32044;
  const std::int64_t b = (4 * a + 3) / 146097;
  const std::int64_t c = a - 146097 * b / 4;
  const std::int64_t e4 = (4 * c + 3) / 1461;
  const std::int64_t e = c - 1461 * e4 / 4;
  const std::int64_t m = (5 * e + 2) / 153;
  return {static_cast<int>(100 * b + e4 - 4800 + m / 10), static_cast<int>(m + 3 - 12 * (m / 10)),
          static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

// 1 is Sunday and 0 an empty date. 2451545 gives 6 + 1 = 7, a Saturday.
int day_of_week(Date d) noexcept { return d.empty() ? 0 : (d.julian + 1) % 7 + 1; }

Date end_of_month(Date d) noexcept {
  // Days outside the years 1 to 9999, the empty date among them, come back unchanged.
  if (d.julian < first_julian || d.julian > last_julian) return d;
  const CalendarDate c = calendar_of(d);
  return make_date(c.year, c.month, days_in_month(c.year, c.month));
}

std::string date_to_text(Date d, std::string_view format) {
  const CalendarDate c = calendar_of(d);
  const bool blank = d.empty();
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char f = field_of(format[i]);
    if (!f) {
      out += format[i++];
      continue;
    }
    const std::size_t end = run_end(format, i);
    if (f == 'y') {
      // Four or more letters print a four-digit year, fewer print two. Day and month take two
      // places however long their run.
      const bool century = end - i >= 4;
      append_digits(out, century ? c.year % 10000 : c.year % 100, century ? 4 : 2, blank);
    } else {
      append_digits(out, f == 'd' ? c.day : c.month, 2, blank);
    }
    i = end;
  }
  return out;
}

std::string dtoc(Date d) { return date_to_text(d, set_date_format()); }

Date text_to_date(std::string_view text, std::string_view format, int epoch) noexcept {
  int values[3] = {};   // in the order of the fields below
  char fields[3] = {};  // 'd', 'm', 'y' in the order the format names them
  int count = 0;
  for (std::size_t i = 0; i < format.size() && count < 3;) {
    const char f = field_of(format[i]);
    if (!f) {
      ++i;
      continue;
    }
    bool seen = false;
    // A field named again later in the format is skipped; its first place counts.
    for (int k = 0; k < count; ++k) seen = seen || fields[k] == f;
    if (!seen) fields[count++] = f;
    i = run_end(format, i);
  }
  if (count < 3) return Date{};

  std::size_t pos = 0;
  int year_digits = 0;
  // Separators in the text needn't match the format, as any non-digits are skipped. Digits without
  // separators split by field width: "01022024" read as mm/dd/yyyy gives 1, 2 and 2024. Text after
  // the third field is ignored.
  for (int k = 0; k < 3; ++k) {
    while (pos < text.size() && !is_digit(text[pos])) ++pos;
    const int most = fields[k] == 'y' ? 4 : 2;
    int digits = 0;
    for (; digits < most && pos < text.size() && is_digit(text[pos]); ++digits, ++pos)
      values[k] = values[k] * 10 + (text[pos] - '0');
    if (digits == 0) return Date{};
    if (fields[k] == 'y') year_digits = digits;
  }
  int day = 0, month = 0, year = 0;
  for (int k = 0; k < 3; ++k)
    (fields[k] == 'd' ? day : fields[k] == 'm' ? month : year) = values[k];
  // A short year falls in the hundred years that start at the epoch: with 1930, "30" is 1930 and
  // "29" becomes 2029. A year typed with three or four digits is taken as it stands.
  if (year_digits <= 2) {
    year += epoch / 100 * 100;
    if (year < epoch) year += 100;
  }
  return make_date(year, month, day);
}

Date ctod(std::string_view text) { return text_to_date(text, set_date_format(), set_epoch()); }

std::string dtos(Date d) {
  // Eight blanks keep the width and sort before any digits.
  if (d.empty()) return std::string(8, ' ');
  const CalendarDate c = calendar_of(d);
  return fmt::format("{:04}{:02}{:02}", c.year % 10000, c.month, c.day);
}

Date stod(std::string_view text) noexcept {
  // Exactly the first eight characters are read; what follows is ignored.
  if (text.size() < 8) return Date{};
  int parts[3] = {};
  const int widths[3] = {4, 2, 2};
  std::size_t pos = 0;
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < widths[k]; ++i, ++pos) {
      if (!is_digit(text[pos])) return Date{};
      parts[k] = parts[k] * 10 + (text[pos] - '0');
    }
  }
  return make_date(parts[0], parts[1], parts[2]);
}

std::string_view day_name(int dow) noexcept {
  static constexpr std::string_view names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
  // Numbers outside 1 to 7, such as the 0 of an empty date, give an empty name.
  return dow >= 1 && dow <= 7 ? names[dow - 1] : std::string_view();
}

std::string_view month_name(int month) noexcept {
  static constexpr std::string_view names[] = {"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
  return month >= 1 && month <= 12 ? names[month - 1] : std::string_view();
}

Date today() noexcept {
  // One reading supplies all three parts, so they can't straddle midnight.
  const detail::LocalTime t = detail::local_time_now();
  return make_date(t.year, t.month, t.day);
}

double seconds_today() noexcept { return detail::local_time_now().millis / 1000.0; }

std::string time_text() {
  const std::int32_t ms = detail::local_time_now().millis;
  // 3,725,000 ms gives 01:02:05; the fraction of a second is cut, not rounded.
  return fmt::format("{:02}:{:02}:{:02}", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60);
}

namespace {

// --- the exported functions ----------------------------------------------------------------

bool dated(const Value& v) noexcept { return v.is_date() || v.is_timestamp(); }

Value date_to_characters(const Value& d) {
  // Timestamps pass as well and are reduced to their date. For other types the result of refuse()
  // is the answer.
  if (!dated(d)) return detail::refuse(1118, "DTOC", {d});
  return Value(dtoc(d.as_date()));
}

Value characters_to_date(const Value& text) {
  if (!text.is_string()) return detail::refuse(1119, "CTOD", {text});
  return Value(ctod(text.as_string()));
}

Value date_to_sortable(const Value& d) {
  if (!dated(d)) return detail::refuse(1120, "DTOS", {d});
  return Value(dtos(d.as_date()));
}

Date sortable_to_date(std::string_view text) { return stod(text); }

/// YEAR, MONTH, DAY, DOW: a part of the date as a number of the run time's width.
template <int Part>
Value date_part(const Value& d) {
  // Part indexes both tables and picks the switch branch, so the three must keep the same order,
  // as must the numbers in the export list.
  static constexpr int codes[] = {1112, 1113, 1114, 1115};
  static constexpr std::string_view names[] = {"YEAR", "MONTH", "DAY", "DOW"};
  if (!dated(d)) return detail::refuse(codes[Part], names[Part], {d});
  const CalendarDate c = calendar_of(d.as_date());
  switch (Part) {
    case 0: return Value::integer(c.year, 5);
    case 1: return Value::integer(c.month, 3);
    case 2: return Value::integer(c.day, 3);
    default: return Value::integer(day_of_week(d.as_date()), 3);
  }
}

Value day_name_of(const Value& d) {
  if (!dated(d)) return detail::refuse(1117, "CDOW", {d});
  return Value(day_name(day_of_week(d.as_date())));
}

Value month_name_of(const Value& d) {
  if (!dated(d)) return detail::refuse(1116, "CMONTH", {d});
  return Value(month_name(calendar_of(d.as_date()).month));
}

std::string_view number_to_day_name(int n) { return day_name(n); }
std::string_view number_to_month_name(int n) { return month_name(n); }

Value end_of_month_of(const Value& d) {
  // Unlike its neighbours, this answers an empty value for other types and raises nothing.
  if (!dated(d)) return {};
  return Value(end_of_month(d.as_date()));
}

Value seconds_value() { return Value::number(seconds_today(), NumberFormat::unset, 2); }

}  // namespace

const Exports exports{
    function<today>("DATE"),
    function<time_text>("TIME"),
    function<seconds_value>("SECONDS"),
    function<date_to_characters>("DTOC"),
    function<characters_to_date>("CTOD"),
    function<date_to_sortable>("DTOS"),
    function<sortable_to_date>("STOD"),
    function<date_part<0>>("YEAR"),
    function<date_part<1>>("MONTH"),
    function<date_part<2>>("DAY"),
    function<date_part<3>>("DOW"),
    function<day_name_of>("CDOW"),
    function<month_name_of>("CMONTH"),
    function<number_to_day_name>("NTOCDOW"),
    function<number_to_month_name>("NTOCMONTH"),
    function<end_of_month_of>("EOM"),
};

}  // namespace xb
