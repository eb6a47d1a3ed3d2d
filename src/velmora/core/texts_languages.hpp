// The text tables of one language, in the order of the registry's text slots.
#pragma once

#include <span>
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
  TextTable edit_ex_messages;  // 42
};

const LanguageTexts& english_texts();
/// The texts of a language code (CS, HR, EU, FR, DE, IT, PL, PT, RU, UK, UA, ES, FI, NL, SL,
/// SK, HU, EL, BG); null for any other code, which keeps English.
const LanguageTexts* language_texts(std::string_view code);

}  // namespace velmora
