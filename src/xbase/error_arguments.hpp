// The Args array of an argument error, as the raising function saw its parameters.
#pragma once

#include <initializer_list>

#include "xbase/args.hpp"

namespace xb::detail {

/// An array of the values, without the NILs at the end (parameters nobody passed).
Value error_arguments(std::initializer_list<Value> values);

/// Raises the argument error of `operation` for these parameters; answers the substitute.
Value refuse(int sub_code, std::string_view operation, std::initializer_list<Value> values);

}  // namespace xb::detail
