// Orders in NTX files: a B-tree of 1024-byte pages that other xBase programs read and write.
//
// The pages hold no counts, so the order keeps all its entries in a counted tree in memory
// (see TreeOrder): that answers positions and counts in O(log n). Our own changes go to both;
// when another process raises the file's update counter, the memory copy is read again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "table/file.hpp"
#include "table/order_tree.hpp"

namespace xb::table {

/// The lock writers of an NTX file hold while they change it.
inline constexpr std::uint64_t kIndexLockOffset = 1000000000;

/// The most keys a page of a given key size holds.
int ntx_max_keys(int key_size) noexcept;

class NtxOrder final : public TreeOrder {
 public:
  /// Writes a new NTX file holding `sorted` (in storage order) and opens it. Raises and answers
  /// null on failure.
  static std::unique_ptr<NtxOrder> create(const std::string& path, OrderSpec spec,
                                          const KeyBatch& sorted, bool shared);
  /// Opens an NTX file. The header says everything but the kind of the keys: `key_type` tells
  /// it from the key text (or refuses, answering nothing). Raises and answers null on failure.
  static std::unique_ptr<NtxOrder> open(
      const std::string& path, bool shared, bool read_only,
      const std::function<std::optional<KeyType>(const OrderSpec&)>& key_type);

  bool in_memory() const noexcept override { return false; }
  std::string bag() const override { return path_; }
  bool refresh() override;
  bool insert(const KeyEntry& e) override;
  bool erase(const KeyEntry& e) override;
  void close() override { file_.close(); }
  ~NtxOrder() override;

  struct Page;

 private:
  NtxOrder(OrderSpec spec, File file, std::string path, bool shared);
  bool read_header(unsigned char* h);
  bool load(bool take_lock);
  bool lock_index();
  void unlock_index();
  std::uint16_t read_counter();
  template <class F>
  bool change(F&& f);
  Page* page(std::uint32_t offset);
  void store(Page& p);
  std::uint32_t new_page();
  bool write_pages();
  bool file_insert(const KeyEntry& e);
  bool file_erase(const KeyEntry& e);
  using Path = std::vector<std::pair<std::uint32_t, std::size_t>>;
  bool find_path(std::uint32_t offset, const KeyEntry& e, Path& path, int depth);
  bool fix_underflow(Path& path);

  File file_;
  std::string path_;
  bool shared_;
  int max_keys_ = 0;
  int half_ = 0;
  std::uint16_t counter_ = 0;
  std::uint32_t root_ = 0;
  std::uint32_t free_ = 0;
  std::uint64_t file_end_ = 0;
  std::map<std::uint32_t, std::unique_ptr<Page>> pages_;  // cached while one change runs
  std::vector<std::uint32_t> dirty_;
  bool failed_ = false;
};

}  // namespace xb::table
