// The bytes of a typed window property: a type letter, a 32-bit little-endian length, the data.
// Portable, so that the encoding is tested natively.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// The block for a value: "C" its bytes, "L" 32-bit 0 or 1, "D" eight digits and a zero byte,
/// "I" a 32-bit integer, "F" a double (also for integers beyond 32 bits, which "I" would cut).
/// Nothing for the other kinds of value.
std::optional<std::string> encode_property_block(const xb::Value& value);
/// The value a block holds; NIL for an unknown type letter or a block too short for its data.
xb::Value decode_property_block(std::string_view block);

}  // namespace velmora
