// Index keys: the fixed-size byte form of a key value, and the order in which keys sort.
//
// C keys are the string padded or cut to the key size and sort by the code page's collation;
// N keys are STR of the number with zeros for blanks, negatives mapped so that bytes sort as
// numbers do; D keys are DTOS; L keys are "T" or "F". The last three sort as bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/codepage.hpp"
#include "xbase/value.hpp"

namespace xb::table {

enum class KeyType : char { Character = 'C', Number = 'N', Date = 'D', Logical = 'L' };

/// The largest key an order can hold, in bytes.
inline constexpr std::size_t kMaxKeySize = 256;

struct KeyFormat {
  KeyType type = KeyType::Character;
  std::uint16_t size = 0;
  std::uint8_t decimals = 0;
};

/// The format of the keys of an expression whose value on some record is v: C as long as the
/// string, N as wide as the number shows, D 8, L 1. Empty for other kinds or empty strings.
std::optional<KeyFormat> key_format_of(const Value& v);

/// The key of v; empty when v is not of the key's kind.
std::optional<std::string> encode_key(const KeyFormat& f, const Value& v);
/// The key DBSEEK looks for: as encode_key, except that a C value shorter than the key stays
/// short, so that it finds the first key it begins.
std::optional<std::string> encode_seek_key(const KeyFormat& f, const Value& v);
/// The value a stored key stands for.
Value decode_key(const KeyFormat& f, std::string_view key);

/// How the keys of one order compare: <0, 0, >0. Two keys of unequal length compare on the
/// shorter length (a seek key against stored keys). `descending` reverses the key order.
class KeyCompare {
 public:
  KeyCompare() = default;
  KeyCompare(KeyType type, bool descending);
  int operator()(std::string_view a, std::string_view b) const noexcept;
  bool descending() const noexcept { return descending_; }
  /// Whether keys compare as plain bytes (then a build may sort on raw bytes).
  bool bytewise() const noexcept { return collation_ == nullptr; }

 private:
  const CodePage* collation_ = nullptr;  // null: bytes
  bool descending_ = false;
};

}  // namespace xb::table
