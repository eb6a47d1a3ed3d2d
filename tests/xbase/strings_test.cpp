/*
 * Checks the string functions through their exported names, mostly as tables of calls and results,
 * and the native helpers that split memo text and write values as text. expect_all() runs such a
 * table; the error tests read what the fixture's error block recorded instead. Selecting a code
 * page changes what counts as a letter, so the order of statements matters where a test switches
 * pages.
 */
#include <cstdint>

#include "run_time_fixture.hpp"
#include "xbase/array.hpp"
#include "xbase/codepage.hpp"
#include "xbase/dates.hpp"
#include "xbase/text.hpp"

namespace xb {
namespace {

using testing::run;

using Strings = testing::RunTime;

// args only refers to a temporary array, so copying a Case does not keep its arguments alive. The
// tables are written inside the call to expect_all(), where they last until it returns.
struct Case {
  const char* function;
  std::initializer_list<Value> args;
  Value expected;
};

void expect_all(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const Value got = testing::run(c.function, c.args);
    // Comparing type and expression text lets arrays match by content, where the equality
    // operators compare identity. A mismatch does not stop the loop, so one run reports all the
    // failing rows.
    EXPECT_TRUE(got.type() == c.expected.type() &&
                value_to_expression(got) == value_to_expression(c.expected))
        << c.function << ": got " << value_to_expression(got) << ", want "
        << value_to_expression(c.expected);
  }
}

TEST_F(Strings, CutsAndPads) {
  // A negative start counts from the end: -3 in "abcdef" is the d, and -9 stops at the first
  // character. PADL cuts a text that is too long on its right, and PADC puts the odd blank on the
  // right. STUFF treats start 0 as 1 and appends when the start lies past the end.
  expect_all({
      {"SUBSTR", {"abcdef", 3}, "cdef"},
      {"SUBSTR", {"abcdef", -3, 2}, "de"},
      {"SUBSTR", {"abcdef", -9, 2}, "ab"},
      {"SUBSTR", {"abcdef", 2, -1}, ""},
      {"LEFT", {"abc", 2}, "ab"},
      {"RIGHT", {"abc", 2}, "bc"},
      {"RIGHT", {"abc", -2}, ""},
      {"PADL", {"ab", 5, "*"}, "***ab"},
      {"PADL", {"abcdef", 3}, "abc"},
      {"PADC", {"ab", 5}, " ab  "},
      {"PADR", {Value::number(1.5, NumberFormat::unset, 1), 5}, "1.5  "},
      {"PADR", {Value(), 3}, Value()},
      {"PADR", {"x", -1}, ""},
      {"STUFF", {"abc", 9, 5, "Z"}, "abcZ"},
      {"STUFF", {"abc", 0, 1, "Z"}, "Zbc"},
      {"SPACE", {3}, "   "},
      {"REPLICATE", {"ab", 3}, "ababab"},
  });
}

TEST_F(Strings, TrimsAndCase) {
  // ALLTRIM joins both rules: the leading tab goes and the trailing one stays. The tests for
  // letters and digits look at the first character only.
  expect_all({
      {"RTRIM", {"a \t "}, "a \t"},    // RTRIM drops blanks only
      {"LTRIM", {"\r\n\t a "}, "a "},  // LTRIM any white space
      {"ALLTRIM", {"\t a b \t"}, "a b \t"},
      {"TRIM", {"x  "}, "x"},
      {"UPPER", {"abc\xE4"}, "ABC\xE4"},  // EN leaves bytes above 127 alone
      {"LOWER", {"ABC"}, "abc"},
      {"HB_ASCIIUPPER", {"a\xE4z"}, "A\xE4Z"},
      {"ISALPHA", {"\xE4"}, false},
      {"ISDIGIT", {"7x"}, true},
      {"ISDIGIT", {""}, false},
      {"ISUPPER", {"Ab"}, true},
      {"ISLOWER", {"Ab"}, false},
  });
  // UPPER and ISALPHA follow the selected page, while HB_ASCIIUPPER still changes only a to z.
  select_codepage("DEWIN");
  expect_all({
      {"UPPER", {"\xE4pfel \xDF"}, "\xC4PFEL \xDF"},  // ä to Ä; ß has no capital
      {"ISALPHA", {"\xE4"}, true},
      {"HB_ASCIIUPPER", {"a\xE4"}, "A\xE4"},
  });
  // The last letter lies apart from the others: its small form is 16 higher, theirs 32, so no
  // fixed distance would do.
  select_codepage("RU1251");
  expect_all({{"LOWER", {"\xC0\xC1\xA8"}, "\xE0\xE1\xB8"}});  // А Б Ё
}

TEST_F(Strings, Searching) {
  // Positions start at 1, and 0 means not found. A search from 3 still answers a position in the
  // whole string, here 5. An empty search text finds nothing. STRTRAN's fourth argument is the
  // first occurrence to replace and the fifth is how many.
  expect_all({
      {"AT", {"b", "abcabc"}, 2},
      {"AT", {"b", "abcabc", 3}, 5},
      {"HB_AT", {"c", "abcabc", 4, 5}, 0},
      {"HB_AT", {"c", "abcabc", 4, 6}, 6},
      {"AT", {"", "abc"}, 0},
      {"AT", {"x", "abc", 99}, 0},
      {"RAT", {"bc", "abcabc"}, 5},
      {"RAT", {"", "abc"}, 0},
      {"STRTRAN", {"aXbXcX", "X"}, "abc"},
      {"STRTRAN", {"aXbXcX", "X", "-", 2}, "aXb-c-"},
      {"STRTRAN", {"aXbXcX", "X", "--", 1, 2}, "a--b--cX"},
      {"STRTRAN", {"aaa", "", "b"}, "aaa"},
  });
}

TEST_F(Strings, Tokens) {
  // Without a delimiter, runs of blanks split once and the edges give no token; a given delimiter
  // leaves empty tokens. A third argument of true protects delimiters inside quotes, and a fourth
  // takes that protection from single quotes.
  expect_all({
      {"HB_ATOKENS", {"  a  b "}, Value::array({"a", "b"})},
      {"HB_ATOKENS", {"a;;b", ";"}, Value::array({"a", "", "b"})},
      {"HB_ATOKENS", {"a<>b", "<>"}, Value::array({"a", "b"})},
      {"HB_ATOKENS", {"x\r\ny\nz", true}, Value::array({"x", "y", "z"})},
      {"HB_ATOKENS", {"a,'b,c',d", ",", true}, Value::array({"a", "'b,c'", "d"})},
      {"HB_ATOKENS", {"a,'b,c'", ",", true, true}, Value::array({"a", "'b", "c'"})},
  });
}

TEST_F(Strings, BytesAndBinaryPackings) {
  // The low byte comes first: 258 is 1 * 256 + 2, so L2BIN gives 2, 1, 0, 0. That row passes a
  // length because the text contains zero bytes.
  expect_all({
      {"CHR", {65}, "A"},
      {"CHR", {321}, "A"},  // modulo 256
      {"ASC", {"\xFF"}, 255},
      {"L2BIN", {258}, Value(std::string_view("\x02\x01\0\0", 4))},
      {"I2BIN", {-1}, "\xFF\xFF"},
      {"BIN2L", {"\xFF\xFF\xFF\x7F"}, 2147483647},
      {"BIN2I", {"\xFF\xFF"}, -1},
      {"BIN2W", {"\x01"}, 1},  // missing bytes read as zero
  });
}

TEST_F(Strings, MemoLinesWrapAtWords) {
  const std::string text = "The quick brown fox\r\njumps over the lazy dog";
  EXPECT_EQ(memo_line_count(text, 10), 5u);
  EXPECT_EQ(memo_line(text, 10, 1), "The quick ");
  EXPECT_EQ(memo_line(text, 10, 2), "brown fox ");
  EXPECT_EQ(memo_line(text, 10, 3), "jumps over");  // the blank at the width goes
  EXPECT_EQ(memo_line(text, 10, 4), "the lazy  ");
  EXPECT_EQ(memo_line(text, 10, 5), "dog       ");
  // A line past the end is blank at full width.
  EXPECT_EQ(memo_line(text, 10, 9), "          ");
  EXPECT_EQ(memo_line("ab\tcd ef", 10, 1), "ab  cd ef ");  // a tab to the next stop of 4
  EXPECT_EQ(memo_line_count("abcdefghij", 4), 3u);         // a long word breaks at the width
  // A final line end adds no line; a second one adds an empty line.
  EXPECT_EQ(memo_line_count("one\r\n", 10), 1u);
  EXPECT_EQ(memo_line_count("one\r\n\r\n", 10), 2u);
  EXPECT_EQ(memo_line_count("a\x8D\nb", 10), 1u);  // a soft return is a blank
  // With wrapping off the text counts as one line and is cut at the width.
  EXPECT_EQ(memo_line_count("a b c d", 3, 4, false), 1u);
  EXPECT_EQ(memo_line("a b c d", 3, 1, 4, false), "a b");
  EXPECT_EQ(run("MLCOUNT", {"x y", 0}).as_int(), 1);  // no width: 79
}

TEST_F(Strings, WrongKindsRaiseTheirArgumentErrors) {
  substitute = "!";
  const struct {
    const char* function;
    std::initializer_list<Value> args;
    const char* error;
  } cases[] = {
      {"UPPER", {1}, "1102 UPPER"},
      {"LOWER", {1}, "1103 LOWER"},
      {"RTRIM", {1}, "1100 RTRIM"},
      {"LTRIM", {1}, "1101 LTRIM"},
      {"ALLTRIM", {1}, "2022 ALLTRIM"},
      {"SUBSTR", {1, 1}, "1110 SUBSTR"},
      {"SUBSTR", {"a", "1"}, "1110 SUBSTR"},
      {"LEFT", {"a", "1"}, "1124 LEFT"},
      {"AT", {1, "a"}, "1108 AT"},
      {"STRTRAN", {1, "a"}, "1126 STRTRAN"},
      {"SPACE", {"1"}, "1105 SPACE"},
      {"REPLICATE", {"a", "1"}, "1106 REPLICATE"},
      {"CHR", {"A"}, "1104 CHR"},
      {"ASC", {65}, "1107 ASC"},
      {"LEN", {1}, "1111 LEN"},
  };
  // The call must return the block's "!", and last_error() clears the record for the next row.
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.function, c.args).as_string(), "!") << c.function;
    EXPECT_EQ(last_error(), c.error);
  }
}

TEST_F(Strings, HugeSizesRaiseStringOverflow) {
  substitute = "";
  // About 1.1 trillion, so the size has to be refused before memory is requested.
  const std::int64_t huge = std::int64_t{1} << 40;
  for (const char* f : {"SPACE", "REPLICATE", "PADL"}) {
    const Value got = f == std::string_view("SPACE")       ? run(f, {huge})
                      : f == std::string_view("REPLICATE") ? run(f, {"ab", huge})
                                                           : run(f, {"x", huge});
    EXPECT_EQ(got.as_string(), "") << f;
    ASSERT_EQ(raised.size(), 1u) << f;
    EXPECT_EQ(raised[0].gen_code, EG_STROVERFLOW);
    raised.clear();
  }
  // A negative count gives an empty string, and SUBSTR limits a huge length to what is left, so
  // neither raises an error.
  EXPECT_EQ(run("REPLICATE", {"ab", -5}).as_string(), "");
  EXPECT_EQ(run("SUBSTR", {"abc", 2, huge}).as_string(), "bc");
  EXPECT_TRUE(raised.empty());
}

TEST_F(Strings, ValuesAsText) {
  EXPECT_EQ(value_to_string(Value::integer(5, 4)), "   5");
  EXPECT_EQ(value_to_string(make_date(2024, 2, 29)), "02/29/24");
  // The first quoting that does not clash with the text is used: double quotes, single quotes,
  // square brackets, and last the e"" form with escapes.
  EXPECT_EQ(value_to_string(Value()), "NIL");
  EXPECT_EQ(value_to_expression(Value::array({"it's", "say \"hi\"", "both ' \"", "a]' \"\t"})),
            "{\"it's\", 'say \"hi\"', [both ' \"], e\"a]' \\\"\\t\"}");
  EXPECT_EQ(value_to_expression(Value(std::string_view("\x01", 1))), "e\"\\x01\"");
  EXPECT_EQ(value_to_expression(make_timestamp(make_date(2024, 2, 29), 1, 2, 3, 4)),
            "t\"2024-02-29 01:02:03.004\"");
  EXPECT_EQ(value_to_expression(Value::number(0.5, NumberFormat::unset, 3)), "0.500");
  // An array met again inside itself is written as {...}, which ends the recursion.
  const Value self = Value::array({1});
  Array::of(self)->push_back(self);
  EXPECT_EQ(value_to_expression(self), "{1, {...}}");
  Array::of(self)->resize(1);  // break the cycle
  // The same array twice side by side is no cycle, so it is written out both times.
  const Value shared = Value::array({2});
  EXPECT_EQ(value_to_expression(Value::array({shared, shared})), "{{2}, {2}}");
}

TEST_F(Strings, EmptyValues) {
  for (const Value& v : {Value(), Value(""), Value(" \t\r\n"), Value(0), Value(0.0), Value(false),
                         Value(Date{}), Value(Timestamp{}), Value::array(0), Value::hash()})
    EXPECT_TRUE(is_empty(v)) << value_to_expression(v);
  // The text "0" is not empty although the number 0 is.
  for (const Value& v : {Value("0"), Value(0.1), Value(true), Value(make_date(2024, 1, 1)),
                         Value::array(1), Value(Timestamp{0, 1})})
    EXPECT_FALSE(is_empty(v)) << value_to_expression(v);
  EXPECT_EQ(run("VALTYPE", {Value::memo("m")}).as_string(), "M");
  EXPECT_EQ(run("LEN", {Value::array(3)}).as_int(), 3);
}

}  // namespace
}  // namespace xb
