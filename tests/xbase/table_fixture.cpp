/*
 * Gives each table test its own folder and an error block that records errors instead of stopping,
 * and puts the global settings back afterwards. It also holds a small NTX reader that takes the
 * file's bytes apart itself, so that tests can compare an index on disk with what the table
 * functions report.
 */
#include "table_fixture.hpp"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>

namespace xb::testing {

void TableTest::SetUp() {
  static std::atomic<int> serial{0};
  // The process id keeps test programs running side by side apart, and the serial number does the
  // same for tests within one process.
  dir_ = std::filesystem::temp_directory_path() /
         ("xbase_tables_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  // The block holds a pointer to this fixture, so TearDown must put the old block back before the
  // fixture is destroyed. Returning false is the "default" answer.
  saved_block_ = set_error_block(Block([this](Args a) {
    errors.push_back(error_info(a[0]));
    return Value(false);
  }));
  saved_exclusive_ = set_value(SetId::Exclusive, true);
}

void TableTest::TearDown() {
  // Tables are closed first, while the recording block is still in place and before their folder
  // is removed.
  db_close_all();
  set_value(SetId::Exclusive, saved_exclusive_);
  set_value(SetId::Deleted, false);
  set_error_block(saved_block_);
  std::filesystem::remove_all(dir_);
}

void TableTest::create(const std::string& name, std::vector<Value> rows, bool shared) {
  Array s;
  for (Value& r : rows) s.push_back(std::move(r));
  ASSERT_TRUE(db_create(path(name), s));
  ASSERT_TRUE(db_use_area({.new_area = true, .file = path(name), .shared = shared}));
}

std::vector<int> TableTest::take_errors() {
  std::vector<int> codes;
  for (const ErrorInfo& e : errors) codes.push_back(e.gen_code);
  errors.clear();
  return codes;
}

std::vector<std::pair<std::string, int>> ntx_in_order(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // NTX numbers are little-endian; they are put together byte by byte, so the result doesn't
  // depend on the host's byte order or alignment.
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned char>(data[at]) | (static_cast<unsigned char>(data[at + 1]) << 8);
  };
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(u16(at)) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
  };
  std::vector<std::pair<std::string, int>> out;
  if (data.size() < 1024) return out;
  const std::size_t key_size = u16(14);
  bool ok = true;
  // An in-order walk: a page with n keys has n + 1 items, and the last one has only a child. Each
  // item holds the child page at 0, the record number at 4 and the key at 8, so the child's
  // smaller keys come out before the item's own. A child of 0 means there is none.
  std::function<void(std::size_t, int)> walk = [&](std::size_t page, int depth) {
    // A page must start on a 1024-byte boundary and lie wholly inside the file. The depth limit
    // ends a walk whose child pointers form a loop.
    if (!ok || page % 1024 || page + 1024 > data.size() || depth > 30) {
      ok = false;
      return;
    }
    const std::size_t n = u16(page);
    for (std::size_t i = 0; i <= n && ok; ++i) {
      const std::size_t item = page + u16(page + 2 + 2 * i);
      if (const std::uint32_t child = u32(item)) walk(child, depth + 1);
      if (i < n) out.emplace_back(data.substr(item + 8, key_size), static_cast<int>(u32(item + 4)));
    }
  };
  walk(u32(4), 0);
  // Keys gathered before the damage was met are dropped, so a caller never sees a partial list.
  if (!ok) out.clear();
  return out;
}

Value field(const std::string& name, const std::string& type, int width, int decimals) {
  return Array{name, type, width, decimals};
}

}  // namespace xb::testing
