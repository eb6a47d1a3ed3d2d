/*
 * Checks how numbers turn into text and back, and the arithmetic that must keep their form. A
 * number may carry its own width and decimals, so most checks compare the padded text, where the
 * count of blanks matters as much as the digits. Functions are run by name through the fixture,
 * which also records the last error.
 */
#include <cmath>
#include <limits>

#include "run_time_fixture.hpp"
#include "xbase/text.hpp"

namespace xb {
namespace {

using testing::literal;
using testing::run;

using Numbers = testing::RunTime;

TEST_F(Numbers, StrUsesTheNumbersOwnWidthAndDecimals) {
  EXPECT_EQ(str(7), "         7");
  // The default is ten places for the whole part, then the point and the decimals: 10 + 1 + 3 = 14
  // characters.
  EXPECT_EQ(str(literal(2.675, 3)), "         2.675");
  EXPECT_EQ(str(Value(0.25)), "         0.25");  // no decimals of its own: SET DECIMALS
  set_value(SetId::Decimals, 4);
  EXPECT_EQ(str(Value(0.25)), "         0.2500");
  EXPECT_EQ(str(literal(0.25, 2)), "         0.25");
  set_value(SetId::Fixed, true);
  // With Fixed on, the setting of 4 wins over the number's own 2 decimals.
  EXPECT_EQ(str(literal(0.25, 2)), "         0.2500");
  // Width 8 with 2 decimals leaves 5 places for the whole part; with 4 decimals that gives 5 + 1 +
  // 4 = 10 characters.
  EXPECT_EQ(str(Value::number(12.5, 8, 2)), "   12.5000");  // a field's width makes room
}

TEST_F(Numbers, IntegerWidths) {
  EXPECT_EQ(str(Value(2147483647)), "2147483647");
  EXPECT_EQ(str(Value(2147483648LL)), " 2147483648");  // beyond 32 bits: digits and a sign
  EXPECT_EQ(str(Value(10'000'000'000LL)), " 10000000000");
  EXPECT_EQ(str(Value(std::numeric_limits<long long>::min())), "-9223372036854775808");
  // 31 digits, the point and two decimals make 34.
  EXPECT_EQ(str(Value(1e30)).size(), 34u);  // a default width never hides the number
}

TEST_F(Numbers, StrWithWidthRoundsHalfAwayFromZeroOrShowsStars) {
  struct Case {
    Value n;
    int width, decimals;
    // The sign needs room too, so -10 does not fit in 2. Rounding comes before the width check:
    // 99.95 with one decimal becomes 100.0, five characters, and shows stars in 4. A result that
    // rounds to zero loses its minus sign.
    const char* expected;
  } const cases[] = {
      {-7, 5, 0, "   -7"},
      {-9, 2, 0, "-9"},
      {-10, 2, 0, "**"},
      {100, 3, 0, "100"},
      {1000, 3, 0, "***"},
      {0, 1, 0, "0"},
      {Value(2.675), 6, 2, "  2.68"},
      {Value(-2.5), 3, 0, " -3"},
      {Value(2.5), 1, 0, "3"},
      {123456, 5, 0, "*****"},
      {Value(-0.0049), 6, 2, "  0.00"},
      {Value(0.125), 4, 2, "0.13"},
      {Value(99.95), 4, 1, "****"},
      {Value(std::nan("")), 4, 0, "****"},
      {Value(-INFINITY), 3, 1, "***"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(str(c.n, c.width, c.decimals), c.expected) << c.n.as_double() << " " << c.width;
}

TEST_F(Numbers, StrExportArguments) {
  // NIL as the width keeps the default: 10 + 1 + 2 = 13 characters.
  EXPECT_EQ(run("STR", {5, Value(), 2}).as_string(), "         5.00");
  // A width without decimals means none, so 1.25 is shown as 1.
  EXPECT_EQ(run("STR", {literal(1.25, 2), 6}).as_string(), "     1");
  // The sign goes ahead of the zeros and counts in the width.
  EXPECT_EQ(run("STRZERO", {-42, 6}).as_string(), "-00042");
  EXPECT_EQ(run("STRZERO", {3.5, 6, 2}).as_string(), "003.50");
  EXPECT_EQ(run("STRZERO", {12345, 3}).as_string(), "***");
  EXPECT_EQ(run("HB_NTOS", {literal(-0.5, 1)}).as_string(), "-0.5");
  EXPECT_EQ(run("HB_NTOS", {"x"}).as_string(), "");
  substitute = "";
  run("STR", {"5"});
  EXPECT_EQ(last_error(), "1099 STR");
}

TEST_F(Numbers, ValCarriesTheTextsWidthAndDecimals) {
  struct Case {
    const char* text;
    const char* shown;  // STR of the result
    bool integer;
  } const cases[] = {
      {"  42", "  42", true},
      {"3.140", "3.140", false},
      {"-.25", "-0.25", false},
      {"1e5", "  1", true},
      {"12abc", "   12", true},
      {"", "         0", true},
      {"+8", " 8", true},
      {"0.5   ", "0.5000", false},
      {"99999999999999999999", "100000000000000000000", false},
  };
  for (const Case& c : cases) {
    const Value v = val(c.text);
    EXPECT_EQ(str(v), c.shown) << c.text;
    EXPECT_EQ(v.is_integer(), c.integer) << c.text;
  }
  EXPECT_EQ(number_to_string(val("1.50")), "1.50");
  // Only the first three characters are read.
  EXPECT_EQ(run("HB_VAL", {"12345", 3}).as_int(), 123);
}

TEST_F(Numbers, RoundIntAbs) {
  EXPECT_EQ(str(round(Value(2.675), 2)), "         2.68");
  EXPECT_EQ(str(round(Value(-2.675), 2)), "        -2.68");
  // Negative decimals round to the left of the point: 12.5 hundreds become 13.
  EXPECT_EQ(round(1250, -2).as_int(), 1300);
  EXPECT_EQ(round(-1250, -2).as_int(), -1300);
  EXPECT_TRUE(round(Value(7.5), 0).is_integer());
  EXPECT_EQ(str(round(Value(-0.0049), 2)), "         0.00");
  EXPECT_TRUE(std::isfinite(round(Value(1e300), 2).as_double()));
  EXPECT_EQ(run("INT", {Value(-7.9)}).as_int(), -7);
  EXPECT_TRUE(run("INT", {Value(-7.9)}).is_integer());
  // Too large for a 64-bit integer, so the value stays floating.
  EXPECT_EQ(run("INT", {Value(1e25)}).as_double(), 1e25);
  EXPECT_EQ(str(run("ABS", {literal(-1.5, 1)})), "         1.5");
  // The least 64-bit integer has no positive counterpart in that type; the answer is 2 to the
  // power 63, compared as a double.
  EXPECT_EQ(run("ABS", {std::numeric_limits<long long>::min()}).as_double(),
            9.223372036854775808e18);
}

TEST_F(Numbers, MinMaxAnswerAnArgument) {
  // The winning argument keeps its own decimal, hence 10 + 1 + 1 characters.
  EXPECT_EQ(str(run("MAX", {3, literal(3.5, 1)})), "         3.5");
  EXPECT_EQ(run("MIN", {true, false}).as_bool(), false);
  substitute = 0;
  run("MAX", {"a", 1});
  EXPECT_EQ(last_error(), "1093 MAX");
}

TEST_F(Numbers, Hexadecimal) {
  EXPECT_EQ(run("HB_NUMTOHEX", {-1}).as_string(), "FFFFFFFFFFFFFFFF");
  // The length is a minimum: it pads with zeros but does not cut digits.
  EXPECT_EQ(run("HB_NUMTOHEX", {255, 1}).as_string(), "FF");
  EXPECT_EQ(run("HB_NUMTOHEX", {10, 4}).as_string(), "000A");
  EXPECT_EQ(run("HB_STRTOHEX", {std::string_view("\x01\xAB", 2), "-"}).as_string(), "01-AB");
  // Blanks are skipped, and the single digit left at the end makes no byte.
  EXPECT_EQ(run("HB_HEXTOSTR", {"41 42 4"}).as_string(), "AB");
}

}  // namespace
}  // namespace xb
