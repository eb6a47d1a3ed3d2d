#include "dialogs/family_calls.hpp"

#include <vector>

#include "xbase/symbols.hpp"

namespace velmora {

xb::Value call_with_positions(std::string_view function, std::size_t count,
                              std::initializer_list<std::pair<std::size_t, xb::Value>> arguments) {
  std::vector<xb::Value> values(count);
  for (const auto& [position, value] : arguments)
    if (position >= 1 && position <= count) values[position - 1] = value;
  return xb::call(function, xb::Args(values));
}

}  // namespace velmora
