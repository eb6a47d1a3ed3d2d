// A counted B+tree of fixed-size keys with record numbers: the in-memory form of every order.
// Each inner node knows how many entries each child holds, so the rank of an entry and the
// entry of a rank (ORDKEYNO, ORDKEYCOUNT) take O(log n).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "table/order.hpp"
#include "table/order_batch.hpp"

namespace xb::table {

class KeyTree {
 public:
  /// `compare` must outlive the tree.
  KeyTree(std::size_t key_size, const Order& order);
  ~KeyTree();
  KeyTree(const KeyTree&) = delete;
  KeyTree& operator=(const KeyTree&) = delete;

  std::uint64_t size() const noexcept;
  void clear();
  /// Replaces the contents by a batch already in storage order.
  void assign(const KeyBatch& sorted);
  void insert(std::string_view key, std::uint32_t recno);
  bool erase(std::string_view key, std::uint32_t recno);

  /// The number of entries that sort before (key, recno).
  std::uint64_t rank_of(std::string_view key, std::uint32_t recno) const;
  /// The number of entries before the first whose key (on the length of `key`) is not below /
  /// is above `key`.
  std::uint64_t lower_bound_key(std::string_view key) const;
  std::uint64_t upper_bound_key(std::string_view key) const;
  /// The entry at a rank below size().
  KeyEntry at(std::uint64_t rank) const;
  /// Whether an entry with this key exists (for unique orders).
  bool has_key(std::string_view key) const;
  /// Every record number, in order.
  std::vector<std::uint32_t> recnos() const;

 private:
  struct Node;
  using Before = std::function<bool(std::string_view, std::uint32_t)>;
  std::uint64_t partition(const Before& before) const;
  void split_child(Node& parent, std::size_t i);

  std::size_t key_size_;
  const Order& order_;
  std::unique_ptr<Node> root_;
};

/// An order kept in memory: the kind ORDCREATE makes without a bag name, and the base of the
/// NTX kind, whose file mirrors it.
class TreeOrder : public Order {
 public:
  explicit TreeOrder(OrderSpec spec);
  bool in_memory() const noexcept override { return true; }
  std::uint64_t count() override { return tree_.size(); }
  std::optional<KeyEntry> first() override;
  std::optional<KeyEntry> last() override;
  std::optional<KeyEntry> next(const KeyEntry& from) override;
  std::optional<KeyEntry> prev(const KeyEntry& from) override;
  std::optional<KeyEntry> seek_first(std::string_view key) override;
  std::optional<KeyEntry> seek_last(std::string_view key) override;
  std::uint64_t rank(const KeyEntry& at) override;
  std::optional<KeyEntry> at(std::uint64_t rank) override;
  bool contains(const KeyEntry& e) override;
  std::vector<std::uint32_t> recnos() override { return tree_.recnos(); }
  bool insert(const KeyEntry& e) override;
  bool erase(const KeyEntry& e) override;

  /// Loads a batch in storage order (a build, or an NTX file read in).
  void load(const KeyBatch& sorted) { tree_.assign(sorted); }

 protected:
  KeyTree& tree() noexcept { return tree_; }
  std::optional<KeyEntry> entry_at(std::uint64_t rank) const;

 private:
  KeyTree tree_;
};

}  // namespace xb::table
