// PUBLIC and PRIVATE variables, found by name (case-insensitive, any length).
//
// A PUBLIC lives until the program ends. A PRIVATE belongs to the innermost PrivateScope open
// when it was made and hides any variable of its name until that scope ends; one made while no
// scope is open lives as long as the program. An assignment to a name that is no variable (in
// C++ through memvar_set, in an expression through `:=`) makes a PRIVATE there, so a PRIVATE
// that `xb::eval("x := 1")` creates belongs to the caller's scope.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.hpp"

namespace xb {

/// PRIVATE variables made while it lives are released at its end, and the variables they hid
/// are seen again. Scopes nest; the innermost one owns what is made.
class PrivateScope {
 public:
  PrivateScope() noexcept;
  PrivateScope(const PrivateScope&) = delete;
  PrivateScope& operator=(const PrivateScope&) = delete;
  ~PrivateScope();

 private:
  std::size_t mark_;
};

/// PUBLIC name: makes a public variable holding .F., unless a public of that name exists.
void declare_public(std::string_view name);
/// PRIVATE name := value, in the innermost scope. Declared again in the same scope, the
/// variable keeps its place and takes the value.
void declare_private(std::string_view name, Value value = {});

/// Whether a variable of that name is visible (__MVEXIST).
bool memvar_exists(std::string_view name) noexcept;
/// The visible variable's value; none raises "Variable does not exist" (EG_NOVAR), whose
/// substitute is the answer.
Value memvar_get(std::string_view name);
/// Assigns the visible variable, or makes a PRIVATE with the value when there is none.
void memvar_set(std::string_view name, Value value);
/// RELEASE name: the visible variable keeps existing and holds NIL (__MVXRELEASE).
void memvar_release(std::string_view name);

/// __MVSCOPE answers: where the visible variable of a name was declared.
enum class MemvarScope : int {
  NotFound = -2,
  Public = 1,
  PrivateOuter = 2,    // a private of an enclosing scope
  PrivateCurrent = 4,  // a private of the innermost scope
};
MemvarScope memvar_scope(std::string_view name) noexcept;

/// One variable for a listing: its name in upper case and its value.
struct MemvarEntry {
  std::string name;
  Value value;
};
/// The public variables in the order they were made.
std::vector<MemvarEntry> public_memvars();
/// The private variables, outermost scope first, each in the order it was made; a hidden one is
/// listed too, before the one that hides it.
std::vector<MemvarEntry> private_memvars();

}  // namespace xb
