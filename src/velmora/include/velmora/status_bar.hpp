// The status bar of a form and its items: texts, icons, tips, actions and colours, a clock, the
// keyboard lamps and lock texts, and a progress bar in a part.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE STATUSBAR: the options of the bar, in the order of their positions.
struct MessageBarOptions {
  std::string name = "StatusBar";
  std::optional<std::string> parent;  ///< none: the form being defined
  bool keyboard = false;              ///< adds the four lock-text items
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  bool bold = false, italic = false, underline = false, strike_out = false;
};
void begin_message_bar(const MessageBarOptions& options, Caller caller = {});

/// STATUSITEM: one part of the open bar; answers its part number.
struct StatusItemOptions {
  std::string name;
  std::optional<std::string> bar;  ///< none: the bar being defined
  int row = 0;
  int col = 0;
  std::string text;
  Action action;             ///< an "&" in the text makes an Alt key for it
  std::optional<int> width;  ///< none: the text's width; the first part takes what is left
  int flag = 0;
  std::string icon;
  std::string style;  ///< "RAISED", "FLAT" or plain
  std::string tooltip;
  bool default_item = false;  ///< the text shown when a menu item has no message
  xb::Value back_color;       ///< {r, g, b}: the part is owner-drawn
  xb::Value font_color;
  int align = 0;  ///< 0 left, 1 centred, 2 right
};
int define_item_message(const StatusItemOptions& options, Caller caller = {});
/// END STATUSBAR.
void end_message_bar();

struct StatusClockOptions {
  std::optional<std::string> bar;
  std::optional<std::string> form;
  std::optional<int> width;
  std::string tooltip;
  Action action;
  bool am_pm = false;
  xb::Value back_color;
  xb::Value font_color;
};
void set_status_clock(const StatusClockOptions& options, Caller caller = {});

struct StatusKeyboardOptions {
  std::optional<std::string> bar;
  std::optional<std::string> form;
  std::optional<int> width;  ///< 75 when none
  std::string tooltip;
  Action action;  ///< none: a click toggles the item's key
};
void set_status_keyboard(const StatusKeyboardOptions& options, Caller caller = {});
void set_status_bar_keyboard(const std::optional<std::string>& bar,
                             const std::optional<std::string>& form);

struct StatusProgressOptions {
  std::optional<std::string> bar;
  std::optional<std::string> form;
  std::optional<int> width;  ///< 70 when none
  std::string tooltip;
  Action action;
  int value = 0;
  int min = 0;
  int max = 100;
};
void set_status_progress_message(const StatusProgressOptions& options, Caller caller = {});
void set_status_progress_pos(std::string_view form, int pos);
void set_status_progress_range(std::string_view form, int min, int max);

/// A "hh:mm:ss" time on the 12-hour clock with " am" or " pm".
std::string am_pm(std::string_view time);

}  // namespace velmora
