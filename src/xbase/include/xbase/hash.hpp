// Hashes: ordered by insertion, shared by identity, keys of any scalar kind.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "xbase/value.hpp"

namespace xb {

class HashData final : public Heap {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  /// The position of a key (0-based, in insertion order), or npos.
  std::size_t find(const Value& key) const;
  /// The value under a key, or null.
  Value* get(const Value& key);
  /// Sets a key's value, appending the key when new.
  void set(const Value& key, Value value);
  /// Removes a key; answers whether it was there.
  bool erase(const Value& key);
  std::size_t size() const noexcept { return entries_.size(); }
  const std::pair<Value, Value>& entry(std::size_t i) const noexcept { return entries_[i]; }
  Value& value_at(std::size_t i) noexcept { return entries_[i].second; }
  void clear();

  /// HB_HCASEMATCH: whether string keys compare by case (default true).
  bool case_match() const noexcept { return case_match_; }
  void set_case_match(bool on);
  /// HB_HAUTOADD / HB_HDEFAULT: the value a missing key reads as, when set.
  bool auto_add = true;
  Value default_value;

 private:
  void rebuild_index();
  std::vector<std::pair<Value, Value>> entries_;
  std::vector<std::size_t> index_;  // open-addressed positions into entries_, npos when free
  bool case_match_ = true;
};

}  // namespace xb
