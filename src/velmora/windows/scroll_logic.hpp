// The arithmetic of virtual-size forms, apart from the windows it moves: tested natively.
#pragma once

#include <optional>

namespace velmora {

/// Scroll-bar request codes, by their Win32 values (SB_LINEUP ... SB_BOTTOM; the horizontal
/// codes have the same numbers).
enum class ScrollCode : int {
  LineUp = 0,
  LineDown = 1,
  PageUp = 2,
  PageDown = 3,
  Thumb = 4,
  Track = 5,
  Top = 6,
  Bottom = 7
};

/// The scroll-step setting of _QVL_aScrollStep: {line step (0: the range divided by the page
/// step), page step}.
struct ScrollSteps {
  int line;
  int page;
};

/// The steps for a range: the line step is the setting, or the range maximum divided by the
/// page step when the setting is 0.
ScrollSteps scroll_steps_for(int line_setting, int page_setting, int maximum);

/// The position a request asks for, before the bar clamps it: a line down within 10 of the end
/// goes to the end, a line up within 10 of the start to 0; nothing for codes that do not move
/// (Top and Bottom only vertically).
std::optional<int> scroll_request_position(ScrollCode code, int current, int maximum, int thumb,
                                           ScrollSteps steps, bool vertical);

/// What a wheel turn asks of a virtual form: forward (positive delta) goes a page up, or to the
/// top within 25 of it; backward a page down, or to the bottom within 10 of it.
ScrollCode wheel_scroll_code(int delta, int position, int maximum);

/// The position that brings a control [start, start + size) into a view [position, position +
/// extent): past the far edge (less the margin) it is shown with 100 to spare, at most the
/// maximum; before the view it is shown from 100 before it, at least 0. Nothing when it shows.
std::optional<int> position_keeping_in_view(int start, int size, int position, int extent,
                                            int margin, int maximum);

}  // namespace velmora
