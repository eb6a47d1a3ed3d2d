// The print library's own 29 user-interface texts, in the languages it speaks.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velmora {

using PrintTexts = std::array<std::string, 29>;

/// The texts for a two-letter language code (upper case), in the code page of the language;
/// English for a code without a set of its own.
PrintTexts print_texts_for(std::string_view code);

}  // namespace velmora
