// The byte-to-Unicode maps of the encodings that the code pages use.
#pragma once

#include <array>

namespace xb::detail {

/// Code points of the bytes 0x80-0xFF; 0 marks a byte the encoding leaves unassigned.
using HighHalf = std::array<char16_t, 128>;

extern const HighHalf cp1250;  // Central European
extern const HighHalf cp1251;  // Cyrillic
extern const HighHalf cp1252;  // Western
extern const HighHalf cp1253;  // Greek
extern const HighHalf cp850;   // Western, DOS

}  // namespace xb::detail
