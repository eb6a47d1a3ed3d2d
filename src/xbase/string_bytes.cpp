// Strings as bytes: SPACE, REPLICATE, CHR, ASC and the little-endian binary packings.
#include <array>
#include <cstring>

#include "error_arguments.hpp"
#include "xbase/exports.hpp"

namespace xb {
namespace {

using detail::refuse;

// The limit is tested on the 64-bit count, before it is narrowed to size_t.
Value filled(std::uint64_t n, char c, std::string_view operation) {
  if (n > detail::max_string_length) return detail::string_overflow(1234, operation);
  char* out = nullptr;
  Value v = Value::string_of_size(static_cast<std::size_t>(n), out);
  std::memset(out, c, static_cast<std::size_t>(n));
  return v;
}

Value space(const Value& n) {
  if (!n.is_number()) return refuse(1105, "SPACE", {n});
  // The sign is tested before the cast: as an unsigned number, -1 would become a huge length
  // instead of an empty string.
  return n.as_int() <= 0 ? Value("") : filled(static_cast<std::uint64_t>(n.as_int()), ' ', "SPACE");
}

Value replicate(const Value& s, const Value& n) {
  if (!s.is_string() || !n.is_number()) return refuse(1106, "REPLICATE", {s, n});
  const std::string_view unit = s.as_string();
  if (n.as_int() <= 0 || unit.empty()) return Value("");
  const auto times = static_cast<std::uint64_t>(n.as_int());
  // Dividing the limit avoids a product that could wrap past 64 bits. The empty unit has already
  // returned, so the divisor is never zero.
  if (times > detail::max_string_length / unit.size())
    return detail::string_overflow(1234, "REPLICATE");
  char* out = nullptr;
  Value v = Value::string_of_size(static_cast<std::size_t>(times * unit.size()), out);
  for (std::uint64_t i = 0; i < times; ++i, out += unit.size())
    std::memcpy(out, unit.data(), unit.size());
  return v;
}

/// CHR answers shared one-byte strings, made once.
Value chr(const Value& n) {
  if (!n.is_number()) return refuse(1104, "CHR", {n});
  static const std::array<Value, 256> bytes = [] {
    std::array<Value, 256> all;
    for (int i = 0; i < 256; ++i) {
      const char c = static_cast<char>(i);
      all[static_cast<std::size_t>(i)] = Value(std::string_view(&c, 1));
    }
    return all;
  }();
  // Only the low eight bits count, which also keeps the index inside the table: 256 gives byte 0,
  // 321 gives byte 65 and -1 gives byte 255.
  return bytes[static_cast<std::size_t>(n.as_int() & 0xFF)];
}

Value asc(const Value& s) {
  if (!s.is_string()) return refuse(1107, "ASC", {s});
  const std::string_view text = s.as_string();
  // Goes through unsigned char so that bytes above 127 stay positive where char is signed. An
  // empty string answers 0, the same as a leading zero byte.
  return Value(text.empty() ? 0 : static_cast<int>(static_cast<unsigned char>(text.front())));
}

/// The low `bytes` bytes of n, least significant first.
std::string packed(std::int64_t n, int bytes) {
  std::string out(static_cast<std::size_t>(bytes), '\0');
  // Shifts work on the unsigned copy, so a negative number yields its two's complement bytes: -2
  // in two bytes is FE FF.
  const auto bits = static_cast<std::uint64_t>(n);
  for (int i = 0; i < bytes; ++i)
    out[static_cast<std::size_t>(i)] = static_cast<char>(bits >> (8 * i) & 0xFF);
  return out;
}

/// The first `bytes` bytes of s as an unsigned little-endian number; missing bytes are zero.
std::uint64_t unpacked(std::string_view s, int bytes) noexcept {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes && static_cast<std::size_t>(i) < s.size(); ++i)
    v |= std::uint64_t{static_cast<unsigned char>(s[static_cast<std::size_t>(i)])} << (8 * i);
  return v;
}

// Higher bytes are dropped without an error: int_to_binary(65537) gives 01 00, which reads back as
// 1.
std::string long_to_binary(std::int64_t n) { return packed(n, 4); }
std::string int_to_binary(std::int64_t n) { return packed(n, 2); }
std::int64_t binary_to_long(std::string_view s) {
  // The narrowing cast restores the sign: FF FF FF FF becomes 4294967295 in unpacked and -1 here.
  // A shorter string has no sign byte, so FF alone reads as 255.
  return static_cast<std::int32_t>(unpacked(s, 4));
}
std::int64_t binary_to_int(std::string_view s) { return static_cast<std::int16_t>(unpacked(s, 2)); }
std::int64_t binary_to_word(std::string_view s) {
  // Unlike binary_to_int, keeps the value unsigned: FF FF is 65535 here and -1 there.
  return static_cast<std::uint16_t>(unpacked(s, 2));
}

}  // namespace

// I2BIN and W2BIN can share a packer because signed and unsigned numbers have the same low two
// bytes: -1 and 65535 both pack as FF FF.
const Exports exports{
    function<space>("SPACE"),
    function<replicate>("REPLICATE"),
    function<chr>("CHR"),
    function<asc>("ASC"),
    function<long_to_binary>("L2BIN"),
    function<int_to_binary>("I2BIN"),
    function<int_to_binary>("W2BIN"),
    function<binary_to_long>("BIN2L"),
    function<binary_to_int>("BIN2I"),
    function<binary_to_word>("BIN2W"),
};

}  // namespace xb
