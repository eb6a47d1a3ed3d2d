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
  std::size_t size() const noexcept { return order_.empty() ? recnos_.size() : order_.size(); }
  void reserve(std::size_t n);
  /// Adds one key (cut or blank-padded to the key size); only before sorting.
  void add(std::string_view key, std::uint32_t recno);
  /// Entry i, in storage order once sorted.
  std::string_view key(std::size_t i) const noexcept {
    return {keys_.data() + at(i) * key_size_, key_size_};
  }
  std::uint32_t recno(std::size_t i) const noexcept { return recnos_[at(i)]; }
  /// Sorts into storage order, equal keys by record number; a unique order keeps only the
  /// first record of equal keys.
  void sort(const KeyCompare& cmp, bool unique);

 private:
  // Sorting leaves the entries where they were and orders them through order_: the keys of a
  // million records are not copied once more.
  std::size_t at(std::size_t i) const noexcept { return order_.empty() ? i : order_[i]; }
  std::size_t key_size_;
  std::vector<char> keys_;
  std::vector<std::uint32_t> recnos_;
  std::vector<std::uint32_t> order_;
};

}  // namespace xb::table
