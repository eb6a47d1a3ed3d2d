// What the table tests share: a fresh folder for each test, the errors raised while it runs
// (answered with "default", as an application's handler would), and tables made from a
// structure.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/set.hpp"
#include "xbase/workarea.hpp"

namespace xb::testing {

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A path in the test's folder.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  /// Creates a table from {name, type, width, decimals} rows and opens it.
  void create(const std::string& name, std::vector<Value> rows, bool shared = false);
  /// The GenCodes raised since the test began (or since the last call), in order.
  std::vector<int> take_errors();
  std::vector<ErrorInfo> errors;

 private:
  std::filesystem::path dir_;
  Value saved_block_;
  Value saved_exclusive_;
};

/// The keys of an NTX file in the order its B-tree holds them, read independently of the layer:
/// {key, record}. Empty when the file is damaged.
std::vector<std::pair<std::string, int>> ntx_in_order(const std::string& path);

/// {name, type, width, decimals}
Value field(const std::string& name, const std::string& type, int width, int decimals = 0);

}  // namespace xb::testing
