// Date and time pickers ("DATEPICK", "TIMEPICK"): the definers, the window and its back colour,
// reading and setting the value, the range and the display format.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "controlcore/control_definition.hpp"
#include "controls/date_controls.hpp"
#include "controls/rich_edit_library.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "velmora/date_controls.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/events_command.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

SYSTEMTIME system_time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                       int millis = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  t.wMilliseconds = static_cast<WORD>(millis);
  t.wDayOfWeek = static_cast<WORD>(xb::day_of_week(xb::make_date(year, month, day)) - 1);
  return t;
}

SYSTEMTIME system_time_of(xb::Timestamp ts) {
  const xb::CalendarDate d = xb::calendar_of(xb::Date{ts.julian});
  const int ms = ts.millis;
  return system_time(d.year, d.month, d.day, ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                     ms % 1000);
}

bool earlier(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  FILETIME fa{}, fb{};
  SystemTimeToFileTime(&a, &fa);
  SystemTimeToFileTime(&b, &fb);
  return CompareFileTime(&fa, &fb) < 0;
}

// The picker is asked, and its range checked here too: some versions accept a date outside
// the range while ignoring it.
bool set_time(HWND picker, const SYSTEMTIME& t) {
  SYSTEMTIME range[2]{};
  const auto limits =
      static_cast<DWORD>(SendMessageA(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
  SYSTEMTIME day = t;
  day.wHour = day.wMinute = day.wSecond = day.wMilliseconds = 0;
  if ((limits & GDTR_MIN) &&
      earlier(day, SYSTEMTIME{range[0].wYear, range[0].wMonth, 0, range[0].wDay}))
    return false;
  if ((limits & GDTR_MAX) &&
      earlier(SYSTEMTIME{range[1].wYear, range[1].wMonth, 0, range[1].wDay}, day))
    return false;
  return SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t)) != 0;
}

std::optional<SYSTEMTIME> shown_time(HWND picker) {
  SYSTEMTIME t{};
  if (SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) != GDT_VALID)
    return std::nullopt;
  return t;
}

struct PickerWindow {
  HWND parent;
  int id, col, row, width, height;
  DWORD style;
  bool invisible, no_tab_stop;
};

LRESULT picker_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  if (message == WM_ERASEBKGND) {
    static const xb::Symbol* events = xb::find_symbol("OPICKEVENTS");
    if (events) {
      xb::Value args[4] = {handle_value(hwnd), static_cast<long long>(message),
                           static_cast<long long>(wparam), static_cast<long long>(lparam)};
      const xb::Value answer = xb::call(*events, xb::Args(args, 4));
      if (answer.is_number() && answer.as_int() != 0) return answer.as_int();
    }
  }
  return call_next_procedure(hwnd, message, wparam, lparam);
}

HWND create_picker(const PickerWindow& w) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_DATE_CLASSES};
  InitCommonControlsEx(&classes);
  DWORD style = WS_CHILD | w.style;
  if (!w.invisible) style |= WS_VISIBLE;
  if (!w.no_tab_stop) style |= WS_TABSTOP;
  const HWND h = CreateWindowExA(WS_EX_CLIENTEDGE, DATETIMEPICK_CLASSA, "DateTime", style, w.col,
                                 w.row, w.width, w.height, w.parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(w.id)),
                                 GetModuleHandleA(nullptr), nullptr);
  if (h) subclass_window(h, picker_procedure);
  return h;
}

HWND init_date_pick(HWND parent, int id, int col, int row, int width, int height, const xb::Value&,
                    const xb::Value&, bool show_none, bool up_down, bool right_align,
                    bool invisible, bool no_tab_stop) {
  const DWORD style = (show_none ? DTS_SHOWNONE : 0) | (up_down ? DTS_UPDOWN : 0) |
                      (right_align ? DTS_RIGHTALIGN : 0);
  return create_picker({parent, id, col, row, width, height, style, invisible, no_tab_stop});
}

HWND init_time_pick(HWND parent, int id, int col, int row, int width, int height, const xb::Value&,
                    const xb::Value&, bool show_none, bool invisible, bool no_tab_stop) {
  const DWORD style = DTS_TIMEFORMAT | (show_none ? DTS_SHOWNONE : 0);
  return create_picker({parent, id, col, row, width, height, style, invisible, no_tab_stop});
}

bool set_date_pick(HWND picker, xb::Args a) {
  if (a[0].is_date()) {
    const xb::CalendarDate d = xb::calendar_of(a[0].as_date());
    return set_time(picker, system_time(d.year, d.month, d.day));
  }
  if (a.count() >= 3)
    return set_time(picker,
                    system_time(static_cast<int>(a[0].as_int()), static_cast<int>(a[1].as_int()),
                                static_cast<int>(a[2].as_int())));
  return set_time(picker, system_time(2005, 1, 1));
}

bool set_time_pick(HWND picker, int hour, int minute, int second) {
  return set_time(picker, system_time(2005, 1, 1, hour, minute, second));
}

// The handle counts among the "seven or more arguments", so that a full date and time of six
// numbers keeps its time.
bool dtp_set_date_time(HWND picker, xb::Args a) {
  if (a[0].is_date() || a[0].is_timestamp())
    return set_time(picker, system_time_of(a[0].as_timestamp()));
  auto n = [&](std::size_t i, int fallback) {
    return a.has(i) ? static_cast<int>(a[i].as_int()) : fallback;
  };
  const bool timed = a.count() + 1 >= 7;
  return set_time(
      picker, system_time(n(0, 2005), n(1, 1), n(2, 1), timed ? n(3, 0) : 0, timed ? n(4, 0) : 0,
                          timed ? n(5, 0) : 0, timed ? n(6, 0) : 0));
}

// A time goes with the request, though it is not used: some versions refuse a null one.
bool set_date_pick_null(HWND picker) {
  const SYSTEMTIME unused = system_time(2005, 1, 1);
  return SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_NONE, reinterpret_cast<LPARAM>(&unused)) != 0;
}

xb::Date get_date_pick_date(HWND picker) {
  const auto t = shown_time(picker);
  return t ? xb::make_date(t->wYear, t->wMonth, t->wDay) : xb::Date{};
}

xb::Timestamp dtp_get_date_time(HWND picker) {
  const auto t = shown_time(picker);
  if (!t) return {};
  return xb::make_timestamp(xb::make_date(t->wYear, t->wMonth, t->wDay), t->wHour, t->wMinute,
                            t->wSecond, t->wMilliseconds);
}

int part(HWND picker, WORD SYSTEMTIME::*field) {
  const auto t = shown_time(picker);
  return t ? static_cast<int>((*t).*field) : -1;
}
int get_hour(HWND picker) { return part(picker, &SYSTEMTIME::wHour); }
int get_minute(HWND picker) { return part(picker, &SYSTEMTIME::wMinute); }
int get_second(HWND picker) { return part(picker, &SYSTEMTIME::wSecond); }
bool dtp_is_checked(HWND picker) { return shown_time(picker).has_value(); }

// An empty date (or anything that is not a date) leaves that end open.
xb::Value set_date_pick_range(HWND picker, const xb::Value& low, const xb::Value& high) {
  if (!low.is_date() || !high.is_date()) return {};
  SYSTEMTIME range[2]{};
  DWORD flags = 0;
  auto put = [&](const xb::Value& v, int i, DWORD flag) {
    if (v.as_date().empty()) return;
    const xb::CalendarDate d = xb::calendar_of(v.as_date());
    range[i] = system_time(d.year, d.month, d.day);
    flags |= flag;
  };
  put(low, 0, GDTR_MIN);
  put(high, 1, GDTR_MAX);
  return SendMessageA(picker, DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)) != 0;
}

bool set_date_format(HWND picker, std::string_view format) {
  const std::string f(format);
  return SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(f.c_str())) != 0;
}

// The range property's writer: a non-date is an open end, and the slots keep what was set.
xb::Value set_date_picker_range(HWND picker, const xb::Value& low, const xb::Value& high,
                                int control) {
  const xb::Value l = low.is_date() ? low : xb::Value(xb::Date{});
  const xb::Value h = high.is_date() ? high : xb::Value(xb::Date{});
  const xb::Value result = set_date_pick_range(picker, l, h);
  if (result.as_bool() && control > 0 && control <= Control::count()) {
    Control(control).range_min() = l;
    Control(control).range_max() = h;
  }
  return result;
}

// OPICKEVENTS: a picker with a back colour paints it behind its text, leaving the drop-down
// button its own look.
int picker_events(HWND hwnd, int message, WPARAM wparam, LPARAM) {
  if (static_cast<UINT>(message) != WM_ERASEBKGND) return 0;
  const Control c = control_owning_window(hwnd);
  if (!c.in_use()) return 0;
  const std::optional<Color> back = to_color(c.back_color());
  if (!back) return 0;
  RECT r{};
  GetClientRect(hwnd, &r);
  r.right -= GetSystemMetrics(SM_CXVSCROLL);
  const HBRUSH brush = CreateSolidBrush(back->ref);
  FillRect(reinterpret_cast<HDC>(wparam), &r, brush);
  DeleteObject(brush);
  return 1;
}

void apply_calendar_colors(HWND calendar, const xb::Value& colors) {
  const auto c = xb::Array::of(colors);
  if (!c) return;
  constexpr int parts[] = {MCSC_MONTHBK, MCSC_TEXT, MCSC_TITLEBK, MCSC_TITLETEXT,
                           MCSC_TRAILINGTEXT};
  for (std::size_t i = 0; i < 5; ++i)
    if (const auto color = to_color(c->item(i + 1)))
      SendMessageA(calendar, MCM_SETCOLOR, parts[i], color->ref);
}

bool any_calendar_color(const xb::Value& colors) {
  const auto c = xb::Array::of(colors);
  if (!c) return false;
  for (std::size_t i = 1; i <= 4; ++i)
    if (to_color(c->item(i))) return true;
  return false;
}

// Some versions keep the drop-down calendar as a hidden window while it is closed.
bool calendar_dropped_down(HWND picker) {
  const auto calendar = reinterpret_cast<HWND>(SendMessageA(picker, DTM_GETMONTHCAL, 0, 0));
  return calendar && IsWindowVisible(calendar);
}

Answer picker_notify(Control c, NMHDR& header) {
  const bool date = c.type().as_string() == "DATEPICK";
  const HWND picker = header.hwndFrom;
  switch (header.code) {
    case DTN_DROPDOWN:
      if (date && slot(Slot::themed).as_bool() && any_calendar_color(c.type_record())) {
        const auto calendar = reinterpret_cast<HWND>(SendMessageA(picker, DTM_GETMONTHCAL, 0, 0));
        xb::call("SETWINDOWTHEME", handle_value(calendar), "", "");
        apply_calendar_colors(calendar, c.type_record());
        RECT r{};
        GetWindowRect(calendar, &r);
        MapWindowPoints(nullptr, GetParent(calendar), reinterpret_cast<POINT*>(&r), 2);
        size_month_calendar(calendar, r.left, r.top, false);
        SetFocus(calendar);
      }
      break;
    case DTN_DATETIMECHANGE:
      if (!date || !calendar_dropped_down(picker))
        run_control_event(c.on_change(), c, "CONTROL_ONCHANGE");
      break;
    case DTN_CLOSEUP: run_control_event(c.on_change(), c, "CONTROL_ONCHANGE"); break;
    case NM_KILLFOCUS: run_control_event(c.on_lost_focus(), c, ""); break;
    case NM_SETFOCUS:
      bring_control_into_view(picker, to_handle<HWND>(c.parent_handle()));
      run_control_event(c.on_got_focus(), c, "");
      break;
    default: break;
  }
  return 0;
}

Answer picker_enter(Control c, WPARAM wparam, LPARAM) {
  if (LOWORD(wparam) != IDOK) return std::nullopt;
  run_control_event(c.on_click(), c, "");
  apply_next_focus_rule();
  return 0;
}

const ControlKindRegistration picker_kind{ControlKind{
    .types = {"DATEPICK", "TIMEPICK"},
    .enter = picker_enter,
    .notify = picker_notify,
}};

std::string parent_name_of(const std::optional<std::string>& parent) {
  if (parent) return *parent;
  return slot(Slot::define_window_open).as_bool() ? slot(Slot::define_form_name).to_std_string()
                                                  : std::string();
}

// A bound picker starts from its field when the alias is open; a field without "->" is a
// definition error.
bool bound_value(const std::optional<std::string>& field, const std::string& name,
                 const std::optional<std::string>& parent, xb::Value& value) {
  if (!field) return true;
  if (field->find('>') == std::string::npos) {
    fatal_error("Control: " + name + " Of " + parent_name_of(parent) +
                " : You must specify a fully qualified Field name.");
    return false;
  }
  if (auto v = bound_field_value(*field)) value = *v;
  return true;
}

void fill_common(Control c, const ControlDefinition& d, int id, const Action& on_enter,
                 const std::optional<std::string>& field, const Action& on_lost,
                 const Action& on_got, const Action& on_change, const std::string& tooltip,
                 bool invisible, int help_id) {
  c.id() = id;
  c.on_click() = on_enter.or_empty_text();
  c.page_map() = field ? xb::Value(*field) : xb::Value();
  c.on_lost_focus() = on_lost.or_empty_text();
  c.on_got_focus() = on_got.or_empty_text();
  c.on_change() = on_change.or_empty_text();
  c.range_min() = 0;
  c.range_max() = 0;
  c.tool_tip() = tooltip;
  c.visible() = !invisible;
  c.help_id() = help_id;
  c.cargo() = "";
  if (field) join_data_controls(d.form(), c);
}

}  // namespace

void define_date_pick(const DatePickOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEDATEPICK", caller);
  xb::Value value = o.value.is_date() ? o.value : xb::Value(xb::Date{});
  if (!bound_value(o.field, o.name, o.parent, value)) return;
  auto d = ControlDefinition::begin(CommonRequest{.type = "DATEPICK",
                                                  .name = o.name,
                                                  .parent = o.parent,
                                                  .row = o.row,
                                                  .col = o.col,
                                                  .font_name = o.font_name,
                                                  .font_size = o.font_size,
                                                  .bold = o.bold,
                                                  .italic = o.italic,
                                                  .underline = o.underline,
                                                  .strike_out = o.strike_out});
  if (!d) return;
  const int width = o.width.value_or(120);
  const int height = o.height.value_or(24);
  const HWND h =
      init_date_pick(d->parent_window(), o.dialog_id, d->col(), d->row(), width, height, "", 0,
                     o.show_none, o.up_down, o.right_align, o.invisible, o.no_tab_stop);
  if (value.as_date().empty()) {
    set_date_pick_null(h);
  } else {
    xb::Value args[1] = {value};
    set_date_pick(h, xb::Args(args, 1));
  }
  const HFONT font = d->apply_font(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  fill_common(c, *d, o.dialog_id, o.on_enter, o.field, o.on_lost_focus, o.on_got_focus, o.on_change,
              o.tooltip, o.invisible, o.help_id);
  c.value() = value;
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.type_record() = xb::Value::array(
      {o.back_color, o.font_color, o.title_back_color, o.title_font_color, o.trailing_font_color});
  if (const auto back = to_color(o.back_color))
    SendMessageA(h, DTM_SETMCCOLOR, MCSC_MONTHBK, back->ref);
  if (const auto text = to_color(o.font_color))
    SendMessageA(h, DTM_SETMCCOLOR, MCSC_TEXT, text->ref);
  c.type_info3() = "";
  const std::string form_name = d->form_name();
  if (o.date_format) {
    if (!set_date_format(h, *o.date_format)) {
      fatal_error("Control: " + o.name + " Of " + form_name + ": Wrong format string.");
      return;
    }
    c.type_info3() = *o.date_format;
  }
  if (o.range_min.is_date() || o.range_max.is_date()) {
    if (!set_date_picker_range(h, o.range_min, o.range_max, c.index()).as_bool()) {
      fatal_error("Control: " + o.name + " Of " + form_name + ": Wrong date range.");
      return;
    }
  }
  d->finish(h, o.tooltip);
  run_control_event(o.on_init.value(), c, "");
}

void define_time_pick(const TimePickOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINETIMEPICK", caller);
  xb::Value value = o.value ? xb::Value(*o.value) : xb::Value(o.show_none ? "" : xb::time_text());
  if (!bound_value(o.field, o.name, o.parent, value)) return;
  auto d = ControlDefinition::begin(CommonRequest{.type = "TIMEPICK",
                                                  .name = o.name,
                                                  .parent = o.parent,
                                                  .row = o.row,
                                                  .col = o.col,
                                                  .font_name = o.font_name,
                                                  .font_size = o.font_size,
                                                  .bold = o.bold,
                                                  .italic = o.italic,
                                                  .underline = o.underline,
                                                  .strike_out = o.strike_out});
  if (!d) return;
  const int width = o.width.value_or(120);
  const int height = o.height.value_or(24);
  const HWND h = init_time_pick(d->parent_window(), o.dialog_id, d->col(), d->row(), width, height,
                                "", 0, o.show_none, o.invisible, o.no_tab_stop);
  const std::string text = value.to_std_string();
  if (text.empty()) {
    if (o.show_none)
      set_date_pick_null(h);
    else
      set_time_pick_text(h, xb::time_text());
  } else {
    set_time_pick_text(h, text);
  }
  const HFONT font = d->apply_font(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  fill_common(c, *d, o.dialog_id, o.on_enter, o.field, o.on_lost_focus, o.on_got_focus, o.on_change,
              o.tooltip, o.invisible, o.help_id);
  c.value() = value;
  c.back_color() = xb::Value();
  c.font_color() = xb::Value();
  c.type_record() = 0;
  const std::string format = o.time_format.value_or("HH:mm:ss");
  if (!set_date_format(h, format)) {
    fatal_error("Control: " + o.name + " Of " + d->form_name() + ": Wrong format string.");
    return;
  }
  c.type_info3() = format;
  d->finish(h, o.tooltip);
}

bool set_time_pick_text(HWND picker, std::string_view text) {
  auto field = [&](std::size_t at) {
    return at + 2 <= text.size() ? std::atoi(std::string(text.substr(at, 2)).c_str()) : 0;
  };
  return set_time_pick(picker, field(0), field(3), field(6));
}

int date_pick_year(HWND picker) { return part(picker, &SYSTEMTIME::wYear); }
int date_pick_month(HWND picker) { return part(picker, &SYSTEMTIME::wMonth); }
int date_pick_day(HWND picker) { return part(picker, &SYSTEMTIME::wDay); }

namespace {

void init_dialog_date_picker(const xb::Value&, const xb::Value&, int control) {
  if (control <= 0 || control > Control::count()) return;
  const Control c(control);
  const xb::Value value = c.value();
  const Form form(form_index_of_handle(c.parent_handle()));
  xb::call("_SETVALUE", c.name(), form.name(), value);
}

xb::Value set_date_pick_export(xb::Args a) {
  return set_date_pick(to_handle<HWND>(a[0]), a.from(1));
}
xb::Value dtp_set_export(xb::Args a) { return dtp_set_date_time(to_handle<HWND>(a[0]), a.from(1)); }

}  // namespace

const xb::Exports date_picker_exports{
    definer<define_date_pick>("_DEFINEDATEPICK"),
    definer<define_time_pick>("_DEFINETIMEPICK"),
    xb::function<set_date_picker_range>("_SETDATEPICKERRANGE"),
    xb::function<init_dialog_date_picker>("INITDIALOGDATEPICKER"),
    xb::function<picker_events>("OPICKEVENTS"),
    xb::function<init_date_pick>("INITDATEPICK"),
    xb::function<init_time_pick>("INITTIMEPICK"),
    xb::raw("SETDATEPICK", set_date_pick_export),
    xb::function<set_time_pick>("SETTIMEPICK"),
    xb::raw("DTP_SETDATETIME", dtp_set_export),
    xb::function<set_date_pick_null>("SETDATEPICKNULL"),
    xb::function<get_date_pick_date>("GETDATEPICKDATE"),
    xb::function<dtp_get_date_time>("DTP_GETDATETIME"),
    xb::function<get_hour>("GETDATEPICKHOUR"),
    xb::function<get_minute>("GETDATEPICKMINUTE"),
    xb::function<get_second>("GETDATEPICKSECOND"),
    xb::function<dtp_is_checked>("DTP_ISCHECKED"),
    xb::function<set_date_pick_range>("SETDATEPICKRANGE"),
    xb::function<set_date_format>("SETDATEPICKERDATEFORMAT"),
};

}  // namespace velmora
