// The listing of a value for the report of static variables: one line per value with its type
// letter, nested arrays indented one blank per level. Portable, so that it is tested natively.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// The lines SCAN writes for a value (each begins with a line break); `between` runs before
/// each value and element (the toolkit processes pending messages there).
std::string scan_value(const xb::Value& value, std::string_view prefix,
                       const std::function<void()>& between = {});
/// The whole report of the static variables 1 to `count`, as "checkstatic.txt" holds it.
std::string static_report(std::size_t count, const std::function<xb::Value(std::size_t)>& value_of,
                          std::string_view program, const std::function<void()>& between = {});

}  // namespace velmora
