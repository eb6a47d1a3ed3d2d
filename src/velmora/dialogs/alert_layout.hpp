// Where an alert's parts go: the window's size from the text and the font, cut to the work
// area, and the places of the message, the icon and the buttons. Pure arithmetic, in pixels.
#pragma once

#include <vector>

namespace velmora {

/// What the layout is computed from.
struct AlertMeasures {
  int line_height = 0;   ///< H: the first option's text height plus half the padding
  int padding = 4;       ///< P: 4, or 12 for coloured buttons
  int text_width = 0;    ///< TW: the widest message line, at least the estimate
  int option_width = 0;  ///< OW: the widest option text
  int buttons = 1;
  bool coloured_buttons = false;  ///< owner-drawn buttons, one colour each
  int lines = 1;                  ///< the message's lines
  int max_lines = 20;             ///< lines shown as labels at most
  int icon_size = 32;             ///< 0: no icon
  bool win10 = false;
  bool frame_fix = false;  ///< the frame-size fix with visual styles
  int frame_width = 0;     ///< the sizing frame
  int frame_height = 0;
  int caption_height = 0;
  int work_width = 0;  ///< the desktop's work area
  int work_height = 0;
  int row_start = 0;  ///< the first line's row; 0 means one line height
};

struct AlertRect {
  double row = 0;
  double col = 0;
  double width = 0;
  double height = 0;
};

struct AlertLayout {
  int window_width = 0;
  int window_height = 0;
  int client_width = 0;   ///< CW
  int client_height = 0;  ///< CH
  int overflow = 0;       ///< O: what the work area cut off the width
  int max_lines = 0;      ///< after cutting the height to the work area
  bool edit_box = false;  ///< the message in a scrolling box instead of labels
  int button_width = 0;
  int button_height = 0;
  double message_col = 0;          ///< MC
  std::vector<AlertRect> message;  ///< the box, or one label per line
  AlertRect icon;
  std::vector<AlertRect> button;  ///< first button first
};

AlertLayout alert_layout(const AlertMeasures& m);

}  // namespace velmora
