/*
 * Rethrows the exception kept by run, emptying the slot first so that later callbacks run again.
 */
#include "core/callback_guard.hpp"

namespace velmora {

void CallbackGuard::rethrow_pending() {
  if (!pending_) return;
  std::exception_ptr e = std::exchange(pending_, nullptr);
  std::rethrow_exception(e);
}

}  // namespace velmora
