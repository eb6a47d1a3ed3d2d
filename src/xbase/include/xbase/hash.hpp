// Hashes: ordered by insertion, shared by identity, keys of any scalar kind.
//
// A key is a string, number, date, timestamp, logical or pointer. Numbers match by value
// (1 and 1.0 are one key); a date and a timestamp never match each other. String keys match
// byte for byte, or through the code page's upper case when case matching is off.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "xbase/args.hpp"
#include "xbase/value.hpp"

namespace xb {

template <class T, class>
struct Param;

class HashData final : public Heap {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  /// Whether a value can be a key (a scalar other than NIL and symbols).
  static bool valid_key(const Value& key) noexcept;

  /// The position of a key (0-based, in insertion order), or npos.
  std::size_t find(const Value& key) const;
  /// The value under a key, or null. The pointer lasts until the hash next changes.
  Value* get(const Value& key);
  /// Sets a key's value, appending the key when new. A key that is not valid_key is ignored.
  void set(const Value& key, Value value);
  /// Removes a key; answers whether it was there.
  bool erase(const Value& key);
  /// Removes the entry at a position (0-based); out of range does nothing.
  void erase_at(std::size_t i);
  std::size_t size() const noexcept { return entries_.size(); }
  const std::pair<Value, Value>& entry(std::size_t i) const noexcept { return entries_[i]; }
  Value& value_at(std::size_t i) noexcept { return entries_[i].second; }
  void clear();
  /// Makes room for n entries.
  void reserve(std::size_t n) { entries_.reserve(n); }
  /// Orders the entries by key: numbers, dates, timestamps, strings, logicals, pointers; each
  /// kind in its natural order, strings by their bytes (through upper case when case matching
  /// is off). Equal keys keep their order.
  void sort_by_key();

  /// HB_HCASEMATCH: whether string keys compare by case (default true). Switching it off may
  /// make two keys equal; lookups then find the first of them.
  bool case_match() const noexcept { return case_match_; }
  void set_case_match(bool on);
  /// HB_HAUTOADD: assigning to a missing key adds it (default on); reading a missing key adds
  /// `default_value` under it (default off).
  bool auto_add = true;
  bool add_on_read = false;
  /// HB_HDEFAULT: what a missing key reads as when it is not NIL; reading a missing key of a
  /// hash with neither is a bound error.
  Value default_value;

 private:
  std::size_t hash_of(const Value& key) const noexcept;
  bool same_key(const Value& a, const Value& b) const noexcept;
  void rebuild_index();
  void index_insert(std::size_t position);
  std::vector<std::pair<Value, Value>> entries_;
  std::vector<std::size_t> index_;  // open-addressed positions into entries_, npos when free
  bool case_match_ = true;
};

/// A handle on a hash; copies share the hash, as xBase assignments do.
class Hash {
 public:
  Hash() : data_(Shared<HashData>::adopt(new HashData)) {}
  Hash(std::initializer_list<std::pair<Value, Value>> entries);
  /// The hash a value holds, or nothing.
  static std::optional<Hash> of(const Value& v) {
    if (HashData* h = v.hash_data()) return Hash(Shared<HashData>::share(h));
    return std::nullopt;
  }

  HashData& operator*() const noexcept { return *data_; }
  HashData* operator->() const noexcept { return data_.get(); }
  HashData* data() const noexcept { return data_.get(); }
  std::size_t size() const noexcept { return data_->size(); }
  /// The value under a key, or NIL.
  Value get(const Value& key) const;
  void set(const Value& key, Value v) const { data_->set(key, std::move(v)); }

  Value value() const { return Value::adopt(Type::Hash, Shared<HashData>(data_).detach()); }
  operator Value() const { return value(); }
  bool same(const Hash& o) const noexcept { return data_.get() == o.data_.get(); }

 private:
  explicit Hash(Shared<HashData> d) : data_(std::move(d)) {}
  Shared<HashData> data_;
};

/// A typed parameter that is a hash, or nothing for any other argument.
template <>
struct Param<std::optional<Hash>, void> {
  static std::optional<Hash> get(Args a, std::size_t i) { return Hash::of(a[i]); }
};

/// `h[key]` read in an expression: the value; for a missing key the default (added under the
/// key when the hash adds on reading), or, with a NIL default and no adding, the bound error of
/// array access, whose substitute is answered.
Value hash_read(HashData& h, const Value& key);
/// `h[key] := v`: a missing key is added unless the hash refuses new keys (a bound error).
/// A key that cannot be a key raises the argument error of array assignment.
void hash_write(HashData& h, const Value& key, Value v);

// Typed C++ forms of the hash functions.

/// HB_HGETDEF: the value under a key, or the fallback.
Value hash_get_or(const Hash& h, const Value& key, const Value& fallback);
/// HB_HKEYS and HB_HVALUES: new arrays, in hash order.
Value hash_keys(const Hash& h);
Value hash_values(const Hash& h);
/// HB_HMERGE: copies the entries of `from` into `into`.
void hash_merge(const Hash& into, const Hash& from);

}  // namespace xb
