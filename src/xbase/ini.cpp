/*
 * Converts between INI text and a hash of hashes, and offers both directions to programs through
 * four exported functions. The reader takes the text line by line and stores each pair in the
 * section opened last, which is itself a value in the root hash. The writer goes the other way:
 * pairs that need no header come first, then one bracketed block per nested hash. Both sides share
 * the MAIN option: keys read before the first header land in a MAIN section, and that section is
 * written without its header. Values read are strings, so a logical written as .T. comes back as
 * text.
 */
#include "xbase/ini.hpp"

#include "plain_text.hpp"
#include "xbase/exports.hpp"
#include "xbase/files.hpp"

namespace xb {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Blanks and byte-order marks at the start of a line: a mark can stand at the start of any
// line of INI files joined together, and must not become part of a key.
std::string_view line_content(std::string_view line) {
  // Blanks and marks may alternate, so stripping repeats until the line starts with neither.
  for (;;) {
    const std::size_t blanks = line.find_first_not_of(" \t");
    line.remove_prefix(blanks == std::string_view::npos ? line.size() : blanks);
    if (!line.starts_with(byte_order_mark)) break;
    line.remove_prefix(byte_order_mark.size());
  }
  // On an empty rest find_last_not_of answers npos, and npos + 1 wraps to 0, which gives an empty
  // view.
  return line.substr(0, line.find_last_not_of(" \t") + 1);
}

std::string_view trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  // An all-blank string has to leave here, since substr(npos) would throw.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

Hash new_level(bool case_sensitive) {
  Hash h;
  h->set_case_match(case_sensitive);
  return h;
}

// The next line of the text (without its line end), moving the text past it.
std::string_view next_line(std::string_view& text) {
  // CR, LF and CR LF each end one line. For "a\r\nb" the end is at 1 and three characters go,
  // leaving "b"; counting the pair as one end avoids an extra empty line.
  const std::size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = {};
  } else {
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return line;
}

// The text of a key or value, nullopt when it has none. NIL becomes an empty string, so its line
// reads "key=".
std::optional<std::string> plain_value(const Value& v) {
  if (v.is_nil()) return std::string();
  if (v.is_logical()) return std::string(v.as_bool() ? ".T." : ".F.");
  return detail::plain_scalar(v);
}

class IniWriter {
 public:
  // Keeps a view of the line end, so the characters behind it must outlive the writer.
  explicit IniWriter(std::string_view eol) : eol_(eol) {}

  void line(std::string_view s) {
    out += s;
    out += eol_;
  }
  void blank_line_unless_first() {
    if (!out.empty()) out += eol_;
  }
  // The key=value lines of a level; hashes (sections) and values without text are left out.
  void entries(const HashData& level) {
    for (std::size_t i = 0; i < level.size(); ++i) {
      const auto& [key, value] = level.entry(i);
      const std::optional<std::string> k = plain_value(key), v = plain_value(value);
      if (!k || !v || value.is_hash()) continue;
      out += *k;
      out += '=';
      out += *v;
      out += eol_;
    }
  }

  std::string out;

 private:
  std::string_view eol_;
};

}  // namespace

Hash ini_read_text(std::string_view text, const IniReadOptions& options) {
  // Each character of the splitters separates, and the first one met ends the key: with "=:" the
  // line "a:b=c" gives key "a" and value "b=c".
  const std::string_view splitters = options.splitters.empty() ? "=" : options.splitters;
  Hash root = new_level(options.case_sensitive);
  // While this is empty, pairs go straight into the root; that lasts until the first header when
  // auto_main is off.
  std::optional<Hash> section;
  if (options.auto_main) {
    section = new_level(options.case_sensitive);
    // Stored before it has any pairs: the loop adds them through `section` and relies on the root
    // referring to the same hash.
    root.set("MAIN", *section);
  }
  while (!text.empty()) {
    const std::string_view line = line_content(next_line(text));
    // Comment signs count at the start of a line only; "a=1 ;x" keeps "1 ;x" as its value.
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // Text after the first ']' is ignored. Without a ']' the line is tried as a pair, so "[a=1"
    // yields the key "[a".
    if (const std::size_t close = line.find(']'); line[0] == '[' && close != line.npos) {
      const Value name(trim(line.substr(1, close - 1)));
      // A repeated header continues the section it named before, so its pairs collect in one hash.
      section = Hash::of(root.get(name));
      if (!section) {
        // A key of that name read before the first section gives way; the section then stands
        // after the keys, where it is written.
        root->erase(name);
        section = new_level(options.case_sensitive);
        root.set(name, *section);
      }
      continue;
    }
    const std::size_t split = line.find_first_of(splitters);
    // Lines without a splitter or without a key are skipped, while an empty value is kept as "".
    if (split == std::string_view::npos) continue;
    const std::string_view key = trim(line.substr(0, split));
    if (key.empty()) continue;
    (section ? *section : root).set(Value(key), Value(trim(line.substr(split + 1))));
  }
  return root;
}

// Answers nullopt when the file cannot be read; malformed lines are skipped and cause no failure.
std::optional<Hash> ini_read_file(std::string_view name, const IniReadOptions& options) {
  const std::optional<std::string> text = read_file(name);
  if (!text) return std::nullopt;
  return ini_read_text(*text, options);
}

std::string ini_write_text(const Hash& ini, const IniWriteOptions& options) {
  IniWriter w(line_end());
  // Comment text goes out as given, with no comment sign added.
  if (!options.comment_begin.empty()) w.line(options.comment_begin);
  // MAIN is found as the reader finds it: by the hash's own case matching.
  const std::size_t main = options.auto_main ? ini->find("MAIN") : HashData::npos;
  // A MAIN that is not a hash stays an ordinary pair and is written with the root's entries below.
  if (main != HashData::npos && ini->entry(main).second.is_hash())
    w.entries(*ini->entry(main).second.hash_data());
  // The root's own pairs must precede the first header, or a reader would count them into that
  // section.
  w.entries(*ini);
  for (std::size_t i = 0; i < ini.size(); ++i) {
    const auto& [key, value] = ini->entry(i);
    const std::optional<std::string> name = plain_value(key);
    // MAIN was written above; when there is none, `main` is npos and matches no index.
    if (!value.is_hash() || !name || i == main) continue;
    w.blank_line_unless_first();
    w.line("[" + *name + "]");
    w.entries(*value.hash_data());
  }
  if (!options.comment_end.empty()) {
    w.blank_line_unless_first();
    w.line(options.comment_end);
  }
  // A member is not moved implicitly on return, so the move avoids copying the whole text.
  return std::move(w.out);
}

bool ini_write_file(std::string_view name, const Hash& ini, const IniWriteOptions& options) {
  return write_file(name, ini_write_text(ini, options));
}

namespace {

IniReadOptions read_options(std::optional<bool> case_sensitive,
                            std::optional<std::string_view> splitters,
                            std::optional<bool> auto_main) {
  return {case_sensitive.value_or(true), splitters.value_or("="), auto_main.value_or(true)};
}

// HB_INIREAD(cFile, [lKeyCaseSensitive], [cSplitters], [lAutoMain])
Value read_function(std::string_view name, std::optional<bool> case_sensitive,
                    std::optional<std::string_view> splitters, std::optional<bool> auto_main) {
  const std::optional<Hash> ini =
      ini_read_file(name, read_options(case_sensitive, splitters, auto_main));
  // NIL marks an unreadable file, as distinct from the empty or MAIN-only hash of a file without
  // pairs.
  return ini ? ini->value() : Value();
}

Value read_text_function(std::string_view text, std::optional<bool> case_sensitive,
                         std::optional<std::string_view> splitters, std::optional<bool> auto_main) {
  return ini_read_text(text, read_options(case_sensitive, splitters, auto_main));
}

// HB_INIWRITE(cFile, hIni, [cCommentBegin], [cCommentEnd], [lAutoMain])
bool write_function(std::string_view name, std::optional<Hash> ini, std::string_view begin,
                    std::string_view end, std::optional<bool> auto_main) {
  // Without a hash the answer is .F. and the file is not touched.
  return ini && ini_write_file(name, *ini, {begin, end, auto_main.value_or(true)});
}

Value write_text_function(std::optional<Hash> ini, std::string_view begin, std::string_view end,
                          std::optional<bool> auto_main) {
  if (!ini) return {};
  return ini_write_text(*ini, {begin, end, auto_main.value_or(true)});
}

}  // namespace

const Exports exports{
    function<read_function>("HB_INIREAD"),
    function<read_text_function>("HB_INIREADSTR"),
    function<write_function>("HB_INIWRITE"),
    function<write_text_function>("HB_INIWRITESTR"),
};

}  // namespace xb
