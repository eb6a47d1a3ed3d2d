// The keys of many records side by side: what an index build collects, sorts and loads.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "table/order_key.hpp"

namespace xb::table {

class KeyBatch {
 public:
  explicit KeyBatch(std::size_t key_size) : key_size_(key_size) {}
  std::size_t key_size() const noexcept { return key_size_; }
  std::size_t size() const noexcept { return recnos_.size(); }
  void reserve(std::size_t n);
  /// Adds one key (cut or blank-padded to the key size); only before sorting.
  void add(std::string_view key, std::uint32_t recno);
  /// Entry i, in storage order once sorted.
  std::string_view key(std::size_t i) const noexcept {
    return {keys_.data() + i * key_size_, key_size_};
  }
  std::uint32_t recno(std::size_t i) const noexcept { return recnos_[i]; }
  /// Sorts into storage order, equal keys by record number; a unique order keeps only the
  /// first record of equal keys.
  void sort(const KeyCompare& cmp, bool unique);

 private:
  // Puts the entries in the sorted order once, so that every later reader goes in sequence.
  void gather(const std::vector<std::uint32_t>& order);
  std::size_t key_size_;
  std::vector<char> keys_;
  std::vector<std::uint32_t> recnos_;
};

}  // namespace xb::table
