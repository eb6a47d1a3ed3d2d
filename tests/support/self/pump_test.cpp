// Waiting for a condition by pumping messages.
#include <gtest/gtest.h>

#include "velmora/test/support.hpp"

using namespace velmora::test;

namespace {

TEST(PumpUntil, DispatchesPostedMessagesAndTimers) {
  bool posted = false, ticked = false;
  TestWindow window(100, 100, [&](HWND handle, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_APP) posted = true;
    if (message == WM_TIMER) {
      // A timer repeats until it is killed; one tick is enough.
      KillTimer(handle, 1);
      ticked = true;
    }
    return false;
  });
  // Posting only queues the message, so posted turns true through the pump's dispatching.
  PostMessageA(window.handle(), WM_APP, 0, 0);
  EXPECT_TRUE(pump_until([&] { return posted; }));
  SetTimer(window.handle(), 1, 50, nullptr);
  EXPECT_TRUE(pump_until([&] { return ticked; }));
}

TEST(PumpUntil, AnswersFalseWhenTheTimeRunsOut) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(pump_until([] { return false; }, 150ms));
  // Checks the lower bound only: a busy machine may take longer, but the wait must not end early.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
}

TEST(PumpUntil, ChecksTheConditionBeforeWaiting) {
  int checks = 0;
  // The deadline has passed at once, so true can only come from a check made before the clock is
  // read.
  EXPECT_TRUE(pump_until([&] { return ++checks == 1; }, 0ms));
}

}  // namespace
