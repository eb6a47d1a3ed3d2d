/*
 * Carries out the xb::sys file calls on POSIX descriptors, a Handle being the descriptor number
 * itself. On failure fail() turns errno into a DOS number and keeps it in error_code, where
 * last_error() picks it up. Success does not reset that code, so it means something only right
 * after a call has reported failure. Folder listings and single lookups both build their entries
 * with info_of(), so the two agree on attributes.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "files_os.hpp"

namespace xb::sys {

const char path_separator = '/';
const char line_end[] = "\n";
const bool names_ignore_case = false;

namespace {

int error_code = 0;

// The DOS numbers that callers and messages expect.
int dos_error(int e) noexcept {
  // Several causes share a number: a read-only file system and a folder opened for writing both
  // read as 5, access denied. An errno without a case gives 31, so a real failure does not come
  // out as 0.
  switch (e) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EXDEV: return 17;
    case ENOSPC: return 39;
    case EEXIST: return 80;
    case EBUSY: return 32;
    default: return 31;  // general failure
  }
}

// Must run before any other call can change errno. The fixed false lets callers write "call
// succeeded || fail()" as their whole result.
bool fail() noexcept {
  error_code = dos_error(errno);
  return false;
}

// Passes a result through and records errno when it is negative; callers also hand it a plain -1
// to record and return in one step.
template <class T>
T checked(T result) noexcept {
  if (result < 0) fail();
  return result;
}

// The C fields count years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
// localtime_r fills a buffer of our own instead of the one localtime shares.
LocalTime local_time(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The system and archive flags stay false, as no mode bit is read for them.
FileInfo info_of(std::string name, const struct stat& st) {
  FileInfo f;
  f.directory = S_ISDIR(st.st_mode);
  f.size = f.directory ? 0 : static_cast<std::uint64_t>(st.st_size);
  f.modified = local_time(st.st_mtime);
  f.hidden = !name.empty() && name[0] == '.';
  f.read_only = (st.st_mode & S_IWUSR) == 0;
  // Moved last, because the hidden test above still reads the name.
  f.name = std::move(name);
  return f;
}

}  // namespace

// Of the attributes in the request only read_only has an effect here.
Handle open(const std::string& path, const OpenRequest& r) {
  int flags = r.access == Access::Read ? O_RDONLY : r.access == Access::Write ? O_WRONLY : O_RDWR;
  switch (r.creation) {
    case Creation::Existing: break;
    case Creation::CreateOrEmpty: flags |= O_CREAT | O_TRUNC; break;
    case Creation::CreateOrKeep: flags |= O_CREAT; break;
    // O_EXCL makes the existence test and the creation one step; an existing file gives EEXIST, so
    // error 80.
    case Creation::CreateNew: flags |= O_CREAT | O_EXCL; break;
  }
  // The mode counts only when the file is created, and the process umask trims it: 0666 under
  // umask 022 becomes 0644.
  const mode_t mode = r.read_only ? 0444 : 0666;
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  if (fd < 0) {
    fail();
    return invalid_handle;
  }
  // Sharing modes have no counterpart here: POSIX locks are advisory and per process.
  return fd;
}

bool close(Handle h) { return ::close(static_cast<int>(h)) == 0 || fail(); }

// Loops because one read may deliver less than asked. A count below n therefore means the end of
// the file, and 0 that nothing was left.
std::int64_t read(Handle h, char* buffer, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::read(static_cast<int>(h), buffer + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return checked<std::int64_t>(-1);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(done);
}

std::int64_t write(Handle h, const char* data, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t put = ::write(static_cast<int>(h), data + done, n - done);
    if (put < 0 && errno == EINTR) continue;
    // Once some bytes are out, an error is answered as a short count and error_code stays as it
    // was; only a failure on the first piece gives -1.
    if (put < 0) return done ? static_cast<std::int64_t>(done) : checked<std::int64_t>(-1);
    done += static_cast<std::size_t>(put);
  }
  return static_cast<std::int64_t>(done);
}

std::int64_t seek(Handle h, std::int64_t offset, int origin) {
  const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  return checked<std::int64_t>(::lseek(static_cast<int>(h), offset, whence));
}

bool erase(const std::string& path) { return ::unlink(path.c_str()) == 0 || fail(); }

bool rename(const std::string& from, const std::string& to) {
  // A rename must not replace an existing file, as on Windows.
  if (::access(to.c_str(), F_OK) == 0) {
    // No system call failed here, so errno is set by hand for fail() to turn into 80.
    errno = EEXIST;
    return fail();
  }
  return std::rename(from.c_str(), to.c_str()) == 0 || fail();
}

int last_error() noexcept { return error_code; }

std::vector<FileInfo> list_folder(const std::string& folder) {
  std::vector<FileInfo> found;
  // opendir does not accept an empty name, so the current folder is spelled out.
  const std::string base = folder.empty() ? "." : folder;
  DIR* dir = ::opendir(base.c_str());
  if (!dir) {
    fail();
    return found;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    std::string path = base;
    path += '/';
    path += name;
    // stat follows links, so a link is listed with the size and kind of its target.
    if (::stat(path.c_str(), &st) != 0) continue;  // vanished, or a dead link
    found.push_back(info_of(name, st));
  }
  ::closedir(dir);
  // readdir has no order of its own; a listing should not change from run to run.
  std::sort(found.begin(), found.end(),
            [](const FileInfo& a, const FileInfo& b) { return a.name < b.name; });
  return found;
}

std::optional<FileInfo> file_info(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    fail();
    return std::nullopt;
  }
  // "a/b.txt" gives the name "b.txt"; a path without a slash is the name itself.
  const std::size_t slash = path.find_last_of('/');
  return info_of(slash == std::string::npos ? path : path.substr(slash + 1), st);
}

std::string temp_folder() {
  std::string dir;
  // The first variable that is set and not empty wins.
  for (const char* name : {"TMPDIR", "TMP", "TEMP"})
    if (const char* v = std::getenv(name); v && *v) {
      dir = v;
      break;
    }
  if (dir.empty()) dir = "/tmp";
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string current_folder() {
  std::string buffer(256, '\0');
  while (!::getcwd(buffer.data(), buffer.size())) {
    // Only ERANGE, a buffer too small, is worth another round: 256 bytes, then 512, and so on
    // until 2 MiB has failed too.
    if (errno != ERANGE || buffer.size() > (1u << 20)) {
      fail();
      return {};
    }
    buffer.resize(buffer.size() * 2);
  }
  // Cuts the padding after the terminating null.
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return buffer;
}

bool change_folder(const std::string& path) { return ::chdir(path.c_str()) == 0 || fail(); }

std::int64_t disk_space(const std::string& path, Space kind) {
  struct statvfs s {};
  if (::statvfs(path.empty() ? "." : path.c_str(), &s) != 0) {
    fail();
    return -1;
  }
  // statvfs counts blocks in units of f_frsize. With 100 blocks of 4096, 30 of them free, Used is
  // 70 * 4096 = 286720.
  const auto unit = static_cast<std::int64_t>(s.f_frsize);
  switch (kind) {
    // f_bavail leaves out the blocks reserved for privileged users, so it can be below f_bfree.
    case Space::Available: return static_cast<std::int64_t>(s.f_bavail) * unit;
    case Space::Free: return static_cast<std::int64_t>(s.f_bfree) * unit;
    case Space::Used: return static_cast<std::int64_t>(s.f_blocks - s.f_bfree) * unit;
    case Space::Total: return static_cast<std::int64_t>(s.f_blocks) * unit;
  }
  return -1;
}

}  // namespace xb::sys
