// Sharing: one file open in two areas behaves like two users, with the locks other xBase
// programs honour.
#include <gtest/gtest.h>

#include "table_fixture.hpp"

namespace xb::testing {
namespace {

class TableLocks : public TableTest {
 protected:
  // Area a and area b hold the same table, shared, with three records.
  void SetUp() override {
    TableTest::SetUp();
    create("s.dbf", {field("N", "N", 4), field("NOTE", "M", 10)}, true);
    a = current_area();
    for (int i = 1; i <= 3; ++i) {
      ASSERT_TRUE(db_append());
      field_put(1, Value(i));
    }
    // An append leaves its record locked. Letting go here means that the tests start with no locks
    // held by area a; b, opened next, is the selected area when a test body begins.
    db_unlock();
    ASSERT_TRUE(
        db_use_area({.new_area = true, .file = path("s"), .alias = "OTHER", .shared = true}));
    b = current_area();
  }
  int a = 0, b = 0;
};

// A lock that can't be had answers false and raises nothing, which the last line confirms for the
// whole sequence. Explicit record numbers add to the locks already held, whereas db_rlock()
// without one keeps only the current record, so record 2 becomes free for b.
TEST_F(TableLocks, RecordLocksConflictBetweenAreasAndNeverRaise) {
  select_area(a);
  EXPECT_TRUE(db_rlock(2));
  EXPECT_TRUE(db_rlock(3));
  EXPECT_TRUE(db_rlock(2));  // one's own lock again
  EXPECT_EQ(db_rlock_list().size(), 2u);
  select_area(b);
  EXPECT_FALSE(db_rlock(2));
  EXPECT_TRUE(db_rlock(1));
  EXPECT_FALSE(flock());  // others hold record locks
  select_area(a);
  db_goto(3);
  EXPECT_TRUE(db_rlock());  // releases the others, keeps this one
  EXPECT_EQ(db_rlock_list().size(), 1u);
  select_area(b);
  EXPECT_TRUE(db_rlock(2));
  EXPECT_TRUE(take_errors().empty());
}

TEST_F(TableLocks, FileLockReplacesOwnRecordLocksAndShutsOthersOut) {
  select_area(a);
  EXPECT_TRUE(db_rlock(1));
  EXPECT_TRUE(flock());
  // The file lock takes the place of the lock on record 1, so the list of record locks is empty.
  EXPECT_EQ(db_rlock_list().size(), 0u);
  db_goto(1);
  field_put(1, Value(10));
  select_area(b);
  EXPECT_FALSE(db_rlock(3));
  EXPECT_FALSE(db_append());
  // Only the append raised an error; the refused db_rlock(3) just before it left nothing in the
  // list.
  EXPECT_EQ(take_errors(), std::vector<int>{EG_APPENDLOCK});
  EXPECT_TRUE(net_err());
  select_area(a);
  db_unlock();  // writes before it lets go
  select_area(b);
  db_goto(1);
  EXPECT_EQ(field_get(1).as_int(), 10);
  EXPECT_TRUE(db_append());
  // net_err() reports on the latest attempt, so a successful append clears what the failed one had
  // set.
  EXPECT_FALSE(net_err());
}

TEST_F(TableLocks, ClosingAfterARewriteKeepsOtherUsersAppends) {
  // a rewrites a record; b appends two; a's commit and close must not put back the count it
  // read before b's appends, or their record numbers would be given out again.
  select_area(a);
  db_goto(2);
  ASSERT_TRUE(db_rlock());
  field_put(1, Value(20));
  select_area(b);
  ASSERT_TRUE(db_append());
  field_put(1, Value(4));
  ASSERT_TRUE(db_append());
  field_put(1, Value(5));
  db_commit();
  select_area(a);
  db_commit();
  db_close_area();
  select_area(b);
  db_close_area();
  ASSERT_TRUE(db_use_area({.new_area = true, .file = path("s"), .shared = true}));
  EXPECT_EQ(rec_count(), 5);
  db_goto(5);
  EXPECT_EQ(field_get(1).as_int(), 5);
  db_goto(2);
  EXPECT_EQ(field_get(1).as_int(), 20);
  // The next number given out shows which count the file holds: with 5 records it is 6, while a
  // stale count of 3 would give 4 again.
  ASSERT_TRUE(db_append());
  EXPECT_EQ(rec_no(), 6);
  EXPECT_TRUE(take_errors().empty());
}

TEST_F(TableLocks, WritingWithoutALockIsAnError) {
  select_area(a);
  db_goto(2);
  field_put(1, Value(20));
  db_delete();
  // One error for the field and one for the delete. Neither changed the record, so the write is
  // repeated below under a lock.
  EXPECT_EQ(take_errors(), (std::vector<int>{EG_UNLOCKED, EG_UNLOCKED}));
  ASSERT_TRUE(db_rlock());
  field_put(1, Value(20));
  db_runlock();
  // Area b reads the new value after db_runlock() alone, without a commit, so releasing the lock
  // must have written the record first.
  select_area(b);
  db_goto(2);
  EXPECT_EQ(field_get(1).as_int(), 20);
}

TEST_F(TableLocks, AppendsSeeEachOther) {
  select_area(a);
  ASSERT_TRUE(db_append());
  field_put(2, Value("from a"));
  select_area(b);
  ASSERT_TRUE(db_append());
  field_put(2, Value("from b"));
  // The table starts with 3 records; a's append took number 4 although its text is not yet
  // written, so b gets 5.
  EXPECT_EQ(rec_no(), 5);
  EXPECT_EQ(rec_count(), 5);
  select_area(a);
  EXPECT_EQ(rec_count(), 5);
  db_goto(5);  // a's record is written on the move
  // Record 5 exists, but b still holds its text unwritten, so a reads a blank field until b
  // commits.
  EXPECT_EQ(field_get(2).as_string(), "");
  select_area(b);
  db_commit();
  select_area(a);
  db_goto(5);
  EXPECT_EQ(field_get(2).as_string(), "from b");
  db_goto(4);
  EXPECT_EQ(field_get(2).as_string(), "from a");
  EXPECT_EQ(db_rlock_list().size(), 1u);  // the append's own lock
}

// The order lives in area a's memory, so b's append can't update it directly. The new key 0 sorts
// before 1, 2 and 3, and so a must find record 4 at the top once it moves.
TEST_F(TableLocks, OrdersInMemoryPickUpOtherUsersRecords) {
  select_area(a);
  ASSERT_TRUE(ord_create({.key = "N"}));
  select_area(b);
  ASSERT_TRUE(db_append());
  field_put(1, Value(0));
  db_commit();
  select_area(a);
  db_go_top();
  EXPECT_EQ(ord_key_count(), 4);
  EXPECT_EQ(rec_no(), 4);
}

TEST_F(TableLocks, NtxFilesFollowOtherUsersChanges) {
  select_area(a);
  ASSERT_TRUE(ord_create({.bag = "sn", .key = "N"}));
  select_area(b);
  // Area b has to open the index itself, so that its append and its change of key are entered in
  // the file that a is reading.
  ASSERT_TRUE(ord_list_add("sn"));
  ASSERT_TRUE(db_append());
  field_put(1, Value(-5));
  db_goto(2);
  ASSERT_TRUE(db_rlock());
  field_put(1, Value(50));
  db_unlock();
  select_area(a);
  // The keys are now 1, 50, 3 and -5 for records 1 to 4, so record 4 comes first and record 2
  // last. The count of 4 shows that the old key of record 2 is gone.
  db_go_top();
  EXPECT_EQ(rec_no(), 4);
  db_go_bottom();
  EXPECT_EQ(rec_no(), 2);
  EXPECT_EQ(ord_key_count(), 4);
}

TEST_F(TableLocks, ExclusiveOpeningMeetsASharingViolation) {
  // Selecting 0 moves to an unused area, so the failed opening can't disturb a or b.
  select_area(0);
  EXPECT_FALSE(db_use_area({.file = path("s"), .alias = "EXCL", .shared = false}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].gen_code, EG_OPEN);
  // 32 is the Windows code for a sharing violation, expected here on other platforms too.
  EXPECT_EQ(errors[0].os_code, 32);
  EXPECT_TRUE(net_err());
  EXPECT_FALSE(used());
  errors.clear();
  db_close_all();
  // The same conflict the other way round: the exclusive user comes first and the shared opening
  // is refused.
  ASSERT_TRUE(db_use_area({.file = path("s"), .shared = false}));
  select_area(0);
  EXPECT_FALSE(db_use_area({.file = path("s"), .alias = "SECOND", .shared = true}));
  EXPECT_EQ(take_errors(), std::vector<int>{EG_OPEN});
}

// With no other user of the table, a record lock, a file lock and an append all succeed one after
// the other with no unlock between them.
TEST_F(TableLocks, ExclusiveTablesGrantEveryLock) {
  db_close_all();
  ASSERT_TRUE(db_use_area({.file = path("s"), .shared = false}));
  EXPECT_TRUE(db_rlock(1));
  EXPECT_TRUE(flock());
  EXPECT_TRUE(db_append(false));
  EXPECT_FALSE(net_err());
}

}  // namespace
}  // namespace xb::testing
