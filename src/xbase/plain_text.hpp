// Plain texts of scalar values, as the JSON and INI writers put them.
#pragma once

#include <cstdint>
#include <string>

#include "xbase/value.hpp"

namespace xb::detail {

/// A number without padding: an integer in full; a floating number with the decimals it
/// carries, or in the shortest form that reads back when it carries none. NaN and the
/// infinities give "".
std::string plain_number(const Value& v);
/// The Julian day number of a date in the proleptic Gregorian calendar.
std::int32_t julian_day(int year, int month, int day) noexcept;
/// "YYYYMMDD", or eight blanks for the empty date.
std::string date_digits(Date d);
/// "YYYY-MM-DD HH:MM:SS.fff", or "" for the empty timestamp.
std::string timestamp_text(Timestamp t);

}  // namespace xb::detail
