// The text tables of one language, in the order of the registry's text slots.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

using TextTable = std::span<const std::string_view>;

struct LanguageTexts {
  TextTable basic;             // 12 elements
  TextTable browse_buttons;    // 4
  TextTable errors;            // 11
  TextTable delete_record;     // 2
  TextTable edit_dialog;       // 6
  TextTable edit_labels;       // 23
  TextTable edit_buttons;      // 17
  TextTable edit_errors;       // 5
  TextTable edit_ex_buttons;   // 13
  TextTable edit_ex_labels;    // 32
  TextTable edit_ex_messages;  // 42 (43 in Spanish)
};

const LanguageTexts& english_texts();
/// The texts of a language code (CS, HR, EU, FR, DE, IT, PL, PT, RU, UK, UA, ES, FI, NL, SL,
/// SK, HU, EL, BG), converted to the language's code page; null for any other code, which keeps
/// English. Tables a language keeps in English are the English ones.
const LanguageTexts* language_texts(std::string_view code);
/// The code page a language's texts are stored in (1250 to 1253); 0 for an unknown code.
int language_code_page(std::string_view code);

/// UTF-8 text in a single-byte Windows code page (1250, 1251, 1252 or 1253); nothing when a
/// character has no byte there.
std::optional<std::string> to_code_page(std::string_view utf8, int code_page);

}  // namespace velmora
