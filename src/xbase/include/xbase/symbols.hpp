// The symbol table: every function the layer, the toolkit and the application register by name.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/args.hpp"

namespace xb {

using Native = Value (*)(Args);

/// A registered name. Symbols live as long as the program; their addresses never change.
struct Symbol {
  std::string name;  // upper case
  Native function = nullptr;
  /// INIT and EXIT procedures run at start-up and on quit, in registration order.
  enum class Kind : std::uint8_t { Function, Init, Exit } kind = Kind::Function;
};

/// The symbol of a name, case-insensitively; null when there is none. Allocates nothing.
const Symbol* find_symbol(std::string_view name) noexcept;
/// The symbol of a name, made when missing (a name used before its function is known).
const Symbol& intern(std::string_view name);
/// Registers (or replaces) a function under its exact xBase name.
const Symbol& define_function(std::string_view name, Native fn,
                              Symbol::Kind kind = Symbol::Kind::Function);
/// Whether a function is registered under the name (HB_ISFUNCTION).
bool function_exists(std::string_view name) noexcept;

/// Calls a registered function by name; an unknown name raises the undefined-function error.
/// Pushes the function's frame on the shadow stack.
Value call(std::string_view name, Args args);
Value call(const Symbol& symbol, Args args);

template <class... A>
Value call(std::string_view name, A&&... a) {
  Value values[sizeof...(A) + 1] = {Value(std::forward<A>(a))...};
  return call(name, Args(values, sizeof...(A)));
}

/// The INIT or EXIT procedures, in registration order.
std::vector<const Symbol*> procedures(Symbol::Kind kind);
/// Runs the INIT procedures: those named CLIPINIT first, then the others in registration order
/// (start-up does this before MAIN).
void run_init_procedures();
/// Runs the EXIT procedures once, in registration order (quitting does this before it unwinds).
void run_exit_procedures();

/// One entry of a file's table of exports.
struct Export {
  const char* name;
  Native function;
  Symbol::Kind kind = Symbol::Kind::Function;
};

/// A file's table of exports; registers its entries when the program starts.
class Exports {
 public:
  Exports(std::initializer_list<Export> entries);
};

}  // namespace xb
