// Field values: a field's bytes in a record and the xBase value they stand for.
#pragma once

#include <cstdint>

#include "table/dbf_table.hpp"
#include "xbase/value.hpp"

namespace xb::table {

/// Whether the field's bytes point into the memo file.
bool is_memo_field(const Field& f) noexcept;
/// The memo block a memo field points to (0 for none).
std::uint32_t memo_block(const Field& f, const char* record) noexcept;
void set_memo_block(const Field& f, char* record, std::uint32_t block) noexcept;

/// The value of a field that is not a memo. C is blank-padded; N and F carry the field's width
/// and decimals; an empty date is the empty date; "T", "t", "Y", "y" are true, anything else
/// false. The display-only kinds (+ I B Y T @ V) read as numbers, timestamps or text.
Value read_field(const Field& f, const char* record);

enum class PutResult { Ok, WrongType, TooWide, NotWritable };
/// Writes a value as the bytes of a field that is not a memo (`out` holds f.width bytes): C is
/// cut or padded, N must fit its width. Nothing is written unless the answer is Ok.
PutResult write_field(const Field& f, const Value& v, char* out);

}  // namespace xb::table
