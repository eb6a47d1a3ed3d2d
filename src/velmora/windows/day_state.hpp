// The bold days of a month calendar's request: one 32-bit mask per month shown, bit d - 1 for
// day d. Portable, so that the month walk is tested natively.
#pragma once

#include <cstdint>
#include <vector>

#include "xbase/value.hpp"

namespace velmora {

/// The masks for `months` months from `first` (the first day the calendar shows, which may lie
/// in the month before), each month running to its end: the bold dates (ascending) that fall
/// in it set their day's bit. Empty for no months or no bold dates.
std::vector<std::uint32_t> day_state_masks(xb::Date first, int months,
                                           const std::vector<xb::Date>& bold);

}  // namespace velmora
