// The memvar table as the expression compiler sees it: a name interned once, looked up at run
// time without hashing.
#pragma once

#include <string>
#include <string_view>

#include "xbase/args.hpp"

namespace xb::detail {

/// Everything the table knows under one name. Lives as long as the program.
struct MemvarName {
  std::string name;                 // upper case
  RefCell* public_cell = nullptr;   // owned reference, or null
  RefCell* private_cell = nullptr;  // the visible private, or null (owned by the private stack)

  /// The visible variable, or null.
  RefCell* visible() const noexcept { return private_cell ? private_cell : public_cell; }
};

/// The entry of a name, made when missing.
MemvarName& memvar_name(std::string_view name);
/// Makes a PRIVATE of this name in the innermost scope and answers its cell.
RefCell& make_private(MemvarName& var, Value value);

/// Raises "Variable does not exist" (EG_NOVAR) for a name. Answers true when the error block
/// asks to look again; otherwise `value` gets the substitute (NIL by default).
bool no_variable(std::string_view name, Value& value);

}  // namespace xb::detail
