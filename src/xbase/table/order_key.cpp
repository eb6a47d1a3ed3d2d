/*
 * Turns values into fixed-size key bytes and back, and compares such keys. key_format_of derives
 * kind and width from a sample value, encode_key and encode_seek_key write values in that format,
 * and decode_key reads them back. decode_key undoes the byte mapping of map_negative, so the two
 * must change together. KeyCompare sees encoded bytes only, which is why numbers need a form that
 * sorts bytewise.
 */
#include "table/order_key.hpp"

#include <cstring>

#include "table/field_text.hpp"
#include "xbase/set.hpp"

namespace xb::table {
namespace {

// Negative numbers: the sign becomes a zero and every digit d the byte 44 - d, so that larger
// magnitudes sort first and all negatives before every positive (whose first byte is '0').
void map_negative(std::string& key) {
  // The sign has to become a digit first, so that the second loop maps it too and a negative key
  // starts with ',', the byte by which decode_key recognises it.
  for (char& c : key) {
    if (c == '-') c = '0';
  }
  // With size 6, -12.5 arrives as 0-12.5 and leaves as ,,+*.' while -3.0 leaves as ,,,)., and so
  // sorts after it: the third byte is '+' (43) against ',' (44).
  for (char& c : key) {
    if (c >= '0' && c <= '9') c = static_cast<char>(44 - (c - '0'));
  }
}

bool number_key(const KeyFormat& f, const Value& v, std::string& out) {
  out.assign(f.size, ' ');
  if (!format_number(v, f.size, f.decimals, out.data())) {
    // Too wide for the key: the run time keys it as stars would show; keep the order total.
    out.assign(f.size, v.as_double() < 0 ? ',' : '9');
    return true;
  }
  const bool negative = out.find('-') != std::string::npos;
  for (char& c : out) {
    if (c == ' ') c = '0';
  }
  if (negative) map_negative(out);
  return true;
}

}  // namespace

std::optional<KeyFormat> key_format_of(const Value& v) {
  switch (v.type()) {
    case Type::String: {
      const std::size_t n = v.as_string().size();
      if (n == 0 || n > kMaxKeySize) return std::nullopt;
      return KeyFormat{KeyType::Character, static_cast<std::uint16_t>(n), 0};
    }
    case Type::Number: {
      const NumberFormat nf = v.format();
      int decimals = nf.decimals != NumberFormat::unset ? nf.decimals
                     : v.is_integer()                   ? 0
                                                        : set_decimals();
      int width = nf.width != NumberFormat::unset ? nf.width : 10 + (decimals ? decimals + 1 : 0);
      // A width set without decimals counts the whole part only, so the point and decimals are
      // added: width 10 with 2 decimals gives 13.
      if (nf.width != NumberFormat::unset && nf.decimals == NumberFormat::unset && decimals)
        width += decimals + 1;
      if (width > 30) width = 30;
      return KeyFormat{KeyType::Number, static_cast<std::uint16_t>(width),
                       static_cast<std::uint8_t>(decimals)};
    }
    case Type::Date: return KeyFormat{KeyType::Date, 8, 0};
    case Type::Logical: return KeyFormat{KeyType::Logical, 1, 0};
    default: return std::nullopt;
  }
}

std::optional<std::string> encode_key(const KeyFormat& f, const Value& v) {
  std::string out;
  switch (f.type) {
    case KeyType::Character: {
      if (!v.is_string()) return std::nullopt;
      const std::string_view s = v.as_string();
      out.assign(f.size, ' ');
      std::memcpy(out.data(), s.data(), std::min<std::size_t>(s.size(), f.size));
      return out;
    }
    case KeyType::Number:
      if (!v.is_number()) return std::nullopt;
      number_key(f, v, out);
      return out;
    case KeyType::Date:
      if (!v.is_date()) return std::nullopt;
      out.assign(8, ' ');
      format_date(v.as_date(), out.data());
      return out;
    case KeyType::Logical:
      if (!v.is_logical()) return std::nullopt;
      return std::string(1, v.as_bool() ? 'T' : 'F');
  }
  return std::nullopt;
}

std::optional<std::string> encode_seek_key(const KeyFormat& f, const Value& v) {
  if (f.type == KeyType::Character && v.is_string()) {
    const std::string_view s = v.as_string();
    // Not padded: KeyCompare stops at the shorter length, so "AB" equals each stored key that
    // begins with it, where "AB" plus blanks would not.
    return std::string(s.substr(0, f.size));
  }
  return encode_key(f, v);
}

Value decode_key(const KeyFormat& f, std::string_view key) {
  switch (f.type) {
    case KeyType::Character: return Value(key);
    case KeyType::Number: {
      std::string text(key);
      if (!text.empty() && text[0] == ',') {  // a mapped negative: undo the mapping
        for (char& c : text) {
          if (c >= '#' && c <= ',') c = static_cast<char>('0' + (44 - c));
        }
        // The first byte stood for the sign or a leading blank, so no digit is lost: ,,+*.' became
        // 0012.5 and now reads -012.5.
        text[0] = '-';
      }
      return parse_number(text, f.size, f.decimals);
    }
    case KeyType::Date: return Value(parse_date(key));
    case KeyType::Logical: return Value(!key.empty() && key[0] == 'T');
  }
  return {};
}

KeyCompare::KeyCompare(KeyType type, bool descending) : descending_(descending) {
  if (type == KeyType::Character) {
    // The collation is chosen once, at construction, and held by pointer; it stays null for N, D
    // and L keys, which compare as bytes.
    const CodePage& cp = current_codepage();
    if (!cp.collates_as_bytes()) collation_ = &cp;
  }
}

int KeyCompare::operator()(std::string_view a, std::string_view b) const noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  int c;
  if (collation_) {
    c = collation_->collate(a.substr(0, n), b.substr(0, n));
  } else {
    c = std::memcmp(a.data(), b.data(), n);
  }
  // Reduced to -1, 0 or 1 before the sign is turned, since negating an arbitrary int could
  // overflow.
  c = c < 0 ? -1 : c > 0 ? 1 : 0;
  return descending_ ? -c : c;
}

}  // namespace xb::table
