// The expression compiler: one expression in, a compiled form out, evaluated many times.
//
// Names resolve as the run time resolves them: a block's parameters first, then a field of the
// selected area, then a memvar. A text is compiled once and kept in a bounded cache; field
// positions are looked up at each evaluation, so the same text serves every open table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/block.hpp"

namespace xb {

/// Compiles and evaluates one expression (the macro operator, `&`). A PRIVATE that the
/// expression creates with `:=` belongs to the caller and is there for the next `eval`.
/// Malformed text raises the syntax error (BASE/1449) and answers its substitute.
Value eval(std::string_view text);
/// Compiles an expression once into a block without parameters that evaluates it (what
/// `&("{||" + text + "}")` gives). Compiled texts are cached.
Block compile(std::string_view text);
/// Evaluates an expression with errors trapped: nothing when it does not compile or a run-time
/// error (or a BREAK) stops it; the application's error block is not called.
std::optional<Value> try_eval(std::string_view text);
/// The text-macro substitution of string literals: each `&name` (a trailing dot ends the name
/// and is dropped) becomes the value of the variable so named when that is a string; any other
/// `&` stays as written ("Cu&t" is left alone unless a variable T holds a string).
std::string expand_macros(std::string_view text);
/// TYPE(text): the type letter of the expression's value without raising: "U" for an unknown
/// name, "UE" when it does not compile or fails, "UI" when it calls a function that is not
/// built in (not run), "M" for a memo field, "B" for a block literal (not run).
std::string type_of(std::string_view text);
/// Whether TYPE may run a function: the run time's own functions that only compute an answer.
bool is_built_in_function(std::string_view name) noexcept;

}  // namespace xb
