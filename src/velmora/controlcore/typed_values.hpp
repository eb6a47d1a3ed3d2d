// Any value as display text, and numbers as short text.
#pragma once

#include <string>

#include "xbase/value.hpp"

namespace velmora {

/// The display text of any value (CVALTOCHAR): "T"/"F", dates by SET DATE, "{ ... }" ...
std::string display_text(const xb::Value& v);
/// A number without padding and without trailing zeros, at most 13 decimals (CNUMTOCHAR).
std::string short_number_text(double n);

}  // namespace velmora
