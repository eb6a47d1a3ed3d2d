// No C++ exception may cross a Win32 callback: a 64-bit SendMessage passes it on, MoveWindow
// swallows it, a 32-bit program ends. Every window, subclass and dialog procedure that runs our
// code does so inside CallbackGuard::run, which catches whatever unwinds, keeps it, refuses
// further calls into xBase code while it is pending, and rethrows it where control returns to
// our own code (the message loops call rethrow_pending after each message).
#pragma once

#include <windows.h>

#include <exception>
#include <utility>

namespace velmora {

class CallbackGuard {
 public:
  /// Runs f() and returns its result; when f unwinds, or when an earlier unwinding is still
  /// pending, returns `refused` instead.
  template <class F, class R>
  static R run(F&& f, R refused) noexcept {
    if (pending_) return refused;
    try {
      return std::forward<F>(f)();
    } catch (...) {
      pending_ = std::current_exception();
      return refused;
    }
  }
  /// Whether a call was cut short and its exception waits to be rethrown.
  static bool pending() noexcept { return static_cast<bool>(pending_); }
  /// Rethrows the kept exception, if any; call it only where no Win32 frame is below.
  static void rethrow_pending();

 private:
  static inline std::exception_ptr pending_;
};

}  // namespace velmora
