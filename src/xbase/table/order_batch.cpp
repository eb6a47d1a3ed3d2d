#include "table/order_batch.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

namespace xb::table {
namespace {

#pragma pack(push, 4)
struct Slot {
  std::uint64_t prefix;  // eight key bytes, big-endian, so that integers sort as bytes
  std::uint32_t index;
};
#pragma pack(pop)

std::uint64_t prefix_of(std::string_view key, std::size_t skip, bool descending) {
  unsigned char b[8] = {};
  if (skip < key.size())
    std::memcpy(b, key.data() + skip, std::min<std::size_t>(8, key.size() - skip));
  std::uint64_t p = 0;
  for (unsigned char c : b) p = (p << 8) | c;
  return descending ? ~p : p;
}

// Stable LSD radix sort on the prefixes: a million keys sort in a few passes over memory. All
// eight histograms come from one pass; a byte that is the same everywhere costs no pass.
void radix_sort(Slot* slots, std::size_t n) {
  std::vector<std::array<std::size_t, 256>> counts(8);
  for (auto& c : counts) c.fill(0);
  for (std::size_t i = 0; i < n; ++i)
    for (int d = 0; d < 8; ++d)
      ++counts[static_cast<std::size_t>(d)][(slots[i].prefix >> (8 * d)) & 0xFF];
  auto tmp_store = std::make_unique_for_overwrite<Slot[]>(n);
  Slot* tmp = tmp_store.get();
  Slot* from = slots;
  for (int d = 0; d < 8; ++d) {
    auto& c = counts[static_cast<std::size_t>(d)];
    if (c[(from[0].prefix >> (8 * d)) & 0xFF] == n) continue;
    std::size_t at = 0;
    for (std::size_t& count : c) at += std::exchange(count, at);
    const int shift = 8 * d;
    for (std::size_t i = 0; i < n; ++i) tmp[c[(from[i].prefix >> shift) & 0xFF]++] = from[i];
    std::swap(from, tmp);
  }
  if (from != slots) std::copy(from, from + n, slots);
}

}  // namespace

void KeyBatch::reserve(std::size_t n) {
  keys_.reserve(n * key_size_);
  recnos_.reserve(n);
}

void KeyBatch::add(std::string_view key, std::uint32_t recno) {
  const std::size_t at = keys_.size();
  keys_.resize(at + key_size_, ' ');
  std::memcpy(keys_.data() + at, key.data(), std::min(key.size(), key_size_));
  recnos_.push_back(recno);
}

void KeyBatch::sort(const KeyCompare& cmp, bool unique) {
  const std::size_t n = recnos_.size();
  if (n == 0) return;
  auto raw_key = [&](std::uint32_t i) {
    return std::string_view(keys_.data() + i * key_size_, key_size_);
  };
  auto by_entry = [&](std::uint32_t a, std::uint32_t b) {
    if (int c = cmp(raw_key(a), raw_key(b))) return c < 0;
    return recnos_[a] < recnos_[b];
  };
  std::vector<std::uint32_t> order(n);
  if (cmp.bytewise()) {
    // Byte order: radix on eight bytes after what all keys share ("customer 000..."), then
    // the rest of the key within runs of equal bytes.
    std::size_t skip = key_size_;
    for (std::size_t i = 1; i < n && skip > 0; ++i) {
      const std::string_view a = raw_key(0), b = raw_key(static_cast<std::uint32_t>(i));
      std::size_t k = 0;
      while (k < skip && a[k] == b[k]) ++k;
      skip = k;
    }
    auto slot_store = std::make_unique_for_overwrite<Slot[]>(n);
    Slot* slots = slot_store.get();
    for (std::size_t i = 0; i < n; ++i)
      slots[i] = {prefix_of(raw_key(static_cast<std::uint32_t>(i)), skip, cmp.descending()),
                  static_cast<std::uint32_t>(i)};
    if (!std::is_sorted(recnos_.begin(), recnos_.end()))
      std::stable_sort(slots, slots + n, [&](const Slot& a, const Slot& b) {
        return recnos_[a.index] < recnos_[b.index];
      });
    radix_sort(slots, n);
    for (std::size_t i = 0; i < n; ++i) order[i] = slots[i].index;
    if (key_size_ > skip + 8) {
      for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && slots[j].prefix == slots[i].prefix) ++j;
        if (j - i > 1) std::stable_sort(order.begin() + i, order.begin() + j, by_entry);
        i = j;
      }
    }
  } else {
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), by_entry);
  }
  if (unique) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (kept == 0 || cmp(raw_key(order[kept - 1]), raw_key(order[i])) != 0)
        order[kept++] = order[i];
    }
    order.resize(kept);
  }
  gather(order);
}

void KeyBatch::gather(const std::vector<std::uint32_t>& order) {
  // Writing the index and loading the tree then read the keys in sequence, not by jumps.
  std::vector<char> keys(order.size() * key_size_);
  std::vector<std::uint32_t> recnos(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::memcpy(keys.data() + i * key_size_, keys_.data() + order[i] * key_size_, key_size_);
    recnos[i] = recnos_[order[i]];
  }
  keys_ = std::move(keys);
  recnos_ = std::move(recnos);
}

}  // namespace xb::table
