// What the application-facing functions take: event blocks given as C++ callables, and the
// place they were called from.
#pragma once

#include <concepts>
#include <source_location>
#include <type_traits>
#include <utility>

#include "xbase/block.hpp"

namespace velmora {

/// An event block as a definer takes it: an xBase block, any C++ callable (run as a block), or
/// nothing.
class Action {
 public:
  Action() = default;
  Action(xb::Value v) : value_(std::move(v)) {}
  Action(const xb::Block& b) : value_(b.value()) {}
  template <class F>
  requires(!std::convertible_to<F, xb::Value> && (std::is_invocable_v<std::decay_t<F>&> ||
                                                  std::is_invocable_v<std::decay_t<F>&, xb::Args>))
      Action(F&& f)  // NOLINT(bugprone-forwarding-reference-overload): never an Action or a value
      : value_(xb::Block(std::forward<F>(f)).value()) {}

  const xb::Value& value() const noexcept { return value_; }
  /// The block, or "" when none was given (the registry's "no block").
  xb::Value or_empty_text() const { return value_.is_nil() ? xb::Value("") : value_; }
  bool given() const noexcept { return !value_.is_nil(); }

 private:
  xb::Value value_;
};

/// Where an application-facing function was called from. C++ callers leave it defaulted; the
/// export passes `from_xbase`, since a call by name has its frames already.
struct Caller {
  std::source_location where = std::source_location::current();
  bool from_xbase = false;
};

}  // namespace velmora
