/*
 * Keeps an exception that cannot be thrown where it arises until rethrow_pending throws it, and
 * counts nested entries. One state serves the whole program; its request is None exactly when no
 * exception is held.
 */
#include "xbase/reentry.hpp"

#include "xbase/error.hpp"

namespace xb {
namespace {

struct PendingState {
  std::exception_ptr exception;
  Request request = Request::None;
  int depth = 0;
};

PendingState& pending() {
  static PendingState p;
  return p;
}

Request kind_of(const std::exception_ptr& e) noexcept {
  try {
    // Throwing it again is the way to learn its type. The pointer must not be null, which
    // hold_request rules out first.
    std::rethrow_exception(e);
  } catch (const Quit&) {
    return Request::Quit;
  } catch (const Break&) {
    return Request::Break;
  } catch (...) {
    return Request::Failure;
  }
}

}  // namespace

Request pending_request() noexcept { return pending().request; }

void hold_request(std::exception_ptr e) noexcept {
  if (!e) return;
  PendingState& p = pending();
  const Request kind = kind_of(e);
  // The first request wins, except that a Quit replaces a waiting Break or Failure.
  if (p.request != Request::None && !(kind == Request::Quit && p.request != Request::Quit)) return;
  p.exception = std::move(e);
  p.request = kind;
}

void rethrow_pending() {
  PendingState& p = pending();
  if (p.request == Request::None) return;
  std::exception_ptr e = std::exchange(p.exception, nullptr);
  // Cleared before the throw, so handlers start with nothing pending.
  p.request = Request::None;
  std::rethrow_exception(e);
}

void clear_request() noexcept {
  PendingState& p = pending();
  p.exception = nullptr;
  p.request = Request::None;
}

ReentryGuard::ReentryGuard() noexcept : entered_(pending().request == Request::None) {
  if (entered_) ++pending().depth;
}

ReentryGuard::~ReentryGuard() {
  if (entered_) --pending().depth;
}

int ReentryGuard::depth() noexcept { return pending().depth; }

}  // namespace xb
