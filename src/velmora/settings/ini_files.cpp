#include "settings/ini_files.hpp"

#include <windows.h>

#include <string>
#include <vector>

#include "core/registry.hpp"
#include "core/shell.hpp"
#include "core/win32.hpp"
#include "settings/file_replace.hpp"
#include "settings/ini_values.hpp"
#include "velmora/message_boxes.hpp"
#include "xbase/codepage.hpp"
#include "xbase/exports.hpp"
#include "xbase/files.hpp"
#include "xbase/set.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

std::string open_file() { return slot(Slot::ini_file_name).to_std_string(); }

// A string argument, or none (NULL) for the profile calls.
class ProfileName {
 public:
  explicit ProfileName(const xb::Value& v) : given_(v.is_string()), text_(v.as_string()) {}
  LPCSTR get() const { return given_ ? text_.c_str() : nullptr; }

 private:
  bool given_;
  std::string text_;
};

// Reads through a profile call into a buffer grown until what it answers fits: the calls say
// a value was cut by filling the buffer to size - 1, and a list by size - 2.
template <class Read>
std::string read_growing(Read read, DWORD first_size) {
  std::vector<char> buffer(first_size);
  for (;;) {
    const DWORD got = read(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (got + 2 < buffer.size() || buffer.size() >= (1U << 26U))
      return std::string(buffer.data(), std::min<std::size_t>(got, buffer.size()));
    buffer.assign(buffer.size() * 2, '\0');
  }
}

// The parts of a NUL-separated list, up to the first empty one.
std::vector<std::string> split_at_nul(std::string_view list) {
  std::vector<std::string> parts;
  while (!list.empty()) {
    const std::size_t end = list.find('\0');
    const std::string_view part = list.substr(0, end);
    if (part.empty()) break;
    parts.emplace_back(part);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return parts;
}

std::string profile_string(const xb::Value& section, const xb::Value& entry,
                           const xb::Value& fallback, std::string_view file) {
  const ProfileName s(section);
  const ProfileName e(entry);
  const std::string d(fallback.as_string());
  const std::string f(file);
  std::string value = read_growing(
      [&](char* buffer, DWORD size) {
        return GetPrivateProfileStringA(s.get(), e.get(), d.c_str(), buffer, size, f.c_str());
      },
      512);
  return value.empty() ? d : value;
}

bool write_profile_string(const xb::Value& section, const xb::Value& entry, const xb::Value& value,
                          std::string_view file) {
  const ProfileName s(section);
  const ProfileName e(entry);
  const ProfileName v(value);
  const std::string f(file);
  return WritePrivateProfileStringA(s.get(), e.get(), v.get(), f.c_str()) != FALSE;
}

std::string private_section_names(std::string_view file) {
  const std::string f(file);
  return read_growing(
      [&](char* buffer, DWORD size) {
        return GetPrivateProfileSectionNamesA(buffer, size, f.c_str());
      },
      32767);
}

std::string private_section(std::string_view section, std::string_view file) {
  const std::string s(section);
  const std::string f(file);
  return read_growing(
      [&](char* buffer, DWORD size) {
        return GetPrivateProfileSectionA(s.c_str(), buffer, size, f.c_str());
      },
      32767);
}

xb::Array array_of(const std::vector<std::string>& parts) {
  xb::Array a;
  for (const std::string& p : parts) a.push_back(xb::Value(p));
  return a;
}

// --- Comments --------------------------------------------------------------------------------

// The system may keep the file's entries in a cache of its own: written out before the file is
// read whole, and dropped after it is written whole.
void flush_profile_cache(const std::string& file) {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}

// The file's lines, trimmed, and whether it starts with the UTF-8 mark, which stays first.
struct FileLines {
  std::vector<std::string> lines;
  bool mark = false;
};

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

FileLines file_lines(const std::string& file) {
  flush_profile_cache(file);
  FileLines out;
  std::string text = xb::read_file(file).value_or("");
  out.mark = text.starts_with(utf8_mark);
  if (out.mark) text.erase(0, utf8_mark.size());
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = text.find_first_of("\r\n", at);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    out.lines.emplace_back(xb::all_trim(std::string_view(text).substr(at, stop - at)));
    if (end == std::string::npos) break;
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  // A final line end leaves no line after it.
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) out.lines.pop_back();
  return out;
}

bool write_lines(const std::string& file, const FileLines& content, bool drop_leading_line_end) {
  std::string text;
  for (const std::string& line : content.lines) text += line + std::string(xb::set_eol());
  if (drop_leading_line_end && text.starts_with(xb::set_eol())) text.erase(0, xb::set_eol().size());
  if (content.mark) text.insert(0, utf8_mark);
  const bool written = replace_file(file, text);
  flush_profile_cache(file);
  return written;
}

bool is_comment(std::string_view line) {
  return !line.empty() && (line[0] == '#' || line[0] == ';');
}

std::string as_comment(std::string_view comment) {
  const std::string_view c = xb::all_trim(comment);
  if (c.empty() || is_comment(c)) return std::string(c);
  return "#" + std::string(c);
}

// Whether the file is there; when not, a box says so.
bool found_or_said(const std::string& name, std::string_view file) {
  if (xb::file_exists(name)) return true;
  msg_stop(xb::Value("Can`t open " + std::string(file)), xb::Value("Error"), xb::Value(),
           {.system_modal = false});
  return false;
}

}  // namespace

std::string profile_file_name(std::string_view file) {
  if (file.find('\\') == std::string_view::npos) return ".\\" + std::string(file);
  return std::string(file);
}

int begin_ini(std::string_view file) {
  const std::string name = profile_file_name(file);
  const bool exists = xb::file_exists(name);
  bool opened = false;
  if (xb::current_codepage().name() == "UTF8" && !exists) {
    const xb::Value h = create_file_with_mark(name);
    opened = !h.is_nil();
    if (opened) CloseHandle(to_handle<HANDLE>(h));
  } else {
    const xb::FileHandle h = xb::file_open(
        name, exists ? xb::file_mode::shared : xb::file_mode::read_write | xb::file_mode::create);
    opened = h >= 0;
    if (opened) xb::file_close(h);
  }
  if (!opened) {
    msg_info(xb::Value("Error opening a file INI. DOS ERROR: " + std::to_string(xb::file_error())));
    return -1;
  }
  slot(Slot::ini_file_name) = name;
  return 0;
}

void end_ini() { slot(Slot::ini_file_name) = ""; }

xb::Value get_ini(std::string_view section, std::string_view entry, const xb::Value& fallback,
                  const xb::Value& variable) {
  const std::string file = open_file();
  std::string text;
  xb::Value sample = variable;
  if (!file.empty()) {
    const xb::Value given = fallback.is_nil() ? xb::Value("") : fallback;
    if (sample.is_nil()) sample = given;
    text = profile_string(xb::Value(section), xb::Value(entry), xb::Value(ini_text(given)), file);
  } else if (!fallback.is_nil()) {
    text = ini_text(fallback);
  }
  if (sample.is_nil()) return {};
  return ini_value(text, std::string_view(std::string(1, sample.type_letter())));
}

bool set_ini(std::string_view section, std::string_view entry, const xb::Value& value) {
  const std::string file = open_file();
  if (file.empty()) return false;
  const std::optional<std::string> text = storable_ini_text(value);
  // A line break would end the entry there and make the rest lines of their own.
  if (!text || text->find_first_of("\r\n") != std::string::npos) return false;
  return write_profile_string(xb::Value(section), xb::Value(entry), xb::Value(*text), file);
}

bool delete_ini_entry(std::string_view section, std::string_view entry) {
  const std::string file = open_file();
  return !file.empty() && write_profile_string(xb::Value(section), xb::Value(entry), {}, file);
}

bool delete_ini_section(std::string_view section) {
  const std::string file = open_file();
  return !file.empty() && write_profile_string(xb::Value(section), {}, {}, file);
}

std::string begin_comment() {
  const std::string file = open_file();
  if (file.empty()) return "";
  for (const std::string& line : file_lines(file).lines)
    if (!line.empty()) return is_comment(line) ? line.substr(1) : "";
  return "";
}

std::string end_comment() {
  const std::string file = open_file();
  if (file.empty()) return "";
  const std::vector<std::string> lines = file_lines(file).lines;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    if (!line->empty()) return is_comment(*line) ? line->substr(1) : "";
  return "";
}

std::string set_begin_comment(std::string_view comment) {
  const std::string file = open_file();
  if (file.empty()) return std::string(comment);
  const std::string c = as_comment(comment);
  FileLines content = file_lines(file);
  std::vector<std::string>& lines = content.lines;
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  auto first = std::find_if(lines.begin(), lines.end(), [](auto& l) { return !l.empty(); });
  if (first != lines.end() && is_comment(*first)) {
    if (c.empty()) {
      lines.erase(first);
    } else {
      *first = c;
    }
  } else if (!c.empty()) {
    lines.insert(first, c);  // before the first entry, or the only line of an empty file
  }
  write_lines(file, content, false);
  return c;
}

std::string set_end_comment(std::string_view comment) {
  const std::string file = open_file();
  const std::string c = as_comment(comment);
  if (file.empty()) return c;
  FileLines content = file_lines(file);
  std::vector<std::string>& lines = content.lines;
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (!lines.empty() && is_comment(lines.back())) {
    if (c.empty()) {
      lines.pop_back();
    } else {
      lines.back() = c;
    }
  } else if (!c.empty()) {
    lines.emplace_back();
    lines.push_back(c);
  }
  write_lines(file, content, true);
  return c;
}

xb::Array section_names(std::string_view file) {
  const std::string name = profile_file_name(file);
  if (!found_or_said(name, file)) return {};
  return array_of(split_at_nul(private_section_names(name)));
}

xb::Array section_pairs(std::string_view section, std::string_view file) {
  const std::string name = profile_file_name(file);
  if (!found_or_said(name, file)) return {};
  xb::Array pairs;
  for (const std::string& line : split_at_nul(private_section(section, name))) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    pairs.push_back(xb::Value::array({line.substr(0, equals), line.substr(equals + 1)}));
  }
  return pairs;
}

namespace {

xb::Value get_ini_export(xb::Args a) {
  const xb::Value value = get_ini(a[0].as_string(), a[1].as_string(), a[2], a[3]);
  if (a.is_reference(3)) a.assign(3, value);
  return value;
}

std::string profile_string_export(const xb::Value& section, const xb::Value& entry,
                                  const xb::Value& fallback, std::string_view file) {
  return profile_string(section, entry, fallback, file);
}

bool delete_entry_export(std::string_view section, std::string_view entry, std::string_view file) {
  return write_profile_string(xb::Value(section), xb::Value(entry), {}, file);
}

bool delete_section_export(std::string_view section, std::string_view file) {
  return write_profile_string(xb::Value(section), {}, {}, file);
}

xb::Array private_section_names_export(std::string_view file) {
  return array_of(split_at_nul(private_section_names(file)));
}

xb::Array private_section_export(std::string_view section, std::string_view file) {
  return array_of(split_at_nul(private_section(section, file)));
}

std::string set_begin_comment_export(const xb::Value& comment) {
  return set_begin_comment(comment.as_string());
}
std::string set_end_comment_export(const xb::Value& comment) {
  return set_end_comment(comment.as_string());
}

}  // namespace

const xb::Exports ini_file_exports{
    xb::function<begin_ini>("_BEGININI"),
    xb::function<end_ini>("_ENDINI"),
    xb::raw("_GETINI", get_ini_export),
    xb::function<set_ini>("_SETINI"),
    xb::function<delete_ini_entry>("_DELINIENTRY"),
    xb::function<delete_ini_section>("_DELINISECTION"),
    xb::function<begin_comment>("GETBEGINCOMMENT"),
    xb::function<end_comment>("GETENDCOMMENT"),
    xb::function<set_begin_comment_export>("SETBEGINCOMMENT"),
    xb::function<set_end_comment_export>("SETENDCOMMENT"),
    xb::function<section_names>("_GETSECTIONNAMES"),
    xb::function<section_pairs>("_GETSECTION"),
    xb::function<profile_string_export>("GETPRIVATEPROFILESTRING"),
    xb::function<write_profile_string>("WRITEPRIVATEPROFILESTRING"),
    xb::function<delete_entry_export>("DELINIENTRY"),
    xb::function<delete_section_export>("DELINISECTION"),
    xb::function<private_section_names_export>("_GETPRIVATEPROFILESECTIONNAMES"),
    xb::function<private_section_export>("_GETPRIVATEPROFILESECTION"),
};

}  // namespace velmora
