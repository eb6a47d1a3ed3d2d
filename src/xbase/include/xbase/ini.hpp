// INI text to and from a hash of sections.
//
// Reading: lines end with CR LF, LF or CR; a UTF-8 byte-order mark at the start of a line is
// skipped; blanks around keys and values are dropped; lines that start with ";" or "#" are
// comments, but a ";" later in a line belongs to the value. "[name]" starts a section; "key=value"
// (split at the first of the splitter characters) sets a key of the current section; other
// lines are ignored. The result maps each section name to a hash of its keys and values, all
// of them strings, in the order they were read; a key read again keeps its place and takes
// the later value. Keys before the first section go to the section "MAIN" with auto_main,
// otherwise into the result itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/hash.hpp"

namespace xb {

struct IniReadOptions {
  /// Off: section names and keys match without regard to case (they keep their spelling).
  bool case_sensitive = true;
  /// The characters that separate a key from its value.
  std::string_view splitters = "=";
  bool auto_main = true;
};

/// HB_INIREADSTR: the sections of an INI text.
Hash ini_read_text(std::string_view text, const IniReadOptions& options = {});
/// HB_INIREAD: the sections of an INI file; nothing when the file cannot be read.
std::optional<Hash> ini_read_file(std::string_view name, const IniReadOptions& options = {});

/// What the writer puts around the sections.
struct IniWriteOptions {
  /// Written first and last, each on lines of their own, when not empty.
  std::string_view comment_begin;
  std::string_view comment_end;
  /// The section "MAIN" is written first, without its "[MAIN]" line.
  bool auto_main = true;
};

/// HB_INIWRITESTR: entries that are not hashes become "key=value" lines before the sections,
/// then every hash a section: "[name]" and its "key=value" lines, a blank line between
/// sections. Values are written as plain text (strings as they are, numbers without padding,
/// logicals .T. and .F., dates YYYYMMDD, NIL as nothing); arrays, hashes and other kinds in a
/// section are left out. Lines end with the system's line end.
std::string ini_write_text(const Hash& ini, const IniWriteOptions& options = {});
/// HB_INIWRITE: writes that text into a file, replacing it.
bool ini_write_file(std::string_view name, const Hash& ini, const IniWriteOptions& options = {});

}  // namespace xb
