/*
 * Turns numbers into fixed-point decimal text and reads such text back. A value first becomes a
 * Decimal, a run of digits with a point position; rounding, measuring and writing then work on
 * those digits instead of on binary fractions. The order matters: round first, then measure, then
 * write, since rounding can add a digit and writing simply cuts what lies past the last place.
 * Integers shown without decimals take a shorter path that skips Decimal. Parsing records a width
 * and decimals in the value, which number_shape later uses to show it again.
 */
#include "number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "xbase/set.hpp"

namespace xb::detail {
namespace {

constexpr int significant_digits = 16;

// The point stays put, since it counts from the first digit: 1200 is kept as digits 12 with point
// 4. When no digit is left the sign goes too, so there is no negative zero.
void strip_trailing_zeros(Decimal& d) noexcept {
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) d.negative = false;
}

/// The columns the number's own text needs: sign, integer digits (at least one), decimals.
int needed_width(const Decimal& d, int decimals) noexcept {
  // A point at or below zero still costs one column for the "0" before it: -0.05 with two decimals
  // needs 1 + 1 + 3 = 5.
  const int integer_digits = std::max(d.point, 1);
  return (d.negative ? 1 : 0) + integer_digits + (decimals > 0 ? decimals + 1 : 0);
}

}  // namespace

Decimal decimal_of(std::int64_t i) noexcept {
  Decimal d;
  if (i == 0) return d;
  d.negative = i < 0;
  // Through unsigned, so that the lowest integer has a magnitude too.
  const std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(i) : i;
  const auto r = std::to_chars(d.digits, d.digits + Decimal::capacity, magnitude);
  // The text has no fraction, so the point stands after its last digit. It must be set before the
  // zeros are stripped, which lowers only count.
  d.count = d.point = static_cast<int>(r.ptr - d.digits);
  strip_trailing_zeros(d);
  return d;
}

Decimal decimal_of(double v) noexcept {
  Decimal d;
  if (!std::isfinite(v)) {
    d.finite = false;
    return d;
  }
  // Catches negative zero as well, which compares equal to 0 and so comes out without a sign.
  if (v == 0) return d;
  d.negative = v < 0;
  char text[40];
  // Sixteen significant digits, as the run time shows a double: enough for every decimal that
  // reads back, without the binary noise of a seventeenth.
  const auto r = std::to_chars(text, text + sizeof text, std::fabs(v),
                               std::chars_format::scientific, significant_digits - 1);
  const char* p = text;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.' && d.count < Decimal::capacity) d.digits[d.count++] = *p;
  int exponent = 0;
  // from_chars accepts a minus but no plus, so a plus is stepped over and a minus is left for it
  // to read.
  if (p < r.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exponent);
  // Scientific text has one digit before its point and Decimal has none, hence the extra one:
  // 123.45 is written 1.2345 x 10^2 and kept as 12345 with point 3.
  d.point = exponent + 1;
  strip_trailing_zeros(d);
  d.negative = v < 0;
  return d;
}

Decimal decimal_of(const Value& number) noexcept {
  return number.is_integer() ? decimal_of(number.as_int()) : decimal_of(number.as_double());
}

void round_decimal(Decimal& d, int decimals) noexcept {
  if (!d.finite || d.zero()) return;
  // The number of digits that survive. 2.675 at two decimals has digits 2675 and point 1, so keep
  // is 3 and the 5 at index 3 rounds it up to 2.68.
  const long keep = static_cast<long>(d.point) + decimals;
  if (keep >= d.count) return;
  // The value is under a tenth of the last place kept, so it cannot round up. With keep equal to 0
  // it still can: 0.06 at one decimal becomes 0.1.
  if (keep < 0) {
    d.count = 0;
    d.negative = false;
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.count = static_cast<int>(keep);
  if (up) {
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9') --i;
    // Every kept digit was a 9, or none was kept, so the carry makes a new leading 1 and moves the
    // point: 9.96 at one decimal becomes 10.0.
    if (i < 0) {
      d.digits[0] = '1';
      d.count = 1;
      d.point += 1;
    } else {
      ++d.digits[i];
      d.count = i + 1;
    }
  }
  strip_trailing_zeros(d);
}

double to_double(const Decimal& d) noexcept {
  if (!d.finite) return std::numeric_limits<double>::quiet_NaN();
  if (d.zero()) return 0.0;
  char text[48];
  std::memcpy(text, d.digits, static_cast<std::size_t>(d.count));
  char* end = text + d.count;
  *end++ = 'e';
  // The digits are written as a whole number, so the exponent makes up for the point: 125 with
  // point 2 gives 125e-1, which is 12.5.
  end = std::to_chars(end, text + sizeof text, d.point - d.count).ptr;
  double v = 0;
  std::from_chars(text, end, v);
  return d.negative ? -v : v;
}

std::size_t write_fixed(char* out, const Decimal& d, int decimals) noexcept {
  char* p = out;
  if (d.negative) *p++ = '-';
  if (d.point <= 0) {
    *p++ = '0';
  } else {
    // Places past the stored digits are zeros that were stripped earlier: digits 12 with point 4
    // write 1200.
    for (int i = 0; i < d.point; ++i) *p++ = i < d.count ? d.digits[i] : '0';
  }
  if (decimals > 0) {
    *p++ = '.';
    for (int k = 0; k < decimals; ++k) {
      // Negative while still in the zeros after the point: 0.05 has digit 5 and point -1, so k = 0
      // gives a zero and k = 1 the 5.
      const int pos = d.point + k;
      *p++ = pos >= 0 && pos < d.count ? d.digits[pos] : '0';
    }
  }
  return static_cast<std::size_t>(p - out);
}

std::size_t fixed_length(const Decimal& d, int decimals) noexcept {
  return static_cast<std::size_t>(needed_width(d, decimals));
}

void append_fixed(std::string& out, const Decimal& d, int decimals) {
  const std::size_t at = out.size();
  // Grows by exactly what write_fixed will fill, so needed_width and write_fixed must agree on
  // every column.
  out.resize(at + fixed_length(d, decimals));
  write_fixed(out.data() + at, d, decimals);
}

int default_integer_width(std::int64_t i) noexcept {
  if (i >= std::numeric_limits<std::int32_t>::min() &&
      i <= std::numeric_limits<std::int32_t>::max())
    return 10;
  int digits = 0;
  for (std::uint64_t m = i < 0 ? 0 - static_cast<std::uint64_t>(i) : i; m; m /= 10) ++digits;
  // The sign's column is counted for positive numbers too: 5000000000 has ten digits and gets
  // width 11.
  return std::min(digits + 1, 20);
}

NumberShape number_shape(const Value& number) noexcept {
  const NumberFormat f = number.format();
  if (number.is_integer()) {
    if (f.width != NumberFormat::unset) return {f.width, 0};
    return {default_integer_width(number.as_int()), 0};
  }
  const int own = f.decimals != NumberFormat::unset ? f.decimals : set_decimals();
  const int decimals = set_fixed() ? set_decimals() : own;
  // With width 8 and two decimals of its own, a number shown under SET FIXED with four keeps 8 - 3
  // = 5 integer columns and gets width 5 + 5 = 10.
  const auto fraction_width = [](int places) { return places > 0 ? places + 1 : 0; };
  // A width of its own (a field's) keeps its integer columns when SET FIXED changes the decimals.
  if (f.width != NumberFormat::unset)
    return {std::max(f.width - fraction_width(own), 1) + fraction_width(decimals), decimals};
  const double v = number.as_double();
  // The negative limit is lower because the sign takes a column: -999999999 just fills ten.
  const int integer_width = v >= 1e10 || v <= -1e9 ? 20 : 10;
  int width = integer_width + fraction_width(decimals);
  // A width nobody asked for never hides the number behind stars.
  Decimal d = decimal_of(v);
  // Rounding can outgrow the width chosen above: 9999999999.99 at one decimal becomes
  // 10000000000.0, which needs 13 columns instead of 12.
  round_decimal(d, decimals);
  if (d.finite) width = std::max(width, needed_width(d, decimals));
  return {width, decimals};
}

namespace {

/// Writes i right-aligned into the w bytes at out, two digits at a time; false when it does
/// not fit.
bool write_integer(std::int64_t i, char* out, std::size_t w) noexcept {
  static constexpr char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::uint64_t m = i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
  char* p = out + w;
  // Fills from the right: 12345 writes 45, then 23, and leaves 1 for the code below. A false
  // answer can leave digits behind in out, so the caller must overwrite all of it.
  for (; m >= 100; m /= 100) {
    if (p - out < 2) return false;
    p -= 2;
    std::memcpy(p, pairs + m % 100 * 2, 2);
  }
  if (m >= 10) {
    if (p - out < 2) return false;
    p -= 2;
    std::memcpy(p, pairs + m * 2, 2);
  } else {
    if (p == out) return false;
    *--p = static_cast<char>('0' + m);
  }
  if (i < 0) {
    if (p == out) return false;
    *--p = '-';
  }
  while (p > out) *--p = ' ';
  return true;
}

}  // namespace

NumberShape clamp_shape(int width, int decimals) noexcept {
  return {std::clamp(width, 1, max_number_width), std::clamp(decimals, 0, max_decimals)};
}

void write_number(const Value& number, int width, int decimals, char* out) noexcept {
  const auto w = static_cast<std::size_t>(width);
  const Value& v = number.deref();
  // Any other number, and an integer shown with decimals, goes through Decimal below.
  if (decimals == 0 && v.holds_integer()) {
    // The common case, STR(n, width) of an integer: digits from the right, nothing else.
    if (!write_integer(v.integer_bits(), out, w)) std::memset(out, '*', w);
    return;
  }
  Decimal d = decimal_of(number);
  round_decimal(d, decimals);
  const int needed = needed_width(d, decimals);
  if (!d.finite || needed > width) {
    std::memset(out, '*', w);
    return;
  }
  // The check above keeps width - needed from going negative; blanks and number together fill
  // exactly width bytes.
  std::memset(out, ' ', static_cast<std::size_t>(width - needed));
  write_fixed(out + (width - needed), d, decimals);
}

std::string number_text(const Value& number, int width, int decimals) {
  const NumberShape s = clamp_shape(width, decimals);
  std::string text(static_cast<std::size_t>(s.width), ' ');
  write_number(number, s.width, s.decimals, text.data());
  return text;
}

std::string number_text(const Value& number) {
  const NumberShape s = number_shape(number);
  return number_text(number, s.width, s.decimals);
}

Value number_value(const Value& number, int width, int decimals) {
  const NumberShape s = clamp_shape(width, decimals);
  char* out = nullptr;
  // out is set to the new string's own bytes; write_number fills all of them, be it with digits or
  // stars.
  Value v = Value::string_of_size(static_cast<std::size_t>(s.width), out);
  write_number(number, s.width, s.decimals, out);
  return v;
}

Value number_value(const Value& number) {
  const NumberShape s = number_shape(number);
  return number_value(number, s.width, s.decimals);
}

std::string zero_filled(std::string s) {
  const std::size_t digits = s.find_first_not_of(' ');
  // Text with no leading blank, a row of stars included, and text of blanks alone come back
  // unchanged.
  if (digits == std::string::npos || digits == 0) return s;
  const bool negative = s[digits] == '-';
  std::fill(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(digits), '0');
  // For "  -5" the fill gives "00-5"; the old sign then becomes a zero and the first column the
  // sign, giving "-005".
  if (negative) {
    s[digits] = '0';
    s[0] = '-';
  }
  return s;
}

namespace {

struct Scan {
  std::size_t integer_begin = 0, integer_end = 0;  // the integer digits
  std::size_t fraction_begin = 0, fraction_end = 0;
  bool negative = false;
  bool point = false;
};

// Stops at the first character that does not fit and reports no error: "12abc" reads 12, and "1e5"
// reads 1, as exponents are not known here. Without digits the ranges are empty.
Scan scan_number(std::string_view text) noexcept {
  Scan s;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) s.negative = text[i++] == '-';
  s.integer_begin = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  s.integer_end = i;
  if (i < text.size() && text[i] == '.') {
    s.point = true;
    s.fraction_begin = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    s.fraction_end = i;
  }
  return s;
}

int clamp_format(std::size_t n, int most) noexcept {
  // The limit is applied before the narrowing, so a very long text cannot overflow the int.
  return static_cast<int>(std::min<std::size_t>(n, static_cast<std::size_t>(most)));
}

}  // namespace

Value parse_number(std::string_view text) {
  const Scan s = scan_number(text);
  std::string_view integer = text.substr(s.integer_begin, s.integer_end - s.integer_begin);
  while (integer.size() > 1 && integer.front() == '0') integer.remove_prefix(1);
  const int decimals = s.point ? clamp_format(text.size() - s.fraction_begin, max_decimals) : 0;

  Value v;
  std::int64_t i = 0;
  // Fails for digits beyond 64 bits, which then become a double. The sign is not part of these
  // digits, so -9223372036854775808 becomes a double too.
  const bool whole =
      !s.point &&
      std::from_chars(integer.data(), integer.data() + integer.size(), i).ec == std::errc{};
  if (!s.point && (whole || integer.empty())) {
    v = Value(static_cast<long long>(s.negative ? -i : i));
  } else {
    std::string digits(integer);
    if (s.point)
      digits.append(".").append(text.substr(s.fraction_begin, s.fraction_end - s.fraction_begin));
    // Stays 0 when there is nothing to convert, as for a lone point.
    double d = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), d);
    v = Value(s.negative ? -d : d);
  }
  if (text.empty()) return v;

  // The recorded width is the text's length, but never too narrow for the number itself.
  Decimal d = decimal_of(v);
  // ".5" has two characters but shows as 0.5, so its width becomes 3.
  const int needed = needed_width(d, decimals);
  const std::size_t width = std::max<std::size_t>(text.size(), static_cast<std::size_t>(needed));
  // The width is stored in one byte where unset is the marker for none, so a width that reaches it
  // leaves the value without any format.
  if (width >= NumberFormat::unset) return v;
  v.set_format({static_cast<std::uint8_t>(width),
                static_cast<std::uint8_t>(v.is_integer() ? NumberFormat::unset : decimals)});
  return v;
}

}  // namespace xb::detail
