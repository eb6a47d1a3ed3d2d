// Running something with an error block that breaks out, so that an error ends it quietly
// (TYPE, try_eval) instead of reaching the application's error handler.
#pragma once

#include <optional>

#include "xbase/block.hpp"
#include "xbase/error.hpp"

namespace xb::detail {

/// Runs f; a run-time error or a BREAK inside ends it with nothing, and `error` (when given)
/// gets the error's fields. The error block in force before is back afterwards.
template <class F>
std::optional<Value> trapping(F&& f, ErrorInfo* error = nullptr) {
  struct Restore {
    Value previous;
    ~Restore() { set_error_block(std::move(previous)); }
  } restore{set_error_block(Block([](Args a) -> Value { throw Break{a[0]}; }))};
  try {
    return f();
  } catch (Break& b) {
    if (error) *error = b.value.is_object() ? error_info(b.value) : ErrorInfo{};
    return std::nullopt;
  }
}

}  // namespace xb::detail
