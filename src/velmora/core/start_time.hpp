// The time since start-up, as the error log shows it.
#pragma once

#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// Notes the start date and time (named global "_QVL_SysInit").
void note_start_time();
/// _QVL_ELAPSED: {days, hours, minutes, seconds} from one date and time of day to another.
xb::Value elapsed(xb::Date start, xb::Date end, std::string_view start_time,
                  std::string_view end_time);
/// TIMEFROMSTART: "0 days 2 hours 5 mins 9 secs".
std::string time_from_start();

}  // namespace velmora
