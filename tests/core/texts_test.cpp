// The UI texts: every language converts into its code page without loss, keeps the English
// element counts, and loads into the registry by its code.
#include "core/texts.hpp"

#include <gtest/gtest.h>

#include "core/registry.hpp"
#include "core/texts_format.hpp"
#include "xbase/array.hpp"
#include "xbase/set.hpp"

namespace velmora {

// A const object at namespace scope has internal linkage unless declared extern. The declarations
// also stand outside the unnamed namespace, since inside it they would name different objects and
// fail to link.
extern const LanguageSource czech_texts, croatian_texts, basque_texts, french_texts, german_texts,
    italian_texts, polish_texts, portuguese_texts, russian_texts, ukrainian_texts, spanish_texts,
    finnish_texts, dutch_texts, slovenian_texts, slovak_texts, hungarian_texts, greek_texts,
    bulgarian_texts;

namespace {

// The conversion test walks this list, so a language that is declared above but not entered here
// goes unchecked by it.
const LanguageSource* const sources[] = {
    &czech_texts,     &croatian_texts, &basque_texts,     &french_texts,    &german_texts,
    &italian_texts,   &polish_texts,   &portuguese_texts, &russian_texts,   &ukrainian_texts,
    &spanish_texts,   &finnish_texts,  &dutch_texts,      &slovenian_texts, &slovak_texts,
    &hungarian_texts, &greek_texts,    &bulgarian_texts,
};

// The order matters: tables of two languages are compared by their index here, and the test below
// counts on edit_ex_messages being the last one.
std::vector<TextTable> tables_of(const LanguageTexts& t) {
  return {t.basic,           t.browse_buttons, t.errors,          t.delete_record,
          t.edit_dialog,     t.edit_labels,    t.edit_buttons,    t.edit_errors,
          t.edit_ex_buttons, t.edit_ex_labels, t.edit_ex_messages};
}

TEST(Texts, EveryTextConvertsWithoutLossAndTheCountsHold) {
  const std::vector<TextTable> english = tables_of(english_texts());
  for (const LanguageSource* source : sources) {
    const std::vector<TextTable> own = tables_of(source->texts);
    for (std::size_t t = 0; t < own.size(); ++t) {
      if (own[t].empty()) continue;  // kept in English
      // Spanish may have one more element in its last table, index 10 of 11. That is the 43
      // against 42 which the registry test expects for edit_ex_messages.
      const std::size_t expected =
          english[t].size() + (source->code == "ES" && t == own.size() - 1 ? 1 : 0);
      EXPECT_EQ(own[t].size(), expected) << source->code << " table " << t;
      for (std::string_view text : own[t]) {
        // A character that the code page lacks gives an empty optional, and the message then names
        // the language and the text.
        const auto bytes = to_code_page(text, source->code_page);
        EXPECT_TRUE(bytes.has_value()) << source->code << ": " << text;
      }
    }
    // The loaded tables are the converted ones, element for element.
    const std::vector<TextTable> loaded = tables_of(*language_texts(source->code));
    // The inner loop runs over the source's own table, so one kept in English is passed over here
    // as well.
    for (std::size_t t = 0; t < own.size(); ++t)
      for (std::size_t i = 0; i < own[t].size(); ++i)
        EXPECT_EQ(loaded[t][i], *to_code_page(own[t][i], source->code_page));
  }
}

TEST(Texts, CodePageBytesAreTheLanguagesOwn) {
  // The expected text is split because a hex escape takes in every hex digit that follows: written
  // in one piece, the "e" of "en" would become part of the escape.
  EXPECT_EQ(*to_code_page("Schließen", 1252),
            "Schlie\xDF"
            "en");
  EXPECT_EQ(*to_code_page("Zavřít", 1250), "Zav\xF8\xEDt");
  EXPECT_EQ(*to_code_page("Отмена", 1251), "\xCE\xF2\xEC\xE5\xED\xE0");
  EXPECT_EQ(*to_code_page("Άκυρο", 1253), "\xA2\xEA\xF5\xF1\xEF");
  EXPECT_EQ(*to_code_page("Це", 1251), "\xD6\xE5");
  EXPECT_FALSE(to_code_page("Отмена", 1252));  // no Cyrillic in the Western page
  // Page 437 is refused even for plain ASCII letters, so a failure can come from the page as well
  // as from a character.
  EXPECT_FALSE(to_code_page("abc", 437));
  // The Italian texts are Windows bytes, not DOS ones.
  EXPECT_EQ(language_texts("IT")->errors[1], " non \xE8 definita. Programma terminato");
}

TEST(Texts, LanguageCodesAndTheCodePageOfTheUsersLanguage) {
  // The pointers are compared: both codes lead to the same tables, not to equal copies.
  EXPECT_EQ(language_texts("UK"), language_texts("UA"));
  // Codes are matched with their case, and English has no entry here; its tables come from
  // english_texts().
  EXPECT_EQ(language_texts("de"), nullptr);
  EXPECT_EQ(language_texts("EN"), nullptr);
  EXPECT_EQ(language_code_page("EL"), 1253);
  EXPECT_EQ(code_page_for_language(""), "EN");
  EXPECT_EQ(code_page_for_language("es-ES"), "ESWIN");
  EXPECT_EQ(code_page_for_language("pt-BR"), "PT850");
  EXPECT_EQ(code_page_for_language("de-es"), "ESWIN");  // "es" is tested first
  EXPECT_EQ(code_page_for_language("en-US"), "");
  EXPECT_EQ(code_page_for_language("uk-UA"), "UA1251");
}

// Every test gets a newly made registry, so texts loaded by one test are not seen by the next.
class TextsInRegistry : public ::testing::Test {
 protected:
  void SetUp() override { install_registry(make_registry()); }
  std::string basic(std::size_t n) {
    return xb::Array::of(slot(Slot::msg_basic))->item(n).to_std_string();
  }
};

TEST_F(TextsInRegistry, LoadingByCodeOverrideAndLanguageSetting) {
  // Held from before the first load, to show that loading changes the elements and leaves the
  // array itself in place. Code that already holds the array then sees the new language.
  const xb::Value basic_array = slot(Slot::msg_basic);
  init_messages(xb::Value("DE"));
  EXPECT_EQ(basic(2),
            "Fenster schlie\xDF"
            "en");
  EXPECT_EQ(basic(11), "Information");                        // kept in English
  EXPECT_TRUE(slot(Slot::msg_basic).identical(basic_array));  // filled in place
  // An unknown code is not ignored: it loads the English texts over the German ones, so element 2
  // goes back to "Close Window".
  init_messages(xb::Value("de"));
  EXPECT_EQ(basic(2), "Close Window");
  init_messages(xb::Value("ES"));
  EXPECT_EQ(xb::Array::of(slot(Slot::msg_edit_ex_messages))->size(), 43u);
  // Loaded straight after Spanish, so the array has to shrink from 43 to 42 elements and keep no
  // Spanish one at its end.
  init_messages(xb::Value("HR"));
  EXPECT_EQ(basic(1), "Are you sure ?");
  EXPECT_EQ(basic(2), "Zatvori prozor");
  EXPECT_EQ(xb::Array::of(slot(Slot::msg_edit_ex_messages))->size(), 42u);

  xb::set_value(xb::SetId::Language, "RU");
  // The override wins over the language setting: with RU set and FI here, the Finnish texts are
  // loaded.
  slot(Slot::lang_override) = "FI";
  init_messages();
  EXPECT_EQ(basic(2), "Sulje ikkuna");
  slot(Slot::lang_override) = "";
  init_messages();
  // Latin "OK" would be the bytes 4F 4B, so this tells the Russian table from the English one
  // although both look alike on screen.
  EXPECT_EQ(basic(6), "\xCE\xCA");  // "OK" in Cyrillic letters
  xb::set_value(xb::SetId::Language, "EN");
  init_messages();
  EXPECT_EQ(basic(2), "Close Window");
}

}  // namespace
}  // namespace velmora
