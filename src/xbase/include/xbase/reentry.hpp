// The re-entry guard: how the layer is entered from foreign frames (Win32 callbacks) that a C++
// exception must not cross. A guarded entry catches whatever unwinds (BREAK, quitting, or any
// other exception), keeps it as the pending request and returns normally; while a request is
// pending, further entries are refused. Once control is back in the layer's own frames,
// `rethrow_pending` throws the request again, so it unwinds there as it would have.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

namespace xb {

/// What is waiting to unwind.
enum class Request { None, Break, Quit, Failure };

/// The pending request, None when there is none.
Request pending_request() noexcept;
/// Keeps an exception as the pending request. A quit replaces a pending break or failure;
/// anything else leaves an earlier request in place.
void hold_request(std::exception_ptr e) noexcept;
/// Throws the pending request and clears it; does nothing when none is pending.
void rethrow_pending();
/// Drops the pending request without throwing it.
void clear_request() noexcept;

/// One guarded entry ("request and restore"). Constructed on entry; refused while a request is
/// pending. Nested entries are counted.
class ReentryGuard {
 public:
  ReentryGuard() noexcept;
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;
  ~ReentryGuard();

  /// Whether the entry was allowed.
  bool entered() const noexcept { return entered_; }
  explicit operator bool() const noexcept { return entered_; }

  /// Runs `body` when the entry was allowed and answers its value; answers `refused` when the
  /// entry was refused or the body threw (the exception is then the pending request).
  template <class Body, class R = std::invoke_result_t<Body&>>
  requires(!std::is_void_v<R>) R run(Body&& body, R refused = R{})
  noexcept {
    if (!entered_) return refused;
    try {
      return body();
    } catch (...) {
      hold_request(std::current_exception());
      return refused;
    }
  }
  /// The same for a body without a value: answers whether it ran to its end.
  template <class Body>
  requires std::is_void_v<std::invoke_result_t<Body&>>
  bool run(Body&& body) noexcept {
    if (!entered_) return false;
    try {
      body();
      return true;
    } catch (...) {
      hold_request(std::current_exception());
      return false;
    }
  }

  /// How many guarded entries are open now.
  static int depth() noexcept;

 private:
  bool entered_;
};

}  // namespace xb
