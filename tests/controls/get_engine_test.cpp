// The get box's engine driven by key sequences, as its window hands them on: printable
// characters with the Insert toggle, Backspace, Delete, Escape, Ctrl+Up/Down and undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/get_engine.hpp"
#include "xbase/dates.hpp"
#include "xbase/set.hpp"

namespace velmora {
namespace {

// A get box after its focus gain: the first-key flag set, keys fed one by one.
struct Box {
  GetEngine get;
  int first_key = 1;
  bool insert = true;

  explicit Box(xb::Value value, const char* picture = "", bool no_minus = false)
      : get(std::move(value), picture, no_minus) {
    get.set_focus();
  }
  // '\b' is Backspace, '\x7f' Delete, '<' and '>' the arrows; anything else is typed.
  Box& keys(const std::string& keys) {
    for (const char k : keys) {
      if (k == '\b') {
        get.back_space();
        get.assign();
      } else if (k == '\x7f') {
        get.delete_char();
        get.assign();
      } else if (k == '<') {
        get.left();
        first_key = 0;
      } else if (k == '>') {
        get.right();
        first_key = 0;
      } else {
        get.type_character(k, insert, first_key);
      }
    }
    return *this;
  }
};

struct DateFormat {
  explicit DateFormat(const char* format)
      : saved(xb::set_value(xb::SetId::DateFormat, xb::Value(format))) {}
  ~DateFormat() { xb::set_value(xb::SetId::DateFormat, saved); }
  xb::Value saved;
};

TEST(GetEngine, PicturesSplitIntoFunctionsAndTemplates) {
  const DateFormat british("dd/mm/yyyy");
  struct Case {
    xb::Value value;
    const char* picture;
    const char* functions;
    const char* mask;
    bool zero_blank;
    int width;
  };
  const std::vector<Case> cases{
      {xb::Value(123.45), "999.99", "", "999.99", false, 0},
      {xb::Value(123.45), "", "", "9999999999.99", false, 0},  // a 9 per character of STR
      {xb::Value(xb::make_date(2024, 2, 1)), "@D", "@D", "99/99/9999", false, 0},
      {xb::Value(xb::make_date(2024, 2, 1)), "", "", "99/99/9999", false, 0},
      {xb::Value("abcdefgh"), "@S5 !!!!!!!!", "@", "!!!!!!!!", false, 5},
      {xb::Value(0), "@Z 9999", "@", "9999", true, 0},
      {xb::Value("1234"), "@9", "", "9999", false, 0},
      {xb::Value(5), "@E 9,999.99", "@E", "9,999.99", false, 0},
  };
  for (const Case& c : cases) {
    const GetPicture p = parse_get_picture(c.value, c.picture);
    // A picture reduced to "@" has no functions left.
    const std::string functions = std::string(c.functions) == "@" ? "" : c.functions;
    EXPECT_EQ(p.functions, functions) << c.picture;
    EXPECT_EQ(p.mask, c.mask) << c.picture;
    EXPECT_EQ(p.zero_blank, c.zero_blank) << c.picture;
    EXPECT_EQ(p.display_width, c.width) << c.picture;
  }
}

TEST(GetEngine, AFirstKeyClearsANumberAndTheDecimalPointJumps) {
  for (const bool insert : {true, false}) {
    Box box(xb::Value(123.45), "999.99");
    box.insert = insert;
    EXPECT_EQ(box.get.buffer(), "123.45");
    box.keys("7.5");
    EXPECT_EQ(box.get.buffer(), "  7.50") << insert;
    EXPECT_DOUBLE_EQ(box.get.value().as_double(), 7.5);
    // Escape gives the value at the focus gain back; a second has nothing to undo.
    EXPECT_TRUE(box.get.escape());
    EXPECT_DOUBLE_EQ(box.get.value().as_double(), 123.45);
    EXPECT_EQ(box.get.buffer(), "123.45");
    EXPECT_FALSE(box.get.escape());
  }
}

TEST(GetEngine, CharactersAreFilteredByTypeAndTemplate) {
  struct Case {
    xb::Value value;
    const char* picture;
    const char* typed;
    const char* buffer;
    bool no_minus;
  };
  const std::vector<Case> cases{
      {xb::Value("    "), "AA99", "a1B2", "aB2 ", false},  // 1 refused at an "A", then B
      {xb::Value("    "), "!!!!", "abcd", "ABCD", false},
      {xb::Value("     "), "AA-99", "AB12", "AB-12", false},  // the literal is stepped over
      {xb::Value(0), "9999", "1x2", "12  ", false},           // re-aligned only on leaving
      {xb::Value(0), "9999", "-5", "-5  ", false},
      {xb::Value(0), "9999", "-5", "5   ", true},  // no minus: refused
      {xb::Value(false), "Y", "y", "Y", false},
      {xb::Value(false), "L", "t", "Y", false},  // true letters read as Y
  };
  for (const Case& c : cases) {
    Box box(c.value, c.picture, c.no_minus);
    box.keys(c.typed);
    EXPECT_EQ(box.get.buffer(), c.buffer) << c.picture << " " << c.typed;
  }
  Box number(xb::Value(0), "9999");
  number.keys("-5");
  EXPECT_DOUBLE_EQ(number.get.value().as_double(), -5);
  Box logical(xb::Value(false), "Y");
  logical.keys("y");
  EXPECT_TRUE(logical.get.value().as_bool());
}

TEST(GetEngine, ARefusedCharacterWithInsertOffClearsNothing) {
  Box box(xb::Value("AB-12"), "AA-99");
  box.insert = false;
  box.keys(">>");  // onto the "1"
  ASSERT_EQ(box.get.pos(), 4);
  box.keys("x");
  EXPECT_TRUE(box.get.rejected());
  EXPECT_EQ(box.get.buffer(), "AB-12");
  box.keys("7");
  EXPECT_EQ(box.get.buffer(), "AB-72");
}

TEST(GetEngine, DatesKeepTheirSlashesAndKnowABadDay) {
  const DateFormat british("dd/mm/yyyy");
  Box box(xb::Value(xb::make_date(2024, 2, 1)));
  EXPECT_EQ(box.get.buffer(), "01/02/2024");
  box.insert = false;
  box.keys("31");
  EXPECT_EQ(box.get.buffer(), "31/02/2024");
  EXPECT_TRUE(box.get.bad_date());
  box.keys("\b");
  EXPECT_EQ(box.get.buffer(), "3 /02/2024");  // the slash stays where it is
  Box next(xb::Value(xb::make_date(2024, 2, 28)));
  next.get.step(+1);
  EXPECT_EQ(next.get.buffer(), "29/02/2024");
  next.get.step(+1);
  EXPECT_EQ(next.get.buffer(), "01/03/2024");
  Box flag(xb::Value(true), "Y");
  flag.get.step(-1);
  EXPECT_FALSE(flag.get.value().as_bool());
}

TEST(GetEngine, BackspaceAndDeleteCloseUpTheRun) {
  Box text(xb::Value("abcdef"));
  text.keys(">>\x7f");
  EXPECT_EQ(text.get.buffer(), "abdef ");
  text.keys("\b");
  EXPECT_EQ(text.get.buffer(), "adef  ");
  EXPECT_EQ(text.get.pos(), 2);
  Box phone(xb::Value("12-345"), "99-999");
  phone.keys("\x7f");  // only the run "12" closes up; "345" stays
  EXPECT_EQ(phone.get.buffer(), "2 -345");
}

TEST(GetEngine, UndoGoesBackToTheLastValueSetNotToTheFirstRecord) {
  Box box(xb::Value("first "));
  box.get.set_value(xb::Value("second"));  // a refresh to the next record
  box.keys("X");
  EXPECT_EQ(box.get.buffer(), "Xsecon");
  box.get.undo();
  EXPECT_EQ(box.get.value().as_string(), "second");
  EXPECT_EQ(box.get.buffer(), "second");
}

TEST(GetEngine, APasswordBoxCopiesNothing) {
  const GetEngine get(xb::Value("secret"), "");
  EXPECT_EQ(get.copy_text(0, 3, false), std::optional<std::string>("sec"));
  EXPECT_FALSE(get.copy_text(0, 3, true).has_value());
  EXPECT_FALSE(get.copy_text(2, 2, false).has_value());
}

TEST(GetEngine, NumbersReadBackWithTheirSignAndSeparators) {
  struct Case {
    xb::Value value;
    const char* picture;
    double expected;
  };
  const std::vector<Case> cases{
      {xb::Value(1234.5), "9,999.99", 1234.5}, {xb::Value(1234.5), "@E 9,999.99", 1234.5},
      {xb::Value(-12.5), "999.99", -12.5},     {xb::Value(-1234.5), "@X 9,999.99", -1234.5},
      {xb::Value(-7.0), "@( 999", -7.0},
  };
  for (const Case& c : cases) {
    const GetEngine get(c.value, c.picture);
    EXPECT_DOUBLE_EQ(get.untransform().as_double(), c.expected) << c.picture << " " << get.buffer();
  }
}

}  // namespace
}  // namespace velmora
