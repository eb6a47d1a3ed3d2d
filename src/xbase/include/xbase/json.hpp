// JSON text to and from values.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace xb {

/// Nesting deeper than this is not decoded, and encoded as null.
inline constexpr int max_json_depth = 1000;

/// HB_JSONENCODE: NIL is null, arrays are JSON arrays, hashes objects (keys that are not
/// strings are written as text; pointer keys are left out), dates "YYYYMMDD", timestamps
/// "YYYY-MM-DD HH:MM:SS.fff" (empty ones ""), numbers with the decimals they carry; blocks,
/// objects, pointers and an array or hash met again inside itself become null. `indent` above 0
/// writes one item a line, indented by that many blanks a level.
std::string json_encode(const Value& v, int indent = 0);

/// What json_decode read: the value, and the bytes used (the value and the blanks after it).
struct JsonDecoded {
  Value value;
  std::size_t used = 0;
};
/// HB_JSONDECODE: one JSON value from the start of the text; nothing when the text does not
/// begin with a well-formed value. Numbers without fraction or exponent that fit are integers;
/// others keep as many decimals as they were written with. \u escapes become UTF-8.
std::optional<JsonDecoded> json_decode(std::string_view text);

}  // namespace xb
