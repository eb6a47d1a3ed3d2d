// Tables and indexes that another xBase run time wrote: every record reads as it listed them,
// and every index walks in its order. The folder comes from VELMORA_REFERENCE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "table_fixture.hpp"
#include "xbase/dates.hpp"
#include "xbase/symbols.hpp"

namespace xb::testing {
namespace {

// A file that cannot be opened gives no rows, and an empty line gives a row without cells.
std::vector<std::vector<std::string>> read_tsv(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, '\t');) cells.push_back(cell);
    // Reading cells from the stream drops an empty one at the end: "a\t" yields only "a". It is
    // put back here so that the cell numbers match the columns.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

// An empty date keeps its dashes and is ten characters wide, like any other date in the listing.
std::string date_text(Date d) {
  if (d.empty()) return "    -  -  ";
  const CalendarDate c = calendar_of(d);
  return fmt::format("{:04}-{:02}-{:02}", c.year, c.month, c.day);
}

// A field's value as the listing shows it.
std::string shown(const Value& v) {
  switch (v.type()) {
    case Type::Number: {
      // The width is a minimum and pads on the left: 12.5 with width 8 and 2 decimals shows as "
      // 12.50". Unset decimals show none.
      const NumberFormat f = v.format();
      const int decimals = f.decimals == NumberFormat::unset ? 0 : f.decimals;
      return fmt::format("{:>{}.{}f}", v.as_double(), f.width, decimals);
    }
    case Type::Date: return date_text(v.as_date());
    case Type::Logical: return v.as_bool() ? ".T." : ".F.";
    case Type::Timestamp: {
      const Timestamp t = v.as_timestamp();
      // Milliseconds since midnight: 47101000 gives 13:05:01.000.
      const int ms = t.millis;
      return fmt::format("{} {:02}:{:02}:{:02}.{:03}", date_text(Date{t.julian}), ms / 3600000,
                         ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
    }
    default: return std::string(v.as_string());
  }
}

class TableReference : public TableTest {
 protected:
  // Skipping here keeps the test body from running, so tables_ is always set when a test uses it.
  void SetUp() override {
    TableTest::SetUp();
    const char* folder = std::getenv("VELMORA_REFERENCE");
    if (!folder) GTEST_SKIP() << "VELMORA_REFERENCE is not set";
    tables_ = std::string(folder) + "/tables/";
  }
  // Row 0 of the listing is not a record. In the others, cell 0 is the record number, cell 1 the
  // deletion mark and cell f + 1 the value of field f in brackets.
  void check_records(const std::string& table) {
    ASSERT_TRUE(db_use_area({.file = tables_ + table + ".dbf", .shared = true, .read_only = true}));
    const auto rows = read_tsv(tables_ + table + "-records.tsv");
    // This also stops a missing listing, where size() - 1 would wrap around.
    ASSERT_GT(rows.size(), 1u);
    EXPECT_EQ(rec_count(), static_cast<int>(rows.size() - 1));
    for (std::size_t r = 1; r < rows.size(); ++r) {
      db_goto(std::stoi(rows[r][0]));
      EXPECT_EQ(deleted(), rows[r][1] == "*") << table << " record " << r;
      for (int f = 1; f <= fcount(); ++f)
        EXPECT_EQ("[" + shown(field_get(f)) + "]", rows[r][static_cast<std::size_t>(f + 1)])
            << table << " record " << r << " field " << field_name(f);
    }
  }
  std::string tables_;
};

TEST_F(TableReference, StockRecordsAndMemos) { check_records("stock"); }

TEST_F(TableReference, KindsTheBrowseOnlyShows) { check_records("kinds"); }

TEST_F(TableReference, EveryIndexWalksInItsOrder) {
  ASSERT_TRUE(db_use_area({.file = tables_ + "stock.dbf", .shared = true, .read_only = true}));
  const bool compiler = function_exists("UPPER");
  for (const auto& row : read_tsv(tables_ + "stock-orders.tsv")) {
    const std::string& key = row[1];
    const bool plain = key.find('(') == std::string::npos;
    std::string file = row[0];
    // The listing cuts order names to ten characters, "by_name_da" for by_name_date, so the file
    // name is restored from the full names. The cut name is still what ord_name has to return
    // below.
    for (const char* name : {"by_name_date", "by_date_desc", "by_name_unique", "by_qty_paid"})
      if (std::string(name).substr(0, 10) == file) file = name;
    // A key with a parenthesis calls a function. by_qty_paid is left out without the compiler
    // whatever its key looks like.
    if (!(plain && file != "by_qty_paid") && !compiler) continue;  // needs the expression compiler
    // Clearing the list makes the index added next order 1, which ord_name(1) relies on.
    ord_list_clear();
    ASSERT_TRUE(ord_list_add(tables_ + file + ".ntx")) << file;
    EXPECT_EQ(ord_name(1), row[0]);
    EXPECT_EQ(index_key(), key);
    std::string walked;
    // Builds the record numbers separated by single blanks, the form of the listing's third cell.
    for (db_go_top(); !eof(); db_skip())
      walked += (walked.empty() ? "" : " ") + std::to_string(rec_no());
    EXPECT_EQ(walked, row[2]) << file;
    db_go_bottom();
    // On the last key, its position in the order must equal the number of keys.
    EXPECT_EQ(ord_key_no(), ord_key_count());
    EXPECT_TRUE(take_errors().empty());
  }
}

}  // namespace
}  // namespace xb::testing
