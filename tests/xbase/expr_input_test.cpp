// Hostile input: deep nesting, long chains, huge literals and runaway recursion end in a
// run-time error, never in a crash or a hang.
#include <gtest/gtest.h>

#include <string>

#include "expr_test_support.hpp"
#include "xbase/memvar.hpp"

namespace xb {
namespace {

using testing::evaluate;

// Reserving s.size() * n up front lets a text of millions of bytes grow without reallocating; n of
// 0 gives an empty string.
std::string repeated(std::string_view s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The texts reach a million levels through different grammar rules: brackets, prefix operators,
// blocks, calls, assignments, indexes, messages and macros. Some would be well formed if depth had
// no limit, others are never closed, and both kinds must end in the same syntax error.
TEST(ExprInput, DeepNestingIsASyntaxError) {
  const std::size_t n = 1'000'000;
  const std::string texts[] = {
      repeated("(", n) + "1" + repeated(")", n),
      repeated("(", n),
      repeated("{", n),
      repeated("-", n) + "1",
      repeated(".NOT. ", n) + ".T.",
      repeated("{||", n) + "1" + repeated("}", n),
      repeated("f(", n) + repeated(")", n),
      repeated("a := ", n) + "1",
      "x" + repeated("[1]", n),
      "x" + repeated(":m", n),
      repeated("&(", n) + "1" + repeated(")", n),
  };
  // The texts run to megabytes, so a failure message shows just the first 20 characters.
  for (const std::string& text : texts) {
    testing::Outcome out = evaluate(text);
    EXPECT_FALSE(out.value) << text.substr(0, 20);
    EXPECT_EQ(out.error_code(), "BASE/1449 &") << text.substr(0, 20);
  }
}

// Length alone must not count as depth. The sum is 1 plus 100,000 further ones, so 100,001, and
// the comma list yields its last item, 2.
TEST(ExprInput, LongChainsOfOneLevelStayFlat) {
  EXPECT_EQ(evaluate("1" + repeated(" + 1", 100'000)).value.value_or(0).as_int(), 100'001);
  EXPECT_TRUE(evaluate(".T." + repeated(" .AND. .T.", 100'000)).value.value_or(false).as_bool());
  EXPECT_EQ(evaluate("(" + repeated("1, ", 100'000) + "2)").value.value_or(0).as_int(), 2);
}

TEST(ExprInput, HugeLiterals) {
  const std::string big(1 << 20, 'x');
  EXPECT_EQ(evaluate("'" + big + "'").value.value_or(Value()).as_string().size(), big.size());
  // 400 nines is about 1e400, past the largest double of about 1.8e308, while 300 nines is about
  // 1e300 and still fits.
  EXPECT_EQ(evaluate(repeated("9", 400)).error_code(), "BASE/1449 &");  // beyond a double
  EXPECT_TRUE(evaluate(repeated("9", 300)).value);
  // The fallback is 1, not 0, so an evaluation that fails cannot pass for the expected underflow
  // to 0.0.
  const Value tiny = evaluate("0." + repeated("0", 5000) + "1").value.value_or(Value(1));
  EXPECT_EQ(tiny.as_double(), 0.0);
  // 17 hex digits need 68 bits, more than a 64-bit integer holds.
  EXPECT_EQ(evaluate("0x" + repeated("F", 17)).error_code(), "BASE/1449 &");
  const std::string many_args = "{" + repeated("1,", 200'000) + "1}";
  EXPECT_TRUE(evaluate(many_args).value);
}

// Both halves recurse through the memvar: first a block that evaluates itself, then a text whose
// macro expands to the same text again. Either must stop with EG_LIMIT.
TEST(ExprInput, RunawayRecursionIsAnError) {
  PrivateScope scope;
  declare_private("runaway");
  testing::Outcome block = evaluate("(runaway := {|| Eval(runaway)}, Eval(runaway))");
  EXPECT_FALSE(block.value);
  EXPECT_EQ(block.error.gen_code, EG_LIMIT);
  memvar_set("runaway", "&runaway");
  testing::Outcome macro = evaluate("&runaway");
  EXPECT_FALSE(macro.value);
  EXPECT_EQ(macro.error.gen_code, EG_LIMIT);
}

TEST(ExprInput, BytesOutsideTheLanguage) {
  // Lengths are passed for the strings holding a NUL, because the constructor from a plain literal
  // would stop at it. A text may give a value, but if it fails, it must fail as a syntax error.
  for (std::string text : {std::string("\0", 1), std::string("1\0", 2), std::string("\xff"),
                           std::string("'\xff'"), std::string("a\x80"), std::string("\"\n\"")}) {
    testing::Outcome out = evaluate(text);
    if (!out.value) {
      EXPECT_EQ(out.error_code(), "BASE/1449 &");
    }
  }
}

}  // namespace
}  // namespace xb
