#include "table/order_batch.hpp"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace xb::table {
namespace {

struct Slot {
  std::uint64_t prefix;  // the first eight key bytes, big-endian, so integers sort as bytes
  std::uint32_t index;
};

std::uint64_t prefix_of(std::string_view key, bool descending) {
  unsigned char b[8] = {};
  std::memcpy(b, key.data(), std::min<std::size_t>(8, key.size()));
  std::uint64_t p = 0;
  for (unsigned char c : b) p = (p << 8) | c;
  return descending ? ~p : p;
}

// Stable LSD radix sort on the prefixes: a million keys sort in a few passes over memory.
void radix_sort(std::vector<Slot>& slots) {
  std::vector<Slot> tmp(slots.size());
  for (int shift = 0; shift < 64; shift += 8) {
    std::size_t counts[257] = {};
    for (const Slot& s : slots) ++counts[((s.prefix >> shift) & 0xFF) + 1];
    if (counts[((slots.front().prefix >> shift) & 0xFF) + 1] == slots.size()) continue;
    for (int i = 0; i < 256; ++i) counts[i + 1] += counts[i];
    for (const Slot& s : slots) tmp[counts[(s.prefix >> shift) & 0xFF]++] = s;
    slots.swap(tmp);
  }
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
  const std::size_t n = size();
  if (n == 0) return;
  auto by_entry = [&](std::uint32_t a, std::uint32_t b) {
    if (int c = cmp(key(a), key(b))) return c < 0;
    return recnos_[a] < recnos_[b];
  };
  std::vector<std::uint32_t> order(n);
  if (cmp.bytewise()) {
    // Byte order: radix on the prefix, then the rest of the key within runs of equal prefixes.
    std::vector<Slot> slots(n);
    for (std::size_t i = 0; i < n; ++i)
      slots[i] = {prefix_of(key(i), cmp.descending()), static_cast<std::uint32_t>(i)};
    if (!std::is_sorted(recnos_.begin(), recnos_.end()))
      std::stable_sort(slots.begin(), slots.end(),
                       [&](const Slot& a, const Slot& b) { return recnos_[a.index] < recnos_[b.index]; });
    radix_sort(slots);
    for (std::size_t i = 0; i < n; ++i) order[i] = slots[i].index;
    if (key_size_ > 8) {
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
      if (kept == 0 || cmp(key(order[kept - 1]), key(order[i])) != 0) order[kept++] = order[i];
    }
    order.resize(kept);
  }
  permute(order);
}

void KeyBatch::permute(const std::vector<std::uint32_t>& order) {
  std::vector<char> keys(order.size() * key_size_);
  std::vector<std::uint32_t> recnos(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::memcpy(keys.data() + i * key_size_, key(order[i]).data(), key_size_);
    recnos[i] = recnos_[order[i]];
  }
  keys_.swap(keys);
  recnos_.swap(recnos);
}

}  // namespace xb::table
