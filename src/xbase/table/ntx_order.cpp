#include "table/ntx_order.hpp"

#include <algorithm>
#include <cstring>
#include <set>

#include "table/fault.hpp"

namespace xb::table {
namespace {

constexpr std::size_t kPageSize = 1024;
constexpr std::size_t kHeaderKeyText = 22, kHeaderUnique = 278, kHeaderDescending = 280,
                      kHeaderForText = 282;
constexpr std::size_t kMaxCachedPages = 16384;  // 16 MB of pages at most
constexpr std::size_t kChunk = 1 << 20;         // pages written at a time by a build
constexpr int kMaxDepth = 40;

std::uint16_t le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void put16(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::string text_at(const unsigned char* p, std::size_t max) {
  const auto* c = reinterpret_cast<const char*>(p);
  return std::string(c, strnlen(c, max));
}

std::string base_name(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name.substr(0, 10);
}

}  // namespace

int ntx_max_keys(int key_size) noexcept {
  // As many items as fit beside the offset table, rounded down to an even number so that a
  // split leaves two equal halves.
  const int fit =
      static_cast<int>((kPageSize - 2) / static_cast<std::size_t>(key_size + 8 + 2)) - 1;
  return std::max(2, fit & ~1);
}

/// One page, decoded: items 0..n-1 hold keys, item n only the rightmost child.
struct NtxOrder::Page {
  std::uint32_t offset = 0;
  struct Item {
    std::uint32_t child = 0;
    std::uint32_t recno = 0;
    std::string key;
  };
  std::vector<Item> items;  // n + 1
  std::size_t keys() const noexcept { return items.size() - 1; }
  bool leaf() const noexcept { return items.back().child == 0 && items.front().child == 0; }
};

NtxOrder::~NtxOrder() = default;

NtxOrder::NtxOrder(OrderSpec spec, File file, std::string path, bool shared)
    : TreeOrder(std::move(spec)), file_(std::move(file)), path_(std::move(path)), shared_(shared) {
  max_keys_ = ntx_max_keys(this->spec().format.size);
  half_ = max_keys_ / 2;
}

std::unique_ptr<NtxOrder> NtxOrder::create(const std::string& path, OrderSpec spec,
                                           const KeyBatch& sorted, bool shared) {
  int os = 0;
  File f = File::create(path, os);
  if (!f.is_open()) {
    raise_fault({EG_CREATE, kCreateFailed, "ORDCREATE", path, os});
    return nullptr;
  }
  const std::size_t ks = spec.format.size;
  const int m = ntx_max_keys(static_cast<int>(ks));
  const std::size_t item = ks + 8;
  const std::size_t table = 2 + 2 * static_cast<std::size_t>(m + 1);
  struct Slot {
    std::uint32_t child;
    std::uint32_t index;  // into the batch
  };
  // Pages go out in chunks as they are made; the header, which names the root, comes last.
  std::vector<unsigned char> out;
  out.reserve(kChunk + kPageSize);
  std::uint64_t written = kPageSize;
  bool ok = true;
  auto add_page = [&](const Slot* items, std::size_t keys, std::uint32_t last_child) {
    if (out.size() >= kChunk) {
      ok = ok && f.write_at(written, out.data(), out.size());
      written += out.size();
      out.clear();
    }
    const std::size_t at = out.size();
    const auto offset = static_cast<std::uint32_t>(written + at);
    out.resize(at + kPageSize, 0);
    unsigned char* p = out.data() + at;
    put16(p, static_cast<std::uint32_t>(keys));
    for (std::size_t i = 0; i <= static_cast<std::size_t>(m); ++i)
      put16(p + 2 + 2 * i, static_cast<std::uint32_t>(table + i * item));
    for (std::size_t i = 0; i < keys; ++i) {
      unsigned char* it = p + table + i * item;
      put32(it, items[i].child);
      put32(it + 4, sorted.recno(items[i].index));
      std::memcpy(it + 8, sorted.key(items[i].index).data(), ks);
    }
    put32(p + table + keys * item, last_child);
    return offset;
  };
  // Bottom-up: a level's keys are cut into pages with one key between neighbours; those keys,
  // pointing to the page on their left, make the level above.
  std::vector<Slot> level;
  level.reserve(sorted.size());
  for (std::size_t i = 0; i < sorted.size(); ++i)
    level.push_back({0, static_cast<std::uint32_t>(i)});
  std::uint32_t below_last = 0;  // the rightmost page of the level below
  std::uint32_t root = 0;
  for (;;) {
    const std::size_t n = level.size();
    if (n <= static_cast<std::size_t>(m)) {
      root = add_page(level.data(), n, below_last);
      break;
    }
    const std::size_t pages = (n + 1 + m) / (m + 1);
    const std::size_t per = (n - (pages - 1)) / pages, extra = (n - (pages - 1)) % pages;
    std::vector<Slot> up;
    up.reserve(pages);
    std::size_t at = 0;
    for (std::size_t p = 0; p < pages; ++p) {
      const std::size_t take = per + (p < extra ? 1 : 0);
      const bool last = p + 1 == pages;
      // The rightmost child: the child of the key that follows the page, or for the last page
      // the rightmost page below.
      const std::uint32_t right = last ? below_last : level[at + take].child;
      const std::uint32_t off = add_page(level.data() + at, take, right);
      at += take;
      if (last) {
        below_last = off;
      } else {
        up.push_back({off, level[at].index});
        ++at;
      }
    }
    level.swap(up);
  }
  ok = ok && f.write_at(written, out.data(), out.size());
  unsigned char h[kPageSize] = {};
  put16(h, spec.for_text.empty() ? 6 : 7);
  put16(h + 2, 1);
  put32(h + 4, root);
  put32(h + 8, 0);
  put16(h + 12, static_cast<std::uint32_t>(item));
  put16(h + 14, static_cast<std::uint32_t>(ks));
  put16(h + 16, spec.format.decimals);
  put16(h + 18, static_cast<std::uint32_t>(m));
  put16(h + 20, static_cast<std::uint32_t>(m / 2));
  std::memcpy(h + kHeaderKeyText, spec.key_text.data(),
              std::min<std::size_t>(255, spec.key_text.size()));
  h[kHeaderUnique] = spec.unique ? 1 : 0;
  h[kHeaderDescending] = spec.descending ? 1 : 0;
  std::memcpy(h + kHeaderForText, spec.for_text.data(),
              std::min<std::size_t>(255, spec.for_text.size()));
  if (!ok || !f.write_at(0, h, kPageSize)) {
    raise_fault({EG_CREATE, kCreateFailed, "ORDCREATE", path, f.last_error()});
    return nullptr;
  }
  f.close();
  // Opened again with the table's sharing, as a later ORDLISTADD would; the keys in memory are
  // the batch that was just written.
  File g = File::open(path, false, shared, os);
  if (!g.is_open()) {
    raise_fault(open_fault(path, os, "ORDCREATE"));
    return nullptr;
  }
  std::unique_ptr<NtxOrder> o(new NtxOrder(std::move(spec), std::move(g), path, shared));
  unsigned char header[24];
  if (!o->read_header(header)) {
    raise_fault(corrupt_fault(path, "ORDCREATE"));
    return nullptr;
  }
  o->TreeOrder::load(sorted);
  return o;
}

std::unique_ptr<NtxOrder> NtxOrder::open(
    const std::string& path, bool shared, bool read_only,
    const std::function<std::optional<KeyType>(const OrderSpec&)>& key_type) {
  for (;;) {
    int os = 0;
    File f = File::open(path, read_only, shared, os);
    if (!f.is_open()) {
      if (raise_fault(open_fault(path, os, "ORDLISTADD"))) continue;
      return nullptr;
    }
    unsigned char h[kPageSize] = {};
    if (f.read_at(0, h, kPageSize) != static_cast<std::int64_t>(kPageSize)) {
      raise_fault(corrupt_fault(path, "ORDLISTADD"));
      return nullptr;
    }
    OrderSpec spec;
    spec.name = base_name(path);
    spec.key_text = text_at(h + kHeaderKeyText, 256);
    spec.for_text = text_at(h + kHeaderForText, 256);
    spec.unique = h[kHeaderUnique] != 0;
    spec.descending = h[kHeaderDescending] != 0;
    const std::uint16_t key_size = le16(h + 14);
    spec.format.size = key_size;
    spec.format.decimals = static_cast<std::uint8_t>(le16(h + 16));
    const std::optional<KeyType> type = key_type(spec);
    if (!type || key_size == 0 || key_size > kMaxKeySize || le16(h + 12) != key_size + 8) {
      raise_fault(corrupt_fault(path, "ORDLISTADD"));
      return nullptr;
    }
    spec.format.type = *type;
    std::unique_ptr<NtxOrder> o(new NtxOrder(std::move(spec), std::move(f), path, shared));
    if (!o->load(true)) return nullptr;
    return o;
  }
}

bool NtxOrder::read_header(unsigned char* h) {
  if (file_.read_at(0, h, 24) != 24) return false;
  const std::uint16_t sig = le16(h);
  const int m = le16(h + 18);
  const std::int64_t size = file_.size();
  counter_ = le16(h + 2);
  root_ = le32(h + 4);
  free_ = le32(h + 8);
  file_end_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
  if ((sig & 0xFF) != 6 && (sig & 0xFF) != 7) return false;
  if (m < 2 || 2 + 2 * static_cast<std::size_t>(m + 1) +
                       static_cast<std::size_t>(m + 1) * (spec().format.size + 8) >
                   kPageSize)
    return false;
  max_keys_ = m;
  half_ = std::clamp(static_cast<int>(le16(h + 20)), 1, m / 2);  // never trust it beyond that
  return root_ >= kPageSize && root_ % kPageSize == 0 && root_ + kPageSize <= file_end_;
}

bool NtxOrder::load(bool take_lock) {
  // The whole file is read at once and walked in memory; every page is checked, and a page
  // met twice (a loop) or a walk too deep is damage, not a reason to hang.
  const bool locked = take_lock && lock_index();
  unsigned char h[24];
  bool ok = read_header(h);
  std::vector<unsigned char> data;
  if (ok) {
    data.resize(file_end_ - file_end_ % kPageSize);
    ok = file_.read_at(0, data.data(), data.size()) == static_cast<std::int64_t>(data.size());
  }
  if (locked) unlock_index();
  const std::size_t ks = spec().format.size, item = ks + 8;
  KeyBatch batch(ks);
  std::set<std::uint32_t> seen;
  struct Step {
    std::uint32_t page;
    std::size_t next;  // the item whose child is walked next; its key follows that child
  };
  std::vector<Step> stack;
  // In order, so that a sound file needs no sorting. Every page is checked before use, and
  // a page met twice (a loop) or a walk too deep is damage, not a reason to hang.
  auto enter = [&](std::uint32_t page) {
    if (page % kPageSize != 0 || page + kPageSize > data.size() || stack.size() > kMaxDepth ||
        le16(data.data() + page) > static_cast<std::size_t>(max_keys_) || !seen.insert(page).second)
      return false;
    stack.push_back({page, 0});
    return true;
  };
  if (ok) ok = enter(root_);
  while (ok && !stack.empty()) {
    Step& s = stack.back();
    const unsigned char* p = data.data() + s.page;
    const std::size_t n = le16(p);
    if (s.next > n) {
      stack.pop_back();
      if (!stack.empty()) {  // the key after the child just finished
        const Step& up = stack.back();
        const unsigned char* q = data.data() + up.page;
        if (up.next - 1 < le16(q)) {
          const std::size_t off = le16(q + 2 + 2 * (up.next - 1));
          batch.add({reinterpret_cast<const char*>(q + off + 8), ks}, le32(q + off + 4));
        }
      }
      continue;
    }
    const std::size_t off = le16(p + 2 + 2 * s.next);
    if (off < 2 || off + item > kPageSize) {
      ok = false;
      break;
    }
    const std::uint32_t child = le32(p + off);
    const std::size_t i = s.next++;
    if (child != 0) {
      ok = enter(child);
    } else if (i < n) {
      batch.add({reinterpret_cast<const char*>(p + off + 8), ks}, le32(p + off + 4));
    }
  }
  if (!ok) {
    raise_fault(corrupt_fault(path_, "ORDLISTADD"));
    return false;
  }
  // Equal keys of another program's file need not be in record order; the keys in memory are.
  bool in_order = true;
  for (std::size_t i = 1; i < batch.size() && in_order; ++i)
    if (const int c = compare()(batch.key(i - 1), batch.key(i))) {
      in_order = c < 0;
    } else {
      in_order = batch.recno(i - 1) < batch.recno(i);
    }
  if (!in_order) batch.sort(compare(), false);
  TreeOrder::load(batch);
  pages_.clear();
  dirty_.clear();
  return true;
}

bool NtxOrder::lock_index() {
  if (!shared_) return true;
  // Writers hold the lock for one change only: wait for it a little.
  for (int tries = 0; tries < 5000; ++tries) {
    const LockResult r = file_.lock(kIndexLockOffset, 1);
    if (r == LockResult::Locked) return true;
    if (r == LockResult::Failed) return false;
    sleep_ms(1);
  }
  return false;
}

void NtxOrder::unlock_index() {
  if (shared_) file_.unlock(kIndexLockOffset, 1);
}

bool NtxOrder::refresh() {
  if (!shared_ || !file_.is_open()) return true;
  unsigned char c[2];
  if (file_.read_at(2, c, 2) != 2) {
    raise_fault(read_fault(path_, file_.last_error()));
    return false;
  }
  if (le16(c) == counter_) return true;
  return load(true);
}

template <class F>
bool NtxOrder::change(F&& f) {
  for (;;) {
    if (!lock_index()) {
      if (raise_fault({EG_LOCK, kWriteFailed, "ORDUPDATE", path_, 0, true, true})) continue;
      return false;
    }
    const std::uint16_t known = counter_;
    unsigned char h[24];
    bool ok = read_header(h);
    // Another process changed the file since we read it: start again from what it wrote.
    if (ok && counter_ != known) ok = load(false);
    failed_ = false;
    ok = ok && f() && !failed_ && write_pages();
    unlock_index();
    if (ok) return true;
    const bool damaged = failed_;
    pages_.clear();
    dirty_.clear();
    if (!raise_fault(damaged ? corrupt_fault(path_, "ORDUPDATE")
                             : write_fault(path_, file_.last_error())))
      return false;
    load(true);
  }
}

NtxOrder::Page* NtxOrder::page(std::uint32_t offset) {
  if (auto it = pages_.find(offset); it != pages_.end()) return it->second.get();
  unsigned char p[kPageSize];
  const std::size_t item = spec().format.size + 8u;
  if (offset < kPageSize || offset % kPageSize != 0 ||
      file_.read_at(offset, p, kPageSize) != static_cast<std::int64_t>(kPageSize)) {
    failed_ = true;
    return nullptr;
  }
  const std::size_t n = le16(p);
  if (n > static_cast<std::size_t>(max_keys_)) {
    failed_ = true;
    return nullptr;
  }
  auto fresh = std::make_unique<Page>();
  fresh->offset = offset;
  for (std::size_t i = 0; i <= n; ++i) {
    const std::size_t off = le16(p + 2 + 2 * i);
    if (off < 2 || off + item > kPageSize) {
      failed_ = true;
      return nullptr;
    }
    fresh->items.push_back({le32(p + off), le32(p + off + 4),
                            std::string(reinterpret_cast<const char*>(p + off + 8), item - 8)});
  }
  Page* raw = fresh.get();
  pages_.emplace(offset, std::move(fresh));
  return raw;
}

void NtxOrder::store(Page& p) {
  if (std::find(dirty_.begin(), dirty_.end(), p.offset) == dirty_.end()) dirty_.push_back(p.offset);
}

std::uint32_t NtxOrder::new_page() {
  file_end_ = (file_end_ + kPageSize - 1) / kPageSize * kPageSize;
  const auto offset = static_cast<std::uint32_t>(file_end_);
  file_end_ += kPageSize;
  auto fresh = std::make_unique<Page>();
  fresh->offset = offset;
  fresh->items.push_back({0, 0, std::string(spec().format.size, '\0')});
  store(*fresh);
  pages_.emplace(offset, std::move(fresh));
  return offset;
}

bool NtxOrder::write_pages() {
  const std::size_t ks = spec().format.size, item = ks + 8;
  const std::size_t table = 2 + 2 * static_cast<std::size_t>(max_keys_ + 1);
  unsigned char buf[kPageSize];
  for (std::uint32_t off : dirty_) {
    const Page& p = *pages_.at(off);
    if (p.items.empty() || p.keys() > static_cast<std::size_t>(max_keys_)) {
      failed_ = true;  // a damaged file led the change astray
      return false;
    }
    std::memset(buf, 0, sizeof buf);
    put16(buf, static_cast<std::uint32_t>(p.keys()));
    for (std::size_t i = 0; i <= static_cast<std::size_t>(max_keys_); ++i)
      put16(buf + 2 + 2 * i, static_cast<std::uint32_t>(table + i * item));
    for (std::size_t i = 0; i < p.items.size(); ++i) {
      unsigned char* it = buf + table + i * item;
      put32(it, p.items[i].child);
      put32(it + 4, p.items[i].recno);
      std::memcpy(it + 8, p.items[i].key.data(), std::min(ks, p.items[i].key.size()));
    }
    if (!file_.write_at(off, buf, kPageSize)) return false;
  }
  dirty_.clear();
  // The header last: the counter tells other processes that the pages changed.
  unsigned char h[10];
  ++counter_;
  put16(h, counter_);
  put32(h + 2, root_);
  put32(h + 6, free_);
  if (!file_.write_at(2, h, sizeof h)) return false;
  if (pages_.size() > kMaxCachedPages || shared_) pages_.clear();
  return true;
}

bool NtxOrder::insert(const KeyEntry& e) {
  if (spec().unique && tree().has_key(e.key)) return true;
  if (!change([&] { return file_insert(e); })) return false;
  tree().insert(e.key, e.recno);
  return true;
}

bool NtxOrder::erase(const KeyEntry& e) {
  if (!contains(e)) return true;
  if (!change([&] { return file_erase(e); })) return false;
  tree().erase(e.key, e.recno);
  return true;
}

bool NtxOrder::file_insert(const KeyEntry& e) {
  Path path;
  std::uint32_t off = root_;
  for (int depth = 0;; ++depth) {
    Page* p = page(off);
    if (!p || depth > kMaxDepth) return false;
    std::size_t i = 0;
    while (i < p->keys() && compare_entries({p->items[i].key, p->items[i].recno}, e) <= 0) ++i;
    if (p->items[i].child == 0) {
      std::string key = e.key;
      key.resize(spec().format.size, ' ');
      p->items.insert(p->items.begin() + static_cast<std::ptrdiff_t>(i), {0, e.recno, key});
      store(*p);
      break;
    }
    path.emplace_back(off, i);
    off = p->items[i].child;
  }
  // Split full pages upwards: the left half moves to a new page, the middle key goes up and
  // points to it, and the old page keeps the right half, so the parent's pointer stays right.
  while (pages_.at(off)->keys() > static_cast<std::size_t>(max_keys_)) {
    const std::uint32_t left_off = new_page();
    Page& full = *pages_.at(off);
    Page& left = *pages_.at(left_off);
    const std::size_t h = full.keys() / 2;
    left.items.assign(full.items.begin(), full.items.begin() + static_cast<std::ptrdiff_t>(h));
    left.items.push_back({full.items[h].child, 0, std::string(spec().format.size, '\0')});
    const Page::Item middle{left_off, full.items[h].recno, full.items[h].key};
    full.items.erase(full.items.begin(), full.items.begin() + static_cast<std::ptrdiff_t>(h + 1));
    store(full);
    if (path.empty()) {
      const std::uint32_t top = new_page();
      Page& root = *pages_.at(top);
      root.items.front().child = off;
      root.items.insert(root.items.begin(), middle);
      root_ = top;
      break;
    }
    const auto [parent_off, i] = path.back();
    path.pop_back();
    Page* parent = page(parent_off);
    if (!parent) return false;
    parent->items.insert(parent->items.begin() + static_cast<std::ptrdiff_t>(i), middle);
    store(*parent);
    off = parent_off;
  }
  return true;
}

bool NtxOrder::find_path(std::uint32_t offset, const KeyEntry& e, Path& path, int depth) {
  // Equal keys may stand in any record order in a file another program wrote: look at every
  // item and child that can hold the key.
  Page* p = page(offset);
  if (!p || depth > kMaxDepth) return false;
  std::size_t lo = 0;
  while (lo < p->keys() && compare()(p->items[lo].key, e.key) < 0) ++lo;
  for (std::size_t i = lo; i <= p->keys(); ++i) {
    const bool equal = i < p->keys() && compare()(p->items[i].key, e.key) == 0;
    if (equal && p->items[i].recno == e.recno) {
      path.emplace_back(offset, i);
      return true;
    }
    if (p->items[i].child) {
      path.emplace_back(offset, i);
      if (find_path(p->items[i].child, e, path, depth + 1)) return true;
      path.pop_back();
    }
    if (!equal) break;
  }
  return false;
}

bool NtxOrder::file_erase(const KeyEntry& e) {
  Path path;
  if (!find_path(root_, e, path, 0)) return !failed_;
  auto [off, i] = path.back();
  Page* p = page(off);
  if (p->items[i].child != 0) {
    // An inner key gives way to its predecessor, the last key of the leaf left of it.
    std::uint32_t down = p->items[i].child;
    for (int depth = 0;; ++depth) {
      Page* d = page(down);
      if (!d || depth > kMaxDepth) return false;
      path.emplace_back(down, d->keys());
      if (d->items.back().child == 0) break;
      down = d->items.back().child;
    }
    Page* leaf = page(down);
    if (leaf->keys() == 0) return false;
    Page::Item& last = leaf->items[leaf->keys() - 1];
    p->items[i].key = last.key;
    p->items[i].recno = last.recno;
    store(*p);
    leaf->items.erase(leaf->items.end() - 2);
    store(*leaf);
  } else {
    p->items.erase(p->items.begin() + static_cast<std::ptrdiff_t>(i));
    store(*p);
  }
  return fix_underflow(path);
}

bool NtxOrder::fix_underflow(Path& path) {
  // path holds (page, item) from the root down to the page that lost a key. A page left with
  // fewer than half the keys borrows from a neighbour or merges with it, up the path.
  while (path.size() > 1) {
    const std::uint32_t off = path.back().first;
    path.pop_back();
    Page* q = page(off);
    if (!q) return false;
    if (q->keys() >= static_cast<std::size_t>(half_)) return true;
    const std::size_t j = path.back().second;
    Page* parent = page(path.back().first);
    if (!parent) return false;
    Page* left = j > 0 ? page(parent->items[j - 1].child) : nullptr;
    Page* right = j < parent->keys() ? page(parent->items[j + 1].child) : nullptr;
    if (failed_) return false;
    if (left && left->keys() > static_cast<std::size_t>(half_)) {
      Page::Item& sep = parent->items[j - 1];
      Page::Item& give = left->items[left->keys() - 1];
      q->items.insert(q->items.begin(), {left->items.back().child, sep.recno, sep.key});
      sep.key = give.key;
      sep.recno = give.recno;
      left->items.back().child = give.child;
      left->items.erase(left->items.end() - 2);
    } else if (right && right->keys() > static_cast<std::size_t>(half_)) {
      Page::Item& sep = parent->items[j];
      Page::Item& give = right->items.front();
      q->items.back() = {q->items.back().child, sep.recno, sep.key};
      q->items.push_back({give.child, 0, std::string(spec().format.size, '\0')});
      sep.key = give.key;
      sep.recno = give.recno;
      right->items.erase(right->items.begin());
    } else if (left && left->keys() + q->keys() + 1 <= static_cast<std::size_t>(max_keys_)) {
      // Merge q into its left neighbour; the separator comes down between them.
      const Page::Item sep = parent->items[j - 1];
      left->items.back() = {left->items.back().child, sep.recno, sep.key};
      left->items.insert(left->items.end(), q->items.begin(), q->items.end());
      parent->items.erase(parent->items.begin() + static_cast<std::ptrdiff_t>(j - 1));
      parent->items[j - 1].child = left->offset;
      q->items.assign(1, {0, 0, std::string(spec().format.size, '\0')});
    } else if (right && right->keys() + q->keys() + 1 <= static_cast<std::size_t>(max_keys_)) {
      const Page::Item sep = parent->items[j];
      q->items.back() = {q->items.back().child, sep.recno, sep.key};
      q->items.insert(q->items.end(), right->items.begin(), right->items.end());
      parent->items.erase(parent->items.begin() + static_cast<std::ptrdiff_t>(j));
      parent->items[j].child = q->offset;
      right->items.assign(1, {0, 0, std::string(spec().format.size, '\0')});
      store(*right);
    }
    store(*q);
    store(*parent);
    if (left) store(*left);
    if (right) store(*right);
  }
  // A root left without keys hands over to its only child.
  Page* root = page(root_);
  if (!root) return false;
  if (root->keys() == 0 && root->items.front().child != 0) root_ = root->items.front().child;
  return true;
}

}  // namespace xb::table
