// The system layer of the tables: one open file with positioned reads and writes and
// non-blocking byte-range locks. Each work area owns its own File, so two areas of one process
// lock against each other as two users do (open-file-description locks on POSIX, LockFile on
// Windows).
#pragma once

#include <cstdint>
#include <string>

namespace xb::table {

/// The system's code for a sharing violation, reported by open() on every platform.
inline constexpr int kSharingViolation = 32;

enum class LockResult { Locked, Conflict, Failed };

class File {
 public:
  File() = default;
  File(File&& o) noexcept;
  File& operator=(File&& o) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { close(); }

  /// Opens an existing file. Exclusive opening fails with kSharingViolation while another
  /// handle has the file open, and shared opening fails while one holds it exclusively.
  /// On failure the result is closed and `os_error` holds the system's code.
  static File open(const std::string& path, bool read_only, bool shared, int& os_error);
  /// Creates (or truncates) a file and holds it exclusively.
  static File create(const std::string& path, int& os_error);

  bool is_open() const noexcept;
  bool read_only() const noexcept { return read_only_; }
  /// Reads up to n bytes at an offset: the count read (short at the end of the file), or -1.
  std::int64_t read_at(std::uint64_t offset, void* buffer, std::size_t n);
  /// Writes all n bytes at an offset.
  bool write_at(std::uint64_t offset, const void* data, std::size_t n);
  /// The file's size, or -1.
  std::int64_t size();
  bool truncate(std::uint64_t size);
  /// Hands written data to the disk (DBCOMMIT).
  bool sync();
  /// Takes an exclusive lock on a byte range without waiting. Locking a range this very handle
  /// already holds is the caller's business (platforms differ): keep track of your own locks.
  LockResult lock(std::uint64_t offset, std::uint64_t length);
  void unlock(std::uint64_t offset, std::uint64_t length);
  /// The system's code of the last failure.
  int last_error() const noexcept { return last_error_; }
  void close() noexcept;

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
  bool write_locks_ = false;  // a read-only descriptor holds read locks only
#endif
  bool read_only_ = false;
  int last_error_ = 0;
};

bool file_exists(const std::string& path);
bool remove_file(const std::string& path);
/// Sleeps for a number of milliseconds (lock retries).
void sleep_ms(int ms);

}  // namespace xb::table
