// Numbers as decimal text: the rounding and the widths that STR, TRANSFORM, VAL and the
// operators share. Internal to the run-time layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xbase/args.hpp"

namespace xb::detail {

/// A number as decimal digits: 0.d1d2d3... x 10^point, with no leading zero digit. No digits
/// is zero.
struct Decimal {
  static constexpr int capacity = 24;
  char digits[capacity] = {};
  int count = 0;
  int point = 0;  // how many digits stand before the decimal point; may be <= 0
  bool negative = false;
  bool finite = true;
  bool zero() const noexcept { return count == 0; }
};

/// The exact digits of an integer; a double's first sixteen significant digits, rounded.
Decimal decimal_of(std::int64_t i) noexcept;
Decimal decimal_of(double d) noexcept;
Decimal decimal_of(const Value& number) noexcept;

/// Rounds half away from zero at `decimals` places (negative: to tens, hundreds, ...). Works on
/// the decimal digits, so 1.005 rounds to 1.01 as it reads. A value rounded to zero loses its
/// sign.
void round_decimal(Decimal& d, int decimals) noexcept;

/// The value of the digits as a double.
double to_double(const Decimal& d) noexcept;

/// Appends "-12.50": the digits with `decimals` places (already rounded to them), a sign only
/// when negative; "0" before the point when there is no integer digit.
void append_fixed(std::string& out, const Decimal& d, int decimals);
/// The same into `out`, which has room for it (a sign, the integer digits, the point and the
/// decimals); answers the length.
std::size_t write_fixed(char* out, const Decimal& d, int decimals) noexcept;

/// The width and decimals a number is shown with when nothing else is asked.
struct NumberShape {
  int width;
  int decimals;
};
NumberShape number_shape(const Value& number) noexcept;
/// The width an integer takes by default: 10, or, beyond 32 bits, its digits and a sign.
int default_integer_width(std::int64_t i) noexcept;

/// Writes the number right-aligned into exactly `width` bytes at `out` with `decimals` places;
/// `width` stars when it does not fit or is not finite. Width and decimals must be in range
/// (see clamp_shape).
void write_number(const Value& number, int width, int decimals, char* out) noexcept;
/// Brings a requested width and decimals into the range write_number takes.
NumberShape clamp_shape(int width, int decimals) noexcept;

/// The number right-aligned in `width` columns with `decimals` places; `width` stars when it
/// does not fit or is not finite.
std::string number_text(const Value& number, int width, int decimals);
/// The same with the number's own width and decimals (STR with one argument).
std::string number_text(const Value& number);
/// The same as a string value, built in place.
Value number_value(const Value& number, int width, int decimals);
Value number_value(const Value& number);

/// STR's text with its leading blanks as zeros and the sign in front of them (STRZERO, @L).
std::string zero_filled(std::string text);

/// Longest text a number is formatted into; wider requests are cut to it.
constexpr int max_number_width = 1024;
constexpr int max_decimals = 64;

/// What VAL reads from a text: leading blanks, a sign, digits, a point and digits, and nothing
/// after. The width is the length of the text and the decimals count every character after the
/// point, as the run time records them.
Value parse_number(std::string_view text);

}  // namespace xb::detail
