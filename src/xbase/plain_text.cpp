#include "plain_text.hpp"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace xb::detail {
namespace {

struct CivilDate {
  std::int64_t year;
  int month, day;
};

// Julian day number to the proleptic Gregorian calendar (Fliegel and Van Flandern).
CivilDate civil(std::int64_t julian) {
  std::int64_t l = julian + 68569;
  const std::int64_t n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const std::int64_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const std::int64_t j = 80 * l / 2447;
  const int day = static_cast<int>(l - 2447 * j / 80);
  l = j / 11;
  const int month = static_cast<int>(j + 2 - 12 * l);
  return {100 * (n - 49) + i + l, month, day};
}

}  // namespace

std::int32_t julian_day(int year, int month, int day) noexcept {
  const std::int64_t a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
  return static_cast<std::int32_t>(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 -
                                   32045);
}

std::string plain_number(const Value& v) {
  if (v.is_integer()) return fmt::format("{}", v.as_int());
  const double d = v.as_double();
  if (!std::isfinite(d)) return {};
  const NumberFormat f = v.format();
  if (f.decimals == NumberFormat::unset) return fmt::format("{}", d);
  return fmt::format("{:.{}f}", d, static_cast<int>(f.decimals));
}

std::string date_digits(Date d) {
  if (d.empty()) return std::string(8, ' ');
  const CivilDate c = civil(d.julian);
  return fmt::format("{:04}{:02}{:02}", c.year, c.month, c.day);
}

std::string timestamp_text(Timestamp t) {
  if (t.empty()) return {};
  const CivilDate c = civil(t.julian);
  const int ms = t.millis;
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", c.year, c.month, c.day,
                     ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
}

}  // namespace xb::detail
