// Input without pumping, for callers inside another modal loop (a menu's), whose messages must stay
// in the queue for that loop.
#pragma once

#include <windows.h>

namespace velmora::test::detail {

void send_click(POINT screen_point);

}  // namespace velmora::test::detail
