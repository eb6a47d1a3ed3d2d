// VALUE of every control type, its range, and the refresh and save of controls bound to a
// field. Each type's reading and writing is a row of the control layer's accessors; a type
// without a row keeps its value in the entry.
#include "controlcore/control_values.hpp"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "controlcore/control_access.hpp"
#include "controlcore/typed_values.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/object.hpp"
#include "xbase/set.hpp"
#include "xbase/text.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

// --- text boxes, labels -------------------------------------------------------------------

bool has_date_mask(Control c) { return c.type_info2().as_bool(); }

// A CHARMASKTEXT with a date mask gives back a date, parsed from the trimmed window text; the
// other types in this row return the window text exactly as it stands.
xb::Value text_value(Control c) {
  const std::string text = window_text(first_window(c));
  if (type_of(c) == "CHARMASKTEXT" && has_date_mask(c)) return xb::ctod(xb::all_trim(text));
  return text;
}

void set_window_text(Control c, const std::string& text) {
  SetWindowTextA(first_window(c), text.c_str());
}

// Each type ends differently: a date mask writes a formatted date, EDIT runs the change handler
// itself, RICHEDIT keeps trailing blanks, and the rest have trailing blanks cut. In the date case
// a value that is not a date is written as the empty date.
void set_text_value(Control c, const xb::Value& v) {
  const std::string_view type = type_of(c);
  if (type == "CHARMASKTEXT" && has_date_mask(c)) {
    set_window_text(c, std::string(xb::all_trim(xb::dtoc(v.is_date() ? v.as_date() : xb::Date{}))));
    return;
  }
  // A value that counts as empty is written as no text at all, not as its formatted form.
  const std::string text = xb::is_empty(v) ? "" : display_text(v);
  if (type == "EDIT") {
    set_window_text(c, text);
    run_on_change(c);
    return;
  }
  if (type == "RICHEDIT") {
    // Rich text goes through the UTF-16 call, its bytes unchanged and terminated.
    if (text.rfind("{\\rtf1\\", 0) == 0) {
      const std::wstring wide(text.begin(), text.end());
      SetWindowTextW(first_window(c), wide.c_str());
    } else {
      set_window_text(c, text);
    }
    return;
  }
  // TEXT, BTNTEXT and a CHARMASKTEXT without a date mask arrive here. Their trailing blanks are
  // dropped, so a padded field value such as "ABC   " shows as "ABC".
  set_window_text(c, std::string(xb::trim_right(text)));
}

// The fraction is cut toward zero, not rounded: "12.9" reads as 12 and "-12.9" as -12.
xb::Value number_text_value(Control c) {
  return static_cast<long long>(std::trunc(xb::val(window_text(first_window(c))).as_double()));
}

void set_number_text_value(Control c, const xb::Value& v) {
  const double n = v.is_number() ? std::trunc(v.as_double()) : 0.0;
  set_window_text(c, xb::number_to_string(xb::Value(static_cast<long long>(n))));
}

// Chooses the number parser from the mask in page_map and from the separators in the text. A mask
// without E goes straight to GETNUMFROMTEXT; with E the text itself has to show which character is
// the decimal separator.
xb::Value masked_text_value(Control c) {
  const std::string text = window_text(first_window(c));
  const std::string mask(c.page_map().as_string());
  auto by = [&](const char* reader) { return call_family(reader, text); };
  if (mask.find('E') == std::string::npos) return by("GETNUMFROMTEXT");
  // When the mask has both E and a point, the separator nearer the end decides. In "1.234,56" the
  // comma is last, so GETNUMFROMTEXTSP reads it; in "1,234.56" the dot is last, so GETNUMFROMTEXT
  // does.
  if (mask.find('.') != std::string::npos) {
    const auto dot = text.rfind('.');
    const auto comma = text.rfind(',');
    const bool has_dot = dot != std::string::npos, has_comma = comma != std::string::npos;
    if (has_dot && (!has_comma || dot > comma)) return by("GETNUMFROMTEXT");
    if (has_comma && (!has_dot || comma > dot)) return by("GETNUMFROMTEXTSP");
    return 0;
  }
  // Here the mask has E but no point. A dot in the text, as in "1.234", selects GETNUMFROMTEXTSP,
  // while "1234" goes to GETNUMFROMTEXT.
  return text.find('.') != std::string::npos ? by("GETNUMFROMTEXTSP") : by("GETNUMFROMTEXT");
}

// The entry holds two masks: type_info1 is applied while the box has the focus and page_map
// otherwise, so the same number can show differently before and after focus moves. An empty value
// is formatted as 0.
void set_masked_text_value(Control c, const xb::Value& v) {
  const xb::Value n = xb::is_empty(v) ? xb::Value(0) : v;
  const bool focused = GetFocus() == first_window(c);
  const xb::Value& mask = focused ? c.type_info1() : c.page_map();
  set_window_text(c, xb::transform(n, mask.as_string()));
}

// The text a label shows for a value.
std::string label_text(Control c, const xb::Value& v) {
  // An empty string is let through and shows as empty text; other empty values, nil among them,
  // give "@" on a HYPERLINK and nothing on other labels.
  if (xb::is_empty(v) && !v.is_string()) return type_of(c) == "HYPERLINK" ? "@" : "";
  if (auto items = xb::Array::of(v)) {
    std::string text;
    for (const xb::Value& each : *items) text += display_text(each);
    return text;
  }
  // A block is evaluated at the moment the label is set and its result shown. Array items, handled
  // above, are joined with no separator between them.
  if (v.is_block()) return display_text(xb::eval_value(v));
  return display_text(v);
}

// A DC fresh from GetDC carries the default font, so the control's own font must be selected
// before measuring or the width would be wrong. The old font goes back before the DC is released.
int text_width_in_font(HWND h, const std::string& text) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(h, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return size.cx;
}

// Fits the window to the given text, not to the text it now shows, so it can run before the new
// text is set. The new size is also written to the entry, which keeps width and height in step
// with the window.
void autosize_label(Control c, const std::string& text) {
  const HWND h = first_window(c);
  const bool check = type_has(c, "CHECK");
  auto attributes = xb::Array::of(c.font_attributes());
  // If attribute 1 or 2 is set, the width grows by one blank measured in the same font.
  const bool slanted =
      attributes && (attributes->item(1).as_bool() || attributes->item(2).as_bool());
  int width = text_width_in_font(h, text) + (slanted ? text_width_in_font(h, " ") : 0);
  // For a CHECK type, range_min and range_max are not bounds: range_min is a width added to the
  // text, and a true range_max halves the gap between the two. Empty text gets no gap. With
  // SM_CXFRAME at 4, the gap is 2 or 4 pixels.
  if (check) {
    int gap = 0;
    if (!text.empty())
      gap =
          c.range_max().as_bool() ? GetSystemMetrics(SM_CXFRAME) / 2 : GetSystemMetrics(SM_CXFRAME);
    width += static_cast<int>(c.range_min().as_int()) + gap;
  }
  const int size = static_cast<int>(c.font_size().as_int());
  // The height follows the font size in steps. Size 12 gives 24, or 22 for a CHECK type; size 13
  // gives 25 for both, and size 14 gives 30.
  const int height = check && size < 13 ? 22 : (size < 14 ? size + 12 : size + 16);
  SetWindowPos(h, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  c.width() = width;
  c.height() = height;
}

// Sizing happens when type_info3 is 1. A logical true in type_info1 asks for a redraw through the
// parent after the text has changed; the type is tested first because the slot holds other things
// for other controls, such as a mask for MASKEDTEXT.
void set_label_value(Control c, const xb::Value& v) {
  const std::string text = label_text(c, v);
  if (c.type_info3().as_int() == 1) autosize_label(c, text);
  set_window_text(c, text);
  if (c.type_info1().is_logical() && c.type_info1().as_bool()) redraw_in_parent(c);
}

// --- buttons and lists --------------------------------------------------------------------

xb::Value check_box_value(Control c) {
  // The third, indeterminate state is neither true nor false and comes back as nil through the
  // default branch.
  switch (send_to(c, BM_GETCHECK)) {
    case BST_CHECKED: return true;
    case BST_UNCHECKED: return false;
    default: return {};
  }
}

// A value that is not logical selects the indeterminate state if type_info3 is true; otherwise the
// box keeps its state. The change handler can still run in that case, because its condition is
// tested separately.
void set_check_box_value(Control c, const xb::Value& v) {
  if (v.is_logical()) {
    send_to(c, BM_SETCHECK, v.as_bool() ? BST_CHECKED : BST_UNCHECKED);
  } else if (c.type_info3().as_bool()) {
    send_to(c, BM_SETCHECK, BST_INDETERMINATE);
  }
  if (c.type_record().as_int() == 0) run_on_change(c);
}

// The handle of a radio group is an array with one window per option; a control whose handle is
// not an array counts as having no options.
std::size_t option_count(Control c) {
  auto windows = xb::Array::of(c.handle());
  return windows ? windows->size() : 0;
}

// The value is the 1-based position of the first checked button, or 0 when none is checked.
xb::Value radio_value(Control c) {
  for (std::size_t i = 1; i <= option_count(c); ++i) {
    const HWND h = window_at(c, i);
    if (h && SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) return static_cast<long long>(i);
  }
  return 0;
}

void set_radio_value(Control c, const xb::Value& v) {
  // A value that is not a number, or is beyond the last option, is ignored completely: no button
  // changes and the change handler is not run.
  if (!v.is_number() || v.as_int() > static_cast<long long>(option_count(c))) return;
  const auto n = static_cast<std::size_t>(v.as_int());
  // BM_SETCHECK acts on the one button it is sent to and does not clear its neighbours, so every
  // button is unchecked first. A value of 0 stops there and leaves the group with no choice.
  for (std::size_t i = 1; i <= option_count(c); ++i)
    if (HWND h = window_at(c, i)) SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
  c.value() = v;
  if (n >= 1) {
    const HWND h = window_at(c, n);
    SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
    // The style is read after BM_SETCHECK because checking a radio button can itself give it
    // WS_TABSTOP. With picture set to a logical false, the tab stop is taken off again.
    const LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
    if (c.picture().is_logical() && !c.picture().as_bool() && (style & WS_TABSTOP))
      SetWindowLongPtrA(h, GWL_STYLE, style & ~WS_TABSTOP);
    SetFocus(h);
  }
  run_on_change(c);
}

// A data-bound combo counts the records of its alias from the top; the record position is put
// back whatever happens.
class AliasWalk {
 public:
  explicit AliasWalk(Control c)
      : scope_(xb::area_of_alias(c.type_info3().as_string())), record_(xb::rec_no()) {}
  AliasWalk(const AliasWalk&) = delete;
  AliasWalk& operator=(const AliasWalk&) = delete;
  // The body runs before scope_ is destroyed, so db_goto still moves the alias's area and not the
  // caller's.
  ~AliasWalk() { xb::db_goto(record_); }

 private:
  // Must stay declared before record_: members are built in this order, and rec_no() has to be
  // read with the alias's area already selected.
  xb::AreaScope scope_;
  int record_;
};

// A combo is data-bound when type_info3 holds a non-empty alias name.
bool data_bound(Control c) {
  return c.type_info3().is_string() && !c.type_info3().as_string().empty();
}

// Without a binding the value is the 1-based list position. With one, that position is turned into
// a record by walking the alias, on the assumption that the list shows the records in the area's
// current order.
xb::Value combo_value(Control c) {
  // CB_GETCURSEL answers -1 when nothing is selected, so n becomes 0.
  const auto n = static_cast<long long>(send_to(c, CB_GETCURSEL)) + 1;
  if (!data_bound(c)) return n;
  if (n <= 0) return 0;
  const AliasWalk walk(c);
  xb::db_go_top();
  // Position 1 is the top record, so n = 3 skips twice. If the area has fewer records than that,
  // the walk ends at eof and the value is 0.
  for (long long i = 1; i < n && !xb::eof(); ++i) xb::db_skip(1);
  if (xb::eof()) return 0;
  // The caption of a bound combo holds an expression, evaluated on the record that was reached;
  // without one, the record number is the value.
  const std::string expression(c.caption().as_string());
  return expression.empty() ? xb::Value(xb::rec_no()) : xb::eval(expression);
}

// For a bound combo the incoming value is a record number, even when a caption expression makes
// combo_value return something else. Otherwise it is the 1-based list position.
void set_combo_value(Control c, const xb::Value& v) {
  long long position = v.is_number() ? v.as_int() : 0;
  if (data_bound(c)) {
    c.value() = position;
    const long long record = position;
    position = 0;
    const AliasWalk walk(c);
    xb::db_go_top();
    // Finds the list position of the wanted record. If the area runs through records 7, 3, 9 and
    // the value is 3, the match comes at i = 2, which is list index 1. A record that is not found
    // leaves position at 0.
    for (long long i = 1; !xb::eof(); ++i, xb::db_skip(1))
      if (xb::rec_no() == record) {
        position = i;
        break;
      }
  }
  // Position 0 becomes index -1, which clears the selection.
  send_to(c, CB_SETCURSEL, static_cast<WPARAM>(position - 1));
  // CB_SETCURSEL sends the parent no selection notice, so the handler must be run by hand; for
  // combos this is done in strict mode only.
  if (slot(Slot::strict_mode).as_bool()) run_on_change(c);
}

// No selection is reported as -1 and so reads as 0.
xb::Value list_value(Control c) { return static_cast<long long>(send_to(c, LB_GETCURSEL)) + 1; }

// A value of 0, or one that is not a number, becomes index -1 and removes the selection. The
// handler runs in either case.
void set_list_value(Control c, const xb::Value& v) {
  send_to(c, LB_SETCURSEL, static_cast<WPARAM>((v.is_number() ? v.as_int() : 0) - 1));
  run_on_change(c);
}

xb::Value multi_list_value(Control c) {
  const auto n = static_cast<int>(send_to(c, LB_GETSELCOUNT));
  // LB_GETSELCOUNT can answer with a negative error code, so the count is clamped before it sizes
  // the buffer.
  std::vector<int> selected(static_cast<std::size_t>(std::max(n, 0)));
  if (n > 0)
    send_to(c, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(selected.data()));
  xb::Array items;
  for (int i : selected) items.push_back(i + 1);
  return items;
}

void set_multi_list_value(Control c, const xb::Value& v) {
  // An index of -1 addresses all items, so the old selection is cleared before the new one is
  // applied. An empty array or a value that is no array therefore leaves nothing selected.
  send_to(c, LB_SETSEL, FALSE, -1);
  if (auto items = xb::Array::of(v))
    for (const xb::Value& i : *items)
      send_to(c, LB_SETSEL, TRUE, static_cast<LPARAM>(i.as_int() - 1));
}

// --- ranges, pickers, tabs ----------------------------------------------------------------

HWND up_down(Control c) { return window_at(c, 2); }

// A spinner is two windows, and the second, the up-down control, holds the position. It is read
// and set through the 32-bit messages, so values above 16 bits survive.
xb::Value spinner_value(Control c) {
  return static_cast<long long>(SendMessageA(up_down(c), UDM_GETPOS32, 0, 0));
}
void set_spinner_value(Control c, const xb::Value& v) {
  SendMessageA(up_down(c), UDM_SETPOS32, 0, static_cast<LPARAM>(v.is_number() ? v.as_int() : 0));
}

xb::Value progress_value(Control c) { return static_cast<long long>(send_to(c, PBM_GETPOS)); }
void set_progress_value(Control c, const xb::Value& v) {
  send_to(c, PBM_SETPOS, static_cast<WPARAM>(v.is_number() ? v.as_int() : 0));
}

xb::Value slider_value(Control c) { return static_cast<long long>(send_to(c, TBM_GETPOS)); }
void set_slider_value(Control c, const xb::Value& v) {
  send_to(c, TBM_SETPOS, TRUE, static_cast<LPARAM>(v.is_number() ? v.as_int() : 0));
  run_on_change(c);
}

// The control packs its four fields into one DWORD, the first field in the highest byte; the
// result is an array of four numbers in reading order.
xb::Value ip_value(Control c) {
  DWORD address = 0;
  send_to(c, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
  return xb::Array{static_cast<long long>(FIRST_IPADDRESS(address)),
                   static_cast<long long>(SECOND_IPADDRESS(address)),
                   static_cast<long long>(THIRD_IPADDRESS(address)),
                   static_cast<long long>(FOURTH_IPADDRESS(address))};
}
// An empty value, a value that is no array, or an array of fewer than four parts blanks the field.
// Items after the fourth are ignored.
void set_ip_value(Control c, const xb::Value& v) {
  auto parts = xb::Array::of(v);
  if (xb::is_empty(v) || !parts || parts->size() < 4) {
    send_to(c, IPM_CLEARADDRESS);
    return;
  }
  auto byte = [&](std::size_t i) { return static_cast<BYTE>(parts->item(i).as_int()); };
  send_to(c, IPM_SETADDRESS, 0,
          static_cast<LPARAM>(MAKEIPADDRESS(byte(1), byte(2), byte(3), byte(4))));
}

xb::Date date_of(const SYSTEMTIME& t) { return xb::make_date(t.wYear, t.wMonth, t.wDay); }
// The time of day stays at zero, since the structure is cleared first and just year, month and day
// are filled in.
SYSTEMTIME system_time_of(xb::Date d) {
  const xb::CalendarDate cd = xb::calendar_of(d);
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(cd.year);
  t.wMonth = static_cast<WORD>(cd.month);
  t.wDay = static_cast<WORD>(cd.day);
  return t;
}

xb::Value month_value(Control c) {
  SYSTEMTIME t{};
  send_to(c, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&t));
  return date_of(t);
}
void set_month_value(Control c, const xb::Value& v) {
  SYSTEMTIME t = system_time_of(v.is_date() ? v.as_date() : xb::Date{});
  send_to(c, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&t));
  run_on_change(c);
  // This call is made in 64-bit builds only, where a pointer has 8 bytes.
  if constexpr (sizeof(void*) == 8) call_family("SETDAYSTATE", c.name(), form_of(c).name());
}

// Decides whether the picker's value is a timestamp or a plain date. Both hours and minutes must
// be followed by a colon, in either letter case: "HH:mm:ss" qualifies, while "HH:mm" does not,
// because no "mm:" is found in it.
bool shows_time(Control c) {
  const std::string format(c.type_info3().as_string());
  return !format.empty() && xb::upper(format).find("HH:") != std::string::npos &&
         xb::lower(format).find("mm:") != std::string::npos;
}

// A picker whose date is switched off does not answer GDT_VALID, and its value is then the empty
// date.
xb::Value date_pick_value(Control c) {
  SYSTEMTIME t{};
  if (send_to(c, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) != GDT_VALID)
    return xb::Date{};
  if (shows_time(c))
    return xb::make_timestamp(date_of(t), t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  return date_of(t);
}

// Accepts a timestamp, an array of date and time parts, or a date. An empty value switches the
// picker to no date, and the change handler runs whichever path was taken.
void set_date_pick_value(Control c, const xb::Value& v) {
  if (xb::is_empty(v)) {
    send_to(c, DTM_SETSYSTEMTIME, GDT_NONE, 0);
  } else {
    SYSTEMTIME t{};
    if (v.is_timestamp()) {
      const xb::Timestamp ts = v.as_timestamp();
      t = system_time_of(xb::Date{ts.julian});
      // The time is one count of milliseconds since midnight. For example, 45296789 splits into
      // hour 12, minute 34, second 56 and 789 milliseconds.
      const int ms = ts.millis;
      t.wHour = static_cast<WORD>(ms / 3600000);
      t.wMinute = static_cast<WORD>(ms / 60000 % 60);
      t.wSecond = static_cast<WORD>(ms / 1000 % 60);
      t.wMilliseconds = static_cast<WORD>(ms % 1000);
    } else if (auto parts = xb::Array::of(v); parts && parts->size() >= 6) {
      auto w = [&](std::size_t i) { return static_cast<WORD>(parts->item(i).as_int()); };
      // The array runs year, month, day, hour, minute, second, milliseconds. SYSTEMTIME has the
      // weekday between month and day, so a 0 is put there and item 3 lands in wDay.
      t = SYSTEMTIME{w(1), w(2), 0, w(3), w(4), w(5), w(6), w(7)};
    } else if (v.is_date()) {
      t = system_time_of(v.as_date());
    }
    send_to(c, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
  }
  run_on_change(c);
}

// The value is text in the form "09:05:30", or an empty string when the picker has no time set.
xb::Value time_pick_value(Control c) {
  SYSTEMTIME t{};
  if (send_to(c, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) != GDT_VALID) return "";
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
  return text;
}

void set_time_pick_value(Control c, const xb::Value& v) {
  if (xb::is_empty(v) || !v.is_string()) {
    send_to(c, DTM_SETSYSTEMTIME, GDT_NONE, 0);
  } else {
    const std::string text(v.as_string());
    SYSTEMTIME t{};
    // The message needs a complete, valid date as well as a time, so today's date is filled in and
    // the time fields are then overwritten.
    GetLocalTime(&t);
    // Reads two characters at a fixed offset, so the text needs leading zeros: "09:05:30" gives 9,
    // 5 and 30. In "14:30" nothing stands at offset 6 and the seconds become 0.
    auto part = [&](std::size_t at) {
      return static_cast<WORD>(at < text.size() ? std::atoi(text.substr(at, 2).c_str()) : 0);
    };
    t.wHour = part(0);
    t.wMinute = part(3);
    t.wSecond = part(6);
    send_to(c, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
  }
  run_on_change(c);
}

xb::Value tab_value(Control c) { return static_cast<long long>(send_to(c, TCM_GETCURSEL)) + 1; }

// Moves the tab first and tells the program after. A value that is not a number, or is below 1, is
// reported as an error before anything moves, and a tab without pages is left alone.
void set_tab_value(Control c, const xb::Value& v) {
  if (!v.is_number()) {
    typed_mismatch();
    return;
  }
  if (v.as_int() < 1) {
    fatal_error("TAB: Wrong Value (only value > 0 is allowed).");
    return;
  }
  if (send_to(c, TCM_GETITEMCOUNT) == 0) return;
  // Kept so that strict mode can return to this page if the change is refused.
  const LRESULT old = send_to(c, TCM_GETCURSEL);
  send_to(c, TCM_SETCURSEL, static_cast<WPARAM>(v.as_int() - 1));
  SetFocus(first_window(c));
  const xb::Value name = c.name(), form = form_of(c).name();
  // Outside strict mode the pages are updated before the change handler runs, so the handler
  // already sees the new page, and its answer is not used.
  if (!slot(Slot::strict_mode).as_bool()) {
    call_family("UPDATETAB", name, form);
    run_on_change(c);
    return;
  }
  // In strict mode the change block runs before UPDATETAB and receives the previous page, counted
  // from 1. A logical false puts the old tab back and skips the update; any other answer, or no
  // block at all, accepts the move.
  if (c.on_change().is_block()) {
    const xb::Value answer =
        xb::Block::of(c.on_change())->operator()(static_cast<long long>(old + 1));
    if (answer.is_logical() && !answer.as_bool()) {
      send_to(c, TCM_SETCURSEL, static_cast<WPARAM>(old));
      return;
    }
  }
  call_family("UPDATETAB", name, form);
}

// The value is the interval in milliseconds. A disabled timer just has it stored; an enabled one
// is stopped and started again so that the new interval counts from now.
void set_timer_value(Control c, const xb::Value& v) {
  if (c.enabled().as_bool()) {
    // The timer belongs to the parent form under the control's id, and with no callback given its
    // ticks reach the form as WM_TIMER messages.
    const HWND form = to_handle<HWND>(c.parent_handle());
    const auto id = static_cast<UINT_PTR>(c.id().as_int());
    KillTimer(form, id);
    SetTimer(form, id, static_cast<UINT>(v.as_int()), nullptr);
  }
  c.value() = v;
}

// The number packs the virtual key into the low byte and the modifier flags into the high byte:
// Ctrl+A is 0x0241, or 577. The setter expects the same packing.
xb::Value hot_key_box_value(Control c) { return static_cast<long long>(send_to(c, HKM_GETHOTKEY)); }
void set_hot_key_box_value(Control c, const xb::Value& v) {
  send_to(c, HKM_SETHOTKEY, static_cast<WPARAM>(v.as_int()));
}

HWND tool_bar_of(Control c) { return to_handle<HWND>(c.container_handle()); }
// A tool button is not a window of its own, so its state is asked of the tool bar, using the
// button's command id.
xb::Value tool_button_value(Control c) {
  return SendMessageA(tool_bar_of(c), TB_ISBUTTONCHECKED, static_cast<WPARAM>(c.id().as_int()),
                      0) != 0;
}
void set_tool_button_value(Control c, const xb::Value& v) {
  SendMessageA(tool_bar_of(c), TB_CHECKBUTTON, static_cast<WPARAM>(c.id().as_int()),
               MAKELPARAM(v.as_bool() ? 1 : 0, 0));
}

// --- the families above this folder -------------------------------------------------------

xb::Value browse_value(Control c) {
  return call_family("_BROWSEGETVALUE", c.name(), form_of(c).name());
}
void set_browse_value(Control c, const xb::Value& v) {
  call_family("_BROWSESETVALUE", c.name(), form_of(c).name(), v);
}

xb::Value get_box_value(Control c) {
  return c.type_info2().is_object() ? xb::send(c.type_info2(), "VARGET") : xb::Value{};
}
// The called function reports whether the value really changed, and the change handler runs only
// on a true answer.
void set_get_box_value(Control c, const xb::Value& v) {
  const xb::Value changed =
      call_family("_SETGETBOXVALUE", c.index(), handle_value(first_window(c)), v);
  if (changed.as_bool()) run_on_change(c);
}

xb::Value tbrowse_value(Control c) {
  return c.id().is_object() ? xb::send(c.id(), "GETVALUE") : xb::Value{};
}
// When the browse answers true to LGOTOPONINIT, a positive number is taken as a position to go to
// and is followed by a refresh. Any other value, and any other browse, goes through SETVALUE.
void set_tbrowse_value(Control c, const xb::Value& v) {
  const xb::Value browse = c.id();
  if (!browse.is_object()) return;
  if (xb::send(browse, "LGOTOPONINIT").as_bool() && v.is_number() && v.as_int() > 0) {
    xb::send(browse, "GOPOS", v);
    xb::send(browse, "REFRESH");
  } else {
    xb::send(browse, "SETVALUE", v);
  }
}

// --- data binding -------------------------------------------------------------------------

void refresh_from_field(Control c) {
  // page_map holds the bound field as text for these controls. With no such text a refresh is a
  // fatal error, unlike save_to_field, which returns quietly.
  const std::string field(c.page_map().is_string() ? c.page_map().as_string() : "");
  if (field.empty()) {
    fatal_error("Control: " + c.name().to_std_string() + " Of " +
                form_of(c).name().to_std_string() +
                " : Refresh method can be used only if FIELD clause is set.");
    return;
  }
  const xb::Value v = xb::eval(field);
  // The bound value of a CHECKLABEL is its CHECKED property; set_value would replace its caption
  // instead.
  if (type_of(c) == "CHECKLABEL")
    xb::call("SETPROPERTY", form_of(c).name(), c.name(), "CHECKED", v);
  else
    set_value(c, v);
}

void refresh_combo(Control c) {
  if (data_bound(c)) {
    call_family("_DATACOMBOREFRESH", c.index());
    return;
  }
  // An unbound combo is refilled from item 4 of its record array. Without such an array, or when
  // item 1 is 1, its list is left untouched.
  auto record = xb::Array::of(c.type_record());
  if (!record || record->item(1).as_int() == 1) return;
  // Read before the reset, because CB_RESETCONTENT drops the selection together with the items.
  const xb::Value value = get_value(c);
  send_to(c, CB_RESETCONTENT);
  std::size_t count = 0;
  if (auto items = xb::Array::of(record->item(4)))
    for (const xb::Value& item : *items) {
      send_to(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(display_text(item).c_str()));
      ++count;
    }
  // The old choice is restored only if that position still exists: value 3 with two items left
  // stays unselected. After the reset the combo reads as 0, so set_value does not take the
  // restored value for an unchanged one.
  if (value.as_int() >= 1 && static_cast<std::size_t>(value.as_int()) <= count) set_value(c, value);
}

// Writes a field of the alias named in "alias->field", or of the current area without one.
void save_to_field(Control c) {
  const std::string field(c.page_map().is_string() ? c.page_map().as_string() : "");
  // Returns quietly when the field cannot be found, which covers an empty name and an unknown
  // alias. It also ensures that the position looked up below exists.
  if (!is_field_exists(field)) return;
  const xb::Value v = type_of(c) == "CHECKLABEL"
                          ? xb::call("GETPROPERTY", form_of(c).name(), c.name(), "CHECKED")
                          : get_value(c);
  // "cust->name" is split into "cust" and "name", the arrow taking two characters; blanks around
  // either part are trimmed.
  const auto arrow = field.find("->");
  if (arrow != std::string::npos) {
    xb::field_put(xb::all_trim(field.substr(0, arrow)), xb::all_trim(field.substr(arrow + 2)), v);
  } else {
    xb::field_put(xb::field_pos(xb::all_trim(field)), v);
  }
}

// Serves saving as well as refreshing: it passes the control's index to whichever function is
// named.
void refresh_by_name(Control c, const char* function) { call_family(function, c.index()); }

// --- the rows ------------------------------------------------------------------------------

const ControlKindAccessors text_rows{ControlKind{
    .types = {"TEXT", "BTNTEXT", "EDIT", "CHARMASKTEXT", "RICHEDIT"},
    .get_value = text_value,
    .set_value = set_text_value,
}};
// Only CHECKLABEL is bound to a field in this row. Refreshing a LABEL or HYPERLINK redraws it, and
// saving one does nothing.
const ControlKindAccessors label_rows{ControlKind{
    .types = {"LABEL", "CHECKLABEL", "HYPERLINK"},
    .get_value = [](Control c) -> xb::Value { return window_text(first_window(c)); },
    .set_value = set_label_value,
    .refresh =
        [](Control c) {
          if (type_of(c) == "CHECKLABEL")
            refresh_from_field(c);
          else
            redraw_in_parent(c);
        },
    .save =
        [](Control c) {
          if (type_of(c) == "CHECKLABEL") save_to_field(c);
        },
}};
const ControlKindAccessors number_rows{ControlKind{
    .types = {"NUMTEXT", "BTNNUMTEXT"},
    .get_value = number_text_value,
    .set_value = set_number_text_value,
}};
const ControlKindAccessors masked_rows{ControlKind{
    .types = {"MASKEDTEXT"},
    .get_value = masked_text_value,
    .set_value = set_masked_text_value,
}};
const ControlKindAccessors check_box_rows{ControlKind{
    .types = {"CHECKBOX"},
    .get_value = check_box_value,
    .set_value = set_check_box_value,
    .refresh = refresh_from_field,
    .save = save_to_field,
}};
const ControlKindAccessors radio_rows{
    ControlKind{.types = {"RADIOGROUP"}, .get_value = radio_value, .set_value = set_radio_value}};
const ControlKindAccessors combo_rows{ControlKind{.types = {"COMBO"},
                                                  .get_value = combo_value,
                                                  .set_value = set_combo_value,
                                                  .refresh = refresh_combo}};
const ControlKindAccessors list_rows{ControlKind{
    .types = {"LIST", "CHKLIST"}, .get_value = list_value, .set_value = set_list_value}};
const ControlKindAccessors multi_list_rows{ControlKind{.types = {"MULTILIST", "MULTICHKLIST"},
                                                       .get_value = multi_list_value,
                                                       .set_value = set_multi_list_value}};
const ControlKindAccessors spinner_rows{
    ControlKind{.types = {"SPINNER"}, .get_value = spinner_value, .set_value = set_spinner_value}};
const ControlKindAccessors progress_rows{ControlKind{
    .types = {"PROGRESSBAR"}, .get_value = progress_value, .set_value = set_progress_value}};
const ControlKindAccessors slider_rows{
    ControlKind{.types = {"SLIDER"}, .get_value = slider_value, .set_value = set_slider_value}};
const ControlKindAccessors ip_rows{
    ControlKind{.types = {"IPADDRESS"}, .get_value = ip_value, .set_value = set_ip_value}};
const ControlKindAccessors month_rows{
    ControlKind{.types = {"MONTHCAL"}, .get_value = month_value, .set_value = set_month_value}};
const ControlKindAccessors date_rows{ControlKind{.types = {"DATEPICK"},
                                                 .get_value = date_pick_value,
                                                 .set_value = set_date_pick_value,
                                                 .refresh = refresh_from_field,
                                                 .save = save_to_field}};
const ControlKindAccessors time_rows{ControlKind{.types = {"TIMEPICK"},
                                                 .get_value = time_pick_value,
                                                 .set_value = set_time_pick_value,
                                                 .refresh = refresh_from_field,
                                                 .save = save_to_field}};
const ControlKindAccessors tab_rows{
    ControlKind{.types = {"TAB"}, .get_value = tab_value, .set_value = set_tab_value}};
// There is no reader here, so get_value falls back to the entry's value, which set_timer_value
// must therefore keep up to date.
const ControlKindAccessors timer_rows{
    ControlKind{.types = {"TIMER"}, .set_value = set_timer_value}};
const ControlKindAccessors hot_key_box_rows{ControlKind{
    .types = {"HOTKEYBOX"}, .get_value = hot_key_box_value, .set_value = set_hot_key_box_value}};
const ControlKindAccessors tool_button_rows{ControlKind{
    .types = {"TOOLBUTTON"}, .get_value = tool_button_value, .set_value = set_tool_button_value}};
const ControlKindAccessors browse_rows{
    ControlKind{.types = {"BROWSE"},
                .get_value = browse_value,
                .set_value = set_browse_value,
                .refresh = [](Control c) { refresh_by_name(c, "_BROWSEREFRESH"); }}};
const ControlKindAccessors get_box_rows{
    ControlKind{.types = {"GETBOX"},
                .get_value = get_box_value,
                .set_value = set_get_box_value,
                .refresh = [](Control c) { refresh_by_name(c, "_DATAGETBOXREFRESH"); },
                .save = [](Control c) { refresh_by_name(c, "_DATAGETBOXSAVE"); }}};
const ControlKindAccessors tbrowse_rows{
    ControlKind{.types = {"TBROWSE"}, .get_value = tbrowse_value, .set_value = set_tbrowse_value}};

// The text boxes' and edit box's own refresh and save, and the rich-edit save.
const ControlKindAccessors text_binding_rows{
    ControlKind{.types = {"TEXT", "NUMTEXT", "MASKEDTEXT", "CHARMASKTEXT", "BTNTEXT", "BTNNUMTEXT"},
                .refresh = [](Control c) { refresh_by_name(c, "_DATATEXTBOXREFRESH"); },
                .save = [](Control c) { refresh_by_name(c, "_DATATEXTBOXSAVE"); }}};
// EDIT has its reader and writer in text_rows; this row adds the refresh and save for the same
// type. Its save is the general field save, while the refresh goes through a named function.
const ControlKindAccessors edit_binding_rows{
    ControlKind{.types = {"EDIT"},
                .refresh = [](Control c) { refresh_by_name(c, "_DATAEDITBOXREFRESH"); },
                .save = save_to_field}};
const ControlKindAccessors rich_binding_rows{
    ControlKind{.types = {"RICHEDIT"}, .refresh = refresh_from_field, .save = [](Control c) {
                  refresh_by_name(c, "_DATABASERICHEDITBOXSAVE");
                }}};

// Declared ahead because same_value and arrays_equal call each other for nested arrays.
bool arrays_equal(const xb::Value& a, const xb::Value& b);

// Values of different types are unequal, except that two strings are compared by content even if
// their type codes differ. Two nils are equal, and kinds not listed here are compared by identity.
bool same_value(const xb::Value& a, const xb::Value& b) {
  if (a.type() != b.type() && !(a.is_string() && b.is_string())) return false;
  if (a.is_array()) return arrays_equal(a, b);
  if (a.is_nil()) return true;
  if (a.is_string()) return a.as_string() == b.as_string();
  if (a.is_number()) return a.as_double() == b.as_double();
  if (a.is_logical()) return a.as_bool() == b.as_bool();
  if (a.is_date()) return a.as_date() == b.as_date();
  if (a.is_timestamp()) return a.as_timestamp() == b.as_timestamp();
  return a.identical(b);
}

// Arrays match when they have the same length and equal items in the same order, at every depth:
// {1, {2, 3}} differs from {1, {3, 2}}.
bool arrays_equal(const xb::Value& a, const xb::Value& b) {
  auto x = xb::Array::of(a), y = xb::Array::of(b);
  if (!x || !y || x->size() != y->size()) return false;
  for (std::size_t i = 0; i < x->size(); ++i)
    if (!same_value((*x)[i], (*y)[i])) return false;
  return true;
}

}  // namespace

bool is_equal_arrays(const xb::Value& a, const xb::Value& b) { return arrays_equal(a, b); }

// An entry not in use reads as nil. A type without its own reader returns the value stored in the
// entry.
xb::Value get_value(Control c) {
  if (!c.in_use()) return {};
  const ControlKind& kind = kind_of(c);
  return kind.get_value ? kind.get_value(c) : c.value();
}

// Writes only when the value differs from the current one, which keeps the writers, and the change
// handlers many of them run, from acting on a repeated assignment.
void set_value(Control c, const xb::Value& v) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  const xb::Value current = get_value(c);
  if (v.is_array()) {
    // An OBUTTON is exempt from the comparison and takes an array again even if it is equal.
    if (current.is_array() && type != "OBUTTON" && arrays_equal(v, current)) return;
  } else if (!type_has(c, "LABEL") && type != "RICHEDIT" && type != "TREE") {
    // LABEL types, RICHEDIT and TREE never get here and are written each time. A grid whose value
    // is an array is compared by its first item, so setting 5 on a grid at {5, 2} does nothing.
    const xb::Value old =
        type == "GRID" && current.is_array() ? xb::Array::of(current)->item(1) : current;
    if (same_value(old, v)) return;
  }
  const ControlKind& kind = kind_of(c);
  if (kind.set_value)
    kind.set_value(c, v);
  else
    c.value() = v;
}

// A type without its own refresh is simply redrawn through its parent.
void refresh_control(Control c) {
  if (!c.in_use()) return;
  const ControlKind& kind = kind_of(c);
  if (kind.refresh) {
    kind.refresh(c);
  } else {
    redraw_in_parent(c);
  }
}

// A type without its own save is skipped silently.
void save_control(Control c) {
  if (!c.in_use()) return;
  if (const ControlKind& kind = kind_of(c); kind.save) kind.save(c);
}

// Accepts "field" or "alias->field". The search is for ">", and a "-" left at the end of the alias
// is removed after it, so "cust->name" yields "cust" and "name". An alias without an open area
// gives false, as does an empty name.
bool is_field_exists(std::string_view name) {
  const auto arrow = name.find('>');
  if (arrow == std::string_view::npos)
    return !name.empty() && xb::field_pos(xb::all_trim(name)) > 0;
  std::string_view alias = name.substr(0, arrow);
  if (!alias.empty() && alias.back() == '-') alias.remove_suffix(1);
  const int area = xb::area_of_alias(xb::all_trim(alias));
  if (area == 0) return false;
  // The field is looked up in the alias's area, which is selected just for this scope.
  const xb::AreaScope scope(area);
  return xb::field_pos(xb::all_trim(name.substr(arrow + 1))) > 0;
}

namespace {

// _GETVALUE (control, form [, number]); with two arguments the form's own scroll bars.
xb::Value get_value_export(xb::Args a) {
  // A number in the third place is the control's index and saves the lookup by name.
  if (a.count() >= 3 && a[2].is_number())
    return get_value(Control(static_cast<int>(a[2].as_int())));
  // With exactly two arguments these names mean the form's own scroll bars, which have no entry,
  // so they are tested before the lookup.
  if (a.count() == 2) {
    const std::string name = xb::upper(a[0].as_string());
    if (name == "VSCROLLBAR" || name == "HSCROLLBAR") {
      const Form f = form_named(a[1].as_string());
      return static_cast<long long>(
          GetScrollPos(to_handle<HWND>(f.handle()), name == "VSCROLLBAR" ? SB_VERT : SB_HORZ));
    }
  }
  return get_value(entry_of(a[0].as_string(), a[1].as_string()));
}

xb::Value set_value_export(xb::Args a) {
  // Three arguments name the control and its form; otherwise the fourth is the control's index.
  // The value is the third argument in both cases.
  const Control c = a.count() == 3 ? entry_of(a[0].as_string(), a[1].as_string())
                                   : Control(static_cast<int>(a[3].as_int()));
  set_value(c, a[2]);
  return {};
}

void refresh_export(int control) { refresh_control(Control(control)); }
void save_export(std::string_view control, std::string_view form) {
  save_control(entry_of(control, form));
}

// Sets one end of the range. The control messages take both ends at once, so the other end comes
// from the entry, and the new one is stored there for the next call to use.
template <bool Minimum>
void set_range(std::string_view control, std::string_view form, int n) {
  const Control c = entry_of(control, form);
  const std::string_view type = type_of(c);
  const int low = Minimum ? n : static_cast<int>(c.range_min().as_int());
  const int high = Minimum ? static_cast<int>(c.range_max().as_int()) : n;
  if (type == "SLIDER") {
    send_to(c, TBM_SETRANGE, TRUE, MAKELONG(low, high));
  } else if (type == "SPINNER") {
    // The range, like the position, belongs to the up-down window, and this message takes both
    // ends as full 32-bit numbers; those for the slider and the progress bar pack them into 16
    // bits each.
    SendMessageA(up_down(c), UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
  } else if (type == "PROGRESSBAR") {
    send_to(c, PBM_SETRANGE, 0, MAKELPARAM(low, high));
  } else if (type == "DATEPICK") {
    call_family("_SETDATEPICKERRANGE", handle_value(first_window(c)), low, high);
  }
  (Minimum ? c.range_min() : c.range_max()) = n;
}

// Answers from the entry and does not ask the control, so it returns what was last stored there.
// An entry not in use gives 0.
template <bool Minimum>
xb::Value get_range(std::string_view control, std::string_view form) {
  const Control c = entry_of(control, form);
  if (!c.in_use()) return 0;
  return Minimum ? c.range_min() : c.range_max();
}

xb::Value combo_item_export(std::string_view control, std::string_view form,
                            const xb::Value& item) {
  return combo_item_value(entry_of(control, form), item);
}

}  // namespace

// Returns the text of a list item counted from 1. Item 0 or one past the end makes the length
// query fail with a negative result, and the answer is an empty string.
xb::Value combo_item_value(Control c, const xb::Value& item) {
  if (!c.in_use()) return {};
  if (!item.is_number()) return typed_mismatch();
  const auto i = static_cast<WPARAM>(item.as_int() - 1);
  const LRESULT n = send_to(c, CB_GETLBTEXTLEN, i);
  if (n < 0) return "";
  // One character more than the reported length, because CB_GETLBTEXT also writes a terminating
  // zero; the resize afterwards cuts it off.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  send_to(c, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

namespace {

// Sets the format if given a string and returns the one now in force. The entry is updated only
// when the control accepts the format. shows_time reads the same slot, so a new format can switch
// a date picker's value between date and timestamp.
xb::Value date_format(std::string_view control, std::string_view form, const xb::Value& format) {
  const Control c = entry_of(control, form);
  if (!type_has(c, "PICK")) return {};
  if (format.is_string() &&
      send_to(c, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(format.to_std_string().c_str())))
    c.type_info3() = format;
  return c.type_info3();
}

// One function both writes and reads: a string as third argument replaces the rich text, anything
// else fetches it. The fourth argument is passed on in both directions, and a control that is not
// a RICHEDIT gives nil.
xb::Value rich_value(xb::Args a) {
  const Control c = entry_of(a[0].as_string(), a[1].as_string());
  if (type_of(c) != "RICHEDIT") return {};
  if (a[2].is_string())
    return call_family("RICHEDITBOX_SETRTFTEXT", handle_value(first_window(c)), a[2], a[3]);
  return call_family("RICHEDITBOX_GETRTFTEXT", handle_value(first_window(c)), a[3]);
}

// Works in the same two ways, with a logical third argument choosing the write.
xb::Value auto_font(xb::Args a) {
  const Control c = entry_of(a[0].as_string(), a[1].as_string());
  if (type_of(c) != "RICHEDIT") return {};
  if (a[2].is_logical())
    return call_family("RICHEDITBOX_SETAUTOFONT", handle_value(first_window(c)), a[2]);
  return call_family("RICHEDITBOX_GETAUTOFONT", handle_value(first_window(c)));
}

bool is_equal_arrays_export(const xb::Value& a, const xb::Value& b) {
  return is_equal_arrays(a, b);
}
bool is_field_exists_export(std::string_view name) { return is_field_exists(name); }

}  // namespace

// The raw entries receive the whole argument list because they choose their action by its count or
// types; the others have fixed parameters. The range functions are one template per direction,
// registered once for each end.
const xb::Exports control_value_exports{
    xb::raw("_GETVALUE", get_value_export),
    xb::raw("_SETVALUE", set_value_export),
    xb::function<refresh_export>("_REFRESH"),
    xb::function<save_export>("_SAVEDATA"),
    xb::function<is_field_exists_export>("_ISFIELDEXISTS"),
    xb::function<set_range<true>>("_SETRANGEMIN"),
    xb::function<set_range<false>>("_SETRANGEMAX"),
    xb::function<get_range<true>>("_GETRANGEMIN"),
    xb::function<get_range<false>>("_GETRANGEMAX"),
    xb::function<combo_item_export>("_GETCOMBOITEMVALUE"),
    xb::function<date_format>("_SETGETDATEPICKERDATEFORMAT"),
    xb::raw("_SETGETRICHVALUE", rich_value),
    xb::raw("_SETGETAUTOFONT", auto_font),
    xb::function<is_equal_arrays_export>("QVL_ISEQUALARR"),
};

}  // namespace velmora
