// A test fixture for the value functions: the SETs start from their defaults, and an error
// block records each run-time error and substitutes a chosen value.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"

namespace xb::testing {

/// A number literal as the compiler makes it: with the decimals it was written with.
inline Value literal(double d, int decimals) {
  return Value::number(d, NumberFormat::unset, decimals);
}

/// Calls an exported function by its xBase name.
inline Value run(std::string_view name, std::initializer_list<Value> args = {}) {
  std::vector<Value> values(args);
  return call(name, Args(values.data(), values.size()));
}

class RunTime : public ::testing::Test {
 protected:
  struct Raised {
    int gen_code;
    int sub_code;
    std::string operation;
  };

  void SetUp() override {
    reset_sets();
    previous_ = set_error_block(Block([this](Args a) {
      const ErrorInfo e = error_info(a[0]);
      raised.push_back({e.gen_code, e.sub_code, e.operation});
      return substitute;
    }));
  }
  void TearDown() override {
    set_error_block(previous_);
    reset_sets();
  }

  /// The one error raised since the last look, as "sub_code operation"; "" when none.
  std::string last_error() {
    std::string text;
    if (!raised.empty())
      text = std::to_string(raised.back().sub_code) + " " + raised.back().operation;
    raised.clear();
    return text;
  }

  std::vector<Raised> raised;
  Value substitute;  // what the error block answers

 private:
  Value previous_;
};

}  // namespace xb::testing
