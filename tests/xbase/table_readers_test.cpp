// What we write, read by programs we did not write: a DBF reader in Python and an NTX reader
// in Perl. Skipped where they are not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <fmt/format.h>

#include "table_fixture.hpp"
#include "xbase/dates.hpp"

namespace xb::testing {
namespace {

// Collects what the command prints on standard output. A command that cannot be started gives an
// empty string and the exit status is dropped, so callers notice a failed script by the number of
// rows they get.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Splits on tabs and keeps empty cells, the last one included: "a\t" gives "a" and "". Without
// that, a record with an empty note would come out with five cells instead of six.
std::vector<std::vector<std::string>> lines_of(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

class TableReaders : public TableTest {
 protected:
  static std::string scripts() { return VELMORA_TEST_SCRIPTS; }
  struct Row {
    std::string name;
    double qty;
    Date day;
    bool ok;
    std::string note;
    bool deleted;
  };
  // 300 records through appends and changes, with three NTX files kept up all along.
  std::vector<Row> write_table() {
    create("rw.dbf", {field("NAME", "C", 8), field("QTY", "N", 8, 2), field("DAY", "D", 8),
                      field("OK", "L", 1), field("NOTE", "M", 10)});
    EXPECT_TRUE(ord_create({.bag = "rn", .key = "NAME"}));
    // The condition is set again before each further index. Being additive, it keeps the earlier
    // orders open, so rn, rq and rd become orders 1, 2 and 3, the numbers order_walk is given.
    EXPECT_TRUE(ord_cond_set({.additive = true}));
    EXPECT_TRUE(ord_create({.bag = "rq", .key = "QTY"}));
    EXPECT_TRUE(ord_cond_set({.descending = true, .additive = true}));
    EXPECT_TRUE(ord_create({.bag = "rd", .key = "DAY"}));
    std::vector<Row> rows;
    for (int i = 0; i < 300; ++i) {
      // The values repeat on purpose-sized cycles: names recur after 101 records and quantities
      // after 7, so the indexes hold equal keys. Every 11th date is empty, and every 10th note has
      // 600 + i characters while the others are empty.
      Row r{fmt::format("n{:03}", (i * 37) % 101),
            (i % 7 - 3) * 12.25,
            i % 11 ? make_date(2000, 1 + i % 12, 1 + i % 28) : Date{},
            i % 2 == 0,
            i % 10 ? std::string() : std::string(600 + i, static_cast<char>('a' + i % 26)),
            i % 13 == 5};
      db_append();
      field_put(1, Value(r.name));
      field_put(2, Value(r.qty));
      field_put(3, Value(r.day));
      field_put(4, Value(r.ok));
      field_put(5, Value(r.note));
      if (r.deleted) db_delete();
      rows.push_back(r);
    }
    for (int n : {5, 77, 150}) {  // keys and memos rewritten later
      db_goto(n);
      // A reference, so the expected rows change along with the table. Record n is row n - 1. All
      // three records had empty notes and now share one name and one quantity, while DAY and its
      // index key stay as they were.
      Row& r = rows[static_cast<std::size_t>(n - 1)];
      r.name = "changed";
      r.qty = -0.5;
      r.note = "short now";
      field_put(1, Value(r.name));
      field_put(2, Value(r.qty));
      field_put(5, Value(r.note));
    }
    db_commit();
    return rows;
  }
  // Needs the table still open with its orders. Deleted records count too: 300 are expected from
  // each walk.
  std::vector<int> order_walk(int order) {
    ord_set_focus(Value(order));
    std::vector<int> seen;
    for (db_go_top(); !eof(); db_skip()) seen.push_back(rec_no());
    return seen;
  }
};

TEST_F(TableReaders, PythonReadsOurTablesAndMemos) {
  if (std::system("/usr/bin/python3 -c 'import dbfread' 2>/dev/null") != 0)
    GTEST_SKIP() << "no dbfread";
  const std::vector<Row> rows = write_table();
  db_close_all();
  const auto got =
      lines_of(run("/usr/bin/python3 " + scripts() + "/read_dbf.py " + path("rw.dbf")));
  ASSERT_EQ(got.size(), rows.size());
  std::size_t live = 0, dead = 0;
  for (const Row& r : rows) (r.deleted ? dead : live)++;
  // The script lists the live records first and the deleted ones after them, each group in record
  // order, so two cursors run through its output. Rows with i % 13 == 5 are deleted, 23 of 300,
  // which puts the first deleted one at position 277.
  std::size_t at_live = 0, at_dead = live;
  for (const Row& r : rows) {
    const auto& cells = got[r.deleted ? at_dead++ : at_live++];
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0], r.deleted ? "*" : "");
    EXPECT_EQ(cells[1], r.name);
    // Compared as a number, so the way the script prints decimals does not matter.
    EXPECT_DOUBLE_EQ(std::stod(cells[2]), r.qty);
    if (r.day.empty()) {
      EXPECT_EQ(cells[3], "");
    } else {
      const CalendarDate c = calendar_of(r.day);
      EXPECT_EQ(cells[3], fmt::format("{:04}-{:02}-{:02}", c.year, c.month, c.day));
    }
    EXPECT_EQ(cells[4], r.ok ? "T" : "F");
    EXPECT_EQ(cells[5], r.note);
  }
}

TEST_F(TableReaders, PerlReadsOurIndexesInOurOrder) {
  if (std::system("perl -MXBase::Index -e 1 2>/dev/null") != 0) GTEST_SKIP() << "no XBase::Index";
  write_table();
  // The walks have to be taken before the tables are closed; the Perl script then reads the closed
  // files.
  const std::vector<std::vector<int>> walks = {order_walk(1), order_walk(2), order_walk(3)};
  db_close_all();
  const char* files[] = {"rn.ntx", "rq.ntx", "rd.ntx"};
  for (int i = 0; i < 3; ++i) {
    const auto got = lines_of(run("perl " + scripts() + "/read_ntx.pl " + path(files[i])));
    std::vector<int> records;
    // A line without exactly two cells becomes -1, which is no record number, so the comparison
    // below fails instead of skipping the line.
    for (const auto& cells : got) records.push_back(cells.size() == 2 ? std::stoi(cells[1]) : -1);
    EXPECT_EQ(records, walks[static_cast<std::size_t>(i)]) << files[i];
    // Two empty lists would compare equal, so the count is checked as well.
    EXPECT_EQ(records.size(), 300u);
  }
}

}  // namespace
}  // namespace xb::testing
