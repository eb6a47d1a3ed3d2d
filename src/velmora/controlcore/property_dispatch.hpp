// GETPROPERTY, SETPROPERTY and DOMETHOD.
#pragma once

#include <string_view>
#include <vector>

#include "xbase/args.hpp"

namespace velmora {

/// GETPROPERTY (form [, control [, index ...]], name ...): NIL when nothing answers.
xb::Value get_property(xb::Args args);
/// SETPROPERTY (form [, control [, index]], name, value).
xb::Value set_property(xb::Args args);
/// DOMETHOD (form [, control], method [, arguments]).
xb::Value do_method(xb::Args args);

/// The names of the control action list (ACTION, ONCLICK, ... ONENTER).
const std::vector<std::string_view>& control_action_names();

}  // namespace velmora
