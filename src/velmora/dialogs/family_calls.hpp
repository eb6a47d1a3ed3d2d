// The definers of control families that the dialogs are made of, called by their xBase names
// with the arguments at their positions.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "xbase/value.hpp"

namespace velmora {

/// Calls a function with `count` arguments, NIL except the given (1-based) positions.
xb::Value call_with_positions(std::string_view function, std::size_t count,
                              std::initializer_list<std::pair<std::size_t, xb::Value>> arguments);

}  // namespace velmora
