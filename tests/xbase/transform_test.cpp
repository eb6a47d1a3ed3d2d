/*
 * Checks the text that TRANSFORM makes from a value and a picture, where a picture is a template,
 * function letters after "@", or both. Most tests are tables of value, picture and expected text
 * that go through one helper calling transform() directly. The tests are grouped by the kind of
 * value, since the same letter acts differently on numbers, characters and dates. Two tests leave
 * that pattern: one calls the exported function to see its errors, the other feeds extreme values
 * and pictures.
 */
#include <cmath>
#include <string>

#include "run_time_fixture.hpp"
#include "xbase/dates.hpp"
#include "xbase/text.hpp"

namespace xb {
namespace {

using testing::literal;
using testing::run;

using Transform = testing::RunTime;

struct Case {
  Value value;
  const char* picture;
  const char* expected;
};

// On a mismatch the message spells out the call as an expression, since the line reported is the
// same for every case.
void expect_all(std::initializer_list<Case> cases) {
  for (const Case& c : cases)
    EXPECT_EQ(transform(c.value, c.picture), c.expected)
        << "TRANSFORM(" << value_to_expression(c.value) << ", \"" << c.picture << "\")";
}

// When a number does not fit, digit positions turn into stars. A comma does too, so -12345 in
// "9,999" gives five stars, but a literal such as "%" stays. A comma with no digit before it gives
// way to a blank, a sign or a fill character: 15 in "$$$$" fills up to "$$15".
TEST_F(Transform, NumbersFillTheDigitPositionsOfTheTemplate) {
  expect_all({
      {literal(42.125, 3), "9,999.99", "   42.13"},  // rounds half away from zero
      {literal(2.675, 3), "9.99", "2.68"},           // by the decimal digits, not the binary
      {literal(3.14159, 5), "##.###", " 3.142"},
      {1234567, "99,999,999", " 1,234,567"},
      {-7, "9,999", "   -7"},
      {-123, "9,999", " -123"},  // a comma after the sign takes its place
      {15, "$$$$", "$$15"},
      {15, "****.**", "**15.00"},
      {literal(0.5, 1), ".9", ".5"},  // no integer position: no leading zero
      {literal(7.5, 1), ".9", ".*"},
      {12, "99%", "12%"},
      {123, "99%", "**%"},  // overflow keeps the literals
      {5, " 999", "   5"},  // a leading blank is a literal
      {-12345, "9,999", "*****"},
      {literal(12.345, 3), "@R 99.99", "12.35"},
      {-5, "@R 9-9", "--5"},
  });
}

// "(" puts the bracket in the first position and ")" right before the digits; the closing one is
// added behind the template, so a negative result is one longer than a positive one. X replaces
// the minus with " DB", C adds " CR" to positive numbers, and zero gets neither.
TEST_F(Transform, NumberFunctions) {
  expect_all({
      {literal(1234.5, 1), "@E 9,999.99", "1.234,50"},
      {literal(-1234.5, 1), "@E 99,999.99", "-1.234,50"},
      {literal(-42.125, 3), "@( 9999.99", "( 42.13)"},
      {literal(-42.125, 3), "@) 9999.99", " (42.13)"},
      {literal(42.125, 3), "@( 9999.99", "  42.13"},
      {literal(-0.5, 1), "@X 99.9", " 0.5 DB"},
      {literal(2.5, 1), "@C 9.9", "2.5 CR"},
      {0, "@C 9.9", "0.0"},
      {0, "@Z 9.9", "   "},
      {literal(0.001, 3), "@Z 9.9", "0.0"},  // blank only when the value is zero
      {25, "@L 9999", "0025"},
      {-25, "@0 9999", "-025"},
      {25, "@B 9999", "25  "},
      {literal(-3.5, 1), "@CX 99.99", " 3.50 DB"},
  });
}

// A plain number takes ten places, plus the point and its decimals: 1.5 fills twelve. Brackets and
// " DB" come on top of that, while a number with a width of its own, such as 7 in 3, keeps it.
TEST_F(Transform, NumbersWithoutTemplateShowTheirOwnWidth) {
  expect_all({
      {literal(1.5, 1), "", "         1.5"},
      {literal(1.5, 1), "@B", "1.5         "},
      {Value::integer(7, 3), "", "  7"},
      {val("1.50"), "@E", "1,50"},
      {0, "@BZ", "          "},
      {-8, "@(", "(        8)"},
      {-8, "@X", "         8 DB"},
      {42, "@L", "0000000042"},
  });
}

// With R, literals are inserted between the characters. Without it each uses one up, so "abcdef"
// in "XX-XX" loses its "c". S cuts to the given length but does not pad, and an empty text yields
// the template's literals only with R.
TEST_F(Transform, CharactersThroughTheTemplate) {
  expect_all({
      {"hello", "@!", "HELLO"},
      {"hello", "!!", "HE"},
      {"hello", "@R !!-!!!", "HE-LLO"},
      {"hi", "@R (XXX)", "(hi )"},
      {"abcdef", "XX-XX", "ab-de"},  // without R a literal stands in place of a character
      {"ab", "@!R X-X", "A-B"},
      {"1234", "@r 99-99", "12-34"},  // function letters in any case
      {"yes", "Y", "Y"},
      {"no", "Y", "N"},
      {"true", "Y", "Y"},
      {"abc", "@Z", "   "},
      {"abcdefgh", "@S4", "abcd"},
      {"ab", "@S4", "ab"},
      {"x", "!", "X"},
      {"7", "9", "7"},
      {"q", "A", "q"},
      {"", "@R 9-9", " - "},
      {"", "9-9", ""},
  });
}

TEST_F(Transform, CharactersAsDates) {
  expect_all({
      {"122520", "@RD", "12/25/20"},
      {"122520", "@RE", "25/12/20"},  // E reads month first and shows the day first
  });
  // The characters are read in the order of the date format, so with the year first eight digits
  // are split 4-2-2.
  set_value(SetId::DateFormat, "yyyy.mm.dd");
  expect_all({{"20240131", "@RD", "2024.01.31"}});
}

// A template replaces the separators of the date format but not its order, while E puts the day
// first. The number of year digits follows the century setting.
TEST_F(Transform, Dates) {
  const Date d = make_date(2023, 7, 4);
  expect_all({
      {d, "", "07/04/23"},
      {d, "@E", "04/07/23"},
      {d, "@Z", "        "},
      {Date{}, "", "  /  /  "},
      {d, "99.99.99", "07.04.23"},
  });
  set_century(true);
  expect_all({{d, "@E", "04/07/2023"}, {d, "@D", "07/04/2023"}});
}

// Y shows Y or N, and L shows T or F. Without R only one position is filled, so false in "YY" is
// "N". A literal in that position hides the value: true in "X" is "X".
TEST_F(Transform, LogicalsFillTheFirstPositionOrAllWithR) {
  expect_all({
      {true, "", "T"},
      {true, "Y", "Y"},
      {false, "L", "F"},
      {false, "YY", "N"},
      {false, "@R YY", "NN"},
      {true, "@R L!", "T!"},
      {true, "X", "X"},
  });
}

TEST_F(Transform, Timestamps) {
  const Timestamp t = make_timestamp(make_date(2023, 7, 4), 9, 5, 3, 7);
  expect_all({{t, "", "07/04/23 09:05:03.007"}, {t, "@S8", "07/04/23"}});
}

TEST_F(Transform, ExportRefusesWhatItCannotShow) {
  // The value the failing calls are expected to return. A picture that is neither text nor nil is
  // an error, while nil counts as no picture.
  substitute = "?";
  EXPECT_EQ(run("TRANSFORM", {Value::array(1), ""}).as_string(), "?");
  EXPECT_EQ(last_error(), "1122 TRANSFORM");
  EXPECT_EQ(run("TRANSFORM", {5, 5}).as_string(), "?");
  EXPECT_EQ(last_error(), "1122 TRANSFORM");
  EXPECT_EQ(run("TRANSFORM", {5, Value()}).as_string(), "         5");
  EXPECT_EQ(last_error(), "");
}

// The results must stay bounded by the picture or the text: 1e300 in "999" gives three characters,
// and 100000 positions do not pad "abc".
TEST_F(Transform, HostileInputGivesDefinedResults) {
  EXPECT_EQ(transform(Value(1e300), "999").size(), 3u);
  EXPECT_EQ(transform(Value(std::nan("")), "99.9"), "**.*");
  EXPECT_EQ(transform(Value(INFINITY), ""), std::string(23, '*'));
  EXPECT_EQ(transform(Value(1.0), "." + std::string(200, '9')).size(), 201u);
  EXPECT_EQ(transform("abc", std::string(100000, 'X')), "abc");
  EXPECT_EQ(transform("abc", "@S99999999999999999999"), "abc");
  const std::string bytes =
      "\x01\xff@RSEZ(9,.\0"
      "12.5";
  transform_fuzz_one(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace
}  // namespace xb
