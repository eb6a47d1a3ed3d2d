// TIniData: an INI file (or INI text) as a two-level keyed store. Values may be read as typed
// values (lMacro: such a file is code, its values run through the macro compiler); key
// spellings, comments and the header and footer lines are kept, and the file is written back
// through an exclusive temporary file that replaces it in one step, the target intact on
// failure.
#include <windows.h>

#include <algorithm>
#include <string>

#include "controlcore/keyed_store.hpp"
#include "settings/file_replace.hpp"
#include "xbase/array.hpp"
#include "xbase/class.hpp"
#include "xbase/codepage.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/files.hpp"
#include "xbase/hash.hpp"
#include "xbase/ini.hpp"
#include "xbase/object.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// The UTF-8 byte order mark: parse takes its presence as the sign of a UTF-8 file, and write and
// define put it in front of one.
constexpr std::string_view bom = "\xEF\xBB\xBF";

// Gives a reference into the object, so assigning to the result changes the variable. The pointer
// is not tested: the name must be one that this class or its parent declares.
xb::Value& var(const xb::Value& self, std::string_view name) {
  return *xb::instance_variable(self, name);
}

// Converts through UTF-16, asking for the length before each conversion. Empty text returns early
// because MultiByteToWideChar fails on a length of 0. Lengths are passed explicitly, so no
// terminator is counted in n or m. A character the target code page lacks comes out as that page's
// default character.
std::string recode(std::string_view text, UINT from, UINT to) {
  if (text.empty()) return {};
  const int n =
      MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  const int m = WideCharToMultiByte(to, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(m), '\0');
  WideCharToMultiByte(to, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
  return out;
}

// Text of the file as the program reads it, and back.
bool converts(const xb::Value& self) {
  // Conversion is needed only when the file is UTF-8 and the program is not; if both are UTF-8 the
  // bytes pass unchanged.
  return var(self, "LUTF8").as_bool() && !var(self, "LUTF").as_bool();
}
std::string from_file(const xb::Value& self, std::string_view text) {
  return converts(self) ? recode(text, CP_UTF8, CP_ACP) : std::string(text);
}
std::string to_file(const xb::Value& self, std::string_view text) {
  return converts(self) ? recode(text, CP_ACP, CP_UTF8) : std::string(text);
}

bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Marks the source text of a code block. A block cannot be turned back into its source, so parse
// keeps this text for write to use.
bool is_block_text(std::string_view v) { return starts(v, "{|") || starts(v, "{ |"); }

// Tries the readings in a fixed order: literal, number, logical word, and otherwise the text
// itself. Nil means that the text looked like a literal but could not be evaluated; parse then
// keeps the text, and to_string escapes it.
xb::Value to_value(const xb::Value& self, const xb::Value& text_value) {
  const std::string text(text_value.as_string());
  if (text.empty()) return text_value;
  const bool quoted = text.size() >= 2 && ((text.front() == '{' && text.back() == '}') ||
                                           (text.front() == '\'' && text.back() == '\'') ||
                                           (text.front() == '"' && text.back() == '"'));
  const bool prefixed = text.size() >= 3 && (text[0] == 'e' || text[0] == 't') && text[1] == '"' &&
                        text.back() == '"';
  // Matches ten characters such as 0d20240131, so just dates of the years 2000 to 2099.
  const bool date = text.size() == 10 && starts(text, "0d20");
  if (quoted || prefixed || date) {
    const std::optional<xb::Value> v = xb::try_eval(text);
    if (!v) return {};
    // A timestamp literal without a time becomes a plain date: t"2024-01-31" has 13 characters,
    // and 13 - 2 = 11. A longer one stays a timestamp.
    if (text[0] == 't' && v->is_timestamp() && text.size() - 2 == 11)
      return xb::Date{v->as_timestamp().julian};
    return *v;
  }
  // Text counts as a number only if the number prints back identically. "10" becomes 10, but "007"
  // would print as "7" and stays text, so leading zeros survive a read and a write.
  const xb::Value number = xb::val(text);
  if (xb::number_to_string(number) == text) return number;
  auto yes_no = xb::Array::of(var(self, "AYESNO"));
  const std::string yes = yes_no ? yes_no->item(1).to_std_string() : "Yes";
  const std::string no = yes_no ? yes_no->item(2).to_std_string() : "No";
  // The comparisons are case-sensitive: with the default words, "Yes" is true while "yes" stays
  // text.
  if (text == "T" || text == ".T." || text == ".t." || text == "Y" || text == yes) return true;
  if (text == "F" || text == ".F." || text == ".f." || text == "N" || text == no) return false;
  return text_value;
}

// The e"..." form, with every character that would not read back escaped.
std::string escaped(std::string_view text) {
  // The backslash has to be doubled as well: C:\new written bare inside e"..." would read back
  // with a line end in place of \n.
  std::string out = "e\"";
  for (char ch : text) {
    switch (ch) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      default: out += ch;
    }
  }
  return out + "\"";
}

// The counterpart of to_value. Strings lose their outer blanks, logicals become the AYESNO words
// if LYESNO is set, and other values are written as expressions.
std::string to_string(const xb::Value& self, const xb::Value& v) {
  if (v.is_string()) {
    const std::string text(xb::all_trim(v.as_string()));
    // A text that would read back as something else (it holds line ends or tabs, or looks like
    // a literal) is written as an escaped string literal.
    const bool special = text.find_first_of("\r\n\t") != std::string::npos;
    // With LMACRO on, the text is passed through the same to_value that parse uses. The string
    // "10" would come back as a number, so it is written as e"10", which evaluates to the string
    // again. With LMACRO off this test is skipped, since parse then leaves values as text.
    const bool read_back_differs = var(self, "LMACRO").as_bool() && [&] {
      const xb::Value back = to_value(self, text);
      return !back.is_string() || back.as_string() != text;
    }();
    return special || read_back_differs ? escaped(text) : text;
  }
  if (v.is_logical() && var(self, "LYESNO").as_bool()) {
    auto yes_no = xb::Array::of(var(self, "AYESNO"));
    return yes_no ? yes_no->item(v.as_bool() ? 1 : 2).to_std_string()
                  : (v.as_bool() ? "Yes" : "No");
  }
  return xb::value_to_expression(v);
}

// The first line starting with "#" in the head, and the last one in the tail.
std::string header_of(std::string_view text) {
  // Only the first 1024 bytes are searched. The byte order mark is taken off the line it precedes,
  // or a "#" right behind it would go unseen.
  const std::string_view head = text.substr(0, 1024);
  std::size_t at = 0;
  while (at < head.size()) {
    std::size_t end = head.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = head.size();
    std::string_view line = head.substr(at, end - at);
    if (starts(line, bom)) line.remove_prefix(bom.size());
    if (starts(line, "#")) return std::string(line);
    // A CR LF pair yields an extra empty line between the two characters, which cannot start with
    // "#" and so does no harm.
    at = end + 1;
  }
  return {};
}

std::string footer_of(std::string_view text) {
  // A text of up to 1024 bytes is scanned whole, a longer one from size - 1024: 3000 bytes are
  // scanned from byte 1976.
  const std::string_view tail = text.size() > 1024 ? text.substr(text.size() - 1024) : text;
  std::string last;
  std::size_t at = 0;
  while (at < tail.size()) {
    std::size_t end = tail.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = tail.size();
    if (std::string_view line = tail.substr(at, end - at); starts(line, "#"))
      last = std::string(line);
    at = end + 1;
  }
  return last;
}

// Fills three structures keyed by upper-case section name: AKEY holds a keyed store of values,
// HKEYS the original spelling and comment of each key, HLENS the longest key length. write joins
// them again.
void parse(const xb::Value& self, const std::string& text) {
  // Must come before the first from_file, which decides by this flag. The mark in the text
  // overrules whatever DEF or WRITE set earlier.
  var(self, "LUTF8") = starts(text, bom);
  var(self, "CCOMMENTBEGIN") = from_file(self, header_of(text));
  var(self, "CCOMMENTEND") = from_file(self, footer_of(text));
  const xb::Hash sections = xb::ini_read_text(
      text,
      xb::IniReadOptions{.case_sensitive = false, .auto_main = var(self, "LAUTOMAIN").as_bool()});
  // Sections are set into the existing store, so one that the new text lacks stays from an earlier
  // read; HKEYS and HLENS are built anew.
  xb::HashData& store = *xb::instance_variable(self, "AKEY")->hash_data();
  xb::Value keys = xb::Value::hash();
  xb::Value lengths = xb::Value::hash();
  const std::string comment_char(var(self, "CCOMMENTCHAR").as_string());
  for (std::size_t s = 0; s < sections->size(); ++s) {
    const auto& [section_key, section_value] = sections->entry(s);
    auto entries = xb::Hash::of(section_value);
    if (!entries) continue;
    const std::string section = xb::upper(from_file(self, section_key.as_string()));
    const xb::Value section_store = new_upper_store();
    xb::Value spellings = xb::Value::hash();
    std::size_t longest = 0;
    for (std::size_t i = 0; i < (*entries)->size(); ++i) {
      const auto& [k, v] = (*entries)->entry(i);
      const std::string key = from_file(self, k.as_string());
      std::string value = from_file(self, v.as_string());
      std::string comment;
      // A block's text is kept whole in the comment slot and not searched for the comment
      // character, so a ";" inside the block does not cut it.
      if (is_block_text(value)) {
        comment = value;
      } else if (!comment_char.empty()) {
        if (const auto at = value.find(comment_char); at != std::string::npos) {
          // The comment keeps its leading character: "blue ; main colour" gives the value "blue"
          // and the comment "; main colour".
          comment = value.substr(at);
          value = std::string(xb::all_trim(value.substr(0, at)));
        }
      }
      // The key is put in upper case to match the keys of the section store, by which write looks
      // it up.
      spellings.hash_data()->set(xb::upper(key), xb::Array{key, comment});
      longest = std::max(longest, key.size());
      xb::Value stored = value;
      if (var(self, "LMACRO").as_bool()) {
        const xb::Value converted = to_value(self, stored);
        if (!converted.is_nil()) stored = converted;
      }
      xb::send(section_store, "SET", key, stored);
    }
    store.set(section, section_store);
    keys.hash_data()->set(section, spellings);
    lengths.hash_data()->set(section, static_cast<long long>(longest));
  }
  var(self, "HKEYS") = keys;
  var(self, "HLENS") = lengths;
}

// The source is chosen in order: a file name passed here, then the text given to DEF, then the
// file CINI. Without a name, or if the file does not exist, the store stays as it was; self is
// returned in each case.
xb::Value read(const xb::Value& self, xb::Args a) {
  const bool given = a[0].is_string() && !a[0].as_string().empty();
  if (!given && var(self, "LDATA").as_bool()) {
    parse(self, var(self, "CDATA").to_std_string());
    return self;
  }
  const std::string file = given ? a[0].to_std_string() : var(self, "CINI").to_std_string();
  if (file.empty() || !xb::file_exists(file)) return self;
  parse(self, xb::read_file(file).value_or(""));
  return self;
}

// Returns false when there is no file name, otherwise what replace_file reports. A logical second
// argument changes LUTF8 for this write and stays in force afterwards.
xb::Value write(const xb::Value& self, xb::Args a) {
  const std::string file = a[0].is_string() && !a[0].as_string().empty()
                               ? a[0].to_std_string()
                               : var(self, "CINI").to_std_string();
  if (a[1].is_logical()) var(self, "LUTF8") = a[1];
  if (file.empty()) return false;
  xb::HashData& store = *xb::instance_variable(self, "AKEY")->hash_data();
  auto keys = xb::Hash::of(var(self, "HKEYS"));
  auto lengths = xb::Hash::of(var(self, "HLENS"));
  xb::Hash out;
  for (std::size_t s = 0; s < store.size(); ++s) {
    const auto& [section, section_store] = store.entry(s);
    // Only section stores are written; a plain value set directly on the main store is passed
    // over.
    if (!section_store.is_object()) continue;
    const xb::Value length = lengths ? lengths->get(section) : xb::Value{};
    // One blank more than the longest key: a longest key of 8 gives names padded to 9. A section
    // without a recorded length, such as one added by the program, uses 11 + 1 = 12.
    const std::size_t width =
        (length.is_number() ? static_cast<std::size_t>(length.as_int()) : 11) + 1;
    auto spellings = keys ? xb::Hash::of(keys->get(section)) : std::nullopt;
    xb::Hash lines;
    // GET without arguments returns the section's whole hash.
    auto entries = xb::Hash::of(xb::send(section_store, "GET"));
    if (!entries) continue;
    for (std::size_t i = 0; i < (*entries)->size(); ++i) {
      const auto& [key, value] = (*entries)->entry(i);
      std::string name(key.as_string());
      std::string text = to_string(self, value);
      if (spellings) {
        if (auto kept = xb::Array::of(spellings->get(key))) {
          name = kept->item(1).to_std_string();
          const std::string comment(kept->item(2).as_string());
          // A block's own text stands in for the block; it is never a comment of another value.
          if (is_block_text(comment)) {
            // If the program has replaced the block with another value, the old source is dropped
            // and the new value's text is written.
            if (value.is_block()) text = comment;
          } else if (!comment.empty()) {
            text += "   " + comment;
          }
        }
      }
      // The test keeps a longer name whole, as resize would otherwise cut it to the width.
      if (name.size() < width) name.resize(width, ' ');
      lines.set(to_file(self, name), " " + to_file(self, text));
    }
    out.set(to_file(self, section.as_string()), lines);
  }
  std::string header(var(self, "CCOMMENTBEGIN").as_string());
  std::string footer(var(self, "CCOMMENTEND").as_string());
  // header_of and footer_of recognise a line by its "#", so a text set without one gets it here
  // and is found again by the next read.
  if (!header.empty() && header[0] != '#') header = "#" + header;
  if (!footer.empty() && footer[0] != '#') footer = "#" + footer;
  const std::string eol = "\r\n";
  std::string bytes =
      xb::ini_write_text(out, xb::IniWriteOptions{.comment_begin = to_file(self, header),
                                                  .comment_end = to_file(self, footer),
                                                  .auto_main = var(self, "LAUTOMAIN").as_bool()});
  // A UTF-8 file always carries its mark, so that the next read knows it.
  if (var(self, "LUTF8").as_bool()) bytes = std::string(bom) + (header.empty() ? "" : eol) + bytes;
  return replace_file(file, bytes);
}

// Takes the file name, the macro flag, the UTF-8 flag, the comment character and, optionally, the
// INI text itself. It only sets up the object; READ does the parsing.
xb::Value define(const xb::Value& self, xb::Args a) {
  var(self, "CINI") = a[0].is_string() ? a[0] : xb::Value("");
  var(self, "LMACRO") = !xb::is_empty(a[1]);
  var(self, "LUTF8") = !xb::is_empty(a[2]);
  var(self, "LUTF") = xb::current_codepage().name() == "UTF8";
  // An argument that is not a string leaves the character as it was, ";" by default. An empty one
  // makes parse stop splitting comments off.
  if (a[3].is_string()) var(self, "CCOMMENTCHAR") = a[3];
  const bool data = a[4].is_string() && !a[4].as_string().empty();
  var(self, "LDATA") = data;
  var(self, "CDATA") = data ? a[4] : xb::Value("");
  const std::string file(var(self, "CINI").as_string());
  // A missing file is created with a line end, after the mark if UTF-8 is asked for. The file's
  // existence is tested again below, so LINI stays false if the creation failed. With INI text
  // given, no file is created.
  if (!file.empty() && !data && !xb::file_exists(file))
    replace_file(file, std::string(var(self, "LUTF8").as_bool() ? bom : "") + "\r\n");
  var(self, "LINI") = !file.empty() && xb::file_exists(file);
  return self;
}

// Inherits the hash and its methods from TQVLDATA, so SET and GET on the object work on whole
// sections.
const xb::Class& ini_data_class() {
  static const xb::Class& c =
      xb::ClassBuilder("TINIDATA", qvl_data_class())
          .data("OINI")
          .data("HKEYS", xb::Value::hash)
          .data("HLENS", xb::Value::hash)
          .data("CBOM", std::string(bom))
          .data("CDATA", "")
          .data("LDATA", false)
          .data("CINI", "")
          .data("LINI", false)
          .data("LUTF", false)
          .data("LUTF8", false)
          .data("CCOMMENTCHAR", ";")
          .data("CCOMMENTBEGIN", "")
          .data("CCOMMENTEND", "")
          .data("LAUTOMAIN", false)
          .data("LMACRO", false)
          .data("LYESNO", false)
          .data("AYESNO",
                [] {
                  return xb::Value(xb::Array{"Yes", "No"});
                })
          .method("NEW",
                  [](const xb::Value& self, xb::Args a) {
                    // Set on the object itself because define uses its arguments for other things
                    // than the parent's NEW. Without it, a lookup by a lower-case section name
                    // would miss the upper-case names parse stores.
                    var(self, "LUPP") = true;
                    return define(self, a);
                  })
          .method("DEF", define)
          .method("READ", read)
          .method("WRITE", write)
          .method("TOVALUE", [](const xb::Value& self, xb::Args a) { return to_value(self, a[0]); })
          .method(
              "TOSTRING",
              [](const xb::Value& self, xb::Args a) -> xb::Value { return to_string(self, a[0]); })
          .build();
  return c;
}

}  // namespace

const xb::Exports ini_data_exports{xb::class_function<ini_data_class>("TINIDATA")};

}  // namespace velmora
