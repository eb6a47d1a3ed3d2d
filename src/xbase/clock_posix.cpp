/*
 * Reads the real-time clock once and splits it into local date and milliseconds since midnight, so
 * both describe the same instant.
 */
#include <time.h>

#include "clock.hpp"

namespace xb::detail {

LocalTime local_time_now() noexcept {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  localtime_r(&now.tv_sec, &parts);
  const auto millis = static_cast<std::int32_t>(
      ((parts.tm_hour * 60 + parts.tm_min) * 60 + parts.tm_sec) * 1000 + now.tv_nsec / 1'000'000);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, millis};
}

}  // namespace xb::detail
