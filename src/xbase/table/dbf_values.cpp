/*
 * Converts between the raw bytes of one field and a Value, choosing the conversion by the field's
 * type letter. read_field and the two memo functions take the whole record and add the field's
 * offset themselves, while write_field takes a pointer to the field's own bytes. Number and date
 * text goes through the helpers of field_text.hpp; binary kinds are assembled here by
 * little_endian. No state is kept between calls.
 */
#include "table/dbf_values.hpp"

#include <algorithm>
#include <cstring>

#include "table/field_text.hpp"

namespace xb::table {
namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                             1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// Sign-extends from the top bit of the n bytes: FE FF with n = 2 gives 0xFFFE, bit 15 is set, and
// the result is -2. The cast to unsigned char keeps a byte of 0x80 or more from spilling ones into
// the higher bytes.
std::int64_t little_endian(const char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = n; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(p[i]);
  if (n < 8 && (v >> (8 * n - 1)) & 1) v |= ~std::uint64_t{0} << (8 * n);  // sign-extend
  return static_cast<std::int64_t>(v);
}

// Binary integers show as wide as their largest value, plus the decimals.
Value scaled_integer(std::int64_t v, int bytes, int decimals) {
  const int width = bytes >= 8 ? 20 : 10;
  // kPow10 ends at 1e18, so 18 is the last valid index.
  decimals = std::min(decimals, 18);
  if (decimals == 0) return Value::integer(v, width);
  // For 8 bytes, 4 decimals and v = 12345 this is 1.2345 with width 25: 20 digits, the point and 4
  // decimals.
  return Value::number(static_cast<double>(v) / kPow10[decimals], width + decimals + 1, decimals);
}

// Reads eight bytes, day number first and milliseconds second, so the caller must check the width.
Value timestamp_field(const char* p) {
  const auto julian = static_cast<std::int32_t>(little_endian(p, 4));
  const auto millis = static_cast<std::int32_t>(little_endian(p + 4, 4));
  return Value(Timestamp{julian, millis});
}

Value variable_text(const Field& f, const char* p) {
  // Short texts sit in the field itself with their length in the last two bytes.
  if (f.width < 3) return Value(std::string_view(p, f.width));
  const std::size_t room = f.width - 2u;
  const std::size_t len =
      static_cast<unsigned char>(p[room]) | (static_cast<unsigned char>(p[room + 1]) << 8);
  // A length larger than the room is cut, so the view never runs past the text part of the field.
  return Value(std::string_view(p, std::min(len, room)));
}

}  // namespace

bool is_memo_field(const Field& f) noexcept {
  // Type B serves two layouts: eight bytes wide it is a binary double, at other widths a memo
  // pointer.
  return f.type == 'M' || f.type == 'G' || f.type == 'P' || (f.type == 'B' && f.width != 8);
}

std::uint32_t memo_block(const Field& f, const char* record) noexcept {
  const char* p = record + f.offset;
  if (f.width == 4) return static_cast<std::uint32_t>(little_endian(p, 4));
  std::uint32_t block = 0;
  for (std::size_t i = 0; i < f.width; ++i) {
    if (p[i] >= '0' && p[i] <= '9') {
      // Checked before multiplying: 400000000 * 10 + 9 is 4000000009, which still fits 32 bits.
      if (block > 400000000u) return 0;  // beyond any memo file: a damaged field
      block = block * 10 + static_cast<std::uint32_t>(p[i] - '0');
    } else if (p[i] != ' ') {
      return 0;
    }
  }
  return block;
}

void set_memo_block(const Field& f, char* record, std::uint32_t block) noexcept {
  char* p = record + f.offset;
  if (f.width == 4) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(block >> (8 * i));
    return;
  }
  std::memset(p, ' ', f.width);
  // Digits fill in from the right, so block 57 in a width of 10 is eight blanks and "57". Block 0
  // leaves the field blank, which memo_block reads back as 0.
  for (std::size_t i = f.width; block && i-- > 0; block /= 10)
    p[i] = static_cast<char>('0' + block % 10);
}

Value read_field(const Field& f, const char* record) {
  const char* p = record + f.offset;
  switch (f.type) {
    case 'C': return Value(std::string_view(p, f.width));
    case 'N':
    case 'F': return parse_number({p, f.width}, f.width, f.decimals);
    case 'D': return Value(f.width == 8 ? parse_date({p, 8}) : Date{});
    case 'L': return Value(*p == 'T' || *p == 't' || *p == 'Y' || *p == 'y');
    case '+': return Value::integer(little_endian(p, std::min<std::size_t>(f.width, 4)), 10);
    case 'I':
      return scaled_integer(little_endian(p, std::min<std::size_t>(f.width, 8)), f.width,
                            f.decimals);
    case 'Y': return scaled_integer(little_endian(p, std::min<std::size_t>(f.width, 8)), 8, 4);
    case 'B': {
      double d = 0;
      // Copied bytewise because a field may start at an offset not aligned for a double.
      if (f.width == 8) std::memcpy(&d, p, 8);
      return Value::number(d, 20, f.decimals);
    }
    case 'T':
    case '@': return f.width >= 8 ? timestamp_field(p) : Value(Timestamp{});
    case 'V': return variable_text(f, p);
    default: return Value(std::string_view(p, f.width));
  }
}

PutResult write_field(const Field& f, const Value& v, char* p) {
  switch (f.type) {
    case 'C': {
      if (!v.is_string()) return PutResult::WrongType;
      const std::string_view s = v.as_string();
      const std::size_t n = std::min<std::size_t>(s.size(), f.width);
      std::memcpy(p, s.data(), n);
      // "ab" in a width of 5 gets three blanks; "abcdef" is cut to "abcde" and nothing is padded.
      std::memset(p + n, ' ', f.width - n);
      return PutResult::Ok;
    }
    case 'N':
    case 'F':
      if (!v.is_number()) return PutResult::WrongType;
      return format_number(v, f.width, f.decimals, p) ? PutResult::Ok : PutResult::TooWide;
    case 'D':
      if (!v.is_date()) return PutResult::WrongType;
      // format_date writes exactly eight bytes, so another width would overrun or half fill the
      // field.
      if (f.width != 8) return PutResult::NotWritable;
      format_date(v.as_date(), p);
      return PutResult::Ok;
    case 'L':
      if (!v.is_logical()) return PutResult::WrongType;
      *p = v.as_bool() ? 'T' : 'F';
      return PutResult::Ok;
    default: return PutResult::NotWritable;
  }
}

}  // namespace xb::table
