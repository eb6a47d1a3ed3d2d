// Virtual-size forms: the scroll branches of EVENTS, the wheel, keeping a focused control in
// view, and the mouse position in the form's own coordinates.
#include "windows/virtual_form.hpp"

#include <windowsx.h>

#include <vector>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/form_class.hpp"
#include "windows/form_definition.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

HWND window_of(Form f) { return to_handle<HWND>(f.handle()); }

bool auto_adjust_on() { return slot(Slot::auto_adjust).as_bool(); }

// Positions collected for one batch; the form is redrawn once at the end.
class DeferredMover final : public WindowMover {
 public:
  DeferredMover(HWND form, int count) : form_(form), batch_(BeginDeferWindowPos(count)) {}
  DeferredMover(const DeferredMover&) = delete;
  DeferredMover& operator=(const DeferredMover&) = delete;
  ~DeferredMover() {
    if (batch_) EndDeferWindowPos(batch_);
    RedrawWindow(form_, nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }

  void move(HWND hwnd, int x, int y, int width, int height) override {
    // Only the form's own child windows move; anything else is no part of its layout.
    if (!hwnd || GetParent(hwnd) != form_) return;
    constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    if (batch_) batch_ = DeferWindowPos(batch_, hwnd, nullptr, x, y, width, height, flags);
    if (!batch_) SetWindowPos(hwnd, nullptr, x, y, width, height, flags);
  }

 private:
  HWND form_;
  HDWP batch_;
};

std::vector<Control> controls_of(Form f) {
  std::vector<Control> list;
  const std::int64_t h = f.handle().as_int();
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (c.in_use() && c.parent_handle().as_int() == h) list.push_back(c);
  }
  return list;
}

int as_int(const xb::Value& v) { return static_cast<int>(v.as_int()); }

// Every control at its stored position less the scroll offsets; false (after the fatal
// error) when the form holds a toolbar, which cannot scroll with it.
bool place_controls(Form f, int v, int h) {
  const std::vector<Control> controls = controls_of(f);
  for (Control c : controls)
    if (c.type().as_string() == "TOOLBAR")
      return refuse(
          "ToolBar's Parent Window cannot be a 'Virtual Dimensioned' window (use 'Virtual "
          "Dimensioned' SplitChild instead).");
  DeferredMover mover(window_of(f), static_cast<int>(controls.size()));
  for (Control c : controls) {
    const int row = as_int(c.row()) - v;
    const int col = as_int(c.col()) - h;
    const int width = as_int(c.width());
    const int height = as_int(c.height());
    if (const ControlKind& kind = kind_of(c); kind.arrange) {
      kind.arrange(c, row, col, width, height, mover);
    } else if (!c.handle().is_array()) {
      mover.move(first_window(c), col, row, width, height);
    }
  }
  return true;
}

int scroll_position(HWND hwnd, int bar) { return GetScrollPos(hwnd, bar); }

int scroll_maximum(HWND hwnd, int bar) {
  int low = 0, high = 0;
  GetScrollRange(hwnd, bar, &low, &high);
  return high;
}

// The offsets the controls stand at: a scroll position only where the form has that size.
void place_at_scroll_positions(Form f) {
  const HWND hwnd = window_of(f);
  const int v = f.virtual_height().as_int() > 0 ? scroll_position(hwnd, SB_VERT) : 0;
  const int h = f.virtual_width().as_int() > 0 ? scroll_position(hwnd, SB_HORZ) : 0;
  place_controls(f, v, h);
}

// Which codes move the controls: the listed ones, and the last of each list only while
// auto-adjust is off.
bool moves_controls(ScrollCode code, bool vertical) {
  using enum ScrollCode;
  if (code == Thumb || code == LineDown || code == LineUp || code == PageUp) return true;
  if (vertical) {
    if (code == PageDown || code == Bottom) return true;
    return code == Top && !auto_adjust_on();
  }
  return code == PageDown && !auto_adjust_on();
}

void run_scroll_blocks(Form f, ScrollCode code, bool vertical) {
  using enum ScrollCode;
  switch (code) {
    case LineDown:
      run_window_event(vertical ? f.on_scroll_down() : f.on_scroll_right(), f, "");
      break;
    case LineUp: run_window_event(vertical ? f.on_scroll_up() : f.on_scroll_left(), f, ""); break;
    case Thumb:
    case PageUp:
    case PageDown:
      run_window_event(vertical ? f.on_v_scroll_box() : f.on_h_scroll_box(), f, "");
      break;
    case Top:
    case Bottom:
      if (vertical) run_window_event(f.on_v_scroll_box(), f, "");
      break;
    default: break;
  }
}

// The control a scroll bar belongs to: its own window, or the control that keeps the bar's
// handle in its identifier (a browse's vertical scroll bar).
Control control_of_bar(HWND bar) {
  if (const Control c = control_of_window(bar); c.in_use()) return c;
  const auto h = handle_value(bar).as_int();
  const xb::ArrayData* ids = slot(Slot::control_ids).array_data();
  if (!ids) return Control(0);
  for (std::size_t i = 0; i < ids->items.size(); ++i)
    if (ids->items[i].is_number() && ids->items[i].as_int() == h)
      return Control(static_cast<int>(i + 1));
  return Control(0);
}

Answer on_scroll(const Message& m) {
  const bool vertical = m.message == WM_VSCROLL;
  const int bar_kind = vertical ? SB_VERT : SB_HORZ;
  const Form f = form_of_window(m.hwnd);
  const auto code = static_cast<ScrollCode>(LOWORD(m.wparam));
  const auto bar = reinterpret_cast<HWND>(m.lparam);
  if (f.in_use()) {
    const bool has_size = (vertical ? f.virtual_height() : f.virtual_width()).as_int() > 0;
    if (!bar && has_size) {
      if (f.split_box().as_int() != 0) {
        fatal_error(
            "SplitBox's Parent Window cannot be a 'Virtual Dimensioned' window (use 'Virtual "
            "Dimensioned' SplitChild instead).");
        return std::nullopt;
      }
      const int maximum = scroll_maximum(m.hwnd, bar_kind);
      const auto p = scroll_request_position(code, scroll_position(m.hwnd, bar_kind), maximum,
                                             HIWORD(m.wparam), scroll_steps(maximum), vertical);
      if (p) {
        SetScrollPos(m.hwnd, bar_kind, *p, TRUE);
        // The bar clamps the position: the controls follow the bar, not the request.
        if (moves_controls(code, vertical)) place_at_scroll_positions(f);
      }
    }
    run_scroll_blocks(f, code, vertical);
  }
  if (bar) {
    const Control c = control_of_bar(bar);
    if (const ControlKind& kind = kind_of(c); c.in_use() && kind.scroll)
      kind.scroll(c, m.message, m.wparam, bar);
    process_slider_events(bar, m.wparam);
  }
  return std::nullopt;
}

Answer on_mouse_wheel(const Message& m) {
  if (auto_adjust_on()) return std::nullopt;
  const HWND focus = GetFocus();
  Form target = form_of_window(focus);
  if (!target.in_use() || target.virtual_height().as_int() == 0) {
    const Control c = control_owning_window(focus);
    target = c.in_use() ? Form(form_index_of_handle(c.parent_handle())) : Form(0);
  }
  if (!target.in_use() || target.virtual_height().as_int() == 0) return std::nullopt;
  const HWND hwnd = window_of(target);
  // The turn's direction is the sign of its delta, however fast the wheel turned.
  const ScrollCode code =
      wheel_scroll_code(GET_WHEEL_DELTA_WPARAM(m.wparam), scroll_position(hwnd, SB_VERT),
                        scroll_maximum(hwnd, SB_VERT));
  SendMessageA(hwnd, WM_VSCROLL, static_cast<WPARAM>(code), 0);
  return std::nullopt;
}

const EventBranch vertical_scroll_branch{WM_VSCROLL, on_scroll};
const EventBranch horizontal_scroll_branch{WM_HSCROLL, on_scroll};
const EventBranch wheel_branch{WM_MOUSEWHEEL, on_mouse_wheel};

}  // namespace

ScrollSteps scroll_steps(int maximum) {
  auto steps = xb::Array::of(slot(Slot::scroll_step));
  const int line = steps ? as_int(steps->item(1)) : 0;
  const int page = steps && steps->item(2).is_number() ? as_int(steps->item(2)) : 20;
  return scroll_steps_for(line, page, maximum);
}

void scroll_virtual_form(Form f, int bar, int position) {
  SetScrollPos(window_of(f), bar, position, TRUE);
  place_at_scroll_positions(f);
}

void mouse_coordinates_corrected(HWND hwnd, Form f) {
  if (f.virtual_height().as_int() > 0)
    slot(Slot::mouse_row) = slot(Slot::mouse_row).as_int() + scroll_position(hwnd, SB_VERT);
  if (f.virtual_width().as_int() > 0)
    slot(Slot::mouse_col) = slot(Slot::mouse_col).as_int() + scroll_position(hwnd, SB_HORZ);
}

void bring_control_into_view(HWND control, HWND form_window) {
  if (!slot(Slot::extended_navigation).as_bool() || auto_adjust_on()) return;
  const Form f = form_of_window(form_window);
  if (!f.in_use()) return;
  const bool tall = f.virtual_height().as_int() > 0;
  const bool wide = f.virtual_width().as_int() > 0;
  if (!tall && !wide) return;
  RECT r{};
  GetWindowRect(form_window, &r);
  if (const Control bar = control_named("StatusBar", f.name().as_string()); bar.in_use())
    ShowWindow(first_window(bar), SW_HIDE);
  const Control c = control_owning_window(control);
  if (!c.in_use()) return;
  if (tall)
    if (auto p = position_keeping_in_view(as_int(c.row()), as_int(c.height()),
                                          scroll_position(form_window, SB_VERT), r.bottom - r.top,
                                          50, scroll_maximum(form_window, SB_VERT)))
      scroll_virtual_form(f, SB_VERT, *p);
  if (wide)
    if (auto p = position_keeping_in_view(as_int(c.col()), as_int(c.width()),
                                          scroll_position(form_window, SB_HORZ), r.right - r.left,
                                          10, scroll_maximum(form_window, SB_HORZ)))
      scroll_virtual_form(f, SB_HORZ, *p);
}

void process_slider_events(HWND hwnd, WPARAM wparam) {
  const Control c = control_of_window(hwnd);
  if (!c.in_use() || c.type().as_string() != "SLIDER") return;
  // A drag ends with both TB_THUMBPOSITION and TB_ENDTRACK: the flags pair them, so that one
  // drag runs ON CHANGE once.
  auto flag = [](const char* name) { return global_get(name).as_bool(); };
  switch (LOWORD(wparam)) {
    case TB_ENDTRACK:
      if (flag("_QVL_OnScrollEvent")) {
        global_set("_QVL_OnScrollEvent", false);
      } else {
        global_set("_QVL_OnChangeEvent", true);
        run_control_event(c.on_change(), c, "CONTROL_ONCHANGE");
      }
      break;
    case TB_THUMBPOSITION:
      if (flag("_QVL_OnChangeEvent")) {
        global_set("_QVL_OnChangeEvent", false);
      } else {
        global_set("_QVL_OnScrollEvent", true);
        run_control_event(c.on_change(), c, "CONTROL_ONCHANGE");
      }
      break;
    case TB_THUMBTRACK:
    case TB_LINEUP:
    case TB_LINEDOWN:
    case TB_PAGEUP:
    case TB_PAGEDOWN: run_control_event(c.on_click(), c, ""); break;
    default: break;
  }
}

void apply_min_max_info(Form f, LPARAM info) {
  auto record = xb::Array::of(f.min_max_info());
  if (record && !record->empty()) write_min_max_info(info, f.min_max_info());
}

namespace {

void mouse_coord_corr(HWND hwnd, int form) { mouse_coordinates_corrected(hwnd, Form(form)); }

void virtual_child_control_focus_process(HWND control, HWND form) {
  bring_control_into_view(control, form);
}

int on_get_min_max_info_export(HWND hwnd, LPARAM info) {
  const Form f = form_of_window(hwnd);
  if (f.in_use()) apply_min_max_info(f, info);
  return 0;
}

void process_slider_events_export(HWND hwnd, WPARAM wparam) { process_slider_events(hwnd, wparam); }

}  // namespace

const xb::Exports virtual_form_exports{
    xb::function<process_slider_events_export>("_PROCESSSLIDEREVENTS"),
    xb::function<mouse_coord_corr>("_MOUSECOORDCORR"),
    xb::function<virtual_child_control_focus_process>("VIRTUALCHILDCONTROLFOCUSPROCESS"),
    xb::function<on_get_min_max_info_export>("_ONGETMINMAXINFO"),
};

}  // namespace velmora
