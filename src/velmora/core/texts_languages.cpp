// The languages besides English, by their two-letter codes, converted on first use from their
// UTF-8 sources to the code page they are shown in.
#include "core/texts_languages.hpp"

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "core/texts_format.hpp"
#include "xbase/codepage.hpp"

namespace velmora {

extern const LanguageSource czech_texts, croatian_texts, basque_texts, french_texts, german_texts,
    italian_texts, polish_texts, portuguese_texts, russian_texts, ukrainian_texts, spanish_texts,
    finnish_texts, dutch_texts, slovenian_texts, slovak_texts, hungarian_texts, greek_texts,
    bulgarian_texts;

namespace {

// Tested in this order; UK and UA share the Ukrainian texts.
const std::array<std::pair<std::string_view, const LanguageSource*>, 19> languages{{
    {"CS", &czech_texts},     {"HR", &croatian_texts},   {"EU", &basque_texts},
    {"FR", &french_texts},    {"DE", &german_texts},     {"IT", &italian_texts},
    {"PL", &polish_texts},    {"PT", &portuguese_texts}, {"RU", &russian_texts},
    {"UK", &ukrainian_texts}, {"UA", &ukrainian_texts},  {"ES", &spanish_texts},
    {"FI", &finnish_texts},   {"NL", &dutch_texts},      {"SL", &slovenian_texts},
    {"SK", &slovak_texts},    {"HU", &hungarian_texts},  {"EL", &greek_texts},
    {"BG", &bulgarian_texts},
}};

const LanguageSource* source_of(std::string_view code) {
  for (const auto& [name, source] : languages)
    if (name == code) return source;
  return nullptr;
}

// The encoding of each code page, as the run time's code pages of those languages know it.
const xb::CodePage* encoding_of(int code_page) {
  switch (code_page) {
    case 1250: return xb::find_codepage("PLWIN");
    case 1251: return xb::find_codepage("RU1251");
    case 1252: return xb::find_codepage("ESWIN");
    case 1253: return xb::find_codepage("ELWIN");
    default: return nullptr;
  }
}

// The next code point of UTF-8 text; 0xFFFFFFFF for a malformed sequence.
char32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + extra > s.size()) return 0xFFFFFFFF;
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if ((byte(i) & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = cp << 6 | (byte(i++) & 0x3F);
  }
  return cp;
}

// A language's tables in its code page: the bytes, and the views the registry loader reads.
struct Converted {
  std::vector<std::string> bytes[11];
  std::vector<std::string_view> views[11];
  LanguageTexts texts;
};

std::unique_ptr<Converted> convert(const LanguageSource& source) {
  auto c = std::make_unique<Converted>();
  const LanguageTexts& english = english_texts();
  TextTable LanguageTexts::*const tables[11] = {
      &LanguageTexts::basic,           &LanguageTexts::browse_buttons,
      &LanguageTexts::errors,          &LanguageTexts::delete_record,
      &LanguageTexts::edit_dialog,     &LanguageTexts::edit_labels,
      &LanguageTexts::edit_buttons,    &LanguageTexts::edit_errors,
      &LanguageTexts::edit_ex_buttons, &LanguageTexts::edit_ex_labels,
      &LanguageTexts::edit_ex_messages};
  for (std::size_t t = 0; t < 11; ++t) {
    const TextTable own = source.texts.*tables[t];
    if (own.empty()) {
      c->texts.*tables[t] = english.*tables[t];
      continue;
    }
    for (std::string_view text : own)
      c->bytes[t].push_back(to_code_page(text, source.code_page).value_or(std::string(text)));
    for (const std::string& text : c->bytes[t]) c->views[t].push_back(text);
    c->texts.*tables[t] = c->views[t];
  }
  return c;
}

}  // namespace

std::optional<std::string> to_code_page(std::string_view utf8, int code_page) {
  const xb::CodePage* encoding = encoding_of(code_page);
  if (!encoding) return std::nullopt;
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = next_code_point(utf8, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    const unsigned char b = encoding->from_unicode(cp);
    if (b == 0) return std::nullopt;
    out += static_cast<char>(b);
  }
  return out;
}

int language_code_page(std::string_view code) {
  const LanguageSource* source = source_of(code);
  return source ? source->code_page : 0;
}

const LanguageTexts* language_texts(std::string_view code) {
  const LanguageSource* source = source_of(code);
  if (!source) return nullptr;
  static std::map<const LanguageSource*, std::unique_ptr<Converted>> converted;
  auto& slot = converted[source];
  if (!slot) slot = convert(*source);
  return &slot->texts;
}

}  // namespace velmora
