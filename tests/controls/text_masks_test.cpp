// Masks and number parsing of text boxes, driven by key sequences as an edit control would see
// them: each key changes the text and the caret, then the mask runs as it does on a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/text_masks.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// A single-line edit: the text, the caret, and the mask that runs after every change.
struct Box {
  std::string mask;
  std::string text;
  int caret = 0;
  bool numeric = false;
  bool insert = true;  // the Insert toggle: off means a typed character replaces the next one

  void change() {
    const MaskOutcome out = apply_char_mask(mask, text, caret, numeric);
    if (out.text) text = *out.text;
    caret = out.caret;
  }
  void type(const std::string& keys) {
    for (const char k : keys) {
      if (k == '\b') {
        if (caret == 0) continue;
        text.erase(static_cast<std::size_t>(--caret), 1);
      } else {
        text.insert(static_cast<std::size_t>(caret++), 1, k);
      }
      change();
    }
  }
};

TEST(TextMasks, EditPictureKeepsDigitsAndPointAndTurnsCurrencyIntoDigits) {
  EXPECT_EQ(numeric_edit_picture("@E 9,999.99"), "9999.99");
  EXPECT_EQ(numeric_edit_picture("$***,999.9"), "9999999.9");
  EXPECT_EQ(numeric_edit_picture(""), "");
}

TEST(TextMasks, NumbersFromTextRoundToThePictureAndReadSignsWhateverTheWidth) {
  struct Case {
    const char* text;
    const char* picture;
    double expected;
    bool european;
  };
  const std::vector<Case> cases{
      {"1,234.56", "9999.99", 1234.56, false},
      {"(12.50)", "999.99", -12.5, false},
      {"1,234.50 DB", "9999.99", -1234.5, false},  // fills the mask: once read as 0
      {"99,999.995", "9999.99", 100000.0, false},  // wider than the picture: no stars, no 0
      {"12.345", "99.9", 12.3, false},
      {"1.234,56", "9999.99", 1234.56, true},
      {"-7,5", "99.99", -7.5, true},
      {"abc", "99.99", 0, false},
  };
  for (const Case& c : cases) {
    const xb::Value v = c.european ? number_from_european_text(c.text, c.picture)
                                   : number_from_text(c.text, c.picture);
    EXPECT_DOUBLE_EQ(v.as_double(), c.expected) << c.text;
  }
}

TEST(TextMasks, TheDisplayPictureChoosesTheParser) {
  const auto read = [](const char* text, const char* display) {
    return masked_box_number(text, display, numeric_edit_picture(display));
  };
  EXPECT_DOUBLE_EQ(read("1.234,50", "@E 9,999.99")->as_double(), 1234.5);
  EXPECT_DOUBLE_EQ(read("1,234.50", "@E 9,999.99")->as_double(), 1234.5);
  EXPECT_FALSE(read("1234", "@E 9,999.99").has_value());           // no separator: left alone
  EXPECT_DOUBLE_EQ(read("1.234", "@E 9,999")->as_double(), 1234);  // "." separates thousands
  EXPECT_DOUBLE_EQ(read("1,234.50", " 9,999.99")->as_double(), 1234.5);
}

TEST(TextMasks, FitsMaskPositionByPosition) {
  EXPECT_TRUE(text_fits_mask("12/ 4", "99/99"));
  EXPECT_FALSE(text_fits_mask("1a/34", "99/99"));
  EXPECT_TRUE(text_fits_mask("ab1", "AN!"));
  EXPECT_FALSE(text_fits_mask("1", "A"));
  EXPECT_FALSE(text_fits_mask("x", "X"));  // a free position never fits
  EXPECT_FALSE(text_fits_mask("", "99"));
}

TEST(TextMasks, TypingUnderADateMaskSkipsTheSlashesAndRefusesLetters) {
  Box box{.mask = "99/99/9999", .text = "  /  /    "};
  box.type("3102");
  EXPECT_EQ(box.text, "31/02/    ");
  EXPECT_EQ(box.caret, 6);  // past the second slash, ready for the year
  box.type("x");            // a letter: text and caret stay
  EXPECT_EQ(box.text, "31/02/    ");
  EXPECT_EQ(box.caret, 6);
  box.type("2024");
  EXPECT_EQ(box.text, "31/02/2024");
}

TEST(TextMasks, BackspaceInADateKeepsTheSlashesButAFreePositionShiftsTheRest) {
  Box date{.mask = "99/99/9999", .text = "12/34/5678", .caret = 5};
  date.type("\b");
  EXPECT_EQ(date.text, "12/3 /5678");
  EXPECT_EQ(date.caret, 4);
  Box free{.mask = "XXXX", .text = "abcd", .caret = 2};
  free.type("\b");
  EXPECT_EQ(free.text, "acd ");
}

TEST(TextMasks, UpperCaseMaskAndLiterals) {
  Box box{.mask = "!!-99", .text = "  -  "};
  box.type("ab12");
  EXPECT_EQ(box.text, "AB-12");
  Box refused{.mask = "AA-99", .text = "AB-12", .caret = 3};
  refused.type("x");  // a letter under a digit position: the digit comes back
  EXPECT_EQ(refused.text, "AB-12");
  EXPECT_EQ(refused.caret, 3);
}

TEST(TextMasks, NumericModeTakesASignAndASecondSeparatorReformats) {
  Box box{.mask = "9999.99", .text = "    .  ", .numeric = true};
  box.type("-12");
  EXPECT_EQ(box.text, "-12 .  ");
  Box amount{.mask = "999.99", .text = "  7.  ", .caret = 4, .numeric = true};
  amount.type(".");  // a second decimal separator
  EXPECT_EQ(amount.text, "  7.00");
  EXPECT_EQ(amount.caret, 4);  // just after the decimal point
}

TEST(TextMasks, NumericTextDropsWhatIsNotANumber) {
  struct Case {
    const char* text;
    int caret;
    const char* expected;
    int expected_caret;
  };
  const std::vector<Case> cases{
      {"12a3", 3, "123", 2}, {"-5-", 3, "-5", 2}, {"1.2.3", 4, "1.23", 3},
      {"1,5", 3, "1,5", 3},  {"", 0, "", 0},
  };
  for (const Case& c : cases) {
    const MaskOutcome out = filter_number_text(c.text, c.caret);
    EXPECT_EQ(out.text.value_or(c.text), c.expected) << c.text;
    EXPECT_EQ(out.caret, c.expected_caret) << c.text;
  }
}

TEST(TextMasks, DateMaskFromTheDateFormat) {
  EXPECT_EQ(date_mask("dd/mm/yyyy"), "99/99/9999");
  EXPECT_EQ(date_mask("YYYY.MM.DD"), "9999.99.99");
}

}  // namespace
}  // namespace velmora
