// Values as INI text and back, and the array encoding, natively.
#include <gtest/gtest.h>

#include <string>

#include "settings/ini_values.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/set.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// The number of decimals is a global setting that shapes the text of numbers. SetUp stores the
// value that set_value hands back, and TearDown restores it.
class IniValues : public ::testing::Test {
 protected:
  void SetUp() override { old_decimals_ = xb::set_value(xb::SetId::Decimals, 2); }
  void TearDown() override { xb::set_value(xb::SetId::Decimals, old_decimals_); }
  xb::Value old_decimals_;
};

TEST_F(IniValues, EachTypeHasItsText) {
  // Numbers with a fraction get two decimals, with -0.125 rounded away from zero; whole ones get
  // none, even at 1e15. An empty date is eight spaces, as wide as a full one. A hash has no text
  // form and gives an empty string.
  const struct {
    xb::Value value;
    const char* text;
  } cases[] = {
      {xb::Value("as is "), "as is "},
      {xb::Value(12), "12"},
      {xb::Value(12.5), "12.50"},
      {xb::Value(-0.125), "-0.13"},
      {xb::Value(1e15), "1000000000000000"},
      {xb::Value(xb::make_date(2024, 1, 31)), "20240131"},
      {xb::Value(xb::Date{}), "        "},
      {xb::Value(true), "T"},
      {xb::Value(false), "F"},
      {xb::Value(), "NIL"},
      {xb::Value(xb::Block([] { return xb::Value(); })), "{|| ... }"},
      {xb::Value::hash(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ini_text(c.value), c.text);
}

TEST_F(IniValues, TextsReadBackAsTheSamplesType) {
  EXPECT_EQ(ini_value("20240131", "D").as_date(), xb::make_date(2024, 1, 31));
  EXPECT_EQ(ini_value("12.50", "N").as_double(), 12.5);
  EXPECT_TRUE(ini_value("T", "L").as_bool());
  EXPECT_FALSE(ini_value("t", "L").as_bool());  // exactly T
  // M, the memo type, is read as text. A type that cannot be rebuilt from text, such as a block,
  // gives nil, and so does an unknown one.
  EXPECT_EQ(ini_value("x", "M").as_string(), "x");
  EXPECT_TRUE(ini_value("x", "B").is_nil());
  EXPECT_TRUE(ini_value("x", "").is_nil());
}

TEST_F(IniValues, ArraysEncodeWithLengthsAndRoundTrip) {
  const xb::Array simple{xb::Value(1), xb::Value("ab")};
  // Each item is a type letter, a length in four places and the content. The 1 is "N   11" with 6
  // characters and "ab" is "C   2ab" with 7, so the array around them is "A  13".
  EXPECT_EQ(array_to_text(simple), "A  13N   11C   2ab");
  const xb::Array nested{xb::Value("x"),
                         xb::Value::array({true, xb::Value(xb::make_date(2020, 2, 29))}),
                         xb::Value::array({}), xb::Value(3.25)};
  const std::string text = array_to_text(nested);
  const xb::Array back = text_to_array(text);
  ASSERT_EQ(back.size(), 4U);
  EXPECT_EQ(back[0].as_string(), "x");
  const auto inner = xb::Array::of(back[1]);
  ASSERT_TRUE(inner && inner->size() == 2);
  EXPECT_TRUE((*inner)[0].as_bool());
  EXPECT_EQ((*inner)[1].as_date(), xb::make_date(2020, 2, 29));
  EXPECT_TRUE(xb::Array::of(back[2]) && xb::Array::of(back[2])->empty());
  EXPECT_EQ(back[3].as_double(), 3.25);
  // Encoding the decoded array again must give the same text, which also covers the types and
  // lengths not checked one by one.
  EXPECT_EQ(array_to_text(back), text);
}

// Decoding keeps the elements before the damage and stops there, without an error. In "A  13N
// 11C   9ab" the number is whole and kept, but the text claims 9 characters and has 2, so one
// element remains. A damaged nested array is dropped as a whole.
TEST_F(IniValues, DamagedEncodingsEndWithWhatWasWhole) {
  const struct {
    const char* text;
    std::size_t elements;
  } cases[] = {
      {"", 0},
      {"garbage", 0},
      {"A", 0},
      {"A  13N   11C   2ab", 2},
      {"A  13N   11C   9ab", 1},  // the second length runs past the end
      {"A9999N   11", 0},         // the content is shorter than it says
      {"A  13N   11C  x2ab", 1},  // a length that is no number
      {"A   6A   9X", 0},         // a nested array cut short
  };
  for (const auto& c : cases) {
    // Adds the encoded text to a failure message, since the cases share one check.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text_to_array(c.text).size(), c.elements);
  }
}

TEST_F(IniValues, ArraysBeyondTheLengthFieldsCannotBeStored) {
  // 10,000 needs five digits and the length field has four.
  const xb::Array long_text{xb::Value(std::string(10000, 'x'))};
  EXPECT_FALSE(storable_ini_text(long_text.value()));
  xb::Array many;
  // Here each item is short, but the total is too long: 8 characters and 5 for letter and length
  // make 13, a thousand times over.
  for (int i = 0; i < 1000; ++i) many.push_back(xb::Value("abcdefgh"));  // 13 000 characters
  EXPECT_FALSE(storable_ini_text(many.value()));
  // With its 5 extra characters this comes to 9,905, still within four digits.
  const xb::Array fits{xb::Value(std::string(9900, 'x'))};
  ASSERT_TRUE(storable_ini_text(fits.value()));
  EXPECT_EQ(text_to_array(*storable_ini_text(fits.value())).size(), 1U);
  // An array that holds itself is refused, not followed for ever.
  const xb::Array self{xb::Value(1)};
  // The copy pushed here shares its storage with self, so the array really contains itself and a
  // plain recursive encoder would never end.
  self.push_back(self.value());
  EXPECT_FALSE(storable_ini_text(self.value()));
  self[1] = xb::Value();  // no cycle left behind
}

}  // namespace
}  // namespace velmora
