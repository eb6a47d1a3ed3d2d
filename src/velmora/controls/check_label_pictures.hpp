// The pictures of check labels as bytes: hexadecimal text, the built-in check mark, and the
// conversions applications call. Portable, so that they are tested natively.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

/// CANSI2BMP: bytes from hexadecimal text, blanks skipped; groups of 8 digits give 4 bytes, a
/// shorter rest is padded with "0" to 4 digits and gives 2 bytes.
std::string hex_text_to_bytes(std::string_view hex);
/// CANSI2HEX: the trimmed text with the order of its 2-digit pairs reversed.
std::string reverse_hex_pairs(std::string_view hex);
/// CHEX2BIN: the value of the text as 4 bytes (more than 4 digits), 2 bytes (3 or 4) or one
/// character; other characters than 0-9 and A-F count as 0.
std::string hex_value_to_binary(std::string_view hex);

/// The built-in check picture: a 16 x 16, 16-colour BMP file of 246 bytes.
const std::string& built_in_check_bitmap();

}  // namespace velmora
