/*
 * Turns numbers into text and hexadecimal and back, and rounds, truncates and compares them for
 * exported functions. The plain functions at the top work through the detail number routines and
 * can be called from C++; the wrappers in the unnamed namespaces check the kinds of their
 * arguments before calling them, and many answer a wrong kind through refuse with a code of their
 * own. ROUND and INT pass finite whole results through whole_number, so that they come back as
 * integers when they fit. The table at the end ties the wrappers to their exported names.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "error_arguments.hpp"
#include "number_format.hpp"
#include "xbase/exports.hpp"
#include "xbase/operators.hpp"
#include "xbase/text.hpp"

namespace xb {
namespace {

using detail::refuse;
constexpr std::uint8_t unset = NumberFormat::unset;

/// A double that is a whole number within the integers becomes one; others stay floating.
Value whole_number(double d) noexcept {
  // The limits lie a little inside 2^63, about 9.223e18, so the cast cannot overflow. It would cut
  // off a fraction, so callers pass a value already rounded or truncated. NaN fails both tests and
  // stays floating.
  if (d >= -9.2e18 && d <= 9.2e18) return Value(static_cast<long long>(d));
  return Value::number(d, unset, 0);
}

std::string without_leading_blanks(std::string s) {
  // In a text of nothing but blanks the search gives npos, and erasing that many characters leaves
  // an empty string.
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

}  // namespace

std::string str(const Value& number) { return detail::number_text(number); }

std::string str(const Value& number, int width, int decimals) {
  return detail::number_text(number, width, decimals);
}

std::string str_zero(const Value& number, int width, int decimals) {
  return detail::zero_filled(str(number, width, decimals));
}

std::string number_to_string(const Value& number) { return without_leading_blanks(str(number)); }

Value val(std::string_view text) { return detail::parse_number(text); }

// Rounds on a Decimal made from the number and converts back, so the digits are decided in decimal
// and not on the binary double.
Value round(const Value& number, int decimals) {
  decimals = std::clamp(decimals, -400, 400);
  detail::Decimal d = detail::decimal_of(number);
  detail::round_decimal(d, decimals);
  const double r = detail::to_double(d);
  // With zero or negative decimals a finite result has no fraction left and may become an integer.
  // With positive decimals it stays floating and carries that count, capped at max_decimals.
  if (decimals <= 0) return number.is_integer() || std::isfinite(r) ? whole_number(r) : Value(r);
  return Value::number(r, unset, std::min(decimals, detail::max_decimals));
}

namespace {

// --- the exported functions ----------------------------------------------------------------

/// STR(n [, width [, decimals]]): without a width, the number's own; with decimals but no
/// width, the number's integer width and the decimals asked for.
Value str_function(const Value& n, const Value& width, const Value& decimals) {
  if (!n.is_number()) return refuse(1099, "STR", {n, width, decimals});
  const std::int64_t columns = width.as_int();  // 0 for anything but a number
  const bool places_given = decimals.is_number();
  const int places =
      places_given
          ? static_cast<int>(std::clamp<std::int64_t>(decimals.as_int(), 0, detail::max_decimals))
          : 0;
  // A width below 1 counts as no width. A width without decimals asks for 0 places, not for the
  // number's own.
  if (columns >= 1)
    return detail::number_value(
        n, static_cast<int>(std::min<std::int64_t>(columns, detail::max_number_width)), places);
  if (!places_given) return detail::number_value(n);
  const detail::NumberShape s = detail::number_shape(n);
  // The number's own width includes the point and its decimals. With width 13 and 2 decimals the
  // integer part has 13 - 3 = 10 columns; asking for 3 places then gives 10 + 4 = 14, and asking
  // for 0 drops the column of the point too.
  const int integer_width = s.width - (s.decimals > 0 ? s.decimals + 1 : 0);
  return detail::number_value(n, integer_width + (places > 0 ? places + 1 : 0), places);
}

Value str_zero_function(const Value& n, const Value& width, const Value& decimals) {
  // Tested before str_function makes the same test, so that the error names STRZERO and not STR.
  if (!n.is_number()) return refuse(1099, "STRZERO", {n, width, decimals});
  return Value(detail::zero_filled(std::string(str_function(n, width, decimals).as_string())));
}

std::string number_to_string_function(const Value& n) {
  return n.is_number() ? number_to_string(n) : std::string();
}

Value val_function(const Value& text) {
  if (!text.is_string()) return refuse(1098, "VAL", {text});
  return val(text.as_string());
}

/// HB_VAL(text [, length]): VAL of the first `length` characters.
Value hb_val_function(const Value& text, std::optional<std::int64_t> length) {
  if (!text.is_string()) return refuse(1098, "HB_VAL", {text});
  std::string_view s = text.as_string();
  // A negative length is ignored and the whole text is read. It has to be ruled out before the
  // cast, which would turn it into a huge unsigned count.
  if (length && *length >= 0 && static_cast<std::uint64_t>(*length) < s.size())
    s = s.substr(0, static_cast<std::size_t>(*length));
  return val(s);
}

Value int_function(const Value& n) {
  if (!n.is_number()) return refuse(1090, "INT", {n});
  // Integers skip the way through double, which cannot hold every integer above 2^53.
  if (n.is_integer()) return Value(static_cast<long long>(n.as_int()));
  const double t = std::trunc(n.as_double());
  return std::isfinite(t) ? whole_number(t) : Value(t);
}

Value abs_function(const Value& n) {
  if (!n.is_number()) return refuse(1089, "ABS", {n});
  // A number that is not negative is returned as it came; negate copies the format for the others
  // and copes with the lowest integer.
  if (n.as_double() >= 0) return n;
  return negate(n);
}

Value round_function(const Value& n, const Value& decimals) {
  if (!n.is_number() || (!decimals.is_number() && !decimals.is_nil()))
    return refuse(1094, "ROUND", {n, decimals});
  // Omitted decimals read as 0 here. The clamp works on 64 bits, before the cast to int could cut
  // a large count down to an unrelated one.
  return round(n, static_cast<int>(std::clamp<std::int64_t>(decimals.as_int(), -400, 400)));
}

/// MIN and MAX take two numbers, dates or logicals and answer one of them as it was passed.
template <bool Highest>
Value extreme(const Value& a, const Value& b) {
  const bool comparable =
      (a.is_number() && b.is_number()) ||
      ((a.is_date() || a.is_timestamp()) && (b.is_date() || b.is_timestamp())) ||
      (a.is_logical() && b.is_logical());
  if (!comparable) return refuse(Highest ? 1093 : 1092, Highest ? "MAX" : "MIN", {a, b});
  // The kinds let through above are ones compare can order, so it raises no error here. On a tie
  // both MIN and MAX answer the first argument.
  const int order = compare(a, b, "<");
  return (Highest ? order >= 0 : order <= 0) ? a : b;
}

Value sin_function(const Value& n) {
  if (!n.is_number()) return refuse(1097, "SIN", {n});
  return Value(std::sin(n.as_double()));
}

Value cos_function(const Value& n) {
  if (!n.is_number()) return refuse(1097, "COS", {n});
  return Value(std::cos(n.as_double()));
}

constexpr char hex_digits[] = "0123456789ABCDEF";

/// HB_NUMTOHEX(n [, length]): upper-case hexadecimal of the 64-bit pattern, zero-filled to
/// `length`.
std::string number_to_hex(const Value& n, std::optional<std::int64_t> length) {
  if (!n.is_number()) return {};
  // A negative number shows as its two's complement: -1 gives sixteen F digits. Sixteen characters
  // hold any 64-bit value, so to_chars cannot run out of room.
  auto bits = static_cast<std::uint64_t>(n.as_int());
  char buffer[16];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
  std::string s(buffer, r.ptr);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t want =
      length ? static_cast<std::size_t>(std::clamp<std::int64_t>(*length, 0, 64)) : 0;
  // The length only pads and never cuts: 255 gives "00FF" for length 4 and "FF" for length 1.
  if (s.size() < want) s.insert(0, want - s.size(), '0');
  return s;
}

/// HB_STRTOHEX(s [, separator]): two upper-case digits a byte.
std::string string_to_hex(std::string_view s, std::string_view separator) {
  std::string out;
  out.reserve(s.size() * (2 + separator.size()));
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i) out += separator;
    // Without the unsigned cast a byte above 127 could be negative and index outside the digits.
    const auto b = static_cast<unsigned char>(s[i]);
    out += hex_digits[b >> 4];
    out += hex_digits[b & 15];
  }
  return out;
}

int hex_value(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// HB_HEXTOSTR(s): the bytes of pairs of hex digits; other characters between them are skipped.
std::string hex_to_string(std::string_view s) {
  std::string out;
  // Holds the first digit of a pair, or -1 between pairs. A last digit without a partner is
  // dropped: "4 1" and "414" both give "A".
  int high = -1;
  for (char c : s) {
    const int v = hex_value(c);
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out += static_cast<char>(high << 4 | v);
      high = -1;
    }
  }
  return out;
}

}  // namespace

const Exports exports{
    function<str_function>("STR"),
    function<str_zero_function>("STRZERO"),
    function<number_to_string_function>("HB_NTOS"),
    function<val_function>("VAL"),
    function<hb_val_function>("HB_VAL"),
    function<int_function>("INT"),
    function<abs_function>("ABS"),
    function<round_function>("ROUND"),
    function<extreme<false>>("MIN"),
    function<extreme<true>>("MAX"),
    function<sin_function>("SIN"),
    function<cos_function>("COS"),
    function<number_to_hex>("HB_NUMTOHEX"),
    function<string_to_hex>("HB_STRTOHEX"),
    function<hex_to_string>("HB_HEXTOSTR"),
};

}  // namespace xb
