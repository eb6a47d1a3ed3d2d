/*
 * Checks the network lock, append, delete and recall functions by playing two users of one table
 * within a single process. SetUp opens SHARED.DBF in two work areas, ONE and TWO, and the tests
 * switch between them with in() to act as one user or the other. Each area has its own record
 * pointer, so both must be positioned before a lock in one can stand in the way of the other.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "core/startup.hpp"
#include "velmora/velmora.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// One shared table open in two areas, as two users would have it.
class RecordLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    const xb::Value structure = xb::Value::array({xb::Value::array({"NAME", "C", 10, 0})});
    ASSERT_TRUE(xb::db_create("SHARED.DBF", structure));
    ASSERT_TRUE(
        xb::db_use_area({.new_area = true, .file = "SHARED.DBF", .alias = "ONE", .shared = true}));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(xb::db_append());
    xb::db_commit();
    // In xBase an append leaves the new record locked, so this release lets the tests start with
    // no lock held by ONE.
    xb::db_unlock();
    ASSERT_TRUE(
        xb::db_use_area({.new_area = true, .file = "SHARED.DBF", .alias = "TWO", .shared = true}));
    xb::call("SETNETDELAY", 0.5);
  }
  static void in(const char* alias) { xb::db_select_area(alias); }
};

TEST_F(RecordLocks, ALockHeldByTheOtherUserFailsWithinTheRetryTimeThenSucceeds) {
  in("ONE");
  xb::db_goto(2);
  ASSERT_TRUE(xb::call("NETRECLOCK").as_bool());
  EXPECT_TRUE(xb::call("ISLOCKED").as_bool());
  EXPECT_FALSE(xb::call("NETERROR").as_bool());
  in("TWO");
  xb::db_goto(2);
  const DWORD start = GetTickCount();
  EXPECT_FALSE(xb::call("NETRECLOCK").as_bool());
  // The bound lies 100 ms under the 0.5 s set in SetUp, which leaves room for the coarse steps of
  // GetTickCount.
  EXPECT_GE(GetTickCount() - start, 400u);  // it kept trying for the retry time
  EXPECT_TRUE(xb::call("NETERROR").as_bool());
  EXPECT_FALSE(xb::call("ISLOCKED").as_bool());
  in("ONE");
  xb::db_runlock();
  in("TWO");
  EXPECT_TRUE(xb::call("NETRECLOCK").as_bool());
  EXPECT_TRUE(xb::call("ISLOCKED", 2).as_bool());
  EXPECT_FALSE(xb::call("ISLOCKED", 1).as_bool());
}

TEST_F(RecordLocks, RetryTimeZeroMakesNoAttempt) {
  // The call answers with the setting it replaces, here the 0.5 from SetUp.
  EXPECT_EQ(xb::call("SETNETDELAY", 0).as_double(), 0.5);
  in("ONE");
  xb::db_goto(1);
  // Neither area holds record 1, so the refusal comes from the zero retry time alone.
  EXPECT_FALSE(xb::call("NETRECLOCK").as_bool());
  EXPECT_FALSE(xb::call("ISLOCKED").as_bool());
  EXPECT_TRUE(xb::call("NETLOCK", 1, false, 1).as_bool());  // its own time still counts
  EXPECT_EQ(xb::call("SETNETDELAY").as_double(), 0);
}

TEST_F(RecordLocks, AppendsOfTwoUsersAreTwoRecordsAndTheOrderComesBack) {
  in("ONE");
  ASSERT_TRUE(xb::ord_create({.name = "NAME", .key = "NAME"}));
  ASSERT_TRUE(xb::call("NETAPPEND").as_bool());
  const int first = xb::rec_no();
  EXPECT_EQ(xb::ord_name(), "NAME");
  in("TWO");
  ASSERT_TRUE(xb::call("NETAPPEND").as_bool());
  EXPECT_NE(xb::rec_no(), first);
  // Three records from SetUp plus one append in each area.
  EXPECT_EQ(xb::rec_count(), 5);
}

TEST_F(RecordLocks, DeleteAndRecallHappenEvenAfterAnOldFailureAndAreOnDisk) {
  xb::net_err(true);  // an earlier failed open
  in("ONE");
  xb::db_goto(3);
  EXPECT_TRUE(xb::call("NETDELETE").as_bool());
  in("TWO");
  xb::db_goto(3);
  EXPECT_TRUE(xb::deleted());  // the other user sees it: it was committed
  in("ONE");
  // ONE lets go of record 3 first, so that the recall from TWO cannot meet its lock.
  xb::db_runlock();
  in("TWO");
  EXPECT_TRUE(xb::call("NETRECALL").as_bool());
  in("ONE");
  xb::db_goto(3);
  EXPECT_FALSE(xb::deleted());
  // The other user's lock: the delete fails without a word.
  xb::db_goto(1);
  in("TWO");
  xb::db_goto(1);
  ASSERT_TRUE(xb::call("NETRECLOCK").as_bool());
  in("ONE");
  EXPECT_FALSE(xb::call("NETDELETE").as_bool());
  EXPECT_FALSE(xb::deleted());
}

}  // namespace
}  // namespace velmora
