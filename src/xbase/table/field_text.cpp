#include "table/field_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace xb::table {
namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// Rounds half away from zero at `decimals`, forgiving the binary error that makes 1.005 come out
// as 1.00499999...: the text form is what the user typed.
double round_half_away(double v, int decimals) {
  const double p = kPow10[decimals];
  const double s = v * p;
  double r = std::round(s);
  const double frac = std::fabs(s - std::trunc(s));
  if (frac < 0.5 && frac > 0.5 - 1e-9 * std::max(1.0, std::fabs(s) * 1e-6))
    r = std::trunc(s) + std::copysign(1.0, s);
  return r / p;
}

bool put_right_aligned(std::string_view digits, int width, char* out) {
  if (digits.size() > static_cast<std::size_t>(width)) return false;
  const std::size_t pad = static_cast<std::size_t>(width) - digits.size();
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, digits.data(), digits.size());
  return true;
}

}  // namespace

bool format_number(const Value& v, int width, int decimals, char* out) {
  if (width <= 0) return false;
  decimals = std::clamp(decimals, 0, 18);
  char buf[64];
  if (v.is_integer() && decimals == 0) {
    const auto end = fmt::format_to_n(buf, sizeof buf, "{}", v.as_int());
    return put_right_aligned({buf, end.size}, width, out);
  }
  const double d = v.as_double();
  if (!std::isfinite(d)) return false;
  const double r = round_half_away(d, decimals);
  if (std::fabs(r) >= 1e20) return false;
  auto end = fmt::format_to_n(buf, sizeof buf, "{:.{}f}", r == 0 ? 0.0 : r, decimals);
  return put_right_aligned({buf, end.size}, width, out);
}

Value parse_number(std::string_view text, int width, int decimals) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t whole = 0;
  int digits = 0, fraction_digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (digits < 18) {
        whole = whole * 10 + (c - '0');
        ++digits;
        if (point) ++fraction_digits;
      } else if (!point) {
        // Too many digits for an integer: read the whole text as a floating number.
        return Value::number(std::strtod(std::string(text).c_str(), nullptr), width, decimals);
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;  // trailing blanks or rubbish end the number
    }
  }
  if (negative) whole = -whole;
  if (decimals == 0 && fraction_digits == 0) return Value::integer(whole, width);
  return Value::number(static_cast<double>(whole) / kPow10[fraction_digits], width, decimals);
}

std::int32_t julian_of(int year, int month, int day) noexcept {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return 0;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] + (month == 2 && leap)) return 0;
  // The civil-from-days algorithm in reverse, offset to Julian day numbers.
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

Ymd ymd_of(std::int32_t julian) noexcept {
  const std::int64_t a = julian + 32044;
  const std::int64_t b = (4 * a + 3) / 146097;
  const std::int64_t c = a - 146097 * b / 4;
  const std::int64_t d = (4 * c + 3) / 1461;
  const std::int64_t e = c - 1461 * d / 4;
  const std::int64_t m = (5 * e + 2) / 153;
  return {static_cast<int>(100 * b + d - 4800 + m / 10),
          static_cast<int>(m + 3 - 12 * (m / 10)), static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

void format_date(Date d, char* out) noexcept {
  if (d.empty()) {
    std::memset(out, ' ', 8);
    return;
  }
  const Ymd t = ymd_of(d.julian);
  fmt::format_to_n(out, 8, "{:04}{:02}{:02}", t.year, t.month, t.day);
}

Date parse_date(std::string_view text) noexcept {
  if (text.size() < 8) return {};
  int parts[3] = {};
  const int sizes[3] = {4, 2, 2};
  std::size_t pos = 0;
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < sizes[k]; ++j, ++pos) {
      const char c = text[pos];
      if (c < '0' || c > '9') return {};
      parts[k] = parts[k] * 10 + (c - '0');
    }
  }
  return Date{julian_of(parts[0], parts[1], parts[2])};
}

}  // namespace xb::table
