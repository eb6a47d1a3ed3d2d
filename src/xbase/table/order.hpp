// Orders: the keys of a table's records in key order, each kind behind one interface.
//
// Positions are entries (key bytes and record number), not pages or ranks, so a position stays
// meaningful while entries come and go. Everything here runs in *storage* order: the order
// the entries are kept in (for a descending NTX file, descending keys). The work area applies
// the run-time direction (ORDDESCEND) on top.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/order_key.hpp"
#include "xbase/block.hpp"

namespace xb::table {

/// One key of an order.
struct KeyEntry {
  std::string key;
  std::uint32_t recno = 0;
  friend bool operator==(const KeyEntry&, const KeyEntry&) = default;
};

/// What an order is made of; ORDCREATE and the NTX header fill it.
struct OrderSpec {
  std::string name;      // ORDNAME: up to 10 characters
  std::string key_text;  // INDEXKEY
  std::string for_text;  // FOR condition, "" when none
  KeyFormat format;
  bool unique = false;
  bool descending = false;  // storage order: keys sort descending
};

class Order {
 public:
  explicit Order(OrderSpec spec)
      : spec_(std::move(spec)), compare_(spec_.format.type, spec_.descending) {}
  virtual ~Order() = default;
  Order(const Order&) = delete;
  Order& operator=(const Order&) = delete;

  const OrderSpec& spec() const noexcept { return spec_; }
  const KeyCompare& compare() const noexcept { return compare_; }
  /// Storage order of two entries: key first, then record number (ascending either way).
  int compare_entries(const KeyEntry& a, const KeyEntry& b) const noexcept {
    if (int c = compare_(a.key, b.key)) return c;
    return a.recno < b.recno ? -1 : a.recno > b.recno ? 1 : 0;
  }

  /// Whether the order lives in memory only (no bag); such orders are additive and temporary.
  virtual bool in_memory() const noexcept = 0;
  /// The file the order lives in ("" in memory).
  virtual std::string bag() const { return {}; }
  /// Brings the order up to what other processes wrote (an NTX whose update counter moved).
  /// Answers false when the order could not be read; it has then raised the error.
  virtual bool refresh() { return true; }

  virtual std::uint64_t count() = 0;
  virtual std::optional<KeyEntry> first() = 0;
  virtual std::optional<KeyEntry> last() = 0;
  /// The entry after / before a position, which need not be in the order itself.
  virtual std::optional<KeyEntry> next(const KeyEntry& from) = 0;
  virtual std::optional<KeyEntry> prev(const KeyEntry& from) = 0;
  /// The first entry whose key, on the length of `key`, is not below it (storage order).
  virtual std::optional<KeyEntry> seek_first(std::string_view key) = 0;
  /// The last entry whose key, on the length of `key`, is not above it.
  virtual std::optional<KeyEntry> seek_last(std::string_view key) = 0;
  /// How many entries come before a position (its 0-based rank when it is in the order).
  virtual std::uint64_t rank(const KeyEntry& at) = 0;
  /// The entry of a 0-based rank.
  virtual std::optional<KeyEntry> at(std::uint64_t rank) = 0;
  virtual bool contains(const KeyEntry& e) = 0;
  /// The record numbers of all entries in storage order.
  virtual std::vector<std::uint32_t> recnos() = 0;

  /// Upkeep after a record's key changed, was added or went: a unique order takes a key only
  /// when no equal key is there. Answers false when writing the order failed (raised).
  virtual bool insert(const KeyEntry& e) = 0;
  virtual bool erase(const KeyEntry& e) = 0;
  /// Writes what is pending and releases the order's file (ORDLISTCLEAR, close).
  virtual void close() {}

 private:
  OrderSpec spec_;
  KeyCompare compare_;
};

}  // namespace xb::table
