/*
 * Wraps a Win32 file handle in a movable File and adds small path and sleep helpers. A null
 * handle_ means closed, and open and create return such a File on failure, with the system's code
 * in os_error. Later failures are kept in last_error_ instead, so it means something only after a
 * call has reported failure. Reads and writes carry their own offset, so callers need no seek
 * beforehand. Byte-range locks let several holders of one file take turns.
 */
#include <windows.h>

#include <algorithm>
#include <utility>

#include "table/file.hpp"

namespace xb::table {

File::File(File&& o) noexcept
    : handle_(std::exchange(o.handle_, nullptr)),
      read_only_(o.read_only_),
      last_error_(o.last_error_) {}

File& File::operator=(File&& o) noexcept {
  if (this != &o) {
    // The old handle must go first, or overwriting it would leak it; the self test above keeps a
    // self-move from closing the file.
    close();
    handle_ = std::exchange(o.handle_, nullptr);
    read_only_ = o.read_only_;
    last_error_ = o.last_error_;
  }
  return *this;
}

File File::open(const std::string& path, bool read_only, bool shared, int& os_error) {
  File f;
  f.read_only_ = read_only;
  const DWORD access = read_only ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  // Zero denies every other open of the file while this handle lives.
  const DWORD share = shared ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
  HANDLE h = CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  // CreateFileA signals failure with INVALID_HANDLE_VALUE, not null, so it is filtered here and
  // never reaches handle_, where is_open() would take it for an open file.
  if (h == INVALID_HANDLE_VALUE) {
    os_error = static_cast<int>(GetLastError());
    return File();
  }
  f.handle_ = h;
  os_error = 0;
  return f;
}

File File::create(const std::string& path, int& os_error) {
  File f;
  // CREATE_ALWAYS empties a file that already exists, and the zero share mode keeps others out
  // until close.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    os_error = static_cast<int>(GetLastError());
    return File();
  }
  f.handle_ = h;
  os_error = 0;
  return f;
}

bool File::is_open() const noexcept { return handle_ != nullptr; }

namespace {
OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED ov = {};
  // Splits the offset into 32-bit halves: 0x100000200 gives Offset 0x200 and OffsetHigh 1.
  ov.Offset = static_cast<DWORD>(offset);
  ov.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return ov;
}
}  // namespace

std::int64_t File::read_at(std::uint64_t offset, void* buffer, std::size_t n) {
  auto* p = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    // ReadFile counts in 32 bits, so large requests go in pieces of at most 1 GB.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
    OVERLAPPED ov = at(offset + done);
    DWORD got = 0;
    if (!ReadFile(handle_, p + done, chunk, &got, &ov)) {
      const DWORD e = GetLastError();
      // End of file is no error: the bytes read so far are returned, so callers must compare the
      // count with n.
      if (e == ERROR_HANDLE_EOF) break;
      last_error_ = static_cast<int>(e);
      return -1;
    }
    if (got == 0) break;
    done += got;
  }
  return static_cast<std::int64_t>(done);
}

bool File::write_at(std::uint64_t offset, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < n) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
    OVERLAPPED ov = at(offset + done);
    DWORD put = 0;
    if (!WriteFile(handle_, p + done, chunk, &put, &ov) || put == 0) {
      last_error_ = static_cast<int>(GetLastError());
      return false;
    }
    done += put;
  }
  return true;
}

std::int64_t File::size() {
  LARGE_INTEGER s;
  if (!GetFileSizeEx(handle_, &s)) {
    last_error_ = static_cast<int>(GetLastError());
    return -1;
  }
  return s.QuadPart;
}

bool File::truncate(std::uint64_t size) {
  LARGE_INTEGER pos;
  pos.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile cuts or extends at the file pointer, so the pointer has to be moved first.
  if (SetFilePointerEx(handle_, pos, nullptr, FILE_BEGIN) && SetEndOfFile(handle_)) return true;
  last_error_ = static_cast<int>(GetLastError());
  return false;
}

bool File::sync() {
  if (FlushFileBuffers(handle_)) return true;
  last_error_ = static_cast<int>(GetLastError());
  return false;
}

// LockFile answers at once instead of waiting; Conflict means another holder has the range and a
// retry may succeed, Failed that retrying is pointless.
LockResult File::lock(std::uint64_t offset, std::uint64_t length) {
  if (LockFile(handle_, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32),
               static_cast<DWORD>(length), static_cast<DWORD>(length >> 32)))
    return LockResult::Locked;
  const DWORD e = GetLastError();
  last_error_ = static_cast<int>(e);
  return e == ERROR_LOCK_VIOLATION || e == ERROR_SHARING_VIOLATION ? LockResult::Conflict
                                                                   : LockResult::Failed;
}

// The range must match the one given to lock exactly; Windows does not release part of a locked
// range.
void File::unlock(std::uint64_t offset, std::uint64_t length) {
  UnlockFile(handle_, static_cast<DWORD>(offset), static_cast<DWORD>(offset >> 32),
             static_cast<DWORD>(length), static_cast<DWORD>(length >> 32));
}

void File::close() noexcept {
  if (handle_) CloseHandle(handle_);  // ends every lock of this handle
  handle_ = nullptr;
}

bool file_exists(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool remove_file(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

void sleep_ms(int ms) { Sleep(static_cast<DWORD>(ms)); }

}  // namespace xb::table
