// The expression compiler: one expression in, a compiled form out, evaluated many times.
#pragma once

#include <string>
#include <string_view>

#include "xbase/block.hpp"

namespace xb {

/// Compiles and evaluates one expression (the macro operator, `&`). A PRIVATE that the
/// expression creates with `:=` belongs to the caller and is there for the next `eval`.
/// Malformed text raises the syntax error.
Value eval(std::string_view text);
/// Compiles an expression once into a block without parameters that evaluates it (what
/// `&("{||" + text + "}")` gives). Compiled texts are cached.
Block compile(std::string_view text);
/// TYPE(text): the type letter of the expression's value without raising: "U" for an unknown
/// name, "UE" when it does not compile, "UI" when it calls a function that is not built in (not
/// run), "M" for a memo field.
std::string type_of(std::string_view text);

}  // namespace xb
