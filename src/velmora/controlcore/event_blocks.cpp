// The ON-event blocks of forms and controls replaced at run time, and the small functions that
// change a form's frame: style bits, topmost, help button, back colour, size limits, the gripper
// text of a split child; and the first day of a month calendar's week.
#include "controlcore/event_blocks.hpp"

#include <commctrl.h>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "controlcore/control_access.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

using FormSlot = xb::Value& (Form::*)() const;

const std::unordered_map<std::string_view, FormSlot>& form_event_slots() {
  static const std::unordered_map<std::string_view, FormSlot> slots{
      {"ONINIT", &Form::on_init},
      {"ONRELEASE", &Form::on_release},
      {"ONINTERACTIVECLOSE", &Form::on_interactive_close},
      {"ONGOTFOCUS", &Form::on_got_focus},
      {"ONLOSTFOCUS", &Form::on_lost_focus},
      {"ONNOTIFYCLICK", &Form::on_notify_click},
      {"ONMOUSECLICK", &Form::on_mouse_click},
      {"ONMOUSEDRAG", &Form::on_mouse_drag},
      {"ONMOUSEMOVE", &Form::on_mouse_move},
      {"ONMOVE", &Form::on_move},
      {"ONSIZE", &Form::on_size},
      {"ONMAXIMIZE", &Form::on_maximize},
      {"ONMINIMIZE", &Form::on_minimize},
      {"ONPAINT", &Form::on_paint},
      {"ONRESTORE", &Form::on_restore},
      {"ONDROPFILES", &Form::on_drop_files},
  };
  return slots;
}

xb::Value* form_event_slot(Form f, std::string_view event) {
  if (!f.in_use()) return nullptr;
  const std::string name = xb::upper(event);
  const auto& slots = form_event_slots();
  auto it = slots.find(name);
  if (it == slots.end()) return nullptr;
  // Only the main form has a tray icon to click.
  if (name == "ONNOTIFYCLICK" && f.type().as_string() != "A") return nullptr;
  return &(f.*(it->second))();
}

bool contained_in(std::string_view type, std::string_view list) {
  return !type.empty() && list.find(type) != std::string_view::npos;
}

}  // namespace

xb::Value empty_block() {
  return xb::Block([] { return xb::Value{}; });
}

xb::Value* control_event_slot(Control c, std::string_view upper_event) {
  const std::string_view type = type_of(c);
  if (upper_event == "ONCHANGE") return &c.on_change();
  if (upper_event == "ONGOTFOCUS") return &c.on_got_focus();
  if (upper_event == "ONLOSTFOCUS") return &c.on_lost_focus();
  if (upper_event == "ONDBLCLICK") {
    // A multi-selection grid has the event as well as the grid does.
    if (contained_in(type, "BROWSE,GRID,TREE,MULTILIST,MULTICHKLIST") || type == "MULTIGRID")
      return &c.on_dbl_click();
    if (contained_in(type, "LABEL,IMAGE")) return &c.type_info2();
    return nullptr;
  }
  if (upper_event == "ONENTER")
    return type.find("TEXT") != std::string_view::npos || type == "COMBO" ? &c.on_dbl_click()
                                                                          : &c.on_click();
  return &c.on_click();
}

xb::Value get_form_action(std::string_view form, std::string_view event) {
  const xb::Value* block = form_event_slot(form_named(form), event);
  return block && block->is_block() ? *block : empty_block();
}

void set_form_action(std::string_view form, const xb::Value& block, std::string_view event) {
  const Form f = form_named(form);
  if (!f.in_use()) return;
  if (!block.is_block()) {
    typed_mismatch();
    return;
  }
  if (xb::Value* slot = form_event_slot(f, event)) *slot = block;
}

xb::Value get_control_action(std::string_view control, std::string_view form,
                             std::string_view event) {
  const Control c = entry_of(control, form);
  if (!c.in_use()) return empty_block();
  const xb::Value* block = control_event_slot(c, xb::upper(event));
  return block && block->is_block() ? *block : empty_block();
}

void set_control_action(std::string_view control, std::string_view form, const xb::Value& block,
                        std::string_view event) {
  const Control c = entry_of(control, form);
  if (!c.in_use()) return;
  if (!block.is_block()) {
    typed_mismatch();
    return;
  }
  if (xb::Value* slot = control_event_slot(c, xb::upper(event))) *slot = block;
  // Static windows report clicks only with SS_NOTIFY.
  if (type_of(c) == "IMAGE" || type_of(c) == "LABEL") {
    const HWND h = first_window(c);
    SetWindowLongPtrA(h, GWL_STYLE, GetWindowLongPtrA(h, GWL_STYLE) | SS_NOTIFY);
  }
}

void change_window_style(std::string_view form, long long style_bit, bool on) {
  const Form f = form_named(form);
  if (!f.in_use()) return;
  const HWND h = to_handle<HWND>(f.handle());
  const auto bit = static_cast<LONG_PTR>(static_cast<LONG>(static_cast<std::uint32_t>(style_bit)));
  const LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
  SetWindowLongPtrA(h, GWL_STYLE, on ? (style | bit) : (style & ~bit));
  // Height 0 and back makes Windows compute the frame and client area again.
  RECT r{};
  GetWindowRect(h, &r);
  const xb::Value name(form);
  xb::call("_SETWINDOWSIZEPOS", name, xb::Value{}, xb::Value{}, xb::Value{}, 0);
  xb::call("_SETWINDOWSIZEPOS", name, xb::Value{}, xb::Value{}, xb::Value{},
           static_cast<int>(r.bottom - r.top));
}

namespace {

bool is_topmost(HWND hwnd) { return (GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

bool place_in_z_order(HWND hwnd, HWND after) {
  return SetWindowPos(hwnd, after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE) != FALSE;
}

// The top-level windows that `owner` owns, the topmost of them first.
std::vector<HWND> owned_windows(HWND owner) {
  std::vector<HWND> owned;
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
    if (GetWindow(h, GW_OWNER) == owner) owned.push_back(h);
  return owned;
}

// Windows lifts the owned windows (the form's tooltip window, its owned forms) with their owner.
// Wine instead puts the owner just below its owned windows and leaves it no more topmost than the
// windows around it there, so a form that owns any window would never become topmost. There the
// form is lifted while it owns nothing, and its owned windows are then lifted above it in their
// order.
void make_topmost(HWND hwnd) {
  if (place_in_z_order(hwnd, HWND_TOPMOST) && is_topmost(hwnd)) return;
  const std::vector<HWND> owned = owned_windows(hwnd);
  for (HWND h : owned) SetWindowLongPtrA(h, GWLP_HWNDPARENT, 0);
  place_in_z_order(hwnd, HWND_TOPMOST);
  for (auto h = owned.rbegin(); h != owned.rend(); ++h) {
    SetWindowLongPtrA(*h, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hwnd));
    make_topmost(*h);
  }
}

}  // namespace

void change_window_topmost_style(HWND hwnd, bool on) {
  if (!IsWindow(hwnd)) return;
  if (on)
    make_topmost(hwnd);
  else
    place_in_z_order(hwnd, HWND_NOTOPMOST);
}

void change_window_help_button_style(std::string_view form, bool on) {
  const Form f = form_named(form);
  if (!f.in_use()) return;
  const HWND h = to_handle<HWND>(f.handle());
  const LONG_PTR ex = GetWindowLongPtrA(h, GWL_EXSTYLE);
  SetWindowLongPtrA(h, GWL_EXSTYLE, on ? (ex | WS_EX_CONTEXTHELP) : (ex & ~WS_EX_CONTEXTHELP));
  // The help button shows only on a frame without minimize and maximize buttons.
  change_window_style(form, WS_MAXIMIZEBOX, !on);
  change_window_style(form, WS_MINIMIZEBOX, !on);
}

void set_window_back_color(HWND hwnd, const xb::Value& color) {
  const int n = form_index_of_handle(handle_value(hwnd));
  if (n == 0) return;
  const Form f(n);
  const xb::Value old = f.brush();
  if (old.as_int() != 0 && GetObjectType(to_handle<HGDIOBJ>(old)) == OBJ_BRUSH)
    DeleteObject(to_handle<HGDIOBJ>(old));
  const xb::Value brush = xb::call("PAINTBKGND", handle_value(hwnd), color);
  xb::call("SETWINDOWBRUSH", handle_value(hwnd), brush);
  f.back_color() = color;
  f.brush() = brush;
  RedrawWindow(hwnd, nullptr, nullptr,
               RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

xb::Value set_get_min_max_info(xb::Args a) {
  const Form f = form_named(a[0].as_string());
  if (!f.in_use()) return {};
  auto record = xb::Array::of(f.min_max_info());
  const auto element = static_cast<std::size_t>(a[1].as_int());
  if (!record || element < 1) return {};
  if (a.count() >= 3) {
    if (record->size() < element) record->resize(element);
    (*record)[element - 1] = a[2];
  }
  return record->item(element);
}

void set_window_gripper_text(int form, std::string_view text) {
  const Form f(form);
  if (!f.in_use()) return;
  auto extra = xb::Array::of(f.extra());
  if (!extra) return;
  if (extra->size() < 5) extra->resize(5);
  const int band = static_cast<int>(extra->item(4).as_int());
  // The split box of the split child's parent form.
  const Form parent(form_index_of_handle(f.parent_handle()));
  if (parent.in_use()) {
    const HWND box = to_handle<HWND>(parent.split_box());
    if (box && band >= 1) {
      REBARBANDINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = RBBIM_TEXT;
      std::string caption(text);
      info.lpText = caption.data();
      SendMessageA(box, RB_SETBANDINFOA, static_cast<WPARAM>(band - 1),
                   reinterpret_cast<LPARAM>(&info));
    }
  }
  (*extra)[4] = std::string(text);
}

namespace {

// {number, day name}: 0 Monday ... 6 Sunday, the names of the current language.
std::array<std::string, 7> week_day_names() {
  std::array<std::string, 7> names;
  for (int number = 0; number < 7; ++number) {
    const int day_of_week = number == 6 ? 1 : number + 2;
    names[static_cast<std::size_t>(number)] = xb::function_exists("NTOCDOW")
                                                  ? xb::call("NTOCDOW", day_of_week).to_std_string()
                                                  : std::string(xb::day_name(day_of_week));
  }
  return names;
}

long long set_first_day_of_week(std::string_view control, std::string_view form,
                                const xb::Value& day) {
  if (!day.is_string()) {
    typed_mismatch();
    return -1;
  }
  const std::string wanted = xb::upper(xb::all_trim(day.as_string()));
  const auto names = week_day_names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (xb::upper(names[i]) == wanted)
      return static_cast<long long>(
          send_to(entry_of(control, form), MCM_SETFIRSTDAYOFWEEK, 0, static_cast<LPARAM>(i)));
  return -1;
}

std::string get_first_day_of_week(std::string_view control, std::string_view form) {
  const auto day =
      static_cast<std::size_t>(LOWORD(send_to(entry_of(control, form), MCM_GETFIRSTDAYOFWEEK)));
  const auto names = week_day_names();
  return day < names.size() ? names[day] : "";
}

}  // namespace

const xb::Exports event_block_exports{
    xb::function<get_form_action>("_GETFORMACTION"),
    xb::function<set_form_action>("_SETFORMACTION"),
    xb::function<get_control_action>("_GETCONTROLACTION"),
    xb::function<set_control_action>("_SETCONTROLACTION"),
    xb::function<change_window_style>("_CHANGEWINDOWSTYLE"),
    xb::function<change_window_topmost_style>("_CHANGEWINDOWTOPMOSTSTYLE"),
    xb::function<change_window_help_button_style>("_CHANGEWINDOWHELPBUTTONSTYLE"),
    xb::function<set_window_back_color>("_SETWINDOWBACKCOLOR"),
    xb::raw("_SETGETMINMAXINFO", set_get_min_max_info),
    xb::function<set_window_gripper_text>("SETWINDOWGRIPPERTEXT"),
    xb::function<set_first_day_of_week>("SETFIRSTDAYOFWEEK"),
    xb::function<get_first_day_of_week>("GETFIRSTDAYOFWEEK"),
};

}  // namespace velmora
