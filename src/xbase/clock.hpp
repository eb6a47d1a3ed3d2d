// The system layer of the clock: the local date and time. One file per system.
#pragma once

#include <cstdint>

namespace xb::detail {

struct LocalTime {
  int year, month, day;
  std::int32_t millis;  // since midnight
};

/// The local calendar date and time of day now.
LocalTime local_time_now() noexcept;

}  // namespace xb::detail
