// The program's static variables, as the run-time debugger interface lists them
// (__DBGVMVARSLEN, __DBGVMVARSLIST, __DBGVMVARSGET). C++ code that keeps a value for the
// program's life, as an xBase STATIC would, declares it a StaticVariable; an empty list is valid.
#pragma once

#include <cstddef>

#include "xbase/value.hpp"

namespace xb {

/// A static variable, listed 1-based in the order of construction; the list shows its live
/// value. Leaving the list on destruction, it may also live in a scope.
class StaticVariable {
 public:
  explicit StaticVariable(Value initial = {});
  StaticVariable(const StaticVariable&) = delete;
  StaticVariable& operator=(const StaticVariable&) = delete;
  ~StaticVariable();

  Value& operator*() noexcept { return value_; }
  Value* operator->() noexcept { return &value_; }
  StaticVariable& operator=(Value v) {
    value_ = std::move(v);
    return *this;
  }

 private:
  Value value_;
};

/// How many static variables are listed (__DBGVMVARSLEN).
std::size_t static_count() noexcept;
/// The value of static variable n, 1-based; NIL outside the list.
Value static_value(std::size_t n);

}  // namespace xb
