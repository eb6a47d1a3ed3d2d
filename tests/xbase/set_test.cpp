/*
 * Checks the table of SETs and the code pages, one of which is current at a time. The fixture
 * restores the defaults before each test, so a change made in one does not show in the next. A
 * setting can be reached by SetId, by its own getter or by an exported function, and the tests
 * often change it on one route and read it on another to show that the routes share one state.
 */
#include "xbase/set.hpp"

#include "run_time_fixture.hpp"
#include "xbase/codepage.hpp"
#include "xbase/dates.hpp"

namespace xb {
namespace {

using testing::run;
using Sets = testing::RunTime;

TEST_F(Sets, Defaults) {
  // Without a second argument set_value() only reads.
  EXPECT_FALSE(set_value(SetId::Exact).as_bool());
  EXPECT_EQ(set_value(SetId::Decimals).as_int(), 2);
  EXPECT_EQ(set_value(SetId::DateFormat).as_string(), "mm/dd/yy");
  EXPECT_EQ(set_value(SetId::Epoch).as_int(), 1900);
  EXPECT_TRUE(set_value(SetId::Exclusive).as_bool());
  EXPECT_FALSE(set_value(SetId::Debug).as_bool());
  EXPECT_EQ(set_value(SetId::DelimChars).as_string(), "::");
  EXPECT_TRUE(set_value(SetId::Optimize).as_bool());
  EXPECT_EQ(set_value(SetId::Language).as_string(), "EN");
  EXPECT_EQ(set_value(SetId::Codepage).as_string(), "EN");
  EXPECT_EQ(set_value(SetId::TimeFormat).as_string(), "hh:mm:ss.fff");
  EXPECT_TRUE(set_value(SetId::Hardcommit).as_bool());
  EXPECT_TRUE(set_value(static_cast<SetId>(48)).is_nil());  // no SET has this number
  EXPECT_TRUE(set_value(static_cast<SetId>(-1)).is_nil());
  EXPECT_FALSE(set_century());
}

TEST_F(Sets, ChangingAnswersTheOldValueAndRefusesWrongKinds) {
  // The answer is the value before the change, so false here goes with the true that set_exact()
  // reports next.
  EXPECT_FALSE(set_value(SetId::Exact, true).as_bool());
  EXPECT_TRUE(set_exact());
  EXPECT_TRUE(set_value(SetId::Exact, "off").as_bool());
  EXPECT_FALSE(set_exact());
  set_value(SetId::Exact, 1);  // a number is no logical: unchanged
  EXPECT_FALSE(set_exact());
  // The text "4" is not converted to a number; the setting stays 2.
  set_value(SetId::Decimals, "4");
  EXPECT_EQ(set_decimals(), 2);
  set_value(SetId::Language, "anything at all");
  EXPECT_EQ(set_value(SetId::Language).as_string(), "anything at all");
  substitute = Value();
  // A negative count has the right kind but raises 2020, and the old value stays.
  set_value(SetId::Decimals, -1);
  EXPECT_EQ(set_decimals(), 2);
  EXPECT_EQ(last_error(), "2020 SET");
}

TEST_F(Sets, TheCenturyRewritesTheDateFormat) {
  set_value(SetId::DateFormat, "dd.mm.yy");
  // Only the year part is rewritten, and the answer is the old state. Separators and the case of
  // the letters are kept, as "YYYY/MM/DD" shows below.
  EXPECT_FALSE(set_century(true));
  EXPECT_EQ(set_date_format(), "dd.mm.yyyy");
  EXPECT_TRUE(set_century(false));
  EXPECT_EQ(set_date_format(), "dd.mm.yy");
  set_value(SetId::DateFormat, "YYYY/MM/DD");
  EXPECT_TRUE(set_century());  // a four-digit year format switches it on
  set_century(false);
  EXPECT_EQ(set_date_format(), "YY/MM/DD");
  EXPECT_TRUE(run("__SETCENTURY", {"ON"}).is_logical());
  EXPECT_EQ(set_date_format(), "YYYY/MM/DD");
  EXPECT_TRUE(run("__SETCENTURY").as_bool());
}

TEST_F(Sets, TheExportCountsItsArguments) {
  EXPECT_EQ(run("SET", {3}).as_int(), 2);
  EXPECT_EQ(run("SET", {3, Value()}).as_int(), 2);  // NIL leaves it
  // The change answers the old 2; the 5 shows in the next call.
  EXPECT_EQ(run("SET", {3, 5}).as_int(), 2);
  EXPECT_EQ(run("SET", {3}).as_int(), 5);
  EXPECT_TRUE(run("SET", {"3"}).is_nil());
  // Changing this setting also switches the current code page. An unknown name leaves the page
  // alone and answers the one in use.
  EXPECT_EQ(run("SET", {114, "UTF8"}).as_string(), "EN");
  EXPECT_EQ(current_codepage().name(), "UTF8");
  EXPECT_EQ(run("SET", {114, "NOSUCH"}).as_string(), "UTF8");
  EXPECT_EQ(current_codepage().name(), "UTF8");
}

TEST_F(Sets, CodePagesByName) {
  // Adding or removing a code page means changing this count.
  ASSERT_EQ(codepage_names().size(), 18u);
  for (std::string_view name : codepage_names()) {
    const CodePage* page = find_codepage(name);
    ASSERT_NE(page, nullptr) << name;
    EXPECT_EQ(page->name(), name);
    // The ASCII letters must map the same way in each page, capitals lying 32 below.
    for (int c = 'a'; c <= 'z'; ++c)
      EXPECT_EQ(page->upper(static_cast<unsigned char>(c)), c - 32) << name;
    EXPECT_LT(page->collate("A", "B"), 0) << name;
    // A string sorts before a longer one that it begins.
    EXPECT_LT(page->collate("ab", "abc"), 0) << name;
  }
  // Selecting answers the name of the page that was current before.
  EXPECT_EQ(select_codepage("plwin"), "EN");  // names in any case
  EXPECT_EQ(run("HB_CDPSELECT").as_string(), "PLWIN");
  EXPECT_EQ(run("HB_CDPSELECT", {"nosuch"}).as_string(), "PLWIN");
  EXPECT_EQ(current_codepage().name(), "PLWIN");
}

TEST_F(Sets, CodePageTablesFollowTheirEncodings) {
  const CodePage& cs = *find_codepage("CSWIN");  // 1250
  EXPECT_EQ(cs.upper(0x9A), 0x8A);               // š Š
  EXPECT_EQ(cs.to_unicode(0xF8), U'\u0159');     // ř
  EXPECT_LT(cs.collate("\xC8", "D"), 0);         // Č between C and D
  EXPECT_GT(cs.collate("\xC8", "C"), 0);
  const CodePage& el = *find_codepage("ELWIN");  // 1253
  // Two small sigmas, 0xF2 and 0xF3, share the capital 0xD3, which goes back to 0xF3 only, so
  // upper and then lower does not restore a final sigma.
  EXPECT_EQ(el.upper(0xF2), 0xD3);               // final sigma to Σ
  EXPECT_EQ(el.lower(0xD3), 0xF3);
  EXPECT_TRUE(el.is_alpha(0xE1));
  const CodePage& pt = *find_codepage("PT850");  // DOS 850
  EXPECT_EQ(pt.upper(0x87), 0x80);               // ç Ç
  EXPECT_EQ(pt.from_unicode(U'\u00C7'), 0x80);
  const CodePage& sv = *find_codepage("SVWIN");
  EXPECT_GT(sv.collate("\xC5", "Z"), 0);     // Å after Z
  EXPECT_LT(sv.collate("\xC5", "\xC4"), 0);  // and before Ä
  const CodePage& en = *find_codepage("EN");
  // EN treats bytes above 127 as no letters, so 0xE4 has no capital.
  EXPECT_EQ(en.upper(0xE4), 0xE4);
  EXPECT_FALSE(en.is_alpha(0xE4));
}

}  // namespace
}  // namespace xb
