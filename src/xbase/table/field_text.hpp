// The text forms that DBF fields and index keys share: numbers right-aligned in a fixed width,
// dates as YYYYMMDD.
#pragma once

#include <cstdint>
#include <string_view>

#include "xbase/value.hpp"

namespace xb::table {

/// Writes v right-aligned in exactly `width` bytes with `decimals` decimals, rounded half away
/// from zero, as STR does. Answers false (and writes nothing) when it does not fit.
bool format_number(const Value& v, int width, int decimals, char* out);
/// Reads a number field: blanks are 0; the value carries the field's width and decimals.
Value parse_number(std::string_view text, int width, int decimals);

/// Writes a date as YYYYMMDD (8 blanks for the empty date).
void format_date(Date d, char* out) noexcept;
/// Reads YYYYMMDD; blanks, zeros or anything else that is no date give the empty date.
Date parse_date(std::string_view text) noexcept;

}  // namespace xb::table
