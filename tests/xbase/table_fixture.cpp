#include "table_fixture.hpp"

#include <unistd.h>

#include <atomic>

namespace xb::testing {

void TableTest::SetUp() {
  static std::atomic<int> serial{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("xbase_tables_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  saved_block_ = set_error_block(Block([this](Args a) {
    errors.push_back(error_info(a[0]));
    return Value(false);
  }));
  saved_exclusive_ = set_value(SetId::Exclusive, true);
}

void TableTest::TearDown() {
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

Value field(const std::string& name, const std::string& type, int width, int decimals) {
  return Array{name, type, width, decimals};
}

}  // namespace xb::testing
