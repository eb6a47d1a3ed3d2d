// The languages besides English, by their two-letter codes.
#include "core/texts_languages.hpp"

#include <array>
#include <utility>

namespace velmora {

const LanguageTexts* language_texts(std::string_view code) {
  static constexpr std::array<std::pair<std::string_view, const LanguageTexts* (*)()>, 0>
      languages{};
  for (const auto& [name, texts] : languages)
    if (name == code) return texts();
  return nullptr;
}

}  // namespace velmora
