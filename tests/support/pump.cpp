// Message pumping for tests: wait on the queue, check the condition, go on.
#include <algorithm>

#include "velmora/test/support.hpp"

namespace velmora::test {

void pump_pending() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

bool pump_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  using clock = std::chrono::steady_clock;
  // What a test waits for may come without a message (a file, another process's window), so the
  // wait on the queue is cut into short slices.
  constexpr std::chrono::milliseconds slice = 20ms;
  const auto deadline = clock::now() + timeout;
  for (;;) {
    pump_pending();
    if (condition()) return true;
    const auto now = clock::now();
    if (now >= deadline) return false;
    // Rounded up: a wait cut short of the deadline would give up early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::min(left, slice).count()),
                                QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace velmora::test
