/*
 * Converts timestamps to and from text and does arithmetic on them. A timestamp is a day number
 * plus the milliseconds into that day; arithmetic merges both into one 64-bit count and comes back
 * through from_millis, which restores the split. Formatting takes the time apart with time_of,
 * while parse_timestamp reads punctuated text strictly and stot merely collects digits. The table
 * at the end exposes these functions to the runtime under their HB_ names.
 */
#include <cctype>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "clock.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"

namespace xb {
namespace {

constexpr std::int64_t day_ms = millis_per_day;

Timestamp from_millis(std::int64_t total) noexcept {
  // Floor division keeps the milliseconds of a day in 0 .. day_ms - 1.
  std::int64_t day = total / day_ms;
  // C++ division truncates toward zero, so a total of -1 gives day 0 and ms -1; the correction
  // turns that into day -1 and 86,399,999.
  std::int64_t ms = total % day_ms;
  if (ms < 0) {
    ms += day_ms;
    --day;
  }
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // A day outside 32 bits saturates at the nearest limit, at midnight, instead of wrapping in the
  // cast.
  if (day < lo || day > hi) return Timestamp{static_cast<std::int32_t>(day < lo ? lo : hi), 0};
  return Timestamp{static_cast<std::int32_t>(day), static_cast<std::int32_t>(ms)};
}

// day_ms is 64 bits wide, which widens the product: even the largest day number stays near 1.9e17.
std::int64_t to_millis(Timestamp t) noexcept { return t.julian * day_ms + t.millis; }

struct TimeOfDay {
  int hour, minute, second, millis;
};

TimeOfDay time_of(Timestamp t) noexcept {
  // With millis at 45,296,789 the parts come out as 12, 34, 56 and 789.
  const std::int32_t ms = t.millis;
  return {ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000};
}

char lower(char c) noexcept {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool has_meridian(std::string_view format) noexcept {
  for (char c : format)
    if (lower(c) == 'p') return true;
  return false;
}

// Blank output keeps the width, so an empty timestamp lines up with a filled one.
void append_number(std::string& out, int value, std::size_t digits, bool blank) {
  if (blank) {
    out.append(digits, ' ');
    return;
  }
  fmt::format_to(std::back_inserter(out), "{:0{}}", value, digits);
}

/// The time of day in a format of runs of h, m, s, f (fractions of a second) and p (AM/PM).
std::string time_to_text(Timestamp t, std::string_view format, bool blank) {
  const TimeOfDay tod = time_of(t);
  // Searched over the whole format beforehand, because the p usually follows the hour it affects.
  const bool twelve = has_meridian(format);
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char f = lower(format[i]);
    std::size_t end = i;
    while (end < format.size() && lower(format[end]) == f) ++end;
    const std::size_t run = end - i;
    switch (f) {
      case 'h': {
        // Hour 0 becomes 12, hour 12 stays 12 and hour 13 becomes 1.
        const int h = twelve ? (tod.hour + 11) % 12 + 1 : tod.hour;
        // Hours, minutes and seconds take two positions however long their run is.
        append_number(out, h, 2, blank);
        break;
      }
      case 'm': append_number(out, tod.minute, 2, blank); break;
      case 's': append_number(out, tod.second, 2, blank); break;
      case 'f': {
        const std::size_t shown = std::min<std::size_t>(run, 3);
        int fraction = tod.millis;
        // Digits are cut, not rounded: 987 through "ff" shows 98, so a fraction can never carry
        // into the seconds.
        for (std::size_t k = shown; k < 3; ++k) fraction /= 10;
        append_number(out, fraction, shown, blank);
        // Positions past the third have no data behind them: 987 through "fffff" shows 98700.
        out.append(run - shown, blank ? ' ' : '0');
        break;
      }
      case 'p':
        // A single p shows just A or P.
        out.append(blank ? std::string(run, ' ')
                         : std::string(tod.hour < 12 ? "AM" : "PM", run > 1 ? 2 : 1));
        break;
      // Separators are copied as written, even for a blank time.
      default: out.append(format.substr(i, run)); break;
    }
    i = end;
  }
  return out;
}

/// Reads up to `most` digits at pos; -1 when there is none.
int read_number(std::string_view s, std::size_t& pos, int most) noexcept {
  int value = 0, digits = 0;
  for (; digits < most && pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++digits, ++pos)
    value = value * 10 + (s[pos] - '0');
  // When no digit is found, pos has not moved. The callers ask for at most four digits, so value
  // cannot overflow.
  return digits ? value : -1;
}

bool take(std::string_view s, std::size_t& pos, std::string_view any_of) noexcept {
  if (pos < s.size() && any_of.find(s[pos]) != std::string_view::npos) {
    ++pos;
    return true;
  }
  return false;
}

/// "HH:MM[:SS[.fff]]" at pos into milliseconds; -1 when malformed.
std::int32_t read_time(std::string_view s, std::size_t& pos) noexcept {
  const int h = read_number(s, pos, 2);
  if (h < 0 || h > 23 || !take(s, pos, ":")) return -1;
  const int m = read_number(s, pos, 2);
  if (m < 0 || m > 59) return -1;
  int sec = 0, ms = 0;
  if (take(s, pos, ":")) {
    sec = read_number(s, pos, 2);
    if (sec < 0 || sec > 59) return -1;
    if (take(s, pos, ".,")) {
      const std::size_t start = pos;
      ms = read_number(s, pos, 3);
      if (ms < 0) return -1;
      // Scales by the number of digits read: ".5" is 500 and ".05" is 50.
      for (std::size_t k = pos - start; k < 3; ++k) ms *= 10;
    }
  }
  // The largest result is 86,399,999, so it fits 32 bits and cannot be mistaken for the -1 of a
  // failure.
  return ((h * 60 + m) * 60 + sec) * 1000 + ms;
}

}  // namespace

Timestamp make_timestamp(Date d, int hour, int minute, int second, int millis) noexcept {
  // Parts are not range-checked but carried over: hour 25 becomes 01:00 of the next day. Widening
  // hour first keeps the whole sum in 64 bits.
  const std::int64_t ms = ((std::int64_t{hour} * 60 + minute) * 60 + second) * 1000 + millis;
  return from_millis(d.julian * day_ms + ms);
}

Timestamp add_days(Timestamp t, double days) noexcept {
  const double ms = days * static_cast<double>(day_ms);
  // NaN, infinity and huge offsets leave t unchanged. The limit keeps llround in range and leaves
  // room to add any timestamp's own count without overflowing 64 bits.
  if (!std::isfinite(ms) || std::fabs(ms) > 9.0e18) return t;
  return from_millis(to_millis(t) + std::llround(ms));
}

double days_between(Timestamp a, Timestamp b) noexcept {
  // Subtracts as integers before dividing, so no millisecond is lost; a gap of 18 hours gives
  // 0.75.
  return static_cast<double>(to_millis(a) - to_millis(b)) / static_cast<double>(day_ms);
}

std::string ttoc(Timestamp t, std::string_view date_format, std::string_view time_format) {
  const bool blank = t.empty();
  std::string out = date_to_text(Date{blank ? 0 : t.julian},
                                 date_format.empty() ? set_date_format() : date_format);
  out += ' ';
  out += time_to_text(t, time_format.empty() ? set_time_format() : time_format, blank);
  return out;
}

std::string tstostr(Timestamp t, bool shortest) {
  const TimeOfDay tod = time_of(t);
  const CalendarDate c = calendar_of(Date{t.julian});
  std::string date = fmt::format("{:04}-{:02}-{:02}", c.year % 10000, c.month, c.day);
  if (shortest && t.millis == 0) return date;
  std::string time = fmt::format("{:02}:{:02}", tod.hour, tod.minute);
  // Seconds are also written when only a fraction is present: 12:30:00.250 keeps its ":00",
  // whereas 12:30 exactly stays "12:30".
  if (!shortest || t.millis % 60'000 != 0) time += fmt::format(":{:02}", tod.second);
  if (!shortest || tod.millis != 0) time += fmt::format(".{:03}", tod.millis);
  // Day 0 with a time set is a time without a date.
  if (t.julian == 0 && t.millis != 0) return time;
  return date + ' ' + time;
}

std::optional<Timestamp> parse_timestamp(std::string_view s) noexcept {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // Blank text is a valid empty timestamp, not a failure.
  if (s.empty()) return Timestamp{};
  std::size_t pos = 0;
  Date day{};
  // Text such as "12:30", with a colon but no dash or slash, skips the date and keeps the default
  // day.
  if (s.find(':') == std::string_view::npos || s.find_first_of("-/") != std::string_view::npos) {
    const int y = read_number(s, pos, 4);
    if (y < 0 || !take(s, pos, "-/.")) return std::nullopt;
    const int m = read_number(s, pos, 2);
    if (m < 0 || !take(s, pos, "-/.")) return std::nullopt;
    const int d = read_number(s, pos, 2);
    if (d < 0) return std::nullopt;
    day = make_date(y, m, d);
    // All zeros are accepted as an empty date; any other parts that make_date answers with an
    // empty day are refused.
    if (day.empty() && (y || m || d)) return std::nullopt;
    if (pos == s.size()) return Timestamp{day.julian, 0};
    if (!take(s, pos, " T")) return std::nullopt;
    while (pos < s.size() && s[pos] == ' ') ++pos;
  }
  const std::int32_t ms = read_time(s, pos);
  // Leftover characters after the time make the whole text invalid.
  if (ms < 0 || pos != s.size()) return std::nullopt;
  return Timestamp{day.julian, ms};
}

Timestamp stot(std::string_view text) noexcept {
  // Room for 8 digits of date, 6 of time and 3 of milliseconds; further digits are dropped.
  // "2024-01-05 10:30" is collected as 202401051030.
  char digits[17];
  std::size_t n = 0;
  for (char c : text)
    if (c >= '0' && c <= '9' && n < sizeof digits) digits[n++] = c;
  const std::string_view d(digits, n);
  const Date day = stod(d.substr(0, std::min<std::size_t>(n, 8)));
  if (day.empty()) return Timestamp{};
  // A field past the last digit reads as 0, so a date alone means midnight.
  auto field = [&d](std::size_t at, std::size_t width) {
    int v = 0;
    for (std::size_t i = at; i < at + width && i < d.size(); ++i) v = v * 10 + (d[i] - '0');
    return v;
  };
  const int h = field(8, 2), m = field(10, 2), s = field(12, 2), ms = field(14, 3);
  // Checked here because make_timestamp would carry hour 24 into the next day.
  if (h > 23 || m > 59 || s > 59) return Timestamp{};
  return make_timestamp(day, h, m, s, ms);
}

Timestamp now() noexcept {
  // Date and time come from one clock reading, so they cannot disagree around midnight.
  const detail::LocalTime t = detail::local_time_now();
  return Timestamp{make_date(t.year, t.month, t.day).julian, t.millis};
}

namespace {

/// HB_DATETIME([year, month, day, hour, minute, second, millis]): now, or the parts given.
Value date_time(Args a) {
  if (a.count() == 0) return Value(now());
  const auto part = [&a](std::size_t i) { return static_cast<int>(a[i].as_int()); };
  const Date d = make_date(part(0), part(1), part(2));
  return Value(make_timestamp(d, part(3), part(4), part(5), part(6)));
}

std::string timestamp_to_characters(const Value& t, std::string_view date_format,
                                    std::string_view time_format) {
  // A plain date is accepted too and counts as midnight; other types give an empty string.
  if (!t.is_timestamp() && !t.is_date()) return {};
  return ttoc(t.as_timestamp(), date_format, time_format);
}

Date timestamp_to_date(const Value& t) { return t.as_date(); }

std::string timestamp_to_string(const Value& t, bool shortest) {
  if (!t.is_timestamp() && !t.is_date()) return {};
  return tstostr(t.as_timestamp(), shortest);
}

Timestamp string_to_timestamp(std::string_view text) { return stot(text); }

}  // namespace

const Exports exports{
    raw("HB_DATETIME", date_time),
    function<timestamp_to_characters>("HB_TTOC"),
    function<timestamp_to_date>("HB_TTOD"),
    function<timestamp_to_string>("HB_TSTOSTR"),
    function<string_to_timestamp>("HB_STOT"),
};

}  // namespace xb
