// Progress wheels: progress as a filled circle.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE PROGRESSWHEEL: the options of a progress wheel, in the order of their positions.
/// Colours are {r, g, b} or colour numbers.
struct ProgressWheelOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<double> position;    ///< 0 when none
  std::optional<int> start_angle;    ///< degrees, 0 (the top) when none
  std::optional<int> inner_size;     ///< the inner disc in percent of the wheel, 75 when none
  std::optional<int> gradient_mode;  ///< 1 solid, 2 by position, 3 angular gradient
  std::optional<bool> show_text;     ///< .T. when none
  std::optional<double> minimum;
  std::optional<double> maximum;
  xb::Value done_min_color;  ///< {128, 0, 0} when none
  xb::Value done_max_color;  ///< {255, 0, 0} when none
  xb::Value remain_color;    ///< {192, 192, 192} when none
  xb::Value inner_color;     ///< {255, 255, 255} when none
};

/// DEFINE PROGRESSWHEEL: defines a progress wheel on a form.
void define_progress_wheel(const ProgressWheelOptions& options, Caller caller = {});

}  // namespace velmora
