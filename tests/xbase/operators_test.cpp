/*
 * Drives the value operators with numbers, strings, dates, timestamps, arrays and hashes, and pins
 * down both their results and their run-time errors. The fixture resets the SETs around each test
 * and installs an error block that records what was raised and answers with substitute, so a
 * failing operator returns that value and the test goes on. last_error() empties the record as it
 * reads it, so a check sees only errors raised since the previous look. Many numbers are compared
 * through str(), whose text shows the decimals a value carries.
 */
#include "xbase/operators.hpp"

#include <limits>

#include "run_time_fixture.hpp"
#include "xbase/array.hpp"
#include "xbase/codepage.hpp"
#include "xbase/dates.hpp"
#include "xbase/hash.hpp"
#include "xbase/text.hpp"

namespace xb {
namespace {

using testing::literal;
using testing::run;

using Operators = testing::RunTime;

TEST_F(Operators, ResultsCarryTheDecimalsOfTheirOperands) {
  EXPECT_EQ(str(add(literal(1.5, 1), 2)), "         3.5");
  EXPECT_EQ(str(subtract(literal(1.5, 1), literal(0.25, 2))), "         1.25");
  // A product adds the decimals of its operands, 1 + 2 = 3, while a sum or difference keeps the
  // larger count.
  EXPECT_EQ(str(multiply(literal(1.5, 1), literal(0.25, 2))), "         0.375");
  EXPECT_EQ(str(divide(1, 3)), "         0.33");
  // The quotient and the power take their decimals from SET DECIMALS, so going from 2 to 4 turns
  // 0.33 into 0.3333.
  set_value(SetId::Decimals, 4);
  EXPECT_EQ(str(divide(1, 3)), "         0.3333");
  EXPECT_EQ(str(power(2, 3)), "         8.0000");
  EXPECT_EQ(str(negate(literal(1.5, 1))), "        -1.5");
}

TEST_F(Operators, IntegersStayIntegersUntilTheyOverflow) {
  EXPECT_TRUE(add(2, 3).is_integer());
  EXPECT_EQ(str(add(2147483647, 1)), " 2147483648");
  // Integers hold 64 bits. One step past either end the result becomes a double: top + 1 is 2 to
  // the 63, which a double holds exactly.
  constexpr long long top = std::numeric_limits<long long>::max();
  constexpr long long bottom = std::numeric_limits<long long>::min();
  EXPECT_FALSE(add(top, 1).is_integer());
  EXPECT_DOUBLE_EQ(add(top, 1).as_double(), 9.223372036854775808e18);
  EXPECT_FALSE(multiply(3'000'000'000LL, 4'000'000'000LL).is_integer());
  EXPECT_FALSE(subtract(bottom, 1).is_integer());
  EXPECT_FALSE(negate(bottom).is_integer());
  // The native remainder of this pair is undefined in C++, because the quotient does not fit, so
  // the operator has to reach 0 without it.
  EXPECT_EQ(modulo(bottom, -1).as_int(), 0);
  // The remainder takes the sign of the dividend: -7 is -2 * 3 - 1.
  EXPECT_EQ(modulo(-7, 3).as_int(), -1);
  EXPECT_DOUBLE_EQ(modulo(literal(7.5, 1), 2).as_double(), 1.5);
}

TEST_F(Operators, StringsDatesAndTimestamps) {
  EXPECT_EQ(add("x", "y").as_string(), "xy");
  // Minus on strings moves the left side's trailing blanks to the end, so the total length stays
  // 6.
  EXPECT_EQ(subtract("ab  ", "cd").as_string(), "abcd  ");
  EXPECT_EQ(subtract("  ", "").as_string(), "  ");
  const Date d = make_date(2024, 2, 28);
  EXPECT_EQ(add(d, 2).as_date(), make_date(2024, 3, 1));
  EXPECT_EQ(add(1, d).as_date(), make_date(2024, 2, 29));
  EXPECT_EQ(subtract(d, literal(0.9, 1)).as_date(), d);  // whole days only
  EXPECT_EQ(subtract(make_date(2025, 1, 1), make_date(2024, 1, 1)).as_int(), 366);
  // 18 hours are 0.75 of a day, so adding 0.25 lands on the next midnight.
  const Timestamp t = make_timestamp(d, 18);
  EXPECT_EQ(add(t, 0.25).as_timestamp(), make_timestamp(make_date(2024, 2, 29), 0));
  EXPECT_DOUBLE_EQ(subtract(add(t, 1.5), t).as_double(), 1.5);
  EXPECT_DOUBLE_EQ(subtract(t, d).as_double(), 0.75);
}

TEST_F(Operators, MismatchedKindsRaiseTheOperatorsArgumentError) {
  substitute = 99;
  EXPECT_EQ(add(1, "a").as_int(), 99);
  EXPECT_EQ(last_error(), "1081 +");
  subtract("a", 1);
  EXPECT_EQ(last_error(), "1082 -");
  multiply(Value(), 2);
  EXPECT_EQ(last_error(), "1083 *");
  // Two dates can be subtracted but not added.
  add(make_date(2024, 1, 1), make_date(2024, 1, 2));
  EXPECT_EQ(last_error(), "1081 +");
  negate("x");
  EXPECT_EQ(last_error(), "1080 -");
}

TEST_F(Operators, ZeroDivisorIsSubstitutable) {
  substitute = -1;
  EXPECT_EQ(divide(5, 0).as_int(), -1);
  // Look at raised before calling last_error(), which clears it.
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].gen_code, EG_ZERODIV);
  EXPECT_EQ(last_error(), "1340 /");
  modulo(5, literal(0.0, 1));
  EXPECT_EQ(last_error(), "1341 %");
}

TEST_F(Operators, StringEqualityFollowsSetExact) {
  // With EXACT off the right operand sets the length compared, so the order of operands matters
  // and an empty right side matches.
  EXPECT_TRUE(equal("abc", "ab"));
  EXPECT_TRUE(equal("abc", ""));
  EXPECT_FALSE(equal("ab", "abc"));
  EXPECT_FALSE(exactly_equal("ab ", "ab"));
  EXPECT_TRUE(compare("abc", "ab", ">=") >= 0);
  EXPECT_TRUE(compare("abc", "ab", ">") <= 0);  // equal under SET EXACT OFF
  set_value(SetId::Exact, true);
  EXPECT_FALSE(equal("abc", "ab"));
  // EXACT on ignores trailing blanks; exactly_equal() counts them under both settings.
  EXPECT_TRUE(equal("ab  ", "ab"));
  EXPECT_TRUE(compare("abc", "ab", ">") > 0);
  EXPECT_FALSE(exactly_equal("ab ", "ab"));
}

TEST_F(Operators, OrderingOfEachKind) {
  EXPECT_LT(compare(2, literal(2.5, 1)), 0);
  EXPECT_LT(compare(false, true), 0);
  // A date compares as its own midnight, so one hour later is greater.
  EXPECT_LT(compare(make_date(2024, 1, 1), make_timestamp(make_date(2024, 1, 1), 1)), 0);
  EXPECT_TRUE(equal(make_date(2024, 1, 1), make_timestamp(make_date(2024, 1, 1))));
  EXPECT_LT(compare("B", "a"), 0);
  EXPECT_TRUE(exactly_equal(Value(), Value()));
  EXPECT_FALSE(exactly_equal(1, Value()));
  EXPECT_FALSE(equal(Value(), ""));
  const Value a = Value::array({1});
  EXPECT_TRUE(exactly_equal(a, a));
  // Arrays are equal by identity, not by content.
  EXPECT_FALSE(exactly_equal(a, Value::array({1})));
  EXPECT_TRUE(raised.empty());
}

TEST_F(Operators, MismatchedComparisonsAnswerTheErrorBlocksLogical) {
  // compare() turns the block's logical into a sign that gives the named operator that answer:
  // true makes "<" negative, false makes "<=" positive.
  substitute = true;
  EXPECT_LT(compare(1, "a", "<"), 0);
  EXPECT_EQ(last_error(), "1073 <");
  EXPECT_GE(compare(1, "a", ">="), 0);
  EXPECT_EQ(last_error(), "1076 >=");
  substitute = false;
  EXPECT_GT(compare(1, "a", "<="), 0);
  EXPECT_EQ(last_error(), "1074 <=");
  EXPECT_FALSE(equal(1, "a"));
  EXPECT_EQ(last_error(), "1071 =");
  EXPECT_FALSE(exactly_equal(1, "a"));
  EXPECT_EQ(last_error(), "1070 ==");
  EXPECT_FALSE(compare(Value::array(0), Value::array(0), "<") < 0);
  EXPECT_EQ(last_error(), "1073 <");
}

TEST_F(Operators, ContainsStringsAndArrayElements) {
  EXPECT_TRUE(contains("bc", "abcd"));
  EXPECT_FALSE(contains("", "abcd"));
  EXPECT_FALSE(contains("abcd", "bc"));
  // Elements must match in kind as well: the number 2 is found, the text "2" is not the same.
  EXPECT_TRUE(contains(2, Value::array({"2", 2})));
  EXPECT_FALSE(contains(3, Value::array({"3"})));
  const Value h = Value::hash();
  h.hash_data()->set("Key", 1);
  EXPECT_TRUE(contains("Key", h));
  EXPECT_FALSE(contains("KEY", h));
  h.hash_data()->set_case_match(false);
  EXPECT_TRUE(contains("KEY", h));
  substitute = false;
  contains(1, "abc");
  EXPECT_EQ(last_error(), "1109 $");
}

TEST_F(Operators, StringOrderFollowsTheCodePage) {
  const std::string umlaut = "\xC4rger";  // Ä in the Western code pages
  EXPECT_GT(compare(umlaut, "Bach"), 0);  // EN orders by byte
  select_codepage("DEWIN");
  EXPECT_LT(compare(umlaut, "Bach"), 0);  // Ä sorts after A, before B
  EXPECT_GT(compare(umlaut, "Abend"), 0);
  EXPECT_LT(compare("Zoo", "apfel"), 0);  // upper case before lower case, as in EN
}

}  // namespace
}  // namespace xb
