#include "windows/scroll_logic.hpp"

#include <algorithm>

namespace velmora {

ScrollSteps scroll_steps_for(int line_setting, int page_setting, int maximum) {
  const int page = page_setting;
  const int line = line_setting > 0 ? line_setting : (page != 0 ? maximum / page : 0);
  return {line, page};
}

std::optional<int> scroll_request_position(ScrollCode code, int current, int maximum, int thumb,
                                           ScrollSteps steps, bool vertical) {
  switch (code) {
    case ScrollCode::LineDown: {
      const int p = current + steps.line;
      return p >= maximum - 10 ? maximum : p;
    }
    case ScrollCode::LineUp: {
      const int p = current - steps.line;
      return p < 10 ? 0 : p;
    }
    case ScrollCode::PageUp: return current - steps.page;
    case ScrollCode::PageDown: return current + steps.page;
    case ScrollCode::Thumb: return thumb;
    case ScrollCode::Top: return vertical ? std::optional<int>(0) : std::nullopt;
    case ScrollCode::Bottom: return vertical ? std::optional<int>(maximum) : std::nullopt;
    default: return std::nullopt;
  }
}

ScrollCode wheel_scroll_code(int delta, int position, int maximum) {
  if (delta > 0) return position < 25 ? ScrollCode::Top : ScrollCode::PageUp;
  return position >= maximum - 10 ? ScrollCode::Bottom : ScrollCode::PageDown;
}

std::optional<int> position_keeping_in_view(int start, int size, int position, int extent,
                                            int margin, int maximum) {
  const int end = start + size;
  if (end > position + extent - margin) return std::min(maximum, end - extent + 100);
  if (end < position) return std::max(0, start - 100);
  return std::nullopt;
}

}  // namespace velmora
