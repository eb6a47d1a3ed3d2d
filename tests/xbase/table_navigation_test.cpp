// Moving through a table: physical order, the phantom record, BOF and EOF, filters and
// SET DELETED, and the area table itself.
#include <gtest/gtest.h>

#include "table_fixture.hpp"

namespace xb::testing {
namespace {

class TableNavigation : public TableTest {
 protected:
  // Ten records, N = 1..10; the even ones deleted when asked.
  void SetUp() override {
    TableTest::SetUp();
    create("nav.dbf", {field("N", "N", 4)});
    for (int i = 1; i <= 10; ++i) {
      db_append();
      field_put(1, Value(i));
    }
    db_go_top();
  }
  // Deleting only marks a record, so the physical count stays 10. The table is left positioned on
  // record 10, and tests that care move first.
  void delete_even() {
    for (int i = 2; i <= 10; i += 2) {
      db_goto(i);
      db_delete();
    }
  }
  // Collects record numbers from the top until EOF, and so shows which records are visible and in
  // what order. It leaves the table at EOF.
  std::vector<int> walk() {
    std::vector<int> seen;
    for (db_go_top(); !eof(); db_skip()) seen.push_back(rec_no());
    return seen;
  }
};

TEST_F(TableNavigation, GotoIgnoresVisibilityAndLandsOnThePhantomOutOfRange) {
  delete_even();
  set_value(SetId::Deleted, true);
  db_goto(4);
  EXPECT_EQ(rec_no(), 4);
  EXPECT_TRUE(deleted());
  // With 10 records the phantom is number 11, and any number outside 1 to 10 leads there. Its
  // fields read as blank, which is 0 for a number.
  for (int n : {0, 11, 99, -3}) {
    db_goto(n);
    EXPECT_EQ(rec_no(), 11);
    EXPECT_TRUE(eof());
    EXPECT_FALSE(bof());
    EXPECT_EQ(field_get(1).as_int(), 0);
  }
}

TEST_F(TableNavigation, SkipStopsOnTheFirstVisibleRecordWithBof) {
  delete_even();
  set_value(SetId::Deleted, true);
  db_goto(3);
  // Only record 1 is visible before 3, so the skip runs out after one step. It stays on record 1
  // and sets BOF, rather than moving to a place before the first record.
  db_skip(-5);
  EXPECT_EQ(rec_no(), 1);
  EXPECT_TRUE(bof());
  EXPECT_FALSE(eof());
  db_skip(2.9);  // cut toward zero: two visible records
  EXPECT_EQ(rec_no(), 5);
  // -1.7 is cut to -1, one visible step from 5 back to 3. Rounding to -2 would have reached 1.
  db_skip(-1.7);
  EXPECT_EQ(rec_no(), 3);
  db_skip(100);
  EXPECT_TRUE(eof());
  EXPECT_EQ(rec_no(), 11);
  db_skip(-1);  // from the phantom: the last visible record
  EXPECT_EQ(rec_no(), 9);
  EXPECT_FALSE(eof());
}

// A hidden starting record doesn't count as a step: from 4, one step forward is 5 and one step
// back is 3.
TEST_F(TableNavigation, SkipFromAHiddenRecord) {
  delete_even();
  set_value(SetId::Deleted, true);
  db_goto(4);
  db_skip(1);
  EXPECT_EQ(rec_no(), 5);
  db_goto(4);
  db_skip(-1);
  EXPECT_EQ(rec_no(), 3);
}

TEST_F(TableNavigation, FilterAndDeletedDecideTopBottomAndWalk) {
  EXPECT_EQ(walk(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  delete_even();
  set_value(SetId::Deleted, true);
  EXPECT_EQ(walk(), (std::vector<int>{1, 3, 5, 7, 9}));
  db_set_filter(Block([] { return field_get(1).as_int() > 4; }), "N > 4");
  EXPECT_EQ(db_filter(), "N > 4");
  // The filter and SET DELETED apply together: N > 4 leaves 5 to 10, and hiding the even ones
  // leaves 5, 7 and 9.
  EXPECT_EQ(walk(), (std::vector<int>{5, 7, 9}));
  db_go_bottom();
  EXPECT_EQ(rec_no(), 9);
  db_set_filter(Block([] { return false; }), "");
  db_go_top();
  // When no record is visible, BOF and EOF are both true, which is how an empty view can be told
  // from an ordinary end.
  EXPECT_TRUE(bof());
  EXPECT_TRUE(eof());
  db_clear_filter();
  EXPECT_EQ(db_filter(), "");
  EXPECT_EQ(rec_count(), 10);  // the physical count
}

// The block notes which area is current while it is evaluated; that must be the area that owns the
// filter, since its field reads depend on it.
TEST_F(TableNavigation, TheFilterRunsInItsOwnArea) {
  int seen_area = 0;
  const int own = current_area();
  db_set_filter(Block([&] {
    seen_area = current_area();
    return true;
  }));
  select_area(0);
  AreaScope scope(own);
  select_area(own);
  db_go_top();
  EXPECT_EQ(seen_area, own);
}

TEST_F(TableNavigation, SkipZeroWritesAndRereads) {
  db_goto(3);
  field_put(1, Value(33));
  // A skip of 0 doesn't move, but it completes the pending write, and the value then read is the
  // new one.
  db_skip(0);
  EXPECT_EQ(rec_no(), 3);
  EXPECT_EQ(field_get(1).as_int(), 33);
}

TEST_F(TableNavigation, AreasAliasesAndSelection) {
  const int first = current_area();
  EXPECT_EQ(alias(), "NAV");
  // select() only looks up: names match in any case, nil means the current area, and an unknown
  // name gives 0 with no error. db_select_area() below raises EG_NOALIAS for an unknown name and
  // stays where it was.
  EXPECT_EQ(select(Value("nav")), first);
  EXPECT_EQ(select(Value("")), 0);
  EXPECT_EQ(select(Value()), first);
  EXPECT_EQ(select(Value("NOSUCH")), 0);
  // Selecting 0 picks an unused area. There alias() is empty, rec_no() is 0 and eof() is true.
  db_select_area(Value(0));
  const int free_area = current_area();
  EXPECT_NE(free_area, first);
  EXPECT_FALSE(used());
  EXPECT_EQ(alias(), "");
  EXPECT_EQ(rec_no(), 0);
  EXPECT_TRUE(eof());
  db_select_area(Value("NoSuch"));
  EXPECT_EQ(current_area(), free_area);
  EXPECT_EQ(take_errors(), std::vector<int>{EG_NOALIAS});
  db_skip();  // an unused area is an error, not a crash
  EXPECT_EQ(take_errors(), std::vector<int>{EG_NOTABLE});
  create("other.dbf", {field("X", "C", 1)});
  db_close_area();
  ASSERT_TRUE(db_use_area({.file = path("OTHER"), .alias = "again", .read_only = true}));
  EXPECT_EQ(alias(), "AGAIN");
  // The table was opened without new_area, so it went into the current area, which is the number
  // found free earlier.
  EXPECT_EQ(used_areas(), (std::vector<int>{first, free_area}));
  db_close_area();
  EXPECT_FALSE(used());
}

TEST_F(TableNavigation, InformationAboutTheArea) {
  EXPECT_TRUE(db_info(1).as_bool());
  EXPECT_FALSE(db_info(36).as_bool());
  // The same query answers true in the next test, where the table is opened read-only.
  EXPECT_FALSE(db_info(129).as_bool());
  EXPECT_EQ(rdd_name(), "DBFNTX");
}

TEST_F(TableNavigation, ReadOnlyTablesRefuseWrites) {
  db_close_all();
  ASSERT_TRUE(db_use_area({.file = path("nav.dbf"), .read_only = true}));
  EXPECT_TRUE(db_info(129).as_bool());
  field_put(1, Value(5));
  db_append();
  db_delete();
  // Each of the three refused calls raises its own error, and the record count shows that the
  // append added nothing.
  EXPECT_EQ(take_errors(), (std::vector<int>{EG_READONLY, EG_READONLY, EG_READONLY}));
  EXPECT_EQ(rec_count(), 10);
}

TEST_F(TableNavigation, RelationsMoveTheChild) {
  const int parent = current_area();
  create("child.dbf", {field("V", "N", 4)});
  for (int i = 1; i <= 10; ++i) {
    db_append();
    field_put(1, Value(i * 100));
  }
  const int child = current_area();
  select_area(parent);
  // The child has no order, so the block's value is used as a record number. At parent record 3 it
  // is 11 - 3 = 8, whose V is 800; at record 10 it is 1, whose V is 100.
  db_set_relation(Value("CHILD"), Block([] { return Value(11 - field_get(1).as_int()); }),
                  "11 - N");
  EXPECT_EQ(db_relation(1), "11 - N");
  EXPECT_EQ(db_rselect(1), child);
  db_goto(3);
  EXPECT_EQ(field_get("CHILD", "V").as_int(), 800);
  db_go_bottom();
  EXPECT_EQ(field_get("CHILD", "V").as_int(), 100);
  db_clear_relation();
  EXPECT_EQ(db_relation(1), "");
}

}  // namespace
}  // namespace xb::testing
