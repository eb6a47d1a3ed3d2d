// How the language files write their texts: UTF-8 sources, with the line breaks of the framed
// messages spelled once here.
#pragma once

#include <string_view>

#include "core/texts_languages.hpp"

// Record-edit dialog messages: a carriage return before, between and after the lines.
#define VELMORA_CR1(a) "\r" a "\r"
#define VELMORA_CR2(a, b) "\r" a "\r" b "\r"
// Extended record-edit messages: a line end before, between and after the lines.
#define VELMORA_EOL1(a) "\r\n" a "\r\n"
#define VELMORA_EOL2(a, b) "\r\n" a "\r\n" b "\r\n"

namespace velmora {

/// One language's texts as written (UTF-8) and the Windows code page they are shown in. A
/// table left empty keeps its English texts.
struct LanguageSource {
  std::string_view code;
  int code_page;
  LanguageTexts texts;
};

}  // namespace velmora
