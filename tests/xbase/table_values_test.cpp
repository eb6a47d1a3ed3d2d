// Field values: what goes into a record comes back in the field's own shape.
#include <gtest/gtest.h>

#include <fstream>

#include "table_fixture.hpp"
#include "xbase/dates.hpp"

namespace xb::testing {
namespace {

class TableValues : public TableTest {
 protected:
  // Every test starts on record 1, the only one and still blank. The tests address the fields by
  // their position here, 1 for NAME to 6 for NOTE.
  void SetUp() override {
    TableTest::SetUp();
    create("v.dbf", {field("NAME", "C", 5), field("QTY", "N", 8, 2), field("N0", "N", 4),
                     field("DAY", "D", 8), field("OK", "L", 1), field("NOTE", "M", 10)});
    ASSERT_TRUE(db_append());
  }
};

TEST_F(TableValues, CharactersArePaddedAndCut) {
  field_put(1, Value("ab"));
  EXPECT_EQ(field_get(1).as_string(), "ab   ");
  field_put(1, Value("abcdefgh"));
  EXPECT_EQ(field_get(1).as_string(), "abcde");
  // The cut text is checked twice: straight after the assignment, and again after a commit and a
  // move to the record.
  db_commit();
  db_goto(1);
  EXPECT_EQ(field_get(1).as_string(), "abcde");
}

// Rounding goes by the decimal digits, half away from zero: 1.005 is stored in binary slightly
// below that value and must still become 1.01. The value read back carries the field's format, so
// 7 returns with width 8 and 2 decimals.
TEST_F(TableValues, NumbersCarryTheFieldsWidthAndDecimals) {
  struct Case {
    Value in;
    double out;
  } cases[] = {
      {Value(12.345), 12.35}, {Value(-99.355), -99.36}, {Value(7), 7}, {Value(1.005), 1.01}};
  for (const Case& c : cases) {
    field_put(2, c.in);
    db_skip(0);
    const Value v = field_get(2);
    EXPECT_DOUBLE_EQ(v.as_double(), c.out);
    EXPECT_EQ(v.format().width, 8);
    EXPECT_EQ(v.format().decimals, 2);
  }
  field_put(3, Value(1234));
  db_skip(0);
  // A field without decimals reads back as an integer, not as a floating number.
  EXPECT_TRUE(field_get(3).is_integer());
  EXPECT_EQ(field_get(3).format().width, 4);
  EXPECT_EQ(take_errors(), std::vector<int>{});
}

// 12345 needs five characters in a field of four, which is a width error; the other three are
// values of the wrong kind. The 99 stored first must survive them all.
TEST_F(TableValues, TooWideAndWrongKindsAreErrorsThatChangeNothing) {
  field_put(3, Value(99));
  field_put(3, Value(12345));
  field_put(3, Value("x"));
  field_put(1, Value(5));
  field_put(4, Value("2020"));
  EXPECT_EQ(take_errors(), (std::vector<int>{EG_DATAWIDTH, EG_DATATYPE, EG_DATATYPE, EG_DATATYPE}));
  EXPECT_EQ(field_get(3).as_int(), 99);
}

TEST_F(TableValues, DatesLogicalsAndTheirBlanks) {
  EXPECT_TRUE(field_get(4).as_date().empty());
  EXPECT_FALSE(field_get(5).as_bool());
  field_put(4, Value(make_date(2024, 2, 29)));
  field_put(5, Value(true));
  db_skip(0);
  EXPECT_EQ(field_get(4).as_date(), make_date(2024, 2, 29));
  EXPECT_TRUE(field_get(5).as_bool());
}

// The lengths go 5, 5000, 8, 0. Closing and reopening after each makes the text come from the
// files, and even the empty one must still read as a memo.
TEST_F(TableValues, MemosOfAnyLengthRewrittenLongerAndShorter) {
  const std::string long_text(5000, 'x');
  for (const std::string& text :
       {std::string("short"), long_text, std::string("mid text"), std::string()}) {
    field_put(6, Value(text));
    db_commit();
    db_close_all();
    ASSERT_TRUE(db_use_area({.file = path("v.dbf")}));
    EXPECT_EQ(field_get(6).as_string(), text);
    EXPECT_TRUE(field_get(6).is_memo());
  }
}

// Going to record 0 lands behind the last record, so rec_no() is the count plus one. An assignment
// there is dropped and adds no record.
TEST_F(TableValues, ThePhantomTakesNothingAndReadsBlank) {
  db_goto(0);
  EXPECT_TRUE(eof());
  EXPECT_EQ(rec_no(), 2);
  field_put(1, Value("zz"));
  EXPECT_EQ(field_get(1).as_string(), "     ");
  EXPECT_EQ(rec_count(), 1);
}

// The array counts from 0, so s[1] is the second field, while field positions count from 1. An
// unknown name gives position 0, and a position past the end gives an empty name.
TEST_F(TableValues, StructureAndFieldNames) {
  const Array s = db_struct();
  ASSERT_EQ(s.size(), 6u);
  const Array qty = *Array::of(s[1]);
  EXPECT_EQ(qty[0].as_string(), "QTY");
  EXPECT_EQ(qty[1].as_string(), "N");
  EXPECT_EQ(qty[2].as_int(), 8);
  EXPECT_EQ(qty[3].as_int(), 2);
  EXPECT_EQ(field_pos("qty"), 2);
  EXPECT_EQ(field_pos("nosuch"), 0);
  EXPECT_EQ(field_name(6), "NOTE");
  EXPECT_EQ(field_name(7), "");
  EXPECT_EQ(fcount(), 6);
}

TEST_F(TableValues, AliasFieldAccessInAnotherArea) {
  field_put(1, Value("one"));
  // Leaves the table's area, so the fields can be reached only through the alias. Alias and field
  // names match in either case.
  select_area(0);
  EXPECT_EQ(field_get("V", "NAME").as_string(), "one  ");
  field_put("v", "name", Value("two"));
  EXPECT_EQ(field_get("V", "NAME").as_string(), "two  ");
  // An unknown alias and an unknown field under a known alias are different errors.
  field_get("NOSUCH", "NAME");
  field_get("V", "NOSUCH");
  EXPECT_EQ(take_errors(), (std::vector<int>{EG_NOALIAS, EG_NOVAR}));
}

// A name that begins with a digit and a numeric field 30 wide are both refused as argument errors.
TEST_F(TableValues, CreatingABadStructureFails) {
  Array bad{field("1X", "C", 5)};
  EXPECT_FALSE(db_create(path("bad.dbf"), bad));
  Array wide{field("N", "N", 30)};
  EXPECT_FALSE(db_create(path("bad.dbf"), wide));
  EXPECT_EQ(take_errors(), (std::vector<int>{EG_ARG, EG_ARG}));
}

// The kinds the browse only shows, in a table written byte by byte.
TEST_F(TableValues, DisplayOnlyKindsRead) {
  struct Desc {
    const char* name;
    char type;
    int width, decimals;
  } fields[] = {{"SERIAL", '+', 4, 0}, {"WHOLE", 'I', 4, 0}, {"MONEY", 'I', 8, 4},
                {"REAL", 'B', 8, 2},   {"CASH", 'Y', 8, 4},  {"STAMP", '@', 8, 0},
                {"ANY", 'V', 10, 0}};
  // The header is 32 bytes, then 32 for each field and one end byte: 32 + 7 * 32 + 1 = 257, which
  // needs both length bytes. The record size starts at 1 for the deletion mark and reaches 51, so
  // one byte holds it.
  std::string h(32, '\0');
  int size = 1;
  for (const Desc& d : fields) {
    std::string f(32, '\0');
    std::copy(d.name, d.name + std::strlen(d.name), f.begin());
    f[11] = d.type;
    f[16] = static_cast<char>(d.width);
    f[17] = static_cast<char>(d.decimals);
    h += f;
    size += d.width;
  }
  h += '\x0d';
  h[0] = 0x03;
  h[4] = 1;
  h[8] = static_cast<char>(h.size() & 0xFF);
  h[9] = static_cast<char>(h.size() >> 8);
  h[10] = static_cast<char>(size);
  std::string rec = " ";
  // Appends the n low bytes, lowest first: le(7, 4) adds 7, 0, 0, 0. The values must follow the
  // order and widths of the fields above.
  auto le = [&](std::int64_t v, int n) {
    for (int i = 0; i < n; ++i) rec += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  le(7, 4);
  le(-70000, 4);
  // Stored as a whole number scaled by the field's four decimals: -100625 reads as -10.0625, and
  // 123450000 below as 12345.
  le(-100625, 8);
  double real = 1.25;
  rec.append(reinterpret_cast<const char*>(&real), 8);
  le(123450000, 8);
  le(make_date(2024, 2, 29).julian, 4);
  le(47101000, 4);
  // The length is given because the text contains zero bytes; without it the string would end at
  // the first one.
  rec += std::string("v1\0\0\0\0\0\0\x02\0", 10);
  std::ofstream(path("kinds.dbf"), std::ios::binary) << h << rec << '\x1a';
  ASSERT_TRUE(db_use_area({.new_area = true, .file = path("kinds.dbf")}));
  EXPECT_EQ(field_get(1).as_int(), 7);
  // The width reported is one for display, not the four bytes stored.
  EXPECT_EQ(field_get(1).format().width, 10);
  EXPECT_EQ(field_get(2).as_int(), -70000);
  EXPECT_DOUBLE_EQ(field_get(3).as_double(), -10.0625);
  EXPECT_EQ(field_get(3).format().width, 25);
  EXPECT_DOUBLE_EQ(field_get(4).as_double(), 1.25);
  EXPECT_DOUBLE_EQ(field_get(5).as_double(), 12345.0);
  EXPECT_EQ(field_get(6).as_timestamp(), (Timestamp{make_date(2024, 2, 29).julian, 47101000}));
  EXPECT_EQ(field_get(7).as_string(), "v1");
  // These kinds can be read but not assigned.
  field_put(1, Value(8));
  EXPECT_EQ(take_errors(), std::vector<int>{EG_UNSUPPORTED});
}

}  // namespace
}  // namespace xb::testing
