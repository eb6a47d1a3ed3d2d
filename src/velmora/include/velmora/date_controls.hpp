// Date and time pickers and the month calendar.
#pragma once

#include <optional>
#include <string>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE DATEPICKER: the options of a date picker, in the order of their positions.
struct DatePickOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::optional<int> width;   ///< 120 when none
  std::optional<int> height;  ///< 24 when none
  xb::Value value;            ///< a date; empty or none: the picker holds no value
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_change;
  Action on_lost_focus;
  Action on_got_focus;
  bool show_none = false;
  bool up_down = false;
  bool right_align = false;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::optional<std::string> field;  ///< alias->field
  Action on_enter;
  xb::Value back_color;
  xb::Value font_color;
  xb::Value title_back_color;
  xb::Value title_font_color;
  xb::Value trailing_font_color;
  std::optional<std::string> date_format;
  xb::Value range_min;
  xb::Value range_max;
  int dialog_id = 0;
  Action on_init;
};

/// DEFINE DATEPICKER: defines a date picker on a form.
void define_date_pick(const DatePickOptions& options, Caller caller = {});

/// DEFINE TIMEPICKER: the options of a time picker.
struct TimePickOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<std::string> value;  ///< "hh:mm:ss"; none: the current time, or none with show_none
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  Action on_change;
  Action on_lost_focus;
  Action on_got_focus;
  bool show_none = false;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  std::optional<std::string> field;
  Action on_enter;
  std::optional<std::string> time_format;  ///< "HH:mm:ss" when none
  int dialog_id = 0;
};

/// DEFINE TIMEPICKER: defines a time picker on a form.
void define_time_pick(const TimePickOptions& options, Caller caller = {});

/// DEFINE MONTHCALENDAR: the options of a month calendar.
struct MonthCalOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::optional<int> width;  ///< not used: the calendar takes its own size
  std::optional<int> height;
  xb::Value value;  ///< a date; today when none
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  bool no_today = false;
  bool no_today_circle = false;
  bool week_numbers = false;
  Action on_change;
  int help_id = 0;
  bool invisible = false;
  bool no_tab_stop = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  xb::Value back_color;
  xb::Value font_color;
  xb::Value title_back_color;
  xb::Value title_font_color;
  xb::Value background;
  xb::Value trailing_font_color;
  Action on_view_change;
  Action on_got_focus;
  Action on_lost_focus;
  int dialog_id = 0;
  Action on_init;
};

/// DEFINE MONTHCALENDAR: defines a month calendar on a form.
void define_month_cal(const MonthCalOptions& options, Caller caller = {});

}  // namespace velmora
