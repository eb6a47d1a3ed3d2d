/*
 * Checks how a quit, break or native failure gets past foreign code that exceptions must not
 * cross. callback() runs a body under a guard, which holds what was thrown and gives back -1;
 * rethrow_pending() later throws it on the caller's side and empties the slot. The held request
 * outlives a test, so TearDown clears it.
 */
#include "xbase/reentry.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "xbase/block.hpp"
#include "xbase/error.hpp"

namespace xb {
namespace {

// A stand-in for a window procedure: foreign code calls it, so nothing may leave it.
int callback(int answer, void (*body)()) {
  ReentryGuard guard;
  return guard.run(
      [&] {
        body();
        return answer;
      },
      -1);
}

class Reentry : public ::testing::Test {
 protected:
  void TearDown() override { clear_request(); }
};

TEST_F(Reentry, AQuitInsideACallbackWaitsAndRefusesFurtherEntries) {
  EXPECT_EQ(callback(1, [] {}), 1);
  EXPECT_EQ(callback(1, [] { throw Quit{4}; }), -1);
  EXPECT_EQ(pending_request(), Request::Quit);
  bool ran = false;
  // callback() takes a plain function pointer, so the lambda cannot capture; it reaches the local
  // flag through this static.
  static bool* ran_at = &ran;
  EXPECT_EQ(callback(1, [] { *ran_at = true; }), -1);  // refused
  EXPECT_FALSE(ran);
  try {
    rethrow_pending();
    FAIL() << "nothing thrown";
  } catch (const Quit& q) {
    EXPECT_EQ(q.exit_code, 4);
  }
  EXPECT_EQ(pending_request(), Request::None);
  EXPECT_EQ(callback(2, [] {}), 2);
  rethrow_pending();  // nothing pending: nothing thrown
}

TEST_F(Reentry, AQuitOutranksABreakButNotTheOtherWayRound) {
  callback(0, [] { break_sequence(1); });
  EXPECT_EQ(pending_request(), Request::Break);
  // A held request gives way only to a stronger one: the quit replaces the break, and the later
  // break and native error do not replace the quit.
  hold_request(std::make_exception_ptr(Quit{2}));
  EXPECT_EQ(pending_request(), Request::Quit);
  hold_request(std::make_exception_ptr(Break{}));
  hold_request(std::make_exception_ptr(std::runtime_error("late")));
  EXPECT_EQ(pending_request(), Request::Quit);
  // Without this the held quit would refuse the next callback.
  clear_request();
  callback(0, [] { throw std::runtime_error("native failure"); });
  EXPECT_EQ(pending_request(), Request::Failure);
  EXPECT_THROW(rethrow_pending(), std::runtime_error);
}

TEST_F(Reentry, NestedEntriesAreCounted) {
  EXPECT_EQ(ReentryGuard::depth(), 0);
  callback(0, [] {
    EXPECT_EQ(ReentryGuard::depth(), 1);
    callback(0, [] { EXPECT_EQ(ReentryGuard::depth(), 2); });
  });
  EXPECT_EQ(ReentryGuard::depth(), 0);
}

TEST_F(Reentry, AQuitInACallbackUnderTheErrorBlockUnwindsWhenTheBlockReturns) {
  // The error block shows a message box; a window procedure under it quits.
  ErrorBlockScope scope(Block([](Args) {
    // The guard holds the quit, so the block returns its 0 normally. argument_error() then throws
    // the quit instead of handing back that 0.
    callback(0, [] { throw Quit{1}; });
    return Value(0);
  }));
  bool after_raise = false;
  try {
    argument_error(1, "X");
    after_raise = true;
  } catch (const Quit& q) {
    EXPECT_EQ(q.exit_code, 1);
  }
  EXPECT_FALSE(after_raise);
  EXPECT_EQ(pending_request(), Request::None);
}

}  // namespace
}  // namespace xb
