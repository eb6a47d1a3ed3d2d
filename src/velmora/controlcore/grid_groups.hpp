// The groups of a grid's list view, reached through the property names containing "GROUP".
#pragma once

#include "xbase/args.hpp"

namespace velmora {

/// SETPROPERTY (form, grid, name, [index,] value) of a group name.
xb::Value set_group_property(xb::Args args);
/// GETPROPERTY (form, grid, name [, index]) of a group name.
xb::Value get_group_property(xb::Args args);
/// DOMETHOD (form, grid, name [, arguments]) of a group method.
xb::Value group_method(xb::Args args);

}  // namespace velmora
