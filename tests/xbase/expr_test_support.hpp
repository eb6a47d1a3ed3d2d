// Evaluating a text in a test: its value, or the error that stopped it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/expr.hpp"

namespace xb::testing {

struct Outcome {
  std::optional<Value> value;  // empty when an error stopped the evaluation
  ErrorInfo error;
  /// "BASE/1003 NOSUCH": enough to tell errors apart without their descriptions.
  std::string error_code() const {
    return error.subsystem + "/" + std::to_string(error.sub_code) + " " + error.operation;
  }
};

/// Evaluates text with an error block that breaks out; the previous block is restored.
inline Outcome evaluate(std::string_view text) {
  Outcome out;
  Value previous = set_error_block(Block([](Args a) -> Value { throw Break{a[0]}; }));
  try {
    out.value = eval(text);
  } catch (Break& b) {
    if (b.value.is_object()) out.error = error_info(b.value);
  }
  set_error_block(previous);
  return out;
}

}  // namespace xb::testing
