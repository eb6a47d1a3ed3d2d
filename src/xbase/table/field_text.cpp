/*
 * Converts numbers and dates to fixed-width text and back. format_number has a quick path, which
 * turns the value into a scaled integer and lets put_scaled lay out the digits, and a general path
 * through detail::number_text for what the quick one declines. Output goes straight into the
 * caller's buffer without a terminating zero.
 */
#include "table/field_text.hpp"

#include "number_format.hpp"
#include "xbase/dates.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace xb::table {
namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

bool put_right_aligned(std::string_view digits, int width, char* out) {
  // Tested before the first byte is written, so a number that does not fit leaves out untouched.
  if (digits.size() > static_cast<std::size_t>(width)) return false;
  const std::size_t pad = static_cast<std::size_t>(width) - digits.size();
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, digits.data(), digits.size());
  return true;
}

// Writes the digits of v ending just before `end`; answers where they begin.
char* digits_before(std::uint64_t v, char* end) {
  // The test comes last so that 0 still yields one digit.
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  return end;
}

// A number scaled to its decimals as an integer, when that is exact enough to be the rounding
// STR does; empty for halves and for what does not fit, which take the general way.
std::optional<std::int64_t> scaled(double v, int decimals) {
  const double s = v * kPow10[decimals];
  // The negated comparison also turns away NaN. Below 9e15, just under 2^53, a double holds every
  // integer exactly.
  if (!(std::fabs(s) < 9e15)) return std::nullopt;
  const double r = std::round(s);
  const double frac = std::fabs(s - std::trunc(s));
  // 1.005 with 2 decimals scales to about 100.49999999999999, too near a half to decide here, so
  // it is declined.
  if (std::fabs(frac - 0.5) < 1e-6) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

bool put_scaled(std::int64_t v, int width, int decimals, char* out) {
  char buf[32];
  char* end = buf + sizeof buf;
  const bool negative = v < 0;
  // Negating as unsigned also works for the smallest 64-bit integer, whose magnitude has no signed
  // form.
  std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char* p = end;
  // Built from the right: -1234 with 2 decimals gives "34", the point, "12" and the sign, so
  // "-12.34". A value of 5 becomes "0.05", as digits_before supplies the leading zero.
  if (decimals > 0) {
    for (int i = 0; i < decimals; ++i, mag /= 10) *--p = static_cast<char>('0' + mag % 10);
    *--p = '.';
  }
  p = digits_before(mag, p);
  if (negative && v != 0) *--p = '-';
  return put_right_aligned({p, static_cast<std::size_t>(end - p)}, width, out);
}

}  // namespace

bool format_number(const Value& v, int width, int decimals, char* out) {
  if (width <= 0) return false;
  decimals = std::clamp(decimals, 0, 18);
  if (v.is_integer() && decimals == 0) return put_scaled(v.as_int(), width, 0, out);
  if (!v.is_integer() && decimals <= 9) {
    if (auto s = scaled(v.as_double(), decimals)) return put_scaled(*s, width, decimals, out);
  }
  const std::string text = detail::number_text(v, width, decimals);
  // Asterisks or a length other than width mean the number did not fit.
  if (text.size() != static_cast<std::size_t>(width) || text.find('*') != std::string::npos)
    return false;
  std::memcpy(out, text.data(), text.size());
  return true;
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
      // Eighteen digits always fit a signed 64-bit integer. Further decimals are dropped, which
      // also keeps fraction_digits within kPow10.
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
  // "12.50" arrives as whole = 1250 with fraction_digits = 2, giving 12.5. The decimals found in
  // the text set the divisor, not the field's own count.
  return Value::number(static_cast<double>(whole) / kPow10[fraction_digits], width, decimals);
}

void format_date(Date d, char* out) noexcept {
  if (d.empty()) {
    std::memset(out, ' ', 8);
    return;
  }
  const CalendarDate c = calendar_of(d);
  // Four two-digit pairs: 7 March 2024 is 20, 24, 3, 7 and comes out as "20240307".
  const int parts[] = {c.year / 100, c.year % 100, c.month, c.day};
  for (int i = 0; i < 4; ++i) {
    out[2 * i] = static_cast<char>('0' + parts[i] / 10 % 10);
    out[2 * i + 1] = static_cast<char>('0' + parts[i] % 10);
  }
}

Date parse_date(std::string_view text) noexcept {
  return text.size() < 8 ? Date{} : stod(text.substr(0, 8));
}

}  // namespace xb::table
