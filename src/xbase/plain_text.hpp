// Plain texts of values, as the JSON and INI writers put them.
#pragma once

#include <optional>
#include <string>

#include "xbase/value.hpp"

namespace xb::detail {

/// A number without padding: an integer in full; a floating number with the decimals it
/// carries, or in the shortest form that reads back as the same number when it carries none.
/// NaN and the infinities give "".
std::string plain_number(const Value& v);
/// Dates as "YYYYMMDD", timestamps as "YYYY-MM-DD HH:MM:SS.fff" (empty ones as ""), numbers as
/// plain_number, strings as they are; nothing for other kinds.
std::optional<std::string> plain_scalar(const Value& v);

}  // namespace xb::detail
