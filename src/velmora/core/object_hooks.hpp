// The object layer's hooks (_QVL_aObjHooks): six blocks run at form and control creation,
// release and object messages, only while the layer is enabled (element 7).
#pragma once

#include "xbase/block.hpp"

namespace velmora {

enum class ObjectHook : int {
  FormInit = 1,
  FormRelease = 2,
  ControlInit = 3,
  ControlRelease = 4,
  FormMessage = 5,
  ControlMessage = 6,
};

/// Whether the object layer is on (element 7 of _QVL_aObjHooks).
bool object_hooks_enabled() noexcept;

/// Runs a hook's block with the arguments when the layer is on; NIL otherwise.
template <class... A>
xb::Value run_object_hook(ObjectHook hook, A&&... args);

xb::Value object_hook_block(ObjectHook hook);

template <class... A>
xb::Value run_object_hook(ObjectHook hook, A&&... args) {
  if (!object_hooks_enabled()) return {};
  if (auto block = xb::Block::of(object_hook_block(hook)))
    return (*block)(std::forward<A>(args)...);
  return {};
}

}  // namespace velmora
