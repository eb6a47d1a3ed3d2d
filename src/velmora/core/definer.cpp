#include "core/definer.hpp"

namespace velmora {

ApiFrame::ApiFrame(std::string_view name, const Caller& caller) {
  if (caller.from_xbase) return;
  caller_name_ = xb::procedure_name(caller.where);
  caller_.emplace(caller_name_, caller.where.file_name(), static_cast<int>(caller.where.line()));
  own_.emplace(name);
}

}  // namespace velmora
