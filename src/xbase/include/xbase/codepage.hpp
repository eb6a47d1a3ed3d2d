// Code pages by name: case tables, character classes and the collation of strings.
#pragma once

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
  /// The order of two strings of equal length as index keys sort them (<0, 0, >0).
  virtual int collate(std::string_view a, std::string_view b) const noexcept = 0;
  /// Whether collate() is plain byte order; index builds then sort bytes directly.
  virtual bool collates_as_bytes() const noexcept { return false; }
};

/// The code page in force (HB_CDPSELECT); "EN" until one is selected.
const CodePage& current_codepage() noexcept;
/// Selects a code page by name and returns the previous name; an unknown name changes nothing.
std::string select_codepage(std::string_view name);

}  // namespace xb
