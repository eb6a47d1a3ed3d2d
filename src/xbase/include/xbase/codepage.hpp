// Code pages by name: case tables, character classes and the collation of strings.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace xb {

/// A single-byte code page.
class CodePage {
 public:
  virtual ~CodePage() = default;
  /// The name it was selected by ("EN", "UTF8", ...).
  virtual std::string_view name() const noexcept = 0;
  virtual unsigned char upper(unsigned char c) const noexcept = 0;
  virtual unsigned char lower(unsigned char c) const noexcept = 0;
  virtual bool is_alpha(unsigned char c) const noexcept = 0;
  virtual bool is_digit(unsigned char c) const noexcept = 0;
  /// The order of two strings as index keys sort them (<0, 0, >0): character by character by
  /// the language's alphabet, then the shorter first.
  virtual int collate(std::string_view a, std::string_view b) const noexcept = 0;
  /// Whether collate() is plain byte order; index builds then sort bytes directly.
  virtual bool collates_as_bytes() const noexcept { return false; }
  /// The Unicode code point of a byte; 0 where the code page assigns none. "EN" and "UTF8"
  /// know only ASCII here.
  virtual char32_t to_unicode(unsigned char c) const noexcept = 0;
  /// The byte of a code point, or 0 when the code page has none.
  virtual unsigned char from_unicode(char32_t cp) const noexcept = 0;
};

/// The code page in force (HB_CDPSELECT); "EN" until one is selected.
const CodePage& current_codepage() noexcept;
/// Selects a code page by name (case-insensitive) and returns the previous name; an unknown
/// name changes nothing.
std::string select_codepage(std::string_view name);
/// The code page of a name, or null.
const CodePage* find_codepage(std::string_view name) noexcept;
/// Every name that select_codepage knows.
std::span<const std::string_view> codepage_names() noexcept;

/// Writes text.size() bytes of `text` into `out`, upper- or lower-cased by the code page in
/// force. For UPPER and LOWER, without a call per character.
void upper_into(std::string_view text, char* out) noexcept;
void lower_into(std::string_view text, char* out) noexcept;

}  // namespace xb
