// Typed C++ entry points for numbers shown as text, strings and TRANSFORM: what the exported
// functions of the same names do, for callers in C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/args.hpp"

namespace xb {

// --- numbers -------------------------------------------------------------------------------

/// STR(n): the number right-aligned in its own width, with its own decimals.
std::string str(const Value& number);
/// STR(n, width, decimals): right-aligned, rounded half away from zero; stars when it does not
/// fit in `width`.
std::string str(const Value& number, int width, int decimals = 0);
/// STRZERO: STR with leading zeros, the sign in front of them.
std::string str_zero(const Value& number, int width, int decimals = 0);
/// HB_NTOS: STR(n) without its leading blanks.
std::string number_to_string(const Value& number);
/// VAL: the number at the start of a text; it carries the text's width and decimals, so that
/// HB_NTOS(VAL("1.50")) is "1.50".
Value val(std::string_view text);
/// ROUND(n, decimals): half away from zero; negative decimals round to tens, hundreds, ...
Value round(const Value& number, int decimals);

// --- TRANSFORM and values as text ----------------------------------------------------------

/// TRANSFORM(value, picture): "@" functions, a blank, then the template. Any value kind;
/// a value TRANSFORM cannot show gives "" here (the export raises its argument error).
std::string transform(const Value& value, std::string_view picture);
/// TRANSFORM(value, NIL): each kind in its plain form.
std::string transform(const Value& value);
/// Runs TRANSFORM on bytes from a fuzzer: the first byte picks the kind of value, the rest is
/// split into the value's text and the picture. Never calls the system.
void transform_fuzz_one(const std::uint8_t* data, std::size_t size);

/// HB_VALTOSTR: numbers as STR shows them (padding kept), dates by SET DATE, logicals .T./.F.
std::string value_to_string(const Value& v);
/// HB_VALTOEXP: a text that reads back as the value: quoted strings, 0dYYYYMMDD, t"...",
/// {...} for arrays and {k=>v} for hashes. A self-containing array shows "{...}" where it
/// meets itself again.
std::string value_to_expression(const Value& v);
/// EMPTY(v).
bool is_empty(const Value& v) noexcept;

// --- strings -------------------------------------------------------------------------------

/// UPPER, LOWER by the code page in force; HB_ASCIIUPPER touches only a to z.
std::string upper(std::string_view s);
std::string lower(std::string_view s);
std::string ascii_upper(std::string_view s);
/// RTRIM drops trailing blanks; LTRIM leading blanks, tabs and line ends; ALLTRIM both.
std::string_view trim_right(std::string_view s) noexcept;
std::string_view trim_left(std::string_view s) noexcept;
std::string_view all_trim(std::string_view s) noexcept;
/// PADL, PADR, PADC: cut to `width`, or filled up to it.
std::string pad_left(std::string_view s, std::size_t width, char fill = ' ');
std::string pad_right(std::string_view s, std::size_t width, char fill = ' ');
std::string pad_center(std::string_view s, std::size_t width, char fill = ' ');
/// SUBSTR(s, start, count) with its rules: start 0 is 1, a negative start counts from the end.
std::string_view substr(std::string_view s, std::int64_t start,
                        std::int64_t count = INT64_MAX) noexcept;
/// AT / HB_AT: the 1-based position of `needle` in `s` from `start` up to `end`; 0 if none or
/// `needle` is empty. RAT: the last one.
std::size_t at(std::string_view needle, std::string_view s, std::size_t start = 1,
               std::size_t end = SIZE_MAX) noexcept;
std::size_t rat(std::string_view needle, std::string_view s) noexcept;
/// STRTRAN: replaces the occurrences from the `first`-th on, at most `count` of them.
std::string str_tran(std::string_view s, std::string_view search, std::string_view replace = {},
                     std::size_t first = 1, std::size_t count = SIZE_MAX);
/// STUFF: deletes `remove` characters at `start` (1-based) and inserts `insert` there.
std::string stuff(std::string_view s, std::int64_t start, std::int64_t remove,
                  std::string_view insert);
/// HB_ATOKENS: a blank delimiter takes runs of blanks as one; any other keeps empty tokens.
std::vector<std::string> tokens(std::string_view s, std::string_view delimiter = " ");
/// MLCOUNT and MEMOLINE: lines of at most `width` columns, wrapped at words (at `width` when a
/// word is longer), tabs to stops of `tab` columns; a line of MEMOLINE is filled to `width`.
std::size_t memo_line_count(std::string_view text, int width = 79, int tab = 4, bool wrap = true);
std::string memo_line(std::string_view text, int width = 79, std::size_t line = 1, int tab = 4,
                      bool wrap = true);

}  // namespace xb
