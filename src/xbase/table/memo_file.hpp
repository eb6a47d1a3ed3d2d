// Memo files: DBT (512-byte blocks, text ended by 0x1A) and FPT (blocks with a type and a
// length). New text always goes to fresh blocks at the end of the file and the header's
// next-free pointer moves after it is written, so a process killed half way leaves at most an
// unused block, never a damaged memo.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "table/file.hpp"

namespace xb::table {

enum class MemoKind { Dbt, Fpt };

class MemoFile {
 public:
  /// Opens a memo file; raises and answers null when it cannot be used.
  static std::unique_ptr<MemoFile> open(const std::string& path, MemoKind kind, bool shared,
                                        bool read_only);
  /// Writes an empty memo file; raises and answers false on failure.
  static bool create(const std::string& path, MemoKind kind);

  MemoKind kind() const noexcept { return kind_; }
  const std::string& path() const noexcept { return path_; }
  /// The memo at a block; "" for block 0. A damaged memo raises the corruption error and
  /// reads as "".
  std::string read(std::uint32_t block);
  /// Stores a text in new blocks and answers the first, 0 for "". Raises on failure (empty).
  std::optional<std::uint32_t> write(std::string_view text);
  void close() { file_.close(); }

 private:
  MemoFile(File f, std::string path, MemoKind kind, bool shared);
  bool read_header();
  bool lock_allocation();
  std::string read_dbt(std::uint64_t offset);
  std::string read_fpt(std::uint64_t offset);

  File file_;
  std::string path_;
  MemoKind kind_;
  bool shared_;
  std::uint32_t block_size_ = 512;
  std::uint32_t next_free_ = 1;  // as last read or written
};

}  // namespace xb::table
