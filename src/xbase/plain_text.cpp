#include "plain_text.hpp"

#include <cmath>

#include <fmt/format.h>

#include "xbase/dates.hpp"

namespace xb::detail {

std::string plain_number(const Value& v) {
  if (v.is_integer()) return fmt::format("{}", v.as_int());
  double d = v.as_double();
  if (!std::isfinite(d)) return {};
  if (d == 0) d = 0;  // no negative zero: "-0" would read back as an integer
  // Both forms are rounded from the exact binary value, so that the text reads back as a
  // number that is written the same.
  const NumberFormat f = v.format();
  if (f.decimals == NumberFormat::unset) return fmt::format("{}", d);
  return fmt::format("{:.{}f}", d, static_cast<int>(f.decimals));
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
