// Month calendars ("MONTHCAL"): the definer, the window with its own font and size, bold days
// kept in the entry and answered on request, focus handling and colours.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "controlcore/control_definition.hpp"
#include "controls/date_controls.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/registry.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "graphics/fonts.hpp"
#include "velmora/date_controls.hpp"
#include "windows/day_state.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

xb::Date date_of(const SYSTEMTIME& t) { return xb::make_date(t.wYear, t.wMonth, t.wDay); }

SYSTEMTIME system_date(xb::Date d) {
  const xb::CalendarDate c = xb::calendar_of(d);
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(c.year);
  t.wMonth = static_cast<WORD>(c.month);
  t.wDay = static_cast<WORD>(c.day);
  t.wDayOfWeek = static_cast<WORD>(xb::day_of_week(d) - 1);
  return t;
}

LRESULT calendar_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_MOUSEACTIVATE) {
    static const xb::Symbol* events = xb::find_symbol("OMONTHCALEVENTS");
    if (events) {
      xb::Value args[4] = {handle_value(hwnd), static_cast<long long>(message),
                           static_cast<long long>(wparam), static_cast<long long>(lparam)};
      const xb::Value answer = xb::call(*events, xb::Args(args, 4));
      if (answer.is_number() && answer.as_int() != 0) return answer.as_int();
    }
  }
  return call_next_procedure(hwnd, message, wparam, lparam);
}

struct CalendarWindow {
  HWND parent;
  int id, col, row;
  bool no_today, no_today_circle, week_numbers, invisible, no_tab_stop;
};

HWND create_calendar(const CalendarWindow& w) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_DATE_CLASSES};
  InitCommonControlsEx(&classes);
  DWORD style = WS_CHILD | WS_BORDER | MCS_DAYSTATE;
  if (w.no_today) style |= MCS_NOTODAY;
  if (w.no_today_circle) style |= MCS_NOTODAYCIRCLE;
  if (w.week_numbers) style |= MCS_WEEKNUMBERS;
  if (!w.invisible) style |= WS_VISIBLE;
  if (!w.no_tab_stop) style |= WS_TABSTOP;
  const HWND h = CreateWindowExA(0, MONTHCAL_CLASSA, "", style, 0, 0, 0, 0, w.parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(w.id)),
                                 GetModuleHandleA(nullptr), nullptr);
  if (h) subclass_window(h, calendar_procedure);
  return h;
}

void place_at_minimum(HWND calendar, int col, int row) {
  RECT r{};
  SendMessageA(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&r));
  SetWindowPos(calendar, nullptr, col, row, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
}

xb::Value init_month_cal(HWND parent, int id, int col, int row, int, int, std::string_view face,
                         int size, bool no_today, bool no_today_circle, bool week_numbers,
                         bool invisible, bool no_tab_stop, bool bold, bool italic, bool underline,
                         bool strike_out) {
  const HWND h = create_calendar(
      {parent, id, col, row, no_today, no_today_circle, week_numbers, invisible, no_tab_stop});
  const HFONT font = create_scaled_font(FontSpec{.face = std::string(face),
                                                 .size = size,
                                                 .bold = bold,
                                                 .italic = italic,
                                                 .underline = underline,
                                                 .strike_out = strike_out});
  SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  place_at_minimum(h, col, row);
  return xb::Value::array({handle_value(h), handle_value(font)});
}

void set_month_cal_value(HWND calendar, int year, int month, int day) {
  const SYSTEMTIME t = system_date(xb::make_date(year, month, day));
  SendMessageA(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&t));
}

xb::Date get_month_cal_date(HWND calendar) {
  SYSTEMTIME t{};
  SendMessageA(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&t));
  return date_of(t);
}

xb::Value get_month_range(HWND calendar) {
  SYSTEMTIME range[2]{};
  const auto months = static_cast<int>(
      SendMessageA(calendar, MCM_GETMONTHRANGE, GMR_DAYSTATE, reinterpret_cast<LPARAM>(range)));
  return xb::Value::array({months, date_of(range[0]), date_of(range[1])});
}

std::vector<MONTHDAYSTATE> masks_of_flags(int months, const xb::Value& flags) {
  std::vector<MONTHDAYSTATE> masks(static_cast<std::size_t>(std::max(months, 0)));
  const auto f = xb::Array::of(flags);
  if (!f) return masks;
  for (int m = 0; m < months; ++m)
    for (int d = 1; d <= 31; ++d)
      if (f->item(static_cast<std::size_t>(m) * 32 + static_cast<std::size_t>(d)).as_int() == 1)
        masks[m] |= 1u << (d - 1);
  return masks;
}

void c_set_day_state(HWND calendar, int months, const xb::Value& flags) {
  std::vector<MONTHDAYSTATE> masks = masks_of_flags(months, flags);
  SendMessageA(calendar, MCM_SETDAYSTATE, masks.size(), reinterpret_cast<LPARAM>(masks.data()));
}

// The masks given to a calendar stay valid until its next request.
std::unordered_map<HWND, std::vector<MONTHDAYSTATE>>& answered_masks() {
  static std::unordered_map<HWND, std::vector<MONTHDAYSTATE>> masks;
  return masks;
}

void c_ret_day_state(const xb::Value& request, int months, const xb::Value& flags) {
  auto* r = to_handle<NMDAYSTATE*>(request);
  if (!r) return;
  std::vector<MONTHDAYSTATE>& kept = answered_masks()[r->nmhdr.hwndFrom];
  kept = masks_of_flags(std::min(months, r->cDayState), flags);
  kept.resize(static_cast<std::size_t>(r->cDayState));
  if (r->prgDayState)
    std::copy(kept.begin(), kept.end(), r->prgDayState);
  else
    r->prgDayState = kept.data();
}

xb::Value get_day_state_data(const xb::Value& request) {
  const auto* r = to_handle<const NMDAYSTATE*>(request);
  if (!r) return {};
  return xb::Value::array({r->cDayState, date_of(r->stStart)});
}

std::vector<xb::Date> bold_dates(Control c) {
  std::vector<xb::Date> dates;
  if (const auto list = xb::Array::of(c.page_map()))
    for (const xb::Value& d : *list)
      if (d.is_date()) dates.push_back(d.as_date());
  return dates;
}

Control calendar_named(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  return c.in_use() && c.type().as_string() == "MONTHCAL" ? c : Control(0);
}

void send_day_state(Control c) {
  const HWND calendar = to_handle<HWND>(c.handle());
  SYSTEMTIME range[2]{};
  const auto months = static_cast<int>(
      SendMessageA(calendar, MCM_GETMONTHRANGE, GMR_DAYSTATE, reinterpret_cast<LPARAM>(range)));
  if (months < 1) return;
  std::vector<std::uint32_t> masks = day_state_masks(date_of(range[0]), months, bold_dates(c));
  masks.resize(static_cast<std::size_t>(months));
  std::vector<MONTHDAYSTATE> states(masks.begin(), masks.end());
  SendMessageA(calendar, MCM_SETDAYSTATE, states.size(), reinterpret_cast<LPARAM>(states.data()));
}

void set_day_state(std::string_view control, std::string_view form) {
  if (const Control c = calendar_named(control, form); c.in_use()) send_day_state(c);
}

// Bold days are kept ascending, without duplicates.
void add_bold_day(Control c, xb::Date date) {
  if (!c.page_map().is_array()) c.page_map() = xb::Value::array();
  auto list = *xb::Array::of(c.page_map());
  auto& items = list.items();
  const auto at = std::find_if(items.begin(), items.end(),
                               [&](const xb::Value& v) { return v.as_date() >= date; });
  if (at != items.end() && at->as_date() == date) return;
  items.insert(at, xb::Value(date));
  send_day_state(c);
}

void add_month_cal_bold_day(std::string_view control, std::string_view form, xb::Date date) {
  if (const Control c = calendar_named(control, form); c.in_use()) add_bold_day(c, date);
}

void del_month_cal_bold_day(std::string_view control, std::string_view form, xb::Date date) {
  const Control c = calendar_named(control, form);
  const auto list = c.in_use() ? xb::Array::of(c.page_map()) : std::nullopt;
  if (!list) return;
  auto& items = list->items();
  const auto at = std::find_if(items.begin(), items.end(),
                               [&](const xb::Value& v) { return v.as_date() == date; });
  if (at == items.end()) return;
  items.erase(at);
  send_day_state(c);
}

bool is_month_cal_bold_day(std::string_view control, std::string_view form, xb::Date date) {
  const Control c = calendar_named(control, form);
  const std::vector<xb::Date> dates = c.in_use() ? bold_dates(c) : std::vector<xb::Date>{};
  return std::find(dates.begin(), dates.end(), date) != dates.end();
}

int calendar_events(HWND hwnd, int message, WPARAM, LPARAM) {
  const Control c = control_owning_window(hwnd);
  if (!c.in_use()) return 0;
  switch (static_cast<UINT>(message)) {
    case WM_MOUSEACTIVATE: SetFocus(hwnd); return 1;
    case WM_SETFOCUS:
      bring_control_into_view(hwnd, to_handle<HWND>(c.parent_handle()));
      run_control_event(c.on_got_focus(), c, "");
      return 0;
    case WM_KILLFOCUS: run_control_event(c.on_lost_focus(), c, ""); return 0;
    default: return 0;
  }
}

Answer calendar_notify(Control c, NMHDR& header) {
  switch (header.code) {
    case MCN_SELECT: run_control_event(c.on_change(), c, "CONTROL_ONCHANGE"); break;
    case MCN_SELCHANGE: run_control_event(c.on_dbl_click(), c, "CONTROL_ONCHANGE"); break;
    case MCN_GETDAYSTATE:
      xb::call("RETDAYSTATE", c.index(), static_cast<long long>(reinterpret_cast<LPARAM>(&header)));
      break;
    default: break;
  }
  return 0;
}

const ControlKindRegistration calendar_kind{ControlKind{
    .types = {"MONTHCAL"},
    .notify = calendar_notify,
}};

void set_pos_month_cal(HWND calendar, int col, int row, bool border) {
  size_month_calendar(calendar, col, row, border);
}

void init_dialog_month_calendar(const xb::Value&, HWND calendar, int control) {
  if (control <= 0 || control > Control::count()) return;
  const Control c(control);
  add_bold_day(c, xb::today());
  place_at_minimum(calendar, static_cast<int>(c.col().as_int()),
                   static_cast<int>(c.row().as_int()));
}

bool windows_vista_or_later() {
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  GetVersionExA(&v);
  return v.dwMajorVersion >= 6;
}

}  // namespace

void size_month_calendar(HWND calendar, int col, int row, bool border) {
  RECT r{};
  SendMessageA(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&r));
  const int today = static_cast<int>(SendMessageA(calendar, MCM_GETMAXTODAYWIDTH, 0, 0));
  r.right = r.left + std::max<LONG>(r.right - r.left, today);
  if (border) InflateRect(&r, 3, 3);
  SetWindowPos(calendar, nullptr, col, row, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int month_calendar_part(HWND calendar, int part) {
  const xb::CalendarDate d = xb::calendar_of(get_month_cal_date(calendar));
  return part == 1 ? d.year : part == 2 ? d.month : d.day;
}

void define_month_cal(const MonthCalOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEMONTHCAL", caller);
  const xb::Date value = o.value.is_date() ? o.value.as_date() : xb::today();
  auto d = ControlDefinition::begin(CommonRequest{.type = "MONTHCAL",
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
  const HWND h = create_calendar({d->parent_window(), o.dialog_id, d->col(), d->row(), o.no_today,
                                  o.no_today_circle, o.week_numbers, o.invisible, o.no_tab_stop});
  const HFONT font = d->apply_font(h);
  place_at_minimum(h, d->col(), d->row());
  const xb::CalendarDate v = xb::calendar_of(value);
  set_month_cal_value(h, v.year, v.month, v.day);
  RECT r{};
  GetWindowRect(h, &r);
  int width = r.right - r.left;
  int height = r.bottom - r.top;
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = o.dialog_id;
  c.on_click() = "";
  c.page_map() = xb::Value::array();
  c.value() = value;
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.on_dbl_click() = windows_vista_or_later() ? o.on_view_change.or_empty_text() : xb::Value("");
  c.tool_tip() = o.tooltip;
  c.visible() = !o.invisible;
  c.help_id() = o.help_id;
  c.type_record() = 0;
  c.cargo() = "";
  add_bold_day(c, xb::today());
  const bool colored = to_color(o.back_color) || to_color(o.font_color) ||
                       to_color(o.title_back_color) || to_color(o.title_font_color);
  if (slot(Slot::themed).as_bool() && colored) {
    xb::call("SETWINDOWTHEME", handle_value(h), "", "");
    size_month_calendar(h, d->col(), d->row(), false);
    GetWindowRect(h, &r);
    c.width() = width = r.right - r.left;
    c.height() = height = r.bottom - r.top;
  }
  const std::pair<const xb::Value*, int> colors[] = {
      {&o.back_color, MCSC_MONTHBK},       {&o.font_color, MCSC_TEXT},
      {&o.title_back_color, MCSC_TITLEBK}, {&o.title_font_color, MCSC_TITLETEXT},
      {&o.background, MCSC_BACKGROUND},    {&o.trailing_font_color, MCSC_TRAILINGTEXT}};
  for (const auto& [color, part] : colors)
    if (const auto c2 = to_color(*color)) SendMessageA(h, MCM_SETCOLOR, part, c2->ref);
  d->finish(h, o.tooltip);
  run_control_event(o.on_init.value(), c, "");
}

const xb::Exports month_calendar_exports{
    definer<define_month_cal>("_DEFINEMONTHCAL"),
    xb::function<add_month_cal_bold_day>("ADDMONTHCALBOLDDAY"),
    xb::function<del_month_cal_bold_day>("DELMONTHCALBOLDDAY"),
    xb::function<is_month_cal_bold_day>("ISMONTHCALBOLDDAY"),
    xb::function<set_day_state>("SETDAYSTATE"),
    xb::function<init_dialog_month_calendar>("INITDIALOGMONTHCALENDAR"),
    xb::function<calendar_events>("OMONTHCALEVENTS"),
    xb::function<init_month_cal>("INITMONTHCAL"),
    xb::function<set_month_cal_value>("SETMONTHCALVALUE"),
    xb::function<get_month_cal_date>("GETMONTHCALDATE"),
    xb::function<set_pos_month_cal>("SETPOSMONTHCAL"),
    xb::function<get_month_range>("GETMONTHRANGE"),
    xb::function<c_set_day_state>("C_SETDAYSTATE"),
    xb::function<c_ret_day_state>("C_RETDAYSTATE"),
    xb::function<get_day_state_data>("GETDAYSTATEDATA"),
};

}  // namespace velmora
