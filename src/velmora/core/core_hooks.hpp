// What start-up and the error handler need from the folders below core (the global listener,
// the release of all windows): those folders fill these hooks when they are linked in.
#pragma once

namespace velmora {

struct CoreHooks {
  /// Makes EVENTS the global event listener again (RESETGLOBALLISTENER).
  void (*reset_global_listener)() = nullptr;
};

CoreHooks& core_hooks() noexcept;

}  // namespace velmora
