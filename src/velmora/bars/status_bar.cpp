// The status bar ("MESSAGEBAR") and its items ("ITEMMESSAGE"): parts with texts, icons, tips,
// actions and colours; the clock, the keyboard lamps and texts, and a progress bar in a part.
#include "velmora/status_bar.hpp"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <vector>

#include "controlcore/control_definition.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/object_hooks.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "windows/form_hooks.hpp"
#include "windows/hot_keys.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

constexpr int max_parts = 40;
constexpr int size_grip_extra = 21;
const xb::Value grey_text = xb::Value::array({192, 192, 192});

int client_width(HWND bar) {
  RECT r{};
  GetClientRect(bar, &r);
  return r.right;
}
int client_height(HWND bar) {
  RECT r{};
  GetClientRect(bar, &r);
  return r.bottom;
}

bool parent_sizable(HWND bar) {
  return (GetWindowLongA(GetParent(bar), GWL_STYLE) & WS_THICKFRAME) != 0;
}

std::vector<int> part_edges(HWND bar) {
  std::array<int, max_parts> edges{};
  const auto count = static_cast<int>(
      SendMessageA(bar, SB_GETPARTS, max_parts, reinterpret_cast<LPARAM>(edges.data())));
  return {edges.begin(), edges.begin() + std::clamp(count, 0, max_parts)};
}

void set_part_edges(HWND bar, const std::vector<int>& edges) {
  SendMessageA(bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

// Part texts keep their drawing type (owner-drawn, borders) when only the text changes.
void set_part_text(HWND bar, int part, const std::string& text) {
  const auto type = HIWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(part), 0));
  SendMessageA(bar, SB_SETTEXTA, static_cast<WPARAM>(part | type),
               reinterpret_cast<LPARAM>(text.c_str()));
}

HICON load_part_icon(HWND bar, std::string_view name) {
  if (name.empty()) return nullptr;
  const int size = std::max(1, client_height(bar) - 4);
  const std::string text(name);
  auto icon = static_cast<HICON>(
      LoadImageA(resource_module(), text.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  if (!icon)
    icon = static_cast<HICON>(LoadImageA(nullptr, text.c_str(), IMAGE_ICON, size, size,
                                         LR_LOADFROMFILE | LR_DEFAULTCOLOR));
  return icon;
}

// The lamps are loaded once and shared by every bar; a tick only swaps them.
HICON lit_lamp = nullptr;
HICON unlit_lamp = nullptr;

HICON led_icon(HWND bar, bool on) {
  HICON& icon = on ? lit_lamp : unlit_lamp;
  if (!icon) icon = load_part_icon(bar, on ? "zzz_led_on" : "zzz_led_off");
  return icon;
}

bool is_led_icon(HICON icon) { return icon && (icon == lit_lamp || icon == unlit_lamp); }

void set_part_icon(HWND bar, int part, HICON icon) {
  const auto old = reinterpret_cast<HICON>(SendMessageA(bar, SB_GETICON, part, 0));
  if (old == icon) return;
  SendMessageA(bar, SB_SETICON, part, reinterpret_cast<LPARAM>(icon));
  if (old && !is_led_icon(old)) DestroyIcon(old);
}

}  // namespace

// --- native functions ------------------------------------------------------------------------

HWND init_message_bar(HWND parent, int id) {
  HWND bar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_TOOLTIPS, "", parent,
                                 static_cast<UINT>(id));
  const int one = -1;
  SendMessageA(bar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&one));
  return bar;
}

int init_item_bar(HWND bar, std::string_view text, int width, bool not_first, std::string_view icon,
                  std::string_view tooltip, int style) {
  const int type = style == 1 ? SBT_POPOUT : style == 2 ? SBT_NOBORDERS : 0;
  std::vector<int> edges = not_first ? part_edges(bar) : std::vector<int>{};
  const int n = static_cast<int>(edges.size()) + 1;
  if (n > max_parts) return static_cast<int>(edges.size());  // the bar holds 40 parts
  const int w = client_width(bar);
  if (n == 1) {
    edges = {w};
  } else {
    for (int& e : edges) e -= width - 8;
    int last = w;
    if (parent_sizable(bar)) {
      last = w - client_height(bar) + 2;
      if (n == 2) edges[0] -= size_grip_extra;
    }
    edges.push_back(last);
  }
  set_part_edges(bar, edges);
  const int part = n - 1;
  if (HICON i = load_part_icon(bar, icon)) set_part_icon(bar, part, i);
  const std::string caption(text);
  SendMessageA(bar, SB_SETTEXTA, static_cast<WPARAM>(part | type),
               reinterpret_cast<LPARAM>(caption.c_str()));
  const std::string tip(tooltip);
  SendMessageA(bar, SB_SETTIPTEXTA, static_cast<WPARAM>(part),
               reinterpret_cast<LPARAM>(tip.c_str()));
  return n;
}

int refresh_item_bar(HWND bar, int min_width) {
  std::vector<int> edges = part_edges(bar);
  const int w = client_width(bar);
  if (edges.empty() || w <= 0) return static_cast<int>(edges.size());
  const HWND parent = GetParent(bar);
  int delta = w - edges.back();
  if (edges.size() > 1 && !IsZoomed(parent) && parent_sizable(bar)) delta -= client_height(bar) - 2;
  if (edges[0] <= min_width && delta < 0) return static_cast<int>(edges.size());
  if (edges[0] + delta < min_width) delta = min_width - edges[0];
  for (int& e : edges) e += delta;
  set_part_edges(bar, edges);
  return static_cast<int>(edges.size());
}

HWND create_progress_bar_item(HWND bar, int part, int value, int min, int max) {
  RECT r{};
  SendMessageA(bar, SB_GETRECT, static_cast<WPARAM>(part - 1), reinterpret_cast<LPARAM>(&r));
  DWORD style = WS_CHILD | PBS_SMOOTH;
  if (value != 0) style |= WS_VISIBLE;
  HWND progress = CreateWindowExA(0, PROGRESS_CLASSA, "", style, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top - 1, bar, nullptr, program_instance(), nullptr);
  // The 32-bit range: a maximum above 65535 does not wrap.
  SendMessageA(progress, PBM_SETRANGE32, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
  SendMessageA(progress, PBM_SETPOS, static_cast<WPARAM>(value), 0);
  return progress;
}

void refresh_progress_item(HWND bar, int part, HWND progress) {
  RECT r{};
  SendMessageA(bar, SB_GETRECT, static_cast<WPARAM>(part - 1), reinterpret_cast<LPARAM>(&r));
  MoveWindow(progress, r.left, r.top, r.right - r.left, r.bottom - r.top - 1, TRUE);
}

void set_pos_progress_bar_item(HWND progress, int pos) {
  ShowWindow(progress, pos != 0 ? SW_SHOW : SW_HIDE);
  SendMessageA(progress, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
}

namespace {

// --- the items of a form's bars --------------------------------------------------------------

std::vector<Control> items_of(HWND form, HWND bar = nullptr) {
  std::vector<Control> items;
  const auto f = handle_value(form).as_int();
  const auto b = handle_value(bar).as_int();
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (c.in_use() && c.type().as_string() == "ITEMMESSAGE" && c.parent_handle().as_int() == f &&
        (!bar || c.container_handle().as_int() == b))
      items.push_back(c);
  }
  return items;
}

// The n-th item (1-based), in registry order as its part number says.
Control item_at(HWND form, int n, HWND bar = nullptr) {
  for (const Control c : items_of(form, bar))
    if (c.handle().as_int() == n) return c;
  return Control(0);
}

Control bar_of_form(HWND form) {
  const auto f = handle_value(form).as_int();
  for (int i = 1; i <= Control::count(); ++i)
    if (const Control c(i);
        c.in_use() && c.type().as_string() == "MESSAGEBAR" && c.parent_handle().as_int() == f)
      return c;
  return Control(0);
}

Control named_item(HWND form, std::string_view name) {
  for (const Control c : items_of(form))
    if (c.name().as_string() == name) return c;
  return Control(0);
}

bool owner_drawn_item(Control c) { return c.back_color().is_array() || c.font_color().is_array(); }

// Sets the part's text again: owner-drawn parts repaint from their entry.
void redraw_item(Control c) {
  const HWND bar = to_handle<HWND>(c.container_handle());
  const int part = static_cast<int>(c.handle().as_int()) - 1;
  const std::string text = c.caption().to_std_string();
  if (owner_drawn_item(c))
    SendMessageA(bar, SB_SETTEXTA, static_cast<WPARAM>(part | SBT_OWNERDRAW),
                 reinterpret_cast<LPARAM>(text.c_str()));
  else
    set_part_text(bar, part, text);
  InvalidateRect(bar, nullptr, TRUE);
}

HWND form_window_of(std::string_view form) {
  const Form f = form_named(form);
  return f.in_use() ? to_handle<HWND>(f.handle()) : nullptr;
}

std::string bar_name_or_open(const std::optional<std::string>& bar) {
  return bar ? *bar : slot(Slot::message_bar_name).to_std_string();
}

std::string form_or_defined(const std::optional<std::string>& form) {
  return form ? *form : slot(Slot::define_form_name).to_std_string();
}

}  // namespace

// --- the definition functions ----------------------------------------------------------------

void begin_message_bar(const MessageBarOptions& o, Caller caller) {
  const ApiFrame frame("_BEGINMESSAGEBAR", caller);
  slot(Slot::message_bar_name) = o.name;
  auto d = ControlDefinition::begin(CommonRequest{.type = "MESSAGEBAR",
                                                  .name = o.name,
                                                  .parent = o.parent,
                                                  .font_name = o.font_name,
                                                  .font_size = o.font_size,
                                                  .bold = o.bold,
                                                  .italic = o.italic,
                                                  .underline = o.underline,
                                                  .strike_out = o.strike_out});
  if (!d) return;
  const HWND bar = init_message_bar(d->parent_window(), 0);
  slot(Slot::message_bar) = handle_value(bar);
  const HFONT font = d->apply_font(bar);
  RECT r{};
  GetClientRect(bar, &r);
  d->register_entry(handle_value(bar), r.right, r.bottom, font);
  const Control c = d->entry();
  c.page_map() = xb::Value::array();
  d->finish(bar, "");
  slot(Slot::message_bar_item_count) = 0;
  if (o.keyboard) set_status_bar_keyboard(o.name, d->form_name());
}

int define_item_message(const StatusItemOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEITEMMESSAGE", caller);
  const std::string form = slot(Slot::define_form_name).to_std_string();
  const HWND form_window = form_window_of(form);
  if (!form_window) {
    fatal_error("Window: " + form + " is not defined.");
    return 0;
  }
  const std::string bar_name = bar_name_or_open(o.bar);
  const Control bar_entry = control_named(bar_name, form);
  const HWND bar = to_handle<HWND>(bar_entry.handle());
  std::string text = o.text;
  int width = o.width.value_or(0);
  if (!o.width) {
    HDC dc = GetDC(bar);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(bar, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(bar, dc);
    width = std::max(70, static_cast<int>(extent.cx) + 6);
  }
  if (o.action.given()) {
    if (const auto amp = text.find('&'); amp != std::string::npos && amp + 1 < text.size())
      set_hot_key_by_name(xb::Value(form), std::string("ALT+") + text[amp + 1], o.action.value());
    std::erase(text, '&');
  }
  if (o.default_item) slot(Slot::status_default_text) = text;
  const auto count = slot(Slot::message_bar_item_count).as_int() + 1;
  slot(Slot::message_bar_item_count) = count;
  const bool first = count == 1;
  if (first) width = 0;
  std::string style = o.style;
  std::transform(style.begin(), style.end(), style.begin(), ::toupper);
  const int part = init_item_bar(bar, text, width, !first, o.icon, o.tooltip,
                                 style == "RAISED" ? 1
                                 : style == "FLAT" ? 2
                                                   : 0);
  const Control c = Control::allocate();
  c.deleted() = false;
  c.type() = "ITEMMESSAGE";
  c.name() = o.name;
  c.handle() = part;
  c.parent_handle() = handle_value(form_window);
  c.id() = 0;
  c.on_click() = o.action.or_empty_text();
  c.back_color() = o.back_color.is_array() ? o.back_color : xb::Value();
  c.font_color() = o.font_color.is_array() ? o.font_color : xb::Value();
  c.row() = o.row;
  c.col() = o.col;
  c.width() = width;
  c.height() = first ? 0 : 1;
  c.type_info3() = o.align;
  c.container_handle() = handle_value(bar);
  c.tool_tip() = o.tooltip;
  c.caption() = text;
  c.visible() = true;
  c.enabled() = true;
  c.type_record() = 0;
  names_list_set(control_key(form, o.name), c.index());
  run_object_hook(ObjectHook::ControlInit, c.index());
  if (owner_drawn_item(c)) redraw_item(c);
  return part;
}

void end_message_bar() {
  if (slot(Slot::message_bar_item_count).as_int() == 0) {
    const HWND form = form_window_of(slot(Slot::define_form_name).as_string());
    char title[256] = {};
    GetWindowTextA(form, title, sizeof title);
    define_item_message({.name = "StatusItem", .text = title});
  }
  const HWND form = form_window_of(slot(Slot::define_form_name).as_string());
  if (const Control progress = named_item(form, "ProgressMessage"); progress.in_use())
    if (auto record = xb::Array::of(progress.type_record()))
      refresh_progress_item(to_handle<HWND>((*record)[0]),
                            static_cast<int>(progress.handle().as_int()),
                            to_handle<HWND>((*record)[1]));
  slot(Slot::message_bar_name) = "";
  slot(Slot::message_bar_item_count) = 0;
}

// --- ready-made items ------------------------------------------------------------------------

std::string am_pm(std::string_view time) {
  const int hour = std::atoi(std::string(time).c_str());
  const std::string rest(time.size() > 2 ? time.substr(2) : std::string_view());
  if (hour == 0 || hour == 24) return "12" + rest + " am";
  if (hour < 12) return std::string(time) + " am";
  if (hour == 12) return std::string(time) + " pm";
  char two[8];
  std::snprintf(two, sizeof two, "%02d", hour - 12);
  return two + rest + " pm";
}

namespace {

std::string time_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// The item's part, after a tick: nothing is sent when it shows that already.
void show_in_part(Control item, const std::string& text) {
  if (!item.in_use() || item.caption().as_string() == text) return;
  item.caption() = text;
  redraw_item(item);
}

}  // namespace

void set_status_clock(const StatusClockOptions& o, Caller) {
  const std::string form = form_or_defined(o.form);
  const bool am = o.am_pm;
  const int width = o.width.value_or(am ? 92 : 70);
  const std::string now = am ? am_pm(time_text()) : time_text();
  define_item_message({.name = "TimerBar",
                       .bar = o.bar,
                       .text = now,
                       .action = o.action,
                       .width = width,
                       .tooltip = o.tooltip,
                       .back_color = o.back_color,
                       .font_color = o.font_color,
                       .align = 1});
  const HWND form_window = form_window_of(form);
  const int index = named_item(form_window, "TimerBar").index();
  define_timer("StatusTimer", xb::Value(form), 1000, xb::Block([index, am] {
                                                       const std::string t =
                                                           am ? am_pm(time_text()) : time_text();
                                                       show_in_part(Control(index), t);
                                                     }).value(),
               false);
}

namespace {

void toggle_key(int key) {
  if (slot(Slot::is_win_xp_or_later).as_bool()) {
    keybd_event(static_cast<BYTE>(key), 0x45, KEYEVENTF_EXTENDEDKEY, 0);
    keybd_event(static_cast<BYTE>(key), 0x45, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
  } else {
    BYTE state[256];
    GetKeyboardState(state);
    state[key] ^= 1;
    SetKeyboardState(state);
  }
}

struct LockKey {
  const char* name;
  const char* text;
  int extra_width;
  int key;
};
constexpr std::array<LockKey, 3> lamps = {{{"TimerNum", "NumLock", 20, VK_NUMLOCK},
                                           {"TimerCaps", "CapsLock", 25, VK_CAPITAL},
                                           {"TimerInsert", "Insert", 0, VK_INSERT}}};

void show_lamp(Control item, int key) {
  if (!item.in_use()) return;
  const HWND bar = to_handle<HWND>(item.container_handle());
  set_part_icon(bar, static_cast<int>(item.handle().as_int()) - 1,
                led_icon(bar, GetKeyState(key) > 0));
}

}  // namespace

void set_status_keyboard(const StatusKeyboardOptions& o, Caller) {
  const std::string form = form_or_defined(o.form);
  const int width = o.width.value_or(75);
  std::array<int, 3> indexes{};
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    const LockKey& lamp = lamps.at(i);
    const int key = lamp.key;
    const Action action = o.action.given() ? o.action : Action([key] { toggle_key(key); });
    define_item_message({.name = lamp.name,
                         .bar = o.bar,
                         .text = lamp.text,
                         .action = action,
                         .width = width + lamp.extra_width,
                         .tooltip = o.tooltip});
    const Control item = named_item(form_window_of(form), lamp.name);
    indexes.at(i) = item.index();
    show_lamp(item, key);
  }
  define_timer("StatusKeyBrd", xb::Value(form), 250,
               xb::Block([indexes] {
                 for (std::size_t i = 0; i < lamps.size(); ++i)
                   show_lamp(Control(indexes.at(i)), lamps.at(i).key);
               }).value(),
               false);
}

void set_status_bar_keyboard(const std::optional<std::string>& bar,
                             const std::optional<std::string>& form) {
  const std::string form_name = form_or_defined(form);
  const HWND form_window = form_window_of(form_name);
  char title[256] = {};
  GetWindowTextA(form_window, title, sizeof title);
  define_item_message({.name = "StatusItem", .bar = bar, .text = title, .style = "RAISED"});
  const int cap = slot(Slot::themed).as_bool() ? 38 : 36;
  define_item_message(
      {.name = "StatusItem", .bar = bar, .text = "CAP", .width = cap, .font_color = grey_text});
  define_item_message(
      {.name = "StatusItem", .bar = bar, .text = "NUM", .width = 42, .font_color = grey_text});
  define_item_message(
      {.name = "StatusItem", .bar = bar, .text = "SCRL", .width = 44, .font_color = grey_text});
  const xb::Value form_handle = handle_value(form_window);
  define_timer("StatusBarKbd", xb::Value(form_name), 250,
               xb::Block([form_handle] {
                 const HWND w = to_handle<HWND>(form_handle);
                 constexpr std::array<int, 3> keys = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};
                 for (int n = 2; n <= 4; ++n) {
                   const Control item = item_at(w, n);
                   if (!item.in_use()) continue;
                   const bool on = GetKeyState(keys.at(static_cast<std::size_t>(n - 2))) > 0;
                   const xb::Value colour = on ? xb::Value::array({0, 0, 0}) : grey_text;
                   // Only a change repaints, so a tick costs nothing while the keys rest.
                   if (array_to_color(item.font_color()) == array_to_color(colour)) continue;
                   item.font_color() = colour;
                   redraw_item(item);
                 }
               }).value(),
               false);
}

void set_status_progress_message(const StatusProgressOptions& o, Caller) {
  const std::string form = form_or_defined(o.form);
  const int part = define_item_message({.name = "ProgressMessage",
                                        .bar = o.bar,
                                        .action = o.action,
                                        .width = o.width.value_or(70),
                                        .tooltip = o.tooltip});
  const HWND form_window = form_window_of(form);
  const Control item = named_item(form_window, "ProgressMessage");
  const HWND bar = to_handle<HWND>(item.container_handle());
  const HWND progress = create_progress_bar_item(bar, part, o.value, o.min, o.max);
  item.type_record() = xb::Value::array({handle_value(bar), handle_value(progress)});
  item.range_min() = o.min;
  item.range_max() = o.max;
  item.value() = o.value;
}

namespace {

HWND progress_of(std::string_view form) {
  const Control item = named_item(form_window_of(form), "ProgressMessage");
  auto record = xb::Array::of(item.type_record());
  return record && record->size() >= 2 ? to_handle<HWND>((*record)[1]) : nullptr;
}

}  // namespace

void set_status_progress_pos(std::string_view form, int pos) {
  if (HWND progress = progress_of(form)) set_pos_progress_bar_item(progress, pos);
}

void set_status_progress_range(std::string_view form, int min, int max) {
  if (HWND progress = progress_of(form))
    SendMessageA(progress, PBM_SETRANGE32, static_cast<WPARAM>(min), static_cast<LPARAM>(max));
}

namespace {

xb::Value get_status_item_width(HWND form, std::optional<int> n) {
  if (n) return item_at(form, *n).width();
  xb::Array widths;
  for (const Control c : items_of(form)) widths.push_back(c.width());
  return widths;
}

// Part edges from the items' widths: each later part is its width less 8, the first takes what
// is left, as the parts were laid out when they were added.
void lay_out_parts(HWND bar, HWND form) {
  const std::vector<Control> items = items_of(form, bar);
  if (items.empty()) return;
  std::vector<int> edges(items.size());
  int right = client_width(bar);
  if (items.size() > 1 && parent_sizable(bar)) right -= client_height(bar) - 2;
  for (std::size_t k = items.size(); k-- > 0;) {
    edges[k] = right;
    right -= static_cast<int>(items[k].width().as_int()) - 8;
  }
  set_part_edges(bar, edges);
}

void set_status_item_property(int n, const xb::Value& value, HWND form, int property) {
  const Control item = item_at(form, n);
  if (!item.in_use()) return;
  switch (property) {
    case 1:
      item.width() = value;
      lay_out_parts(to_handle<HWND>(item.container_handle()), form);
      return;
    case 2: item.on_click() = value; return;
    case 3: item.back_color() = value; break;
    case 4: item.font_color() = value; break;
    case 5: item.type_info3() = value; break;
    default: return;
  }
  redraw_item(item);
}

bool is_owner_draw_status_bar_item(HWND bar, std::optional<int> n, xb::Ref value,
                                   std::optional<bool> set) {
  const Control item = item_at(GetParent(bar), n.value_or(1), bar);
  if (!item.in_use() || !owner_drawn_item(item)) return false;
  if (set.value_or(false))
    item.caption() = value.get();
  else
    value.set(item.index());
  return true;
}

// --- native exports --------------------------------------------------------------------------

void set_item_bar(HWND bar, std::string_view text, int part) {
  set_part_text(bar, part, std::string(text));
}

std::string get_item_bar(HWND bar, int part) {
  const auto length = LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(part), 0));
  std::string text(length, '\0');
  SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.data()));
  return text;
}

void set_status_bar_size(HWND bar, const xb::Value& widths) {
  auto list = xb::Array::of(widths);
  if (!list) return;
  std::vector<int> edges;
  int right = 0;
  for (const xb::Value& w : *list) {
    if (edges.size() == max_parts) break;
    right += static_cast<int>(w.as_int());
    edges.push_back(right);
  }
  set_part_edges(bar, edges);
  MoveWindow(bar, 0, 0, 0, 0, TRUE);
}

void set_status_item_icon(HWND bar, int part, const std::optional<std::string>& icon) {
  set_part_icon(bar, part - 1, load_part_icon(bar, icon.value_or("")));
}

void key_toggle(int key) {
  BYTE state[256];
  GetKeyboardState(state);
  state[key & 0xFF] ^= 1;
  SetKeyboardState(state);
}

void key_toggle_nt(int key) {
  keybd_event(static_cast<BYTE>(key), 0x45, KEYEVENTF_EXTENDEDKEY, 0);
  keybd_event(static_cast<BYTE>(key), 0x45, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}

int init_item_bar_export(HWND bar, std::string_view text, const xb::Value&, int width,
                         int not_first, const std::optional<std::string>& icon,
                         const std::optional<std::string>& tooltip, std::optional<int> style) {
  return init_item_bar(bar, text, width, not_first != 0, icon.value_or(""), tooltip.value_or(""),
                       style.value_or(0));
}

// --- the family ------------------------------------------------------------------------------

void bar_form_sized(Control bar) {
  const HWND h = to_handle<HWND>(bar.handle());
  const HWND form = to_handle<HWND>(bar.parent_handle());
  MoveWindow(h, 0, 0, 0, 0, TRUE);
  const std::vector<Control> items = items_of(form, h);
  refresh_item_bar(h, items.empty() ? 0 : static_cast<int>(items.front().width().as_int()));
  if (const Control progress = named_item(form, "ProgressMessage"); progress.in_use())
    if (auto record = xb::Array::of(progress.type_record()); record && record->size() >= 2)
      refresh_progress_item(h, static_cast<int>(progress.handle().as_int()),
                            to_handle<HWND>((*record)[1]));
}

// A click on a part runs that item's action.
Answer bar_notify(Control bar, NMHDR& header) {
  if (header.code != static_cast<UINT>(NM_CLICK) && header.code != static_cast<UINT>(NM_DBLCLK))
    return std::nullopt;
  const auto& mouse = reinterpret_cast<const NMMOUSE&>(header);
  const Control item = item_at(to_handle<HWND>(bar.parent_handle()),
                               static_cast<int>(mouse.dwItemSpec) + 1, header.hwndFrom);
  if (item.in_use()) run_control_event(item.on_click(), item, "");
  return 0;
}

// The part icons go with the bar (the shared lamps stay).
void erase_bar(Control bar) {
  const HWND h = to_handle<HWND>(bar.handle());
  if (!IsWindow(h)) return;
  const auto parts = static_cast<int>(SendMessageA(h, SB_GETPARTS, 0, 0));
  for (int part = 0; part < parts; ++part) set_part_icon(h, part, nullptr);
}

const ControlKindRegistration bar_kind{ControlKind{
    .types = {"MESSAGEBAR"},
    .erase = erase_bar,
    .notify = bar_notify,
    .form_sized = bar_form_sized,
}};

void show_status_text(Form form, const std::string& text) {
  const HWND window = to_handle<HWND>(form.handle());
  const Control bar = bar_of_form(window);
  if (!bar.in_use()) return;
  if (const Control first = item_at(window, 1, to_handle<HWND>(bar.handle())); first.in_use()) {
    first.caption() = text;
    redraw_item(first);
  } else {
    set_part_text(to_handle<HWND>(bar.handle()), 0, text);
  }
}

const bool hooked = [] {
  form_hooks().set_status_text = show_status_text;
  return true;
}();

}  // namespace

const xb::Exports status_bar_exports{
    definer<begin_message_bar>("_BEGINMESSAGEBAR"),
    definer<define_item_message>("_DEFINEITEMMESSAGE"),
    xb::function<end_message_bar>("_ENDMESSAGEBAR"),
    definer<set_status_clock>("_SETSTATUSCLOCK"),
    definer<set_status_keyboard>("_SETSTATUSKEYBRD"),
    xb::function<set_status_bar_keyboard>("_SETSTATUSBARKBD"),
    xb::function<am_pm>("AMPM"),
    definer<set_status_progress_message>("_SETSTATUSPROGRESSMESSAGE"),
    xb::function<set_status_progress_pos>("_SETSTATUSPROGRESSPOS"),
    xb::function<set_status_progress_range>("_SETSTATUSPROGRESSRANGE"),
    xb::function<get_status_item_width>("_GETSTATUSITEMWIDTH"),
    xb::function<set_status_item_property>("_SETSTATUSITEMPROPERTY"),
    xb::function<is_owner_draw_status_bar_item>("_ISOWNERDRAWSTATUSBARITEM"),
    xb::function<init_message_bar>("INITMESSAGEBAR"),
    xb::function<init_item_bar_export>("INITITEMBAR"),
    xb::function<set_item_bar>("SETITEMBAR"),
    xb::function<get_item_bar>("GETITEMBAR"),
    xb::function<refresh_item_bar>("REFRESHITEMBAR"),
    xb::function<set_status_bar_size>("SETSTATUSBARSIZE"),
    xb::function<set_status_item_icon>("SETSTATUSITEMICON"),
    xb::function<create_progress_bar_item>("CREATEPROGRESSBARITEM"),
    xb::function<refresh_progress_item>("REFRESHPROGRESSITEM"),
    xb::function<set_pos_progress_bar_item>("SETPOSPROGRESSBARITEM"),
    xb::function<key_toggle>("KEYTOGGLE"),
    xb::function<key_toggle_nt>("KEYTOGGLENT"),
};

}  // namespace velmora
