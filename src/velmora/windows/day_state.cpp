#include "windows/day_state.hpp"

#include <algorithm>

#include "xbase/dates.hpp"

namespace velmora {

std::vector<std::uint32_t> day_state_masks(xb::Date first, int months,
                                           const std::vector<xb::Date>& bold) {
  if (months < 1 || bold.empty()) return {};
  std::vector<std::uint32_t> masks(static_cast<std::size_t>(months), 0);
  auto next = std::lower_bound(bold.begin(), bold.end(), first);
  xb::Date start = first;
  for (int m = 0; m < months; ++m) {
    const xb::Date end = xb::end_of_month(start);
    for (; next != bold.end() && *next <= end; ++next)
      masks[static_cast<std::size_t>(m)] |= 1u << (xb::calendar_of(*next).day - 1);
    start = xb::Date{end.julian + 1};
  }
  return masks;
}

}  // namespace velmora
