#include "controls/check_label_pictures.hpp"

#include <cctype>
#include <cstdint>

namespace velmora {
namespace {

int digit_value(char c) {
  const auto u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return 0;
}

// Black check mark with grey edges on white, as hexadecimal text (the picture's own form).
constexpr const char* check_bitmap_hex =
    "42 4D F6 00 00 00 00 00 00 00 76 00 00 00 28 00 00 00 10 00 00 00 10 00 "
    "00 00 01 00 04 00 00 00 00 00 80 00 00 00 00 00 00 00 00 00 00 00 10 00 "
    "00 00 10 00 00 00 00 00 00 00 00 00 80 00 00 80 00 00 00 80 80 00 80 00 "
    "00 00 80 00 80 00 80 80 00 00 C0 C0 C0 00 80 80 80 00 00 00 FF 00 00 FF "
    "00 00 00 FF FF 00 FF 00 00 00 FF 00 FF 00 FF FF 00 00 FF FF FF 00 FF FF "
    "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 8F FF FF FF FF FF FF "
    "F8 08 FF FF FF FF FF FF 80 00 8F FF FF FF FF F8 00 80 08 FF FF FF FF F0 "
    "08 F8 00 8F FF FF FF F0 8F FF 80 08 FF FF FF F8 FF FF F8 00 8F FF FF FF "
    "FF FF FF 80 0F FF FF FF FF FF FF F8 0F FF FF FF FF FF FF FF 8F FF FF FF "
    "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF "
    "FF FF FF FF FF FF ";

}  // namespace

std::string hex_text_to_bytes(std::string_view hex) {
  std::string digits;
  for (char c : hex)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits.push_back(c);
  if (const std::size_t rest = digits.size() % 8; rest != 0 && rest < 4)
    digits.append(4 - rest, '0');
  else if (rest > 4)
    digits.append(8 - rest, '0');
  std::string bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<char>(digit_value(digits[i]) * 16 + digit_value(digits[i + 1])));
  return bytes;
}

std::string reverse_hex_pairs(std::string_view hex) {
  while (!hex.empty() && hex.front() == ' ') hex.remove_prefix(1);
  while (!hex.empty() && hex.back() == ' ') hex.remove_suffix(1);
  std::string out;
  out.reserve(hex.size());
  for (std::size_t end = hex.size(); end > 0;) {
    const std::size_t start = end >= 2 ? end - 2 : 0;
    out.append(hex.substr(start, end - start));
    end = start;
  }
  return out;
}

std::string hex_value_to_binary(std::string_view hex) {
  std::uint32_t value = 0;
  for (char c : hex) value = value * 16 + static_cast<std::uint32_t>(digit_value(c));
  const std::size_t width = hex.size() > 4 ? 4 : hex.size() >= 3 ? 2 : 1;
  std::string out;
  for (std::size_t i = 0; i < width; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

const std::string& built_in_check_bitmap() {
  static const std::string bitmap = hex_text_to_bytes(check_bitmap_hex);
  return bitmap;
}

}  // namespace velmora
