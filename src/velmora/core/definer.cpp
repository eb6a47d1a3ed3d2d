#include "core/definer.hpp"

namespace velmora {

ApiFrame::ApiFrame(std::string_view name, const Caller& caller) {
  if (caller.from_xbase) return;
  caller_.emplace(caller.where);
  own_.emplace(name);
}

}  // namespace velmora
