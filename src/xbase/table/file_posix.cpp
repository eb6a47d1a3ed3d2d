/*
 * Implements File on POSIX descriptors, with open-file-description locks for both the share mode
 * and the byte ranges callers lock. open and create build a local File and return it only once the
 * share-mode lock is held; on an earlier failure they return a closed File, and the local one's
 * destructor closes the descriptor. Reads, writes and locks record errno in last_error_ when they
 * fail.
 */
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <utility>

#include "table/file.hpp"

namespace xb::table {
namespace {

// POSIX has no share modes: a lock on one byte far beyond any data or xBase lock range stands
// in for them. Shared openers hold it for reading, an exclusive opener for writing.
constexpr off_t kShareModeOffset = off_t{1} << 62;

bool ofd_lock(int fd, short type, off_t offset, off_t length) {
  // The zero initialisation matters: F_OFD_SETLK requires l_pid to be 0. The call does not wait,
  // and a conflicting lock makes it fail with EAGAIN or EACCES.
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = length;
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

File::File(File&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)),
      write_locks_(o.write_locks_),
      read_only_(o.read_only_),
      last_error_(o.last_error_) {}

File& File::operator=(File&& o) noexcept {
  if (this != &o) {
    // Closing first releases the descriptor this object held, and its locks with it.
    close();
    fd_ = std::exchange(o.fd_, -1);
    write_locks_ = o.write_locks_;
    read_only_ = o.read_only_;
    last_error_ = o.last_error_;
  }
  return *this;
}

File File::open(const std::string& path, bool read_only, bool shared, int& os_error) {
  File f;
  f.read_only_ = read_only;
  // Read-only tables still open for writing where the system allows it: only a writable
  // descriptor can hold the write locks that keep other users out.
  f.fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  // The else branch also runs when the first open failed for another reason; the check on fd_
  // below then returns before write_locks_ is used.
  if (f.fd_ < 0 && read_only && (errno == EACCES || errno == EROFS || errno == EPERM))
    f.fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  else
    f.write_locks_ = true;
  if (f.fd_ < 0) {
    // A missing file and a denied access become 2 and 5, the codes Windows uses for them; other
    // errno values pass through.
    os_error = errno == ENOENT ? 2 : errno == EACCES ? 5 : errno;
    return File();
  }
  struct stat st = {};
  // Directories and devices are reported as not found.
  if (fstat(f.fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    os_error = 2;
    return File();
  }
  // A read-only descriptor can only hold read locks; it then shares with other readers.
  const short mode = shared || !f.write_locks_ ? F_RDLCK : F_WRLCK;
  if (!ofd_lock(f.fd_, mode, kShareModeOffset, 1)) {
    os_error = errno == EAGAIN || errno == EACCES ? kSharingViolation : errno;
    return File();
  }
  os_error = 0;
  return f;
}

File File::create(const std::string& path, int& os_error) {
  File f;
  // Opened without O_TRUNC on purpose: the file is emptied only after the exclusive lock is held,
  // so a table someone else has open keeps its contents.
  f.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  f.write_locks_ = true;
  if (f.fd_ < 0) {
    os_error = errno;
    return File();
  }
  if (!ofd_lock(f.fd_, F_WRLCK, kShareModeOffset, 1)) {
    os_error = kSharingViolation;
    return File();
  }
  if (ftruncate(f.fd_, 0) != 0) {
    os_error = errno;
    return File();
  }
  os_error = 0;
  return f;
}

bool File::is_open() const noexcept { return fd_ >= 0; }

std::int64_t File::read_at(std::uint64_t offset, void* buffer, std::size_t n) {
  auto* p = static_cast<char*>(buffer);
  std::size_t done = 0;
  // pread may return less than asked, so the loop goes on until n bytes are in or a read of 0
  // marks the end of the file. A signal only repeats the call.
  while (done < n) {
    const ssize_t r = pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      last_error_ = errno;
      return -1;
    }
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(done);
}

bool File::write_at(std::uint64_t offset, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < n) {
    const ssize_t r = pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      last_error_ = errno;
      return false;
    }
    done += static_cast<std::size_t>(r);
  }
  return true;
}

std::int64_t File::size() {
  struct stat st = {};
  if (fstat(fd_, &st) != 0) {
    last_error_ = errno;
    return -1;
  }
  return st.st_size;
}

bool File::truncate(std::uint64_t size) {
  if (ftruncate(fd_, static_cast<off_t>(size)) == 0) return true;
  last_error_ = errno;
  return false;
}

bool File::sync() {
  // fdatasync writes the data and the metadata needed to read it back, such as a changed size, but
  // may leave timestamps for later.
  if (fdatasync(fd_) == 0) return true;
  last_error_ = errno;
  return false;
}

LockResult File::lock(std::uint64_t offset, std::uint64_t length) {
  // A write lock needs a writable descriptor, so a read-only one asks for a read lock, which
  // conflicts with write locks but not with other read locks.
  if (ofd_lock(fd_, write_locks_ ? F_WRLCK : F_RDLCK, static_cast<off_t>(offset),
               static_cast<off_t>(length)))
    return LockResult::Locked;
  last_error_ = errno;
  return errno == EAGAIN || errno == EACCES ? LockResult::Conflict : LockResult::Failed;
}

void File::unlock(std::uint64_t offset, std::uint64_t length) {
  ofd_lock(fd_, F_UNLCK, static_cast<off_t>(offset), static_cast<off_t>(length));
}

void File::close() noexcept {
  if (fd_ >= 0) ::close(fd_);  // ends every lock of this description
  // With -1 stored, a second close, such as the destructor's, does nothing.
  fd_ = -1;
}

bool file_exists(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file counts as existing.
  struct stat st = {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool remove_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

void sleep_ms(int ms) {
  struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
  // nanosleep stores the time left back into ts, so a sleep broken by a signal resumes with the
  // remainder instead of starting over.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace xb::table
