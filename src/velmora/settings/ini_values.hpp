// Values as the text an INI entry holds, and back: fixed rules per type, arrays included, in a
// length-prefixed encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/array.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// The widest text a length field of the array encoding holds.
inline constexpr std::size_t encoded_length_limit = 9999;

/// XCHAR: the text of a value (numbers without padding, dates YYYYMMDD, logicals T/F, arrays
/// encoded, NIL "NIL"); an array too long to encode gives its starred form.
std::string ini_text(const xb::Value& v);
/// The text of a value when it can be stored whole: none for an array whose encoding has a
/// length beyond the four-digit fields.
std::optional<std::string> storable_ini_text(const xb::Value& v);
/// XVALUE: the text read back as the type of the letter (C, M, N, D, L, A); NIL otherwise.
xb::Value ini_value(std::string_view text, std::string_view type);

/// ATOC: "A", the content's length in four places, then per element a nested array's own
/// encoding or its type letter, its text's length in four places and its text.
std::string array_to_text(const xb::Array& a);
/// CTOA: the array of an encoding; decoding stops at the first damaged field, keeping what came
/// before it.
xb::Array text_to_array(std::string_view text);

}  // namespace velmora
