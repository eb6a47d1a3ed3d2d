// Moving, sizing and centring forms; the placement and icon of the system's dialog boxes; the
// debug message; the tests for visual styles.
#include <windows.h>

#include <string>

#include "core/control_registry.hpp"
#include "core/names_list.hpp"
#include "core/native_init.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "windows/events.hpp"
#include "windows/form_hooks.hpp"
#include "windows/form_lookup.hpp"
#include "windows/form_placement.hpp"
#include "windows/message_boxes.hpp"
#include "windows/window_functions.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/stack.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// A form given by name or by handle; a named panel stands inside its parent's frame.
struct Target {
  // The window to measure or move.
  HWND hwnd = nullptr;
  // Set only for a form given by name whose type is "P". The same panel given by its handle is
  // treated like other windows, without the frame correction.
  bool named_panel = false;
};

Target target_of(const xb::Value& form) {
  if (form.is_number()) return {to_handle<HWND>(form), false};
  const Form f = form_named(form.as_string());
  return {to_handle<HWND>(f.handle()), f.type().as_string() == "P"};
}

int frame_x() { return GetSystemMetrics(SM_CXFRAME); }
// The caption counts as part of the top edge, so the vertical offset is larger than the horizontal
// one by the caption height.
int frame_y() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME); }

void set_window_size_pos(const xb::Value& form, std::optional<int> row, std::optional<int> col,
                         std::optional<int> width, std::optional<int> height) {
  const Target t = target_of(form);
  RECT r{};
  GetWindowRect(t.hwnd, &r);
  // Each omitted value keeps the window's present one, taken from its screen rectangle.
  int x = col.value_or(r.left);
  int y = row.value_or(r.top);
  const int w = width.value_or(r.right - r.left);
  const int h = height.value_or(r.bottom - r.top);
  if (t.named_panel) {
    // The frame is added only when all four values are given, which undoes the subtraction in
    // get_window_size_pos. With a frame 4 wide, a panel at screen column 104 is reported as 100,
    // and 100 becomes 104 again here.
    if (row && col && width && height) {
      x += frame_x();
      y += frame_y();
    }
    POINT p{x, y};
    // MoveWindow places a child window in its parent's client coordinates, so the screen position
    // is converted. Screen column 104 in a parent whose client area starts at 60 becomes 44.
    ScreenToClient(GetParent(t.hwnd), &p);
    x = p.x;
    y = p.y;
  }
  MoveWindow(t.hwnd, x, y, w, h, TRUE);
}

xb::Value get_window_size_pos(const xb::Value& form) {
  const Target t = target_of(form);
  RECT r{};
  GetWindowRect(t.hwnd, &r);
  int row = r.top;
  int col = r.left;
  if (t.named_panel) {
    col -= frame_x();
    row -= frame_y();
  }
  return xb::Value::array({row, col, r.right - r.left, r.bottom - r.top});
}

void center_form(std::string_view name, std::optional<bool> on_parent) {
  const Form f = form_named(name);
  if (!f.in_use()) return;
  const bool main = f.type().as_string() == "A";
  // A main form ignores on_parent, and an omitted on_parent counts as false.
  center_window(to_handle<HWND>(f.handle()), !main && on_parent.value_or(false));
}

bool set_center_window_style(const xb::Value& value) {
  const bool before = global_get("_QVL_CENTERWINDOWSTYLE").as_bool();
  // The old setting is read before the default is stored. A call without a logical value therefore
  // only reports the setting, creating it as false the first time.
  if (global_get("_QVL_CENTERWINDOWSTYLE").is_nil()) global_set("_QVL_CENTERWINDOWSTYLE", false);
  if (value.is_logical()) global_set("_QVL_CENTERWINDOWSTYLE", value);
  return before;
}

// --- dialog boxes of the system --------------------------------------------------------------

// {column, row, center, parent handle, icon handle}
xb::Array dialog_box_property() {
  xb::Value v = global_get("_QVL_DIALOGBOXPROPERTY");
  // The array is created on first use and kept in the global. The handle returned here refers to
  // that same array, so the callers' writes to its elements persist.
  if (!v.is_array()) {
    v = xb::Value::array(5);
    global_set("_QVL_DIALOGBOXPROPERTY", v);
  }
  return *xb::Array::of(v);
}

// Takes the row before the column, as every xBase placement does, and keeps the column first.
void dialog_box_property_export(xb::Ref row, xb::Ref col, xb::Ref center, xb::Ref parent,
                                std::optional<bool> set, xb::Ref icon) {
  const xb::Array p = dialog_box_property();
  // An omitted `set` means store; only an explicit false reads the values back into the
  // references.
  if (set.value_or(true)) {
    p[0] = col.get();
    p[1] = row.get();
    p[2] = center.get();
    const xb::Value& given = parent.get();
    // A parent given by form name is turned into its handle now, so the dialog code has only
    // handles or NIL to deal with.
    p[3] = given.is_string() ? form_named(given.as_string()).handle() : given;
    // NIL leaves the earlier icon in place, whereas NIL for the other four clears them.
    if (!icon.get().is_nil()) p[4] = icon.get();
    return;
  }
  col.set(p[0]);
  row.set(p[1]);
  center.set(p[2]);
  parent.set(p[3]);
  icon.set(p[4]);
}

bool is_dialog_box(HWND hwnd) {
  char name[16] = {};
  // "#32770" is the window class of the system's dialog boxes. A longer class name is cut to fit
  // the buffer and still cannot compare equal.
  return hwnd && GetClassNameA(hwnd, name, sizeof name) && std::string_view(name) == "#32770";
}

void dialog_box_procedure() {
  const HWND dialog = GetActiveWindow();
  if (!is_dialog_box(dialog)) return;
  const xb::Array p = dialog_box_property();
  // Without an icon of its own the dialog gets the program's default one. Resetting the remembered
  // window to 0 makes the next test apply it even to a dialog already seen.
  if (p[4].is_nil() && slot(Slot::default_icon).is_string()) {
    const std::string name = slot(Slot::default_icon).to_std_string();
    p[4] = handle_value(LoadIconA(resource_module(), name.c_str()));
    global_set("QVL_DialogBoxhWnd", 0);
  }
  // The icon is set once per dialog, although this runs again on every position change that
  // reaches it.
  if (to_handle<HWND>(global_get("QVL_DialogBoxhWnd")) != dialog) {
    global_set("QVL_DialogBoxhWnd", handle_value(dialog));
    if (HICON icon = to_handle<HICON>(p[4]))
      SetClassLongPtrA(dialog, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
  }
  // With no placement asked for, the dialog stays where the system put it.
  if (p[0].is_nil() && p[1].is_nil() && p[2].is_nil() && p[3].is_nil()) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  int x = p[0].is_nil() ? r.left : static_cast<int>(p[0].as_int());
  int y = p[1].is_nil() ? r.top : static_cast<int>(p[1].as_int());
  // Centring overrides a given row and column. In a parent from 100 to 900, a dialog 300 wide gets
  // x = 100 + (800 - 300) / 2 = 350.
  if (p[2].as_bool()) {
    const HWND parent = p[3].is_nil() ? GetParent(dialog) : to_handle<HWND>(p[3]);
    RECT pr{};
    GetWindowRect(parent, &pr);
    x = pr.left + (pr.right - pr.left - (r.right - r.left)) / 2;
    y = pr.top + (pr.bottom - pr.top - (r.bottom - r.top)) / 2;
  }
  // The two zeros for the size are ignored because of SWP_NOSIZE.
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOOWNERZORDER);
}

// The message belongs to a form, but the work is done on the active window, and only if that is a
// dialog box.
Answer on_window_pos_changing(const Message&) {
  dialog_box_procedure();
  return std::nullopt;
}

const EventBranch window_pos_changing_branch{WM_WINDOWPOSCHANGING, on_window_pos_changing};

// --- debugging and visual styles ------------------------------------------------------------

std::string msg_debug(xb::Args args) {
  // Level 1 of the call stack names the procedure that called MSGDEBUG.
  std::string text = "Called from: " + std::string(xb::proc_name(1)) + "(" +
                     std::to_string(xb::proc_line(1)) + ") --> " + std::string(xb::proc_file(1)) +
                     "\r\n\r\n";
  for (std::size_t i = 0; i < args.count(); ++i) {
    if (i > 0) text += ", ";
    text += xb::value_to_expression(args[i]);
  }
  message_info(text, "DEBUG INFO");
  return text;
}

bool is_xp_theme_active() { return is_theme_active(); }
bool is_app_xp_themed() { return is_app_themed(); }

}  // namespace

void destroy_dialog_box_icon() {
  const xb::Array p = dialog_box_property();
  if (HICON icon = to_handle<HICON>(p[4])) DestroyIcon(icon);
  // Clearing the element keeps the destroyed handle from being given to another dialog or
  // destroyed twice.
  p[4] = xb::Value();
}

const xb::Exports form_placement_exports{
    xb::function<set_window_size_pos>("_SETWINDOWSIZEPOS"),
    xb::function<get_window_size_pos>("_GETWINDOWSIZEPOS"),
    xb::function<center_form>("_CENTERWINDOW"),
    xb::function<set_center_window_style>("_SETCENTERWINDOWSTYLE"),
    xb::function<dialog_box_property_export>("_QVL_DIALOGBOXPROPERTY"),
    xb::function<dialog_box_procedure>("_QVL_DIALOGBOXPROCEDURE"),
    xb::raw("MSGDEBUG", [](xb::Args a) { return xb::Value(msg_debug(a)); }),
    xb::function<is_app_xp_themed>("ISAPPXPTHEMED"),
    xb::function<is_xp_theme_active>("ISXPTHEMEACTIVE"),
};

}  // namespace velmora
