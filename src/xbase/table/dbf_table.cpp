#include "table/dbf_table.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "table/fault.hpp"

namespace xb::table {
namespace {

constexpr std::size_t kWindowBytes = 64 * 1024;
constexpr std::size_t kTailBytes = 1024 * 1024;
constexpr std::size_t kMaxFields = 2046;  // what a 64 KB header holds
constexpr char kEndOfFile = 0x1A;

std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void put_le32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

bool has_memo_field(const std::vector<Field>& fields) {
  return std::any_of(fields.begin(), fields.end(), [](const Field& f) {
    return f.type == 'M' || f.type == 'G' || f.type == 'P' || (f.type == 'B' && f.width == 10);
  });
}

// The table header's date of last update: today.
void stamp_today(unsigned char* ymd) {
  const std::time_t now = std::time(nullptr);
  const std::tm* t = std::localtime(&now);
  ymd[0] = static_cast<unsigned char>(t ? t->tm_year % 256 : 0);
  ymd[1] = static_cast<unsigned char>(t ? t->tm_mon + 1 : 1);
  ymd[2] = static_cast<unsigned char>(t ? t->tm_mday : 1);
}

std::optional<MemoKind> memo_kind_of(std::uint8_t version, const std::string& path) {
  switch (version) {
    case 0x83:
    case 0x8B:
    case 0x8E:
    case 0xCB: return MemoKind::Dbt;
    case 0xF5:
    case 0x30:
    case 0x31:
    case 0x32:
    case 0xFB: return MemoKind::Fpt;
    default:
      // A plain version byte with memo fields: whichever memo file is there.
      return file_exists(memo_path(path, MemoKind::Fpt)) ? MemoKind::Fpt : MemoKind::Dbt;
  }
}

bool valid_field_name(const std::string& n) {
  if (n.empty() || n.size() > 10 || !std::isalpha(static_cast<unsigned char>(n[0]))) return false;
  return std::all_of(n.begin(), n.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

bool valid_field_spec(const FieldSpec& f) {
  if (!valid_field_name(f.name)) return false;
  switch (f.type) {
    case 'C': return f.width >= 1 && f.width <= 65534 && f.decimals == 0;
    case 'N':
      return f.width >= 1 && f.width <= 20 && f.decimals >= 0 &&
             (f.decimals == 0 || f.decimals <= std::min(15, f.width - 2));
    case 'D': return f.width == 8;
    case 'L': return f.width == 1;
    case 'M': return f.width == 10;
    default: return false;
  }
}

}  // namespace

std::string memo_path(const std::string& table_path, MemoKind kind) {
  const std::size_t slash = table_path.find_last_of("/\\");
  const std::size_t dot = table_path.find_last_of('.');
  const std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                               ? table_path.substr(0, dot)
                               : table_path;
  const bool upper =
      table_path.size() >= 4 && std::isupper(static_cast<unsigned char>(table_path.back()));
  if (kind == MemoKind::Dbt) return base + (upper ? ".DBT" : ".dbt");
  return base + (upper ? ".FPT" : ".fpt");
}

DbfTable::~DbfTable() {
  flush();
  if (memo_) memo_->close();
  file_.close();
}

std::unique_ptr<DbfTable> DbfTable::open(const std::string& path, bool shared, bool read_only) {
  for (;;) {
    int os = 0;
    File f = File::open(path, read_only, shared, os);
    if (!f.is_open()) {
      if (raise_fault(open_fault(path, os, "DBUSEAREA"))) continue;
      return nullptr;
    }
    std::unique_ptr<DbfTable> t(new DbfTable);
    t->file_ = std::move(f);
    t->path_ = path;
    t->shared_ = shared;
    t->read_only_ = read_only;
    std::vector<unsigned char> h(32 + 32 * kMaxFields + 264);
    const std::int64_t got = t->file_.read_at(0, h.data(), h.size());
    if (got < 0 || !t->parse_header(h.data(), static_cast<std::size_t>(got), t->file_.size())) {
      raise_fault(corrupt_fault(path, "DBUSEAREA"));
      return nullptr;
    }
    if (has_memo_field(t->fields_)) {
      const MemoKind kind = *memo_kind_of(t->version_, path);
      t->memo_ = MemoFile::open(memo_path(path, kind), kind, shared, read_only);
      if (!t->memo_) return nullptr;
    }
    return t;
  }
}

bool DbfTable::parse_header(const unsigned char* h, std::size_t n, std::int64_t file_size) {
  if (n < 32 || file_size < 32) return false;
  version_ = h[0];
  count_ = le32(h + 4);
  header_size_ = h[8] | (h[9] << 8);
  record_size_ = h[10] | (h[11] << 8);
  if (header_size_ < 32 + 32 + 1 || header_size_ > n || record_size_ < 2) return false;
  std::uint32_t offset = 1;
  for (std::size_t p = 32; p + 32 <= header_size_ && h[p] != 0x0D; p += 32) {
    Field f;
    const auto* name = reinterpret_cast<const char*>(h + p);
    f.name.assign(name, strnlen(name, 11));
    for (char& c : f.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    f.type = static_cast<char>(std::toupper(h[p + 11]));
    f.width = h[p + 16];
    f.decimals = h[p + 17];
    f.flags = h[p + 18];
    if (f.type == 'C') {  // long character fields keep the high byte of the width in decimals
      f.width = static_cast<std::uint16_t>(h[p + 16] | (h[p + 17] << 8));
      f.decimals = 0;
    }
    if (f.name.empty() || f.width == 0) return false;
    f.offset = offset;
    offset += f.width;
    fields_.push_back(std::move(f));
  }
  if (fields_.empty() || offset != record_size_) return false;
  const std::uint64_t needed = header_size_ + static_cast<std::uint64_t>(count_) * record_size_;
  if (needed > static_cast<std::uint64_t>(file_size)) return false;
  count_on_disk_ = count_;
  blank_.assign(record_size_, ' ');
  return true;
}

bool DbfTable::create(const std::string& path, const std::vector<FieldSpec>& specs) {
  std::vector<Field> fields;
  std::uint32_t offset = 1;
  for (const FieldSpec& s : specs) {
    const bool duplicate =
        std::any_of(fields.begin(), fields.end(), [&](const Field& f) { return f.name == s.name; });
    if (!valid_field_spec(s) || duplicate || offset + s.width > 65535) {
      raise_fault({EG_ARG, kBadStructure, "DBCREATE", path, 0, true, false});
      return false;
    }
    fields.push_back({s.name, s.type, static_cast<std::uint16_t>(s.width),
                      static_cast<std::uint8_t>(s.decimals), 0, offset});
    offset += static_cast<std::uint32_t>(s.width);
  }
  if (fields.empty() || fields.size() > kMaxFields) {
    raise_fault({EG_ARG, kBadStructure, "DBCREATE", path, 0, true, false});
    return false;
  }
  const bool memo = has_memo_field(fields);
  const std::size_t header_size = 32 + 32 * fields.size() + 2;
  std::vector<unsigned char> h(header_size + 1, 0);
  h[0] = memo ? 0x83 : 0x03;
  stamp_today(h.data() + 1);
  h[8] = static_cast<unsigned char>(header_size & 0xFF);
  h[9] = static_cast<unsigned char>(header_size >> 8);
  h[10] = static_cast<unsigned char>(offset & 0xFF);
  h[11] = static_cast<unsigned char>(offset >> 8);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    unsigned char* d = h.data() + 32 + 32 * i;
    std::memcpy(d, fields[i].name.data(), fields[i].name.size());
    d[11] = static_cast<unsigned char>(fields[i].type);
    d[16] = static_cast<unsigned char>(fields[i].width & 0xFF);
    d[17] = fields[i].type == 'C' ? static_cast<unsigned char>(fields[i].width >> 8)
                                  : fields[i].decimals;
  }
  h[header_size - 2] = 0x0D;
  h[header_size] = kEndOfFile;
  int os = 0;
  File f = File::create(path, os);
  if (!f.is_open() || !f.write_at(0, h.data(), h.size())) {
    raise_fault({EG_CREATE, kCreateFailed, "DBCREATE", path, f.is_open() ? f.last_error() : os});
    return false;
  }
  f.close();
  return !memo || MemoFile::create(memo_path(path, MemoKind::Dbt), MemoKind::Dbt);
}

std::uint32_t DbfTable::refresh() {
  if (!shared_) return count_;
  unsigned char c[4];
  if (file_.read_at(4, c, 4) == 4 && le32(c) != count_) {
    const std::uint32_t n = le32(c);
    const std::int64_t size = file_.size();
    // A count the file cannot hold yet is a header being written: keep what fits.
    const std::uint64_t fits =
        size > header_size_ ? (static_cast<std::uint64_t>(size) - header_size_) / record_size_ : 0;
    count_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, fits));
    count_on_disk_ = count_;
  }
  return count_;
}

bool DbfTable::read(std::uint32_t n, char* buf) {
  if (n == 0 || n > count_) {
    std::memset(buf, ' ', record_size_);
    return false;
  }
  if (n > count_on_disk_) {
    std::memcpy(buf, tail_.data() + static_cast<std::size_t>(n - count_on_disk_ - 1) * record_size_,
                record_size_);
    return true;
  }
  const bool neighbour = n == last_read_ + 1 || n + 1 == last_read_;
  last_read_ = n;
  // Exclusive tables read a window of records when the reading goes from one record to the
  // next (a scan); a jump (a seek) reads the one record.
  if (!shared_ && (neighbour || (n >= window_first_ && n < window_first_ + window_count_))) {
    if (n < window_first_ || n >= window_first_ + window_count_) {
      const std::uint32_t per =
          static_cast<std::uint32_t>(std::max<std::size_t>(1, kWindowBytes / record_size_));
      // Reading backwards fills the window below the record, forwards above it.
      const std::uint32_t first = n < window_first_ && n > per ? n - per + 1 : n;
      const std::uint32_t count = std::min(per, count_on_disk_ - first + 1);
      window_.resize(static_cast<std::size_t>(count) * record_size_);
      window_count_ = 0;
      if (!read_block(first, count, window_.data())) {
        std::memset(buf, ' ', record_size_);
        return false;
      }
      window_first_ = first;
      window_count_ = count;
    }
    std::memcpy(buf, window_.data() + static_cast<std::size_t>(n - window_first_) * record_size_,
                record_size_);
    return true;
  }
  return read_block(n, 1, buf);
}

bool DbfTable::read_block(std::uint32_t first, std::uint32_t n, char* buf) {
  const std::size_t bytes = static_cast<std::size_t>(n) * record_size_;
  for (;;) {
    const std::uint64_t at = header_size_ + static_cast<std::uint64_t>(first - 1) * record_size_;
    const std::int64_t got = file_.read_at(at, buf, bytes);
    if (got == static_cast<std::int64_t>(bytes)) return true;
    Fault f = got < 0 ? read_fault(path_, file_.last_error()) : corrupt_fault(path_, "DBREAD");
    if (!raise_fault(f)) {
      std::memset(buf, ' ', bytes);
      return false;
    }
  }
}

bool DbfTable::write(std::uint32_t n, const char* buf) {
  if (n == 0 || n > count_) return false;
  if (n > count_on_disk_) {
    std::memcpy(tail_.data() + static_cast<std::size_t>(n - count_on_disk_ - 1) * record_size_, buf,
                record_size_);
    return true;
  }
  if (n >= window_first_ && n < window_first_ + window_count_)
    std::memcpy(window_.data() + static_cast<std::size_t>(n - window_first_) * record_size_, buf,
                record_size_);
  for (;;) {
    const std::uint64_t at = header_size_ + static_cast<std::uint64_t>(n - 1) * record_size_;
    if (file_.write_at(at, buf, record_size_)) {
      header_dirty_ = true;
      return true;
    }
    if (!raise_fault(write_fault(path_, file_.last_error()))) return false;
  }
}

bool DbfTable::lock_header() {
  // Appends by other users hold this lock for a moment only.
  for (int tries = 0; tries < 2000; ++tries) {
    const LockResult r = file_.lock(kLockBase, 1);
    if (r == LockResult::Locked) return true;
    if (r == LockResult::Failed) return false;
    sleep_ms(1);
  }
  return false;
}

std::uint32_t DbfTable::append(const char* buf, bool& lock_conflict) {
  lock_conflict = false;
  if (!shared_) {
    tail_.insert(tail_.end(), buf, buf + record_size_);
    ++count_;
    header_dirty_ = true;
    if (tail_.size() >= kTailBytes && !write_tail()) return 0;
    return count_;
  }
  if (!lock_header()) {
    lock_conflict = true;
    return 0;
  }
  refresh();
  const std::uint32_t n = count_ + 1;
  if (lock_record(n) != LockState::Locked) {
    file_.unlock(kLockBase, 1);
    lock_conflict = true;
    return 0;
  }
  const std::uint64_t at = header_size_ + static_cast<std::uint64_t>(n - 1) * record_size_;
  std::vector<char> rec(buf, buf + record_size_);
  rec.push_back(kEndOfFile);
  bool ok;
  for (;;) {
    ok = file_.write_at(at, rec.data(), rec.size());
    if (ok) {
      count_ = count_on_disk_ = n;
      ok = write_header(/*with_count=*/true);
    }
    if (ok || !raise_fault(write_fault(path_, file_.last_error()))) break;
  }
  file_.unlock(kLockBase, 1);
  if (!ok) {
    unlock_record(n);
    return 0;
  }
  return n;
}

bool DbfTable::write_header(bool with_count) {
  unsigned char h[8];
  h[0] = version_;
  stamp_today(h + 1);
  put_le32(h + 4, count_on_disk_);
  if (!file_.write_at(0, h, with_count ? sizeof h : 4)) return false;
  header_dirty_ = false;
  return true;
}

bool DbfTable::write_header() {
  // In a shared table the count belongs to the appends, which write it under the header lock;
  // a user who only rewrote records would put back a count that others' appends have passed.
  return write_header(!shared_);
}

bool DbfTable::write_tail() {
  if (tail_.empty()) return true;
  for (;;) {
    const std::uint64_t at =
        header_size_ + static_cast<std::uint64_t>(count_on_disk_) * record_size_;
    tail_.push_back(kEndOfFile);
    const bool ok = file_.write_at(at, tail_.data(), tail_.size());
    tail_.pop_back();
    if (ok) {
      count_on_disk_ = count_;
      tail_.clear();
      return write_header();
    }
    if (!raise_fault(write_fault(path_, file_.last_error()))) return false;
  }
}

bool DbfTable::flush() {
  if (!file_.is_open() || read_only_) return true;
  if (!write_tail()) return false;
  return !header_dirty_ || write_header();
}

bool DbfTable::commit() {
  if (!flush()) return false;
  return read_only_ || file_.sync();
}

LockState DbfTable::lock_record(std::uint32_t n) {
  if (!shared_) return LockState::Locked;
  switch (file_.lock(kLockBase + n, 1)) {
    case LockResult::Locked: return LockState::Locked;
    case LockResult::Conflict: return LockState::Conflict;
    default: return LockState::Failed;
  }
}

void DbfTable::unlock_record(std::uint32_t n) {
  if (shared_) file_.unlock(kLockBase + n, 1);
}

LockState DbfTable::lock_file() {
  if (!shared_) return LockState::Locked;
  switch (file_.lock(kLockBase + 1, kFileLockLength)) {
    case LockResult::Locked: return LockState::Locked;
    case LockResult::Conflict: return LockState::Conflict;
    default: return LockState::Failed;
  }
}

void DbfTable::unlock_file() {
  if (shared_) file_.unlock(kLockBase + 1, kFileLockLength);
}

}  // namespace xb::table
