// The Args array of an argument error, as the raising function saw its parameters.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "xbase/args.hpp"

namespace xb::detail {

/// An array of the values, without the NILs at the end (parameters nobody passed).
Value error_arguments(std::initializer_list<Value> values);

/// Raises the argument error of `operation` for these parameters; answers the substitute.
Value refuse(int sub_code, std::string_view operation, std::initializer_list<Value> values);

/// The longest string the layer builds; longer results raise the string-overflow error.
constexpr std::uint64_t max_string_length = std::uint64_t{1} << 30;

/// Raises "String overflow" (EG_STROVERFLOW) for `operation`; answers the substitute.
Value string_overflow(int sub_code, std::string_view operation);

}  // namespace xb::detail
