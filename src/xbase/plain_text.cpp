#include "plain_text.hpp"

#include <cmath>

#include <fmt/format.h>

#include "number_format.hpp"
#include "xbase/dates.hpp"

namespace xb::detail {

std::string plain_number(const Value& v) {
  if (v.is_integer()) return fmt::format("{}", v.as_int());
  const double d = v.as_double();
  if (!std::isfinite(d)) return {};
  const NumberFormat f = v.format();
  // Sixteen significant digits, as numbers are shown everywhere else, so that the text reads
  // back as a number that is written the same. Negative zero is written as 0: "-0" would read
  // back as an integer.
  if (f.decimals == NumberFormat::unset) return d == 0 ? "0" : fmt::format("{:.16g}", d);
  // Rounded as STR rounds it: half away from zero, on the digits the number reads as.
  Decimal digits = decimal_of(v);
  round_decimal(digits, f.decimals);
  std::string out;
  append_fixed(out, digits, f.decimals);
  return out;
}

std::optional<std::string> plain_scalar(const Value& v) {
  switch (v.type()) {
    case Type::String: return std::string(v.as_string());
    case Type::Number: return plain_number(v);
    case Type::Date: return v.as_date().empty() ? std::string() : dtos(v.as_date());
    case Type::Timestamp:
      return v.as_timestamp().empty() ? std::string() : tstostr(v.as_timestamp());
    default: return std::nullopt;
  }
}

}  // namespace xb::detail
