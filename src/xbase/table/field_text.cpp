#include "table/field_text.hpp"

#include "number_format.hpp"
#include "xbase/dates.hpp"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

namespace xb::table {
namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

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
  if (v.is_integer() && decimals == 0) {  // the common case, without the general rounding
    char buf[24];
    const auto end = fmt::format_to_n(buf, sizeof buf, "{}", v.as_int());
    return put_right_aligned({buf, end.size}, width, out);
  }
  const std::string text = detail::number_text(v, width, std::clamp(decimals, 0, 18));
  if (text.size() != static_cast<std::size_t>(width) || text.find('*') != std::string::npos) return false;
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

void format_date(Date d, char* out) noexcept {
  if (d.empty()) {
    std::memset(out, ' ', 8);
    return;
  }
  const CalendarDate c = calendar_of(d);
  fmt::format_to_n(out, 8, "{:04}{:02}{:02}", c.year, c.month, c.day);
}

Date parse_date(std::string_view text) noexcept { return text.size() < 8 ? Date{} : stod(text.substr(0, 8)); }

}  // namespace xb::table
