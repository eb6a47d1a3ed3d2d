/*
 * Keeps variable-length texts in a file of fixed-size blocks, in two layouts, and identifies each
 * text by the number of its first block. The header supplies the block size and the next free
 * block; read turns a block number into an offset, and write appends at next_free_ and then moves
 * it. In shared mode write holds a lock on the header's first byte and rereads the header under
 * it, since another process may have allocated meanwhile. Faults go through raise_fault; in open
 * and write, a true answer repeats the attempt.
 */
#include "table/memo_file.hpp"

#include <cstring>
#include <vector>

#include "table/fault.hpp"

namespace xb::table {
namespace {

constexpr std::uint64_t kMemoLockOffset = 0;
constexpr std::uint32_t kFptTextType = 1;
constexpr std::uint32_t kFptDefaultBlock = 64;
constexpr std::uint32_t kFptHeaderSize = 512;

std::uint32_t get_le32(const unsigned char* p) {
  // The top byte is widened to unsigned before the shift, because a value of 0x80 or more would
  // run into the sign bit of int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t get_be32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
void put_le32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put_be32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

}  // namespace

MemoFile::MemoFile(File f, std::string path, MemoKind kind, bool shared)
    : file_(std::move(f)), path_(std::move(path)), kind_(kind), shared_(shared) {}

std::unique_ptr<MemoFile> MemoFile::open(const std::string& path, MemoKind kind, bool shared,
                                         bool read_only) {
  for (;;) {
    int os = 0;
    File f = File::open(path, read_only, shared, os);
    if (f.is_open()) {
      std::unique_ptr<MemoFile> m(new MemoFile(std::move(f), path, kind, shared));
      // Only a failed open can be retried; an unusable header ends the call at once.
      if (m->read_header()) return m;
      raise_fault(corrupt_fault(path, "DBUSEAREA"));
      return nullptr;
    }
    if (!raise_fault(open_fault(path, os, "DBUSEAREA"))) return nullptr;
  }
}

bool MemoFile::create(const std::string& path, MemoKind kind) {
  int os = 0;
  File f = File::create(path, os);
  std::vector<unsigned char> header(kind == MemoKind::Dbt ? 512 : kFptHeaderSize, 0);
  if (kind == MemoKind::Dbt) {
    put_le32(header.data(), 1);
    put_le32(header.data() + 4, 512);  // the block size, where later readers look for it
  } else {
    // The first free block lies just past the header: 512 / 64 = 8, and block 8 starts at byte
    // 512. In the DBT branch the same place is block 1 of 512 bytes.
    put_be32(header.data(), kFptHeaderSize / kFptDefaultBlock);
    header[6] = static_cast<unsigned char>(kFptDefaultBlock >> 8);
    header[7] = static_cast<unsigned char>(kFptDefaultBlock & 0xFF);
  }
  if (f.is_open() && f.write_at(0, header.data(), header.size())) return true;
  // If the file never opened the code is in os, otherwise the write left it in the file object.
  raise_fault({EG_CREATE, kCreateFailed, "DBCREATE", path, f.is_open() ? f.last_error() : os});
  return false;
}

bool MemoFile::read_header() {
  unsigned char h[24] = {};
  // Eight bytes are enough. The rest of h stays zero in a shorter file, so a DBT size reads as 0
  // and falls back to 512.
  if (file_.read_at(0, h, sizeof h) < 8) return false;
  if (kind_ == MemoKind::Dbt) {
    next_free_ = get_le32(h);
    const std::uint32_t size = h[20] | (h[21] << 8);  // set by the later DBT form only
    // A size is taken only if it is a multiple of 32 from 32 to 32768: 1024 passes, 1000 becomes
    // 512.
    block_size_ = size >= 32 && size <= 32768 && size % 32 == 0 ? size : 512;
  } else {
    next_free_ = get_be32(h);
    block_size_ = (h[6] << 8) | h[7];
    if (block_size_ == 0) block_size_ = kFptDefaultBlock;
  }
  // Block 0 is the header itself and also stands for the empty text, so it can never be the next
  // free block.
  return next_free_ != 0;
}

std::string MemoFile::read(std::uint32_t block) {
  if (block == 0) return {};
  const std::int64_t size = file_.size();
  // Widened before multiplying, as block 10000000 of 512 bytes already lies beyond 32 bits.
  const std::uint64_t offset = static_cast<std::uint64_t>(block) * block_size_;
  if (size < 0 || offset >= static_cast<std::uint64_t>(size)) {
    raise_fault(corrupt_fault(path_, "MEMOREAD"));
    return {};
  }
  return kind_ == MemoKind::Dbt ? read_dbt(offset) : read_fpt(offset);
}

std::string MemoFile::read_dbt(std::uint64_t offset) {
  unsigned char head[8];
  if (file_.read_at(offset, head, 8) == 8 && head[0] == 0xFF && head[1] == 0xFF &&
      head[2] == 0x08 && head[3] == 0x00) {
    // The later DBT form: a block header with the length (header included).
    const std::uint32_t len = get_le32(head + 4);
    const std::int64_t size = file_.size();
    // The length counts its own 8-byte header, so a smaller value would wrap around in len - 8
    // below.
    if (len < 8 || offset + len > static_cast<std::uint64_t>(size)) {
      raise_fault(corrupt_fault(path_, "MEMOREAD"));
      return {};
    }
    std::string text(len - 8, '\0');
    file_.read_at(offset + 8, text.data(), text.size());
    return text;
  }
  // The text runs to the first 0x1A, or to the end of the file.
  std::string text;
  std::vector<char> chunk(4096);
  // Reads 4096 bytes at a time until the terminator turns up; a chunk that comes back short means
  // the end of the file, and the text ends there.
  for (std::uint64_t at = offset;; at += chunk.size()) {
    const std::int64_t got = file_.read_at(at, chunk.data(), chunk.size());
    if (got < 0) {
      raise_fault(read_fault(path_, file_.last_error()));
      return {};
    }
    const auto* end =
        static_cast<const char*>(std::memchr(chunk.data(), 0x1A, static_cast<std::size_t>(got)));
    if (end) {
      text.append(chunk.data(), static_cast<std::size_t>(end - chunk.data()));
      return text;
    }
    text.append(chunk.data(), static_cast<std::size_t>(got));
    if (got < static_cast<std::int64_t>(chunk.size())) return text;
  }
}

std::string MemoFile::read_fpt(std::uint64_t offset) {
  unsigned char head[8];
  const std::int64_t size = file_.size();
  if (file_.read_at(offset, head, 8) != 8) {
    raise_fault(corrupt_fault(path_, "MEMOREAD"));
    return {};
  }
  const std::uint32_t len = get_be32(head + 4);
  // Here the length excludes the 8-byte header. It is checked against the file size before the
  // string is allocated, so a damaged length cannot ask for gigabytes.
  if (offset + 8 + len > static_cast<std::uint64_t>(size)) {
    raise_fault(corrupt_fault(path_, "MEMOREAD"));
    return {};
  }
  std::string text(len, '\0');
  if (file_.read_at(offset + 8, text.data(), len) != static_cast<std::int64_t>(len)) {
    raise_fault(read_fault(path_, file_.last_error()));
    return {};
  }
  return text;
}

// Tries up to 2000 times with a 1 ms sleep between, so about two seconds or more; a lock call that
// fails outright ends the wait early.
bool MemoFile::lock_allocation() {
  // Another user may be allocating at this moment; such a lock is held for microseconds.
  for (int tries = 0; tries < 2000; ++tries) {
    const LockResult r = file_.lock(kMemoLockOffset, 1);
    if (r == LockResult::Locked) return true;
    if (r == LockResult::Failed) break;
    sleep_ms(1);
  }
  return false;
}

std::optional<std::uint32_t> MemoFile::write(std::string_view text) {
  // An empty text takes no block and leaves the file untouched; read turns the 0 back into "".
  if (text.empty()) return 0u;
  for (;;) {
    const bool locked = !shared_ || lock_allocation();
    // The pointer in memory may be stale when others write too, so it is read again under the
    // lock; an exclusive file can rely on next_free_.
    bool ok = locked && (!shared_ || read_header());
    const std::uint32_t block = next_free_;
    // A next-free block far beyond the end of the file is damage: writing there would make a
    // huge file of nothing.
    const std::int64_t size = file_.size();
    // One block of slack is allowed past the end, so a last block that was not padded to full
    // length still passes.
    if (ok && (size < 0 || block == 0 ||
               static_cast<std::uint64_t>(block) * block_size_ >
                   static_cast<std::uint64_t>(size) + block_size_)) {
      if (shared_) file_.unlock(kMemoLockOffset, 1);
      raise_fault(corrupt_fault(path_, "MEMOWRITE"));
      return std::nullopt;
    }
    std::vector<unsigned char> data;
    if (kind_ == MemoKind::Dbt) {
      data.assign(text.begin(), text.end());
      data.push_back(0x1A);
      data.push_back(0x1A);
    } else {
      data.resize(8);
      put_be32(data.data(), kFptTextType);
      put_be32(data.data() + 4, static_cast<std::uint32_t>(text.size()));
      data.insert(data.end(), text.begin(), text.end());
    }
    // Rounds up to whole blocks: 100 bytes of FPT text plus the 8-byte header make 108, which is 2
    // blocks of 64. The buffer is padded to 128 bytes, and a next free block of 8 becomes 10.
    const std::uint32_t blocks =
        static_cast<std::uint32_t>((data.size() + block_size_ - 1) / block_size_);
    data.resize(static_cast<std::size_t>(blocks) * block_size_, 0);
    unsigned char next[4];
    kind_ == MemoKind::Dbt ? put_le32(next, block + blocks) : put_be32(next, block + blocks);
    // The text first, then the pointer: a crash in between leaves an unused block only.
    ok =
        ok &&
        file_.write_at(static_cast<std::uint64_t>(block) * block_size_, data.data(), data.size()) &&
        file_.write_at(0, next, 4);
    // Released before the fault is raised, so other writers need not wait while it is handled.
    if (shared_ && locked) file_.unlock(kMemoLockOffset, 1);
    if (ok) {
      // Moved only after both writes succeed, so a retry on an exclusive file writes to the same
      // block again.
      next_free_ = block + blocks;
      return block;
    }
    Fault f = locked ? write_fault(path_, file_.last_error())
                     : Fault{EG_LOCK, kWriteFailed, "MEMOWRITE", path_, 0, true, true};
    if (!raise_fault(f)) return std::nullopt;
  }
}

}  // namespace xb::table
