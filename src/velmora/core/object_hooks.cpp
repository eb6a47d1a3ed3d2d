#include "core/object_hooks.hpp"

#include "core/registry.hpp"
#include "xbase/array.hpp"

namespace velmora {

bool object_hooks_enabled() noexcept {
  auto hooks = xb::Array::of(slot(Slot::obj_hooks));
  return hooks && hooks->item(7).as_bool();
}

xb::Value object_hook_block(ObjectHook hook) {
  auto hooks = xb::Array::of(slot(Slot::obj_hooks));
  return hooks ? hooks->item(static_cast<std::size_t>(hook)) : xb::Value();
}

}  // namespace velmora
