/*
 * Does text work in two layers: C++ helpers on string views compute the results, and wrappers
 * check the argument kinds, clamp the numbers and turn the results into values. Positions are
 * one-based and count bytes, and a search answers 0 when it finds nothing. Helpers that return a
 * view point into the caller's text, which must outlive the view; the wrappers copy it into a
 * Value before returning. The table at the end binds the functions to their exported names, some
 * of which share one function.
 */
#include <algorithm>

#include "error_arguments.hpp"
#include "xbase/array.hpp"
#include "xbase/codepage.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"
#include "xbase/text.hpp"

namespace xb {
namespace {

using detail::refuse;

// Used for the left end only; trim_right takes off nothing but spaces.
bool is_blank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// A string value of `n` bytes made by `fill(out)`: one allocation, no copy.
template <class Fill>
Value make_string(std::size_t n, Fill&& fill) {
  // string_of_size points `out` at the new string's bytes, and `fill` must write all `n` of them
  // and no more.
  char* out = nullptr;
  Value v = Value::string_of_size(n, out);
  fill(out);
  return v;
}

/// The part of v that a trim keeps: v itself when nothing goes, so nothing is copied.
Value trimmed(const Value& v, std::string_view kept) {
  // Comparing lengths is enough because `kept` is cut from the ends of v's own text: equal length
  // means the same bytes.
  if (kept.size() == v.as_string().size()) return v;
  return Value(kept);
}

// A plain cast would turn a negative count into a huge one; here it becomes 0.
std::size_t to_size(std::int64_t n) noexcept { return n <= 0 ? 0 : static_cast<std::size_t>(n); }

}  // namespace

std::string upper(std::string_view s) {
  std::string out(s.size(), '\0');
  upper_into(s, out.data());
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s.size(), '\0');
  lower_into(s, out.data());
  return out;
}

std::string ascii_upper(std::string_view s) {
  std::string out(s);
  // Touches only a to z, whatever the code page: bytes above 127 pass through unchanged.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// Leaves tabs and line ends in place, so all_trim is uneven: from " \ta\t " the left trim makes
// "a\t " and this one "a\t".
std::string_view trim_right(std::string_view s) noexcept {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view trim_left(std::string_view s) noexcept {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view all_trim(std::string_view s) noexcept { return trim_right(trim_left(s)); }

std::string pad_left(std::string_view s, std::size_t width, char fill) {
  // Text that is too long loses its right end here too, although the fill goes on the left:
  // "abcdef" at width 4 gives "abcd".
  if (s.size() >= width) return std::string(s.substr(0, width));
  return std::string(width - s.size(), fill).append(s);
}

std::string pad_right(std::string_view s, std::size_t width, char fill) {
  if (s.size() >= width) return std::string(s.substr(0, width));
  return std::string(s).append(width - s.size(), fill);
}

std::string pad_center(std::string_view s, std::size_t width, char fill) {
  if (s.size() >= width) return std::string(s.substr(0, width));
  // An odd fill character goes to the right: "abc" at width 6 has 3 to spare, 1 on the left and 2
  // on the right.
  const std::size_t left = (width - s.size()) / 2;
  return std::string(left, fill).append(s).append(width - s.size() - left, fill);
}

std::string_view substr(std::string_view s, std::int64_t start, std::int64_t count) noexcept {
  const auto length = static_cast<std::int64_t>(s.size());
  // A negative start counts from the end and stops at the first byte: in "abcdef", -2 gives offset
  // 4 and so "ef", while -9 gives offset 0. Start 0 means the same as 1.
  std::int64_t from = start > 0   ? start - 1
                      : start < 0 ? std::max<std::int64_t>(length + start, 0)
                                  : 0;
  if (from >= length || count <= 0) return {};
  // Compares the count with what is left rather than adding it to `from`, so a count of INT64_MAX,
  // used for "to the end", cannot overflow.
  return s.substr(static_cast<std::size_t>(from),
                  static_cast<std::size_t>(std::min(count, length - from)));
}

std::size_t at(std::string_view needle, std::string_view s, std::size_t start,
               std::size_t end) noexcept {
  if (needle.empty() || start > s.size()) return 0;
  const std::size_t from = start == 0 ? 0 : start - 1;
  // Cutting the text at `end` means a match must lie wholly before it, while the offset found
  // still counts from the start of s. For "bc" in "abcabc" from 3, the answer is 5; with end 5 the
  // region is "abcab" and the answer is 0.
  const std::string_view region = s.substr(0, std::min(end, s.size()));
  const std::size_t p = region.find(needle, from);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t rat(std::string_view needle, std::string_view s) noexcept {
  // rfind would report an empty needle as found at the end of the text.
  if (needle.empty()) return 0;
  const std::size_t p = s.rfind(needle);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::string str_tran(std::string_view s, std::string_view search, std::string_view replace,
                     std::size_t first, std::size_t count) {
  // An empty search would match at the same place again and again without moving `pos`.
  if (search.empty()) return std::string(s);
  std::string out;
  std::size_t seen = 0, done = 0, pos = 0;
  // Hits before number `first` are copied as they are and do not use up `count`. With "aXbXc", X
  // to "-", first 2 and count 1, the first hit adds "aX", the second adds "b-", and the tail "c"
  // gives "aXb-c". The search goes on after the hit in the source, so replacement text is never
  // searched itself.
  for (std::size_t hit; done < count && (hit = s.find(search, pos)) != std::string_view::npos;) {
    ++seen;
    if (seen < first) {
      out.append(s.substr(pos, hit + search.size() - pos));
    } else {
      out.append(s.substr(pos, hit - pos)).append(replace);
      ++done;
    }
    pos = hit + search.size();
  }
  return out.append(s.substr(pos));
}

std::string stuff(std::string_view s, std::int64_t start, std::int64_t remove,
                  std::string_view insert) {
  // Both numbers are clamped to the text: a start past the end appends, and too large a removal
  // stops at the end. For "abcdef", start 3, remove 2 and insert "X", `at_` is 2 and `gone` is 2,
  // giving "abXef".
  const std::size_t at_ = std::min(to_size(start - 1), s.size());
  const std::size_t gone = std::min(to_size(remove), s.size() - at_);
  return std::string(s.substr(0, at_)).append(insert).append(s.substr(at_ + gone));
}

std::vector<std::string> tokens(std::string_view s, std::string_view delimiter) {
  std::vector<std::string> out;
  // A single space splits by words: runs count as one delimiter and the ends add nothing, so "  a
  // b " gives "a" and "b", and blank text gives no tokens.
  if (delimiter == " ") {
    for (std::size_t i = 0; i < s.size();) {
      const std::size_t begin = s.find_first_not_of(' ', i);
      if (begin == std::string_view::npos) break;
      // The minimum turns npos into the text's length for a last word with no space after it.
      const std::size_t end = std::min(s.find(' ', begin), s.size());
      out.emplace_back(s.substr(begin, end - begin));
      i = end;
    }
    return out;
  }
  // Set after the word-splitting branch, so an empty delimiter splits at every single space and
  // keeps empty tokens: "a  b" gives "a", "" and "b".
  if (delimiter.empty()) delimiter = " ";
  for (std::size_t pos = 0;;) {
    const std::size_t hit = s.find(delimiter, pos);
    out.emplace_back(
        s.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos));
    // The piece after the last delimiter is added before leaving, even when empty: "a," gives "a"
    // and "", and empty text gives one empty token.
    if (hit == std::string_view::npos) break;
    pos = hit + delimiter.size();
  }
  return out;
}

namespace {

// --- the exported functions ----------------------------------------------------------------

Value upper_function(const Value& s) {
  if (!s.is_string()) return refuse(1102, "UPPER", {s});
  const std::string_view text = s.as_string();
  return make_string(text.size(), [&](char* out) { upper_into(text, out); });
}

Value lower_function(const Value& s) {
  if (!s.is_string()) return refuse(1103, "LOWER", {s});
  const std::string_view text = s.as_string();
  return make_string(text.size(), [&](char* out) { lower_into(text, out); });
}

Value ascii_upper_function(const Value& s) {
  if (!s.is_string()) return refuse(1102, "HB_ASCIIUPPER", {s});
  return Value(ascii_upper(s.as_string()));
}

Value rtrim_function(const Value& s) {
  if (!s.is_string()) return refuse(1100, "RTRIM", {s});
  return trimmed(s, trim_right(s.as_string()));
}

Value ltrim_function(const Value& s) {
  if (!s.is_string()) return refuse(1101, "LTRIM", {s});
  return trimmed(s, trim_left(s.as_string()));
}

Value alltrim_function(const Value& s) {
  if (!s.is_string()) return refuse(2022, "ALLTRIM", {s});
  return trimmed(s, all_trim(s.as_string()));
}

/// What the pads take for a value: strings as they are, numbers without leading blanks, dates
/// and timestamps as their text; other kinds pad nothing.
std::optional<std::string> pad_text(const Value& v) {
  if (v.is_string()) return std::string(v.as_string());
  if (v.is_number()) return number_to_string(v);
  if (v.is_date()) return dtoc(v.as_date());
  if (v.is_timestamp()) return ttoc(v.as_timestamp());
  return std::nullopt;
}

// One wrapper serves the three pads; the helper to use is chosen at compile time. A value without
// a pad text gives an empty Value, not an error.
template <std::string (*Pad)(std::string_view, std::size_t, char)>
Value pad_function(const Value& v, std::int64_t width, std::optional<std::string_view> fill) {
  const std::optional<std::string> text = pad_text(v);
  if (!text) return {};
  if (width <= 0) return Value("");
  // Tested before the pad allocates its result; width is above 0 here, so the cast keeps its
  // value.
  if (static_cast<std::uint64_t>(width) > detail::max_string_length)
    return detail::string_overflow(1234, "PAD");
  const char c = fill && !fill->empty() ? fill->front() : ' ';
  return Value(Pad(*text, static_cast<std::size_t>(width), c));
}

Value substr_function(const Value& s, const Value& start, const Value& count) {
  // The count may be left out, which then means the rest of the text, but a count of another kind
  // is refused.
  if (!s.is_string() || !start.is_number() || !(count.is_nil() || count.is_number()))
    return refuse(1110, "SUBSTR", {s, start, count});
  const std::int64_t n = count.is_number() ? count.as_int() : INT64_MAX;
  return Value(substr(s.as_string(), start.as_int(), n));
}

Value left_function(const Value& s, const Value& count) {
  if (!s.is_string() || !count.is_number()) return refuse(1124, "LEFT", {s, count});
  return Value(s.as_string().substr(0, to_size(count.as_int())));
}

Value right_function(const Value& s, std::int64_t count) {
  const std::string_view text = s.as_string();
  // The count must not exceed the length, or the subtraction below would wrap around.
  const std::size_t n = std::min(to_size(count), text.size());
  return Value(text.substr(text.size() - n));
}

/// AT, HB_AT and HB_UAT (bytes are characters here): (needle, text [, start [, end]]).
Value at_function(const Value& needle, const Value& s, std::optional<std::int64_t> start,
                  std::optional<std::int64_t> end) {
  if (!needle.is_string() || !s.is_string()) return refuse(1108, "AT", {needle, s});
  // A start below 1 searches from the first byte. A missing end sets no limit, while an end of 0
  // or less leaves an empty region where nothing is found.
  const std::size_t from = start ? std::max<std::int64_t>(*start, 1) : 1;
  const std::size_t to = end ? to_size(*end) : SIZE_MAX;
  return Value(static_cast<long long>(at(needle.as_string(), s.as_string(), from, to)));
}

std::int64_t rat_function(std::string_view needle, std::string_view s) {
  return static_cast<std::int64_t>(rat(needle, s));
}

Value strtran_function(const Value& s, const Value& search, std::optional<std::string_view> replace,
                       std::optional<std::int64_t> first, std::optional<std::int64_t> count) {
  if (!s.is_string() || !search.is_string()) return refuse(1126, "STRTRAN", {s, search});
  // A missing count replaces every hit from `first` on; a count of 0 or less replaces none.
  const std::size_t from = first ? std::max<std::int64_t>(*first, 1) : 1;
  const std::size_t most = count ? to_size(*count) : SIZE_MAX;
  const std::string_view with = replace.value_or(std::string_view());
  // Each replacement may grow the text: check the worst case before building it.
  const std::uint64_t hits =
      search.as_string().size() ? s.as_string().size() / search.as_string().size() : 0;
  // An upper bound, as the bytes the hits remove are not taken off: 10 bytes, a search of 2 and a
  // replacement of 5 give 10 + 5 * 5 = 35, where the longest result is 25. A replacement no longer
  // than the search cannot grow the text and skips the test.
  if (with.size() > search.as_string().size() &&
      s.as_string().size() + hits * with.size() > detail::max_string_length)
    return detail::string_overflow(1234, "STRTRAN");
  return Value(str_tran(s.as_string(), search.as_string(), with, from, most));
}

/// Splits at the delimiter, but not inside quotes when asked.
std::vector<std::string> quoted_tokens(std::string_view s, std::string_view delimiter,
                                       bool double_only) {
  std::vector<std::string> out;
  std::string current;
  // Holds the quote that opened the quoted part, or 0 outside one. Only the same character closes
  // it, so an apostrophe inside double quotes is plain text; an unclosed quote runs to the end.
  char quote = 0;
  const bool blank = delimiter == " ";
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || (c == '\'' && !double_only)) {
      quote = c;
    } else if (s.substr(i, delimiter.size()) == delimiter) {
      // With a space as delimiter, empty tokens are dropped, which makes runs of spaces count as
      // one, as in tokens().
      if (!blank || !current.empty()) out.push_back(std::move(current));
      current.clear();
      i += delimiter.size();
      continue;
    }
    // Quotes are kept in the token: a "b c" d splits at spaces into a, "b c" with its quotes, and
    // d.
    current += c;
    ++i;
  }
  if (!blank || !current.empty()) out.push_back(std::move(current));
  return out;
}

std::vector<std::string> line_tokens(std::string_view s) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  // Runs one step past the last byte so that the end of the text closes the last line; the size
  // test comes first and keeps s[i] in range. Thus "a\r\nb\n" gives "a", "b" and an empty last
  // line.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] != '\r' && s[i] != '\n') continue;
    out.emplace_back(s.substr(begin, i - begin));
    // Steps over the second half of a CR LF pair, which would otherwise add an empty line.
    if (i + 1 < s.size() && s[i] == '\r' && s[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  return out;
}

/// HB_ATOKENS(text [, delimiter | .T. for lines [, skip quoted [, double quotes only]]]).
Value tokens_function(std::string_view s, const Value& delimiter, bool skip_quoted,
                      bool double_only) {
  std::vector<std::string> parts;
  // Only .T. asks for lines; .F., like any other value that is not a string, falls back to
  // splitting at spaces.
  if (delimiter.is_logical() && delimiter.as_bool()) {
    parts = line_tokens(s);
  } else {
    const std::string_view d =
        delimiter.is_string() && !delimiter.as_string().empty() ? delimiter.as_string() : " ";
    parts = skip_quoted ? quoted_tokens(s, d, double_only) : tokens(s, d);
  }
  Array a(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) a[i] = Value(parts[i]);
  return a.value();
}

// Takes the code page's test as a member pointer and applies it to the first byte only; empty text
// answers false.
bool first_is(const Value& s, bool (CodePage::*test)(unsigned char) const noexcept) {
  const std::string_view text = s.as_string();
  return !text.empty() && (current_codepage().*test)(static_cast<unsigned char>(text.front()));
}

bool is_digit_function(const Value& s) { return first_is(s, &CodePage::is_digit); }
bool is_alpha_function(const Value& s) { return first_is(s, &CodePage::is_alpha); }

bool is_upper_function(const Value& s) {
  const std::string_view text = s.as_string();
  if (text.empty()) return false;
  const auto c = static_cast<unsigned char>(text.front());
  // A letter is upper case if lowering changes it, so digits, signs and letters without a case
  // pair in the code page are neither upper nor lower.
  return current_codepage().lower(c) != c;
}

bool is_lower_function(const Value& s) {
  const std::string_view text = s.as_string();
  if (text.empty()) return false;
  const auto c = static_cast<unsigned char>(text.front());
  return current_codepage().upper(c) != c;
}

std::string_view eol_function() { return set_eol(); }

}  // namespace

// STUFF binds the C++ helper directly, with no wrapper, so its own clamping is what handles odd
// positions and counts.
const Exports exports{
    function<upper_function>("UPPER"),
    function<lower_function>("LOWER"),
    function<ascii_upper_function>("HB_ASCIIUPPER"),
    function<rtrim_function>("RTRIM"),
    function<rtrim_function>("TRIM"),
    function<ltrim_function>("LTRIM"),
    function<alltrim_function>("ALLTRIM"),
    function<pad_function<pad_left>>("PADL"),
    function<pad_function<pad_right>>("PADR"),
    function<pad_function<pad_center>>("PADC"),
    function<substr_function>("SUBSTR"),
    function<left_function>("LEFT"),
    function<right_function>("RIGHT"),
    function<at_function>("AT"),
    function<at_function>("HB_AT"),
    function<at_function>("HB_UAT"),
    function<rat_function>("RAT"),
    function<strtran_function>("STRTRAN"),
    function<stuff>("STUFF"),
    function<tokens_function>("HB_ATOKENS"),
    function<is_digit_function>("ISDIGIT"),
    function<is_alpha_function>("ISALPHA"),
    function<is_upper_function>("ISUPPER"),
    function<is_lower_function>("ISLOWER"),
    function<eol_function>("HB_EOL"),
};

}  // namespace xb
