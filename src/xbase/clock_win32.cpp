/*
 * Takes date and time from one GetLocalTime reading, folding the time of day into milliseconds
 * since midnight.
 */
#include <windows.h>

#include "clock.hpp"

namespace xb::detail {

LocalTime local_time_now() noexcept {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const auto millis = static_cast<std::int32_t>(
      ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond) * 1000 + now.wMilliseconds);
  return {now.wYear, now.wMonth, now.wDay, millis};
}

}  // namespace xb::detail
