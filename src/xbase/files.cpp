#include "xbase/files.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <random>
#include <unordered_set>

#include "files_os.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"

namespace xb {
namespace {

constexpr int error_file_not_found = 2;
constexpr int error_invalid_handle = 6;
constexpr int error_file_exists = 80;

int last_error = 0;
std::unordered_set<FileHandle> open_handles;

template <class T>
T failed(T result, int code = sys::last_error()) {
  last_error = code;
  return result;
}

template <class T>
T done(T result) {
  last_error = 0;
  return result;
}

// A name the system can take: a NUL inside would silently cut it short.
std::optional<std::string> system_name(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

bool is_separator(char c) noexcept { return c == '\\' || c == '/'; }

sys::Share share_of(int mode) noexcept {
  switch (mode & 0x70) {
    case file_mode::exclusive: return sys::Share::Exclusive;
    case file_mode::deny_write: return sys::Share::DenyWrite;
    case file_mode::deny_read: return sys::Share::DenyRead;
    case file_mode::shared: return sys::Share::DenyNone;
    default: return sys::Share::Compatible;
  }
}

sys::Creation creation_of(int mode) noexcept {
  if (mode & file_mode::create_unique) return sys::Creation::CreateNew;
  if (mode & file_mode::create) return sys::Creation::CreateOrEmpty;
  if (mode & file_mode::create_keep) return sys::Creation::CreateOrKeep;
  return sys::Creation::Existing;
}

// A read-write open that makes the file, with FCREATE's attributes: 1 read-only, 2 hidden,
// 4 system.
sys::OpenRequest new_file(sys::Creation creation, int attributes) {
  sys::OpenRequest r;
  r.access = sys::Access::ReadWrite;
  r.creation = creation;
  r.read_only = attributes & 1;
  r.hidden = attributes & 2;
  r.system = attributes & 4;
  return r;
}

FileHandle open_with(std::string_view name, const sys::OpenRequest& request) {
  const std::optional<std::string> path = system_name(name);
  if (!path) return failed<FileHandle>(-1, error_file_not_found);
  const sys::Handle h = sys::open(*path, request);
  if (h == sys::invalid_handle) return failed<FileHandle>(-1);
  open_handles.insert(h);
  return done<FileHandle>(h);
}

bool known(FileHandle h) {
  if (open_handles.count(h)) return true;
  last_error = error_invalid_handle;
  return false;
}

std::string two_digits_time(const sys::LocalTime& t) {
  return fmt::format("{:02}:{:02}:{:02}", t.hour, t.minute, t.second);
}

std::string attribute_letters(const sys::FileInfo& f) {
  std::string a;
  if (f.read_only) a += 'R';
  if (f.hidden) a += 'H';
  if (f.system) a += 'S';
  if (f.directory) a += 'D';
  if (f.archive) a += 'A';
  return a;
}

bool wanted(const sys::FileInfo& f, std::string_view attributes) {
  auto has = [&](char c) {
    return std::any_of(attributes.begin(), attributes.end(),
                       [c](char a) { return std::toupper(static_cast<unsigned char>(a)) == c; });
  };
  return (!f.directory || has('D')) && (!f.hidden || has('H')) && (!f.system || has('S'));
}

bool same_char(char a, char b, bool ignore_case) noexcept {
  if (!ignore_case) return a == b;
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool has_wildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

}  // namespace

// --- handles ----------------------------------------------------------------------------------

FileHandle file_open(std::string_view name, int mode) {
  sys::OpenRequest r;
  const int access = mode & 3;
  r.access = access == file_mode::write        ? sys::Access::Write
             : access == file_mode::read_write ? sys::Access::ReadWrite
                                               : sys::Access::Read;
  r.share = share_of(mode);
  r.creation = creation_of(mode);
  return open_with(name, r);
}

FileHandle file_create(std::string_view name, int attributes) {
  return open_with(name, new_file(sys::Creation::CreateOrEmpty, attributes));
}

std::string file_read(FileHandle h, std::size_t n) {
  std::string bytes;
  if (!known(h)) return bytes;
  // In pieces, so that a huge count costs only what the file really holds.
  constexpr std::size_t piece = 1 << 16;
  while (bytes.size() < n) {
    const std::size_t want = std::min(piece, n - bytes.size());
    const std::size_t had = bytes.size();
    bytes.resize(had + want);
    const std::int64_t got = sys::read(h, bytes.data() + had, want);
    if (got < 0) {
      bytes.resize(had);
      return failed(bytes);
    }
    bytes.resize(had + static_cast<std::size_t>(got));
    if (static_cast<std::size_t>(got) < want) break;
  }
  return done(bytes);
}

std::size_t file_write(FileHandle h, std::string_view bytes) {
  if (!known(h)) return 0;
  const std::int64_t put = sys::write(h, bytes.data(), bytes.size());
  if (put < 0) return failed<std::size_t>(0);
  return done(static_cast<std::size_t>(put));
}

std::int64_t file_seek(FileHandle h, std::int64_t offset, int origin) {
  if (!known(h)) return -1;
  const std::int64_t at = sys::seek(h, offset, origin);
  return at < 0 ? failed<std::int64_t>(-1) : done(at);
}

bool file_close(FileHandle h) {
  if (!known(h)) return false;
  open_handles.erase(h);
  return sys::close(h) ? done(true) : failed(false);
}

int file_error() noexcept { return last_error; }

// --- whole files ------------------------------------------------------------------------------

bool file_erase(std::string_view name) {
  const std::optional<std::string> path = system_name(name);
  if (!path) return failed(false, error_file_not_found);
  return sys::erase(*path) ? done(true) : failed(false);
}

bool file_rename(std::string_view from, std::string_view to) {
  const std::optional<std::string> a = system_name(from), b = system_name(to);
  if (!a || !b) return failed(false, error_file_not_found);
  return sys::rename(*a, *b) ? done(true) : failed(false);
}

std::optional<std::string> read_file(std::string_view name) {
  const FileHandle h = file_open(name, file_mode::read | file_mode::shared);
  if (h < 0) return std::nullopt;
  std::string bytes;
  const std::int64_t size = sys::seek(h, 0, 2);
  if (size > 0 && sys::seek(h, 0, 0) == 0) bytes = file_read(h, static_cast<std::size_t>(size));
  // A file that grew since its size was taken, or one whose size the system cannot tell.
  for (std::string more; !(more = file_read(h, 1 << 16)).empty();) bytes += more;
  const int error = last_error;
  file_close(h);
  if (error) return failed<std::optional<std::string>>(std::nullopt, error);
  return done(std::optional<std::string>(std::move(bytes)));
}

bool write_file(std::string_view name, std::string_view bytes) {
  const FileHandle h = file_create(name);
  if (h < 0) return false;
  const bool complete = file_write(h, bytes) == bytes.size();
  const int error = last_error;
  const bool closed = file_close(h);
  if (!complete) return failed(false, error);
  return closed;
}

bool file_copy(std::string_view from, std::string_view to) {
  const FileHandle in = file_open(from, file_mode::read | file_mode::deny_write);
  if (in < 0) return false;
  const FileHandle out = file_create(to);
  if (out < 0) {
    const int error = last_error;
    file_close(in);
    return failed(false, error);
  }
  bool ok = true;
  for (;;) {
    const std::string piece = file_read(in, 1 << 16);
    if (last_error || piece.empty()) {
      ok = last_error == 0;
      break;
    }
    if (file_write(out, piece) != piece.size()) {
      ok = false;
      break;
    }
  }
  const int error = last_error;
  file_close(in);
  file_close(out);
  return ok ? done(true) : failed(false, error);
}

// --- listings ---------------------------------------------------------------------------------

bool matches_mask(std::string_view name, std::string_view mask, bool ignore_case) {
  if (mask == "*.*") return true;
  // Greedy with one point to go back to: linear for any mask, unlike plain recursion.
  std::size_t n = 0, m = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || same_char(mask[m], name[n], ignore_case))) {
      ++n, ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::vector<DirectoryEntry> directory(std::string_view mask, std::string_view attributes) {
  std::vector<DirectoryEntry> rows;
  const FileNameParts parts = split_file_name(mask);
  std::string pattern = parts.name + parts.extension;
  if (pattern.empty()) pattern = "*";
  if (mask.find('\0') != std::string_view::npos) return failed(rows, error_file_not_found);
  const std::vector<sys::FileInfo> found = sys::list_folder(parts.folder);
  for (const sys::FileInfo& f : found) {
    if (!matches_mask(f.name, pattern, sys::names_ignore_case) || !wanted(f, attributes)) continue;
    const sys::LocalTime& t = f.modified;
    rows.push_back({f.name, f.size, make_date(t.year, t.month, t.day), two_digits_time(t),
                    attribute_letters(f)});
  }
  return done(rows);
}

bool file_exists(std::string_view mask) {
  if (has_wildcards(mask)) return !directory(mask, "HS").empty();
  const std::optional<std::string> path = system_name(mask);
  if (!path) return false;
  const std::optional<sys::FileInfo> f = sys::file_info(*path);
  return f && !f->directory;
}

std::string temp_file(std::string_view folder, std::string_view extension, int attributes) {
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string base = folder.empty() ? temp_folder() : std::string(folder);
  if (!is_separator(base.back()) && base.back() != ':') base += sys::path_separator;
  while (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  const sys::OpenRequest r = new_file(sys::Creation::CreateNew, attributes);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = base;
    for (int i = 0; i < 8; ++i) name += letters[random() % (sizeof letters - 1)];
    if (!extension.empty()) (name += '.') += extension;
    const FileHandle h = open_with(name, r);
    if (h >= 0) {
      file_close(h);
      return name;
    }
    if (last_error != error_file_exists) break;
  }
  return {};
}

// --- names and folders ------------------------------------------------------------------------

FileNameParts split_file_name(std::string_view path) {
  FileNameParts p;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    p.drive = std::string(path.substr(0, 2));
  const std::size_t sep = path.find_last_of("\\/");
  const std::size_t end = std::max(sep == std::string_view::npos ? 0 : sep + 1, p.drive.size());
  p.folder = std::string(path.substr(0, end));
  const std::string_view rest = path.substr(end);
  const std::size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || rest == "..") {
    p.name = std::string(rest);
  } else {
    p.name = std::string(rest.substr(0, dot));
    p.extension = std::string(rest.substr(dot));
  }
  return p;
}

std::string merge_file_name(std::string_view folder, std::string_view name,
                            std::string_view extension, std::string_view drive) {
  std::string path;
  if (!drive.empty() && split_file_name(folder).drive.empty()) path = drive;
  path += folder;
  if (!path.empty() && !is_separator(path.back()) && path.back() != ':')
    path += sys::path_separator;
  path += name;
  if (!extension.empty()) {
    if (extension.front() != '.') path += '.';
    path += extension;
  }
  return path;
}

std::string_view path_separator() noexcept { return {&sys::path_separator, 1}; }

std::string_view line_end() noexcept { return sys::line_end; }

std::string temp_folder() { return sys::temp_folder(); }

std::string current_dir() {
  const std::string full = sys::current_folder();
  std::string_view dir = full;
  if (dir.size() >= 2 && dir[1] == ':') dir.remove_prefix(2);
  while (!dir.empty() && is_separator(dir.front())) dir.remove_prefix(1);
  while (!dir.empty() && is_separator(dir.back())) dir.remove_suffix(1);
  return std::string(dir);
}

std::string working_dir() {
  std::string dir = sys::current_folder();
  if (dir.empty() || !is_separator(dir.back())) dir += sys::path_separator;
  return dir;
}

bool change_dir(std::string_view path) {
  const std::optional<std::string> p = system_name(path);
  if (!p) return failed(false, error_file_not_found);
  return sys::change_folder(*p) ? done(true) : failed(false);
}

std::int64_t disk_space(std::string_view path, int kind) {
  const sys::Space space = kind == 1   ? sys::Space::Free
                           : kind == 2 ? sys::Space::Used
                           : kind == 3 ? sys::Space::Total
                                       : sys::Space::Available;
  const std::int64_t bytes = sys::disk_space(std::string(path), space);
  return bytes < 0 ? failed<std::int64_t>(-1) : done(bytes);
}

// --- the xBase functions ----------------------------------------------------------------------
namespace {

// A handle argument: only a number can be one.
std::optional<FileHandle> handle_of(const Value& v) {
  if (v.is_number()) return v.as_int();
  last_error = error_invalid_handle;
  return std::nullopt;
}

std::int64_t open_function(std::string_view name, std::optional<int> mode) {
  return file_open(name, mode.value_or(file_mode::read));
}

std::int64_t create_function(std::string_view name, std::optional<int> attributes) {
  return file_create(name, attributes.value_or(0));
}

// FREAD(h, @cBuffer, nBytes): the bytes read replace the start of the buffer, which must be
// passed by reference and be long enough.
std::int64_t read_function(const Value& h, Ref buffer, std::int64_t n) {
  const auto handle = handle_of(h);
  if (!handle || !buffer.is_reference() || !buffer.get().is_string() || n <= 0) return 0;
  std::string bytes(buffer.get().as_string());
  const std::string got =
      file_read(*handle, std::min<std::size_t>(static_cast<std::size_t>(n), bytes.size()));
  bytes.replace(0, got.size(), got);
  buffer.set(bytes);
  return static_cast<std::int64_t>(got.size());
}

// FREADSTR(h, nBytes): reads the bytes and answers them up to the first NUL.
std::string read_string_function(const Value& h, std::int64_t n) {
  const auto handle = handle_of(h);
  if (!handle || n <= 0) return {};
  std::string bytes = file_read(*handle, static_cast<std::size_t>(n));
  bytes.resize(std::min(bytes.size(), bytes.find('\0')));
  return bytes;
}

std::int64_t write_function(const Value& h, std::string_view bytes, std::optional<std::int64_t> n) {
  const auto handle = handle_of(h);
  if (!handle) return 0;
  if (n) bytes = bytes.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(*n, 0)));
  return static_cast<std::int64_t>(file_write(*handle, bytes));
}

std::int64_t seek_function(const Value& h, std::int64_t offset, std::optional<int> origin) {
  const auto handle = handle_of(h);
  return handle ? file_seek(*handle, offset, origin.value_or(0)) : -1;
}

bool close_function(const Value& h) {
  const auto handle = handle_of(h);
  return handle && file_close(*handle);
}

int erase_function(std::string_view name) { return file_erase(name) ? 0 : -1; }

int rename_function(std::string_view from, std::string_view to) {
  return file_rename(from, to) ? 0 : -1;
}

// COPY FILE: a failure raises the open or create error, which the error block may retry.
void copy_file_function(std::string_view from, std::string_view to) {
  while (!file_copy(from, to)) {
    ErrorInfo e;
    const bool source_missing = !file_exists(from);
    e.gen_code = source_missing ? EG_OPEN : EG_CREATE;
    e.sub_code = source_missing ? 2012 : 2013;
    e.os_code = file_error();
    e.filename = std::string(source_missing ? from : to);
    e.operation = "__COPYFILE";
    e.can_default = e.can_retry = true;
    if (raise(e).action != Recovery::Retry) return;
  }
}

std::string memo_read_function(std::string_view name) { return read_file(name).value_or(""); }

bool memo_write_function(std::string_view name, std::string_view bytes) {
  return write_file(name, bytes);
}

Value directory_function(std::string_view mask, std::string_view attributes) {
  Array rows;
  for (DirectoryEntry& e : directory(mask, attributes)) {
    rows.push_back(Value::array({Value(e.name), static_cast<std::int64_t>(e.size), e.date,
                                 Value(e.time), Value(e.attributes)}));
  }
  return rows;
}

std::string temp_file_function(std::string_view folder, std::string_view extension,
                               std::optional<int> attributes) {
  return temp_file(folder, extension, attributes.value_or(0));
}

// HB_FNAMESPLIT(cPath, @cFolder, @cName, @cExtension, @cDrive)
void split_function(std::string_view path, Ref folder, Ref name, Ref extension, Ref drive) {
  FileNameParts p = split_file_name(path);
  folder.set(p.folder);
  name.set(p.name);
  extension.set(p.extension);
  drive.set(p.drive);
}

std::string merge_function(std::string_view folder, std::string_view name,
                           std::string_view extension, std::string_view drive) {
  return merge_file_name(folder, name, extension, drive);
}

std::string separator_function() { return std::string(path_separator()); }

std::string cwd_function(std::optional<std::string> new_folder) {
  std::string old = working_dir();
  if (new_folder) change_dir(*new_folder);
  return old;
}

// DISKSPACE([nDrive | cPath], [nKind]): drive 1 is A:, 0 or none the current one.
std::int64_t disk_space_function(const Value& where, std::optional<int> kind) {
  std::string path;
  if (where.is_string()) {
    path = where.as_string();
  } else if (where.as_int() > 0 && where.as_int() <= 26 && sys::path_separator == '\\') {
    path = fmt::format("{}:\\", static_cast<char>('A' + where.as_int() - 1));
  }
  return std::max<std::int64_t>(disk_space(path, kind.value_or(0)), 0);
}

}  // namespace

const Exports exports{
    function<file_exists>("FILE"),
    function<open_function>("FOPEN"),
    function<create_function>("FCREATE"),
    function<read_function>("FREAD"),
    function<read_string_function>("FREADSTR"),
    function<write_function>("FWRITE"),
    function<seek_function>("FSEEK"),
    function<close_function>("FCLOSE"),
    function<file_error>("FERROR"),
    function<erase_function>("FERASE"),
    function<rename_function>("FRENAME"),
    function<copy_file_function>("__COPYFILE"),
    function<memo_read_function>("MEMOREAD"),
    function<memo_write_function>("MEMOWRIT"),
    function<memo_write_function>("HB_MEMOWRIT"),
    function<directory_function>("DIRECTORY"),
    function<temp_file_function>("TEMPFILE"),
    function<split_function>("HB_FNAMESPLIT"),
    function<merge_function>("HB_FNAMEMERGE"),
    function<separator_function>("HB_PS"),
    function<temp_folder>("HB_DIRTEMP"),
    function<current_dir>("CURDIR"),
    function<cwd_function>("HB_CWD"),
    function<disk_space_function>("DISKSPACE"),
};

}  // namespace xb
