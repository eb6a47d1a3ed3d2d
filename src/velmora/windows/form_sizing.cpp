// The sizing branches of EVENTS (with auto-adjust, the proportional re-layout of a form's
// controls), painting with the replay of drawn graphics, and the mouse.
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "graphics/fonts.hpp"
#include "graphics/form_drawing.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/mdi.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"

namespace velmora {
namespace {

HWND window_of(Form f) { return to_handle<HWND>(f.handle()); }
int as_int(const xb::Value& v) { return static_cast<int>(v.as_int()); }
bool auto_adjust_on() { return slot(Slot::auto_adjust).as_bool(); }
bool has_mdi_client() { return slot(Slot::mdi_client).as_int() != 0; }

// The size-move state: none at the start of a frame drag, true once its first size is handled,
// false outside a drag.
enum class SizeMove { Outside, Started, Sizing };
SizeMove size_move = SizeMove::Outside;

bool on_form(Control c, Form f) {
  return c.in_use() && c.parent_handle().as_int() == f.handle().as_int();
}

// The split box lays itself out when its first band is hidden and shown again; its height is
// where an MDI client starts.
int relayout_split_box(Form f) {
  const HWND box = to_handle<HWND>(f.split_box());
  if (!box) return 0;
  SendMessageA(box, RB_SHOWBAND, 0, FALSE);
  SendMessageA(box, RB_SHOWBAND, 0, TRUE);
  // Where the box ends in the form (its frame lies around its bands): the client starts there.
  const int bands = static_cast<int>(SendMessageA(box, RB_GETBARHEIGHT, 0, 0));
  RECT r{};
  GetWindowRect(box, &r);
  MapWindowPoints(nullptr, to_handle<HWND>(f.handle()), reinterpret_cast<POINT*>(&r), 2);
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  return std::max(bands, static_cast<int>(r.bottom));
}

bool sizable(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME) != 0; }

void auto_adjust_if_on(HWND hwnd) {
  if (auto_adjust_on() && !has_mdi_client()) auto_adjust(hwnd);
}

LRESULT handle_size(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  if (!f.in_use()) return has_mdi_client() ? 1 : 0;
  const int top = relayout_split_box(f);
  for (int i = 1; i <= Control::count(); ++i)
    if (const Control c(i); on_form(c, f))
      if (const ControlKind& kind = kind_of(c); kind.form_sized) kind.form_sized(c);
  if (has_mdi_client() && m.wparam != SIZE_MINIMIZED)
    size_mdi_client(m.hwnd, to_handle<HWND>(slot(Slot::message_bar)),
                    to_handle<HWND>(slot(Slot::mdi_client)), top);
  if (slot(Slot::main_activated).as_bool() || !slot(Slot::main_required).as_bool()) {
    if (m.wparam == SIZE_MAXIMIZED) {
      run_window_event(f.on_maximize(), f, "");
      auto_adjust_if_on(m.hwnd);
    } else if (m.wparam == SIZE_MINIMIZED) {
      run_window_event(f.on_minimize(), f, "");
    } else if (m.wparam == SIZE_RESTORED && !sizable(m.hwnd)) {
      run_window_event(f.on_restore(), f, "");
    } else {
      const bool modal_menu_not_active =
          f.type().as_string() == "M" && GetMenu(m.hwnd) && !f.active().as_bool();
      if (!modal_menu_not_active) run_window_event(f.on_size(), f, "");
      auto_adjust_if_on(m.hwnd);
    }
  }
  return has_mdi_client() ? 1 : 0;
}

// While the user drags the frame only its first and last sizes are handled.
Answer on_size(const Message& m) {
  if (size_move == SizeMove::Sizing) return 0;
  if (size_move == SizeMove::Started) size_move = SizeMove::Sizing;
  return handle_size(m);
}

Answer on_enter_size_move(const Message& m) {
  if (!auto_adjust_on()) {
    size_move = SizeMove::Started;
    slot(Slot::mouse_button) = 1;
  }
  if (!has_mdi_client()) return on_size(m);
  return std::nullopt;
}

Answer on_exit_size_move(const Message& m) {
  size_move = SizeMove::Outside;
  if (!auto_adjust_on()) {
    slot(Slot::mouse_button) = 0;
    SendMessageA(m.hwnd, WM_SIZE, 0, 0);
  }
  return std::nullopt;
}

// --- auto-adjust ----------------------------------------------------------------------------

enum class Scaling { Both, WidthOnly, Keep };

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// How a type scales when its form changes size (fonts scaling with it scale every control).
Scaling scaling_of(std::string_view type) {
  if (slot(Slot::auto_adjust_fonts).as_bool()) return Scaling::Both;
  const bool keep_buttons = slot(Slot::auto_adjust_keep_buttons).as_bool();
  if (type == "IMAGE" || contains(type, "PICK") ||
      (keep_buttons && (type == "OBUTTON" || type == "CHECKBOX")))
    return Scaling::Keep;
  constexpr std::array<std::string_view, 6> width_only = {"GETBOX",      "SPINNER", "HYPERLINK",
                                                          "PROGRESSBAR", "COMBO",   "HOTKEYBOX"};
  if (contains(type, "TEXT") || contains(type, "LABEL") ||
      std::find(width_only.begin(), width_only.end(), type) != width_only.end())
    return Scaling::WidthOnly;
  return Scaling::Both;
}

bool adjusts(Control c) {
  constexpr std::array<std::string_view, 6> fixed = {"MENU",       "HOTKEY",      "TOOLBAR",
                                                     "MESSAGEBAR", "ITEMMESSAGE", "TIMER"};
  const std::string_view type = c.type().as_string();
  return !c.name().as_string().empty() &&
         std::find(fixed.begin(), fixed.end(), type) == fixed.end() &&
         c.container_handle().as_int() == 0;
}

// The external browse keeps its own rows: it is laid out anew after a move.
void stabilise_external_browse(Control c) {
  const xb::Value browse = c.id();
  if (!browse.is_object()) return;
  if (xb::send(browse, "LISDBF").as_bool()) {
    xb::send(browse, "UPSTABLE");
  } else {
    xb::send(browse, "REFRESH", true);
    xb::send(browse, "DRAWSELECT");
  }
}

void scale_font(Control c, double fy) {
  const HWND h = first_window(c);
  const HFONT old = to_handle<HFONT>(c.font_handle());
  FontSpec spec{.face = c.font_name().to_std_string(),
                .size = static_cast<int>(c.font_size().as_int() * fy)};
  if (auto attributes = xb::Array::of(c.font_attributes())) {
    spec.bold = attributes->item(1).as_bool();
    spec.italic = attributes->item(2).as_bool();
    spec.underline = attributes->item(3).as_bool();
    spec.strike_out = attributes->item(4).as_bool();
  }
  const HFONT font = set_font(h, spec);
  if (!font) return;
  // A shared named font stays; the control's own font is replaced.
  bool named = false;
  for (int i = 1; i <= Control::count() && !named; ++i)
    named = Control(i).in_use() && Control(i).type().as_string() == "FONT" &&
            to_handle<HFONT>(Control(i).handle()) == old;
  if (old && !named) DeleteObject(old);
  c.font_handle() = handle_value(font);
  c.font_size() = spec.size;
}

void adjust_control(Control c, double fx, double fy) {
  const std::string_view type = c.type().as_string();
  if (type == "RADIOGROUP") {
    // The spacing of its buttons (slot 155) scales along the group (horizontal: slot 171).
    const bool horizontal = c.type_record().as_bool();
    c.type_info3() = static_cast<int>(c.type_info3().as_int() * (horizontal ? fx : fy));
  }
  const Scaling scaling = scaling_of(type);
  const int width =
      scaling == Scaling::Keep ? as_int(c.width()) : static_cast<int>(c.width().as_int() * fx);
  const int height =
      scaling == Scaling::Both ? static_cast<int>(c.height().as_int() * fy) : as_int(c.height());
  place_control(c, static_cast<int>(c.row().as_int() * fy), static_cast<int>(c.col().as_int() * fx),
                width, height);
  if (type == "TBROWSE") stabilise_external_browse(c);
  if (slot(Slot::auto_adjust_fonts).as_bool() && type != "SLIDER") scale_font(c, fy);
}

}  // namespace

void place_control(Control c, int row, int col, int width, int height) {
  c.row() = row;
  c.col() = col;
  c.width() = width;
  c.height() = height;
  if (const ControlKind& kind = kind_of(c); kind.move) {
    kind.move(c, row, col, width, height);
  } else {
    MoveWindow(first_window(c), col, row, width, height, TRUE);
  }
}

void auto_adjust(HWND hwnd, const xb::Value& old_size) {
  const Form f = form_of_window(hwnd);
  if (!f.in_use()) return;
  RECT r{};
  GetWindowRect(hwnd, &r);
  const int width = std::min<int>(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
  const int height = std::min<int>(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
  const bool themed = slot(Slot::themed).as_bool();
  const bool was_visible = IsWindowVisible(hwnd) != FALSE;
  bool show_at_end = false;
  if (was_visible && !themed) {
    ShowWindow(hwnd, SW_HIDE);
    show_at_end = true;
  } else if (themed && !LockWindowUpdate(hwnd)) {
    show_at_end = true;
  }
  if (auto old = xb::Array::of(old_size); old && old->size() >= 2) {
    f.virtual_width() = old->item(1);
    f.virtual_height() = old->item(2);
  }
  const auto stored_width = f.virtual_width().as_int();
  const auto stored_height = f.virtual_height().as_int();
  const bool known = stored_width > 0 && stored_height > 0;
  // Positions and sizes are truncated, as the registry keeps whole pixels.
  const double fx = known ? static_cast<double>(width) / static_cast<double>(stored_width) : 1;
  const double fy = known ? static_cast<double>(height) / static_cast<double>(stored_height) : 1;
  for (int i = 1; i <= Control::count(); ++i)
    if (const Control c(i); on_form(c, f) && adjusts(c)) adjust_control(c, fx, fy);
  f.virtual_width() = width;
  f.virtual_height() = height;
  if (show_at_end) {
    ShowWindow(hwnd, SW_SHOW);
  } else if (themed) {
    LockWindowUpdate(nullptr);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

namespace {

// --- painting -------------------------------------------------------------------------------

void run_graphics(Form f) {
  auto graphics = xb::Array::of(f.graphics());
  if (!graphics || graphics->empty()) return;
  const ReplayDc one_dc(to_handle<HWND>(f.handle()));
  const std::vector<xb::Value> blocks = graphics->items();  // a block may draw more
  for (const xb::Value& b : blocks)
    if (auto block = xb::Block::of(b)) block->eval({});
}

// A bottom toolbar of a form with a status bar stands just above the status bar.
void place_bottom_toolbar(Form f) {
  const Control bar = control_named("StatusBar", f.name().as_string());
  if (!bar.in_use() || slot(Slot::last_band_type).as_string() == "TOOLBAR") return;
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!on_form(c, f) || c.type().as_string() != "TOOLBAR") continue;
    const HWND toolbar = first_window(c);
    if ((GetWindowLongA(toolbar, GWL_STYLE) & CCS_BOTTOM) == 0) continue;
    RECT client{}, tool{}, status{};
    GetClientRect(window_of(f), &client);
    GetWindowRect(toolbar, &tool);
    GetWindowRect(first_window(bar), &status);
    const int y = client.bottom - (tool.bottom - tool.top) - GetSystemMetrics(SM_CYFRAME) -
                  (status.bottom - status.top);
    SetWindowPos(toolbar, nullptr, tool.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
}

Answer on_paint(const Message& m) {
  for (int i = 1; i <= Form::count(); ++i)
    if (const Form child(i); child.in_use() && child.type().as_string() == "X") run_graphics(child);
  const Form f = form_of_window(m.hwnd);
  if (!f.in_use()) return std::nullopt;
  run_window_event(f.on_paint(), f, "");
  // The pending erase runs first: left to the default painting, it would wipe the drawings.
  GetUpdateRect(m.hwnd, nullptr, TRUE);
  run_graphics(f);
  place_bottom_toolbar(f);
  return std::nullopt;
}

// --- the mouse --------------------------------------------------------------------------------

void store_position(LPARAM lparam) {
  slot(Slot::mouse_row) = GET_Y_LPARAM(lparam);
  slot(Slot::mouse_col) = GET_X_LPARAM(lparam);
}

Answer on_button_down(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  if (!f.in_use()) return std::nullopt;
  store_position(m.lparam);
  const int button = m.message == WM_LBUTTONDOWN ? 1 : m.message == WM_RBUTTONDOWN ? 2 : 3;
  slot(Slot::mouse_button) = button;
  if (button == 1 || !slot(Slot::context_menu_enabled).as_bool()) {
    mouse_coordinates_corrected(m.hwnd, f);
    run_window_event(f.on_mouse_click(), f, "");
  }
  return std::nullopt;
}

Answer on_button_up(const Message&) {
  slot(Slot::mouse_button) = 0;
  return std::nullopt;
}

Answer on_mouse_move(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  if (!f.in_use()) return std::nullopt;
  store_position(m.lparam);
  mouse_coordinates_corrected(m.hwnd, f);
  run_window_event(m.wparam == MK_LBUTTON ? f.on_mouse_drag() : f.on_mouse_move(), f, "");
  return std::nullopt;
}

const EventBranch size_branch{WM_SIZE, on_size};
const EventBranch enter_size_move_branch{WM_ENTERSIZEMOVE, on_enter_size_move};
const EventBranch exit_size_move_branch{WM_EXITSIZEMOVE, on_exit_size_move};
const EventBranch paint_branch{WM_PAINT, on_paint};
const EventBranch left_down_branch{WM_LBUTTONDOWN, on_button_down};
const EventBranch right_down_branch{WM_RBUTTONDOWN, on_button_down};
const EventBranch middle_down_branch{WM_MBUTTONDOWN, on_button_down};
const EventBranch left_up_branch{WM_LBUTTONUP, on_button_up};
const EventBranch right_up_branch{WM_RBUTTONUP, on_button_up};
const EventBranch middle_up_branch{WM_MBUTTONUP, on_button_up};
const EventBranch mouse_move_branch{WM_MOUSEMOVE, on_mouse_move};

void auto_adjust_export(HWND hwnd, const xb::Value& old_size) { auto_adjust(hwnd, old_size); }

}  // namespace

const xb::Exports form_sizing_exports{
    xb::function<auto_adjust_export>("_AUTOADJUST"),
};

}  // namespace velmora
