/*
 * Checks the print state: an array of 27 elements that is made when first asked for, is also
 * reachable as an application variable, and carries texts chosen by language. The tests of the
 * state set the language first, because the texts are picked when the state is made or when
 * init_print_state runs, and read the result through PrintState::current() afterwards. The fixture
 * gives each test a new registry and puts the saved language setting back at the end.
 */
#include <gtest/gtest.h>

#include "core/registry.hpp"
#include "printing/print_state.hpp"
#include "printing/print_texts.hpp"
#include "xbase/memvar.hpp"
#include "xbase/set.hpp"

namespace velmora {
namespace {

class PrintStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install_registry(make_registry());
    old_language_ = xb::set_value(xb::SetId::Language);
  }
  void TearDown() override { xb::set_value(xb::SetId::Language, old_language_); }
  xb::Value old_language_;
};

TEST_F(PrintStateTest, MadeOnFirstUseWithItsInitialValues) {
  xb::set_value(xb::SetId::Language, "EN");
  // No init_print_state call comes first: current() has to make the state by itself, with the
  // language set just above.
  const PrintState s = PrintState::current();
  EXPECT_TRUE(PrintState::exists());
  EXPECT_EQ(s.array().size(), 27u);
  EXPECT_EQ(s.printer_name().as_string(), "");
  EXPECT_FALSE(s.no_copies_a().as_bool());
  EXPECT_FALSE(s.no_copies_b().as_bool());
  EXPECT_EQ(s.job_id().as_int(), 0);
  EXPECT_TRUE(s.dc().is_nil());
  EXPECT_EQ(s.text(1), "Page");
  EXPECT_EQ(s.text(29), "Generating Thumbnails... Please Wait...");
  // The application's own variable is the state: a change there is seen here.
  xb::Array::of(xb::memvar_get("_QVL_VOSPRA"))->operator[](16) = "X";
  // Array's operator[] counts from zero, so index 16 is the seventeenth of the 27 elements, the
  // one that job_prefix() reads.
  EXPECT_EQ(PrintState::current().job_prefix(), "X");
}

TEST_F(PrintStateTest, TextsFollowTheLanguageAndACallAgainResetsAll) {
  struct Case {
    const char* language;
    const char* page;
    const char* print;
  };
  const Case cases[] = {
      {"de", "Seite", "Drucken"},  {"DE-at", "Seite", "Drucken"}, {"en", "Page", "Print"},
      {"ja", "Page", "Print"},     {"", "Page", "Print"},         {"it", "Pagina", "Stampa"},
      {"HU", "Oldal", "Nyomtasd"}, {"hr", "Page", "Print"},       {"cs", "Strana", "Tisk"}};
  for (const Case& c : cases) {
    // Case and a region suffix do not matter ("DE-at" gives German). Codes without a set, such as
    // "ja" and "hr", give English.
    xb::set_value(xb::SetId::Language, c.language);
    init_print_state();
    const PrintState s = PrintState::current();
    EXPECT_EQ(s.text(1), c.page) << c.language;
    EXPECT_EQ(s.text(9), c.print) << c.language;
  }
  // The accessor yields the element itself, so this writes into the state. The nil expected below
  // shows that a second init clears such changes.
  PrintState::current().job_file_prefix() = "A";
  xb::set_value(xb::SetId::Language, "es");
  init_print_state();
  EXPECT_EQ(PrintState::current().text(1), "P\xE1gina");  // in code page 1252
  EXPECT_TRUE(PrintState::current().job_file_prefix().is_nil());
}

TEST_F(PrintStateTest, OverrideFinnishAndCyrillicSets) {
  // The override has to win over the language setting: with "de" alone, text 1 would be "Seite".
  slot(Slot::lang_override) = "FI";
  xb::set_value(xb::SetId::Language, "de");
  init_print_state();
  EXPECT_EQ(PrintState::current().text(1), "Page");  // the Finnish set carries English
  slot(Slot::lang_override) = "";
  for (const char* code :
       {"CS", "FR", "DE", "IT", "PL", "PT", "RU", "UK", "UA", "ES", "SL", "SK", "HU", "BG"}) {
    const PrintTexts texts = print_texts_for(code);
    for (const std::string& t : texts) EXPECT_FALSE(t.empty()) << code;
    // print_texts_for counts from zero and text() from one: texts[8] is what text(9) returns,
    // "Print" in the English set.
    EXPECT_NE(texts[8], "Print") << code << ": a set of its own";
  }
  EXPECT_EQ(print_texts_for("RU")[0], "\xD1\xF2\xF0\xE0\xED\xE8\xF6\xE0");  // cp1251
  EXPECT_EQ(print_texts_for("UA"), print_texts_for("UK"));
}

TEST_F(PrintStateTest, JobNameDefault) {
  EXPECT_EQ(print_job_name({}), "QVLPrintSys");
  EXPECT_EQ(print_job_name("Invoices"), "Invoices");
}

}  // namespace
}  // namespace velmora
