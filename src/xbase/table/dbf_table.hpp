// One open DBF table with its memo file and its own file handle: records by number, the
// header's record count, and the byte-range locks other xBase programs honour.
//
// Exclusive tables read through a window of records and keep appended records back until a
// flush; shared tables read every record from the file and write at once. Records are written
// before the header counts them, so a process killed at any point leaves a table that opens
// and holds every record that was flushed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "table/file.hpp"
#include "table/memo_file.hpp"

namespace xb::table {

struct Field {
  std::string name;  // upper case, up to 10 characters
  char type = 'C';
  std::uint16_t width = 0;
  std::uint8_t decimals = 0;
  std::uint8_t flags = 0;
  std::uint32_t offset = 0;  // in the record, after the deletion flag
};

/// What DBCREATE asks for: name, type letter, width, decimals.
struct FieldSpec {
  std::string name;
  char type;
  int width;
  int decimals;
};

/// Lock offsets beyond any data (the table's own convention with other xBase programs).
inline constexpr std::uint64_t kLockBase = 1000000000;
inline constexpr std::uint64_t kFileLockLength = 1000000000;

enum class LockState { Locked, Conflict, Failed };

class DbfTable {
 public:
  /// Opens a table and its memo file. Raises the error (a sharing violation has OsCode 32) and
  /// answers null when it stays closed.
  static std::unique_ptr<DbfTable> open(const std::string& path, bool shared, bool read_only);
  /// Creates a table (and its memo file when a field needs one). Raises and answers false.
  static bool create(const std::string& path, const std::vector<FieldSpec>& fields);

  ~DbfTable();
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  const std::string& path() const noexcept { return path_; }
  bool shared() const noexcept { return shared_; }
  bool read_only() const noexcept { return read_only_; }
  const std::vector<Field>& fields() const noexcept { return fields_; }
  std::size_t record_size() const noexcept { return record_size_; }
  MemoFile* memo() noexcept { return memo_.get(); }
  std::uint8_t version() const noexcept { return version_; }

  /// The record count as last known; refresh() re-reads it from a shared file.
  std::uint32_t count() const noexcept { return count_; }
  std::uint32_t refresh();
  /// Reads record n (1..count) into buf. A failure raises; buf is then blank.
  bool read(std::uint32_t n, char* buf);
  /// Reads records first..first+n-1 in one go into buf (n * record_size bytes).
  bool read_block(std::uint32_t first, std::uint32_t n, char* buf);
  /// Writes record n. A failure raises and answers false.
  bool write(std::uint32_t n, const char* buf);
  /// Appends a record. Shared: under the header lock, with the new record locked before it is
  /// written and the header updated at once. Answers the new number, 0 when the lock failed
  /// (`lock_conflict` set) or writing failed (raised).
  std::uint32_t append(const char* buf, bool& lock_conflict);
  /// Writes what an exclusive table holds back, then the header.
  bool flush();
  /// flush() and hands the data to the disk.
  bool commit();

  // Locks, as byte ranges: a record, the whole table, the header (appends).
  LockState lock_record(std::uint32_t n);
  void unlock_record(std::uint32_t n);
  LockState lock_file();
  void unlock_file();

  /// A blank record: the deletion flag and every field blank.
  const std::vector<char>& blank_record() const noexcept { return blank_; }

 private:
  DbfTable() = default;
  bool parse_header(const unsigned char* h, std::size_t n, std::int64_t file_size);
  bool write_header();
  bool write_header(bool with_count);
  bool write_tail();
  bool lock_header();

  File file_;
  std::unique_ptr<MemoFile> memo_;
  std::string path_;
  bool shared_ = false;
  bool read_only_ = false;
  std::uint8_t version_ = 0x03;
  std::uint32_t header_size_ = 0;
  std::uint32_t record_size_ = 0;
  std::vector<Field> fields_;
  std::vector<char> blank_;
  std::uint32_t count_ = 0;
  // Exclusive tables only: records count_on_disk_+1 .. count_ wait in tail_, and a window of
  // records read lately is kept for sequential reading.
  std::uint32_t count_on_disk_ = 0;
  std::vector<char> tail_;
  std::uint32_t window_first_ = 0;
  std::uint32_t window_count_ = 0;
  std::vector<char> window_;
  std::uint32_t last_read_ = 0;
  bool header_dirty_ = false;
};

/// The memo file that belongs to a table file ("x.dbf" → "x.dbt" / "x.fpt").
std::string memo_path(const std::string& table_path, MemoKind kind);

}  // namespace xb::table
