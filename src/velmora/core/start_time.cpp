#include "core/start_time.hpp"

#include <cstdlib>

#include <fmt/format.h>

#include "core/names_list.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

long long number_at(std::string_view t) { return std::atoll(std::string(t).c_str()); }

// Hours before the first colon, minutes in the two characters after it, seconds after the last
// colon when there is a second one.
long long seconds_of(std::string_view t) {
  const auto first = t.find(':');
  const auto last = t.rfind(':');
  long long s = number_at(t.substr(0, first)) * 3600;
  if (first != std::string_view::npos) s += number_at(t.substr(first + 1, 2)) * 60;
  if (last != first && last != std::string_view::npos) s += number_at(t.substr(last + 1));
  return s;
}

}  // namespace

void note_start_time() {
  global_set("_QVL_SysInit", xb::Value::array({xb::today(), xb::time_text()}));
}

xb::Value elapsed(xb::Date start, xb::Date end, std::string_view start_time,
                  std::string_view end_time) {
  long long total = static_cast<long long>(end.julian - start.julian) * 86400 +
                    seconds_of(end_time) - seconds_of(start_time);
  xb::Array parts;
  for (long long divisor : {86400LL, 3600LL, 60LL, 1LL}) {
    const long long n = total / divisor;
    parts.push_back(n);
    total -= n * divisor;
  }
  return parts;
}

std::string time_from_start() {
  const auto start = xb::Array::of(global_get("_QVL_SysInit"));
  if (!start) return {};
  const xb::Array parts = *xb::Array::of(
      elapsed(start->item(1).as_date(), xb::today(), start->item(2).as_string(), xb::time_text()));
  return fmt::format("{} days {} hours {} mins {} secs", parts[0].as_int(), parts[1].as_int(),
                     parts[2].as_int(), parts[3].as_int());
}

const xb::Exports start_time_exports{
    xb::function<elapsed>("_QVL_ELAPSED"),
    xb::function<time_from_start>("TIMEFROMSTART"),
};

}  // namespace velmora
