// DEFINE WINDOW ... END WINDOW for main, standard, child and panel forms.
#include <string>
#include <vector>

#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "velmora/forms.hpp"
#include "windows/event_info.hpp"
#include "windows/form_class.hpp"
#include "windows/form_hooks.hpp"
#include "core/control_registry.hpp"
#include "core/names_list.hpp"
#include "xbase/array.hpp"

namespace velmora {

FormHooks& form_hooks() noexcept {
  static FormHooks hooks;
  return hooks;
}

namespace {

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

bool form_of_type_exists(std::string_view type) {
  for (int i = 1; i <= Form::count(); ++i)
    if (Form(i).in_use() && Form(i).type().as_string() == type) return true;
  return false;
}


// Raises the fatal error of a refused definition; false for the caller to stop with.
bool refuse(std::string_view message) {
  fatal_error(message);
  return false;
}

// The checks of a DEFINE WINDOW; false when one failed (and the error block returned).
bool context_allows(const WindowOptions& o, const std::string& name) {
  if (o.main) {
    if (form_of_type_exists("A")) return refuse("Main Window is already defined.");
    if (o.child)
      return refuse("Child and Main clauses cannot be used simultaneously.");
    if (o.no_auto_release)
      return refuse("NOAUTORELEASE and MAIN clauses cannot be used simultaneously.");
  } else {
    if (slot(Slot::main_required).as_bool() && !form_of_type_exists("A"))
      return refuse("Main Window is not defined.");
    if (form_named(name).in_use())
      return refuse("Window: " + name + " is already defined.");
    if (!o.notify_icon.empty())
      return refuse("Notification icon allowed only in Main Window.");
    if (slot(Slot::mdi_frame_defined).as_bool())
      return refuse("Only MdiChild windows can be defined inside MdiWindow.");
  }
  if (o.parent && !o.panel)
    return refuse("Parent can be specified only for Panel windows.");
  if (slot(Slot::define_window_open).as_bool() && !o.panel &&
      slot(Slot::strict_mode).as_bool())
    return refuse(
               "Only Panel windows can be defined inside a DEFINE WINDOW...END WINDOW "
               "structure.");
  return true;
}

struct Size {
  int width, height;
};

int taskbar_height() {
  RECT r{};
  HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
  return tray && GetWindowRect(tray, &r) ? r.bottom - r.top : 0;
}

// The size of a form given neither width nor height: the screen, 70 % or 78.125 % of it for a
// child, less the task bar.
Size default_size(bool child) {
  const int sx = GetSystemMetrics(SM_CXSCREEN);
  const int sy = GetSystemMetrics(SM_CYSCREEN);
  Size s{sx, sy};
  if (child) {
    const double share = static_cast<double>(sx) / sy > 1.4 ? 0.70 : 0.78125;
    s = {static_cast<int>(sx * share), static_cast<int>(sy * share)};
  }
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  if (work.bottom - work.top != sy) s.height -= taskbar_height();
  return s;
}

bool frame_size_fix() {
  return slot(Slot::frame_size_fix).as_bool();  // MSC_VER() is 0 in this build
}

// The outer size of a form from its client size.
Size outer_from_client(int client_width, int client_height, bool no_size, bool no_caption) {
  const int fw = GetSystemMetrics(SM_CXFRAME);
  const int ch = GetSystemMetrics(SM_CYCAPTION);
  const int fh = GetSystemMetrics(SM_CYFRAME);
  const bool themed = slot(Slot::themed).as_bool();
  const bool bare = no_caption && no_size;
  const int d = bare ? 0 : (no_size || (themed && no_caption)) ? 2 : 0;
  const bool no_inner_frame = bare || (themed && no_size);
  Size s{client_width + (bare ? 0 : fw) + (no_inner_frame ? 0 : fw) - d,
         client_height + (no_caption ? 0 : ch) + (no_inner_frame ? 0 : fw) + (bare ? 0 : fw) - d};
  if (frame_size_fix() && !bare && themed) {
    s.width += 2 * fw + 2 * fh;
    s.height += 2 * fw + 2 * fh;
  }
  return s;
}

xb::Value block_or_empty(const Action& a) { return a.or_empty_text(); }

// The outer forms of nested panel definitions. The slot shows the innermost; the stack behind it
// lets a panel inside a panel close back to each outer form in turn.
std::vector<std::string>& outer_forms() {
  static std::vector<std::string> stack;
  return stack;
}

void push_outer_form(const std::string& name) {
  outer_forms().push_back(name);
  slot(Slot::outer_form_name) = name;
}

void pop_outer_form() {
  auto& stack = outer_forms();
  slot(Slot::define_form_name) = stack.empty() ? slot(Slot::outer_form_name) : xb::Value(stack.back());
  if (!stack.empty()) stack.pop_back();
  slot(Slot::nested_panel) = !stack.empty();
  slot(Slot::outer_form_name) = stack.empty() ? xb::Value("") : xb::Value(stack.back());
}

// Fills the entry of a new form, in the order of the per-form arrays' meaning.
void fill_form_entry(Form f, const WindowOptions& o, const std::string& name, HWND hwnd,
                     std::string_view type, HWND parent, HBRUSH brush, HWND tooltip,
                     const xb::Value& back_color, int virtual_height, int virtual_width) {
  f.deleted() = false;
  f.name() = name;
  f.handle() = handle_value(hwnd);
  f.active() = false;
  f.type() = type;
  f.parent_handle() = handle_value(parent);
  f.on_release() = block_or_empty(o.on_release);
  f.on_init() = block_or_empty(o.on_init);
  f.tool_tip_handle() = handle_value(tooltip);
  f.context_menu() = 0;
  f.on_mouse_drag() = block_or_empty(o.on_mouse_drag);
  f.on_size() = block_or_empty(o.on_size);
  f.on_mouse_click() = block_or_empty(o.on_mouse_click);
  f.on_mouse_move() = block_or_empty(o.on_mouse_move);
  f.on_move() = block_or_empty(o.on_move);
  f.on_drop_files() = block_or_empty(o.on_drop_files);
  f.back_color() = back_color;
  f.on_paint() = block_or_empty(o.on_paint);
  f.hidden() = o.no_show;
  f.notify_icon() = o.notify_icon;
  f.notify_tool_tip() = o.notify_tooltip;
  f.on_notify_click() = block_or_empty(o.on_notify_click);
  f.on_notify_dbl_click() = block_or_empty(o.on_notify_dbl_click);
  f.on_got_focus() = block_or_empty(o.on_got_focus);
  f.on_lost_focus() = block_or_empty(o.on_lost_focus);
  f.split_box() = 0;
  f.notify_menu() = 0;
  f.data_controls() = xb::Value::array();
  f.split_children() = xb::Value::array();
  f.virtual_height() = virtual_height;
  f.virtual_width() = virtual_width;
  f.focused_or_flash_exit() = false;
  f.on_scroll_up() = block_or_empty(o.on_scroll_up);
  f.on_scroll_down() = block_or_empty(o.on_scroll_down);
  f.on_scroll_left() = block_or_empty(o.on_scroll_left);
  f.on_scroll_right() = block_or_empty(o.on_scroll_right);
  f.on_h_scroll_box() = block_or_empty(o.on_h_scroll_box);
  f.on_v_scroll_box() = block_or_empty(o.on_v_scroll_box);
  f.brush() = handle_value(brush);
  f.focused_control() = 0;
  f.graphics() = xb::Value::array();
  f.on_maximize() = o.on_maximize.value();
  f.on_minimize() = o.on_minimize.value();
  f.on_restore() = o.on_restore.value();
  f.auto_release() = !o.no_auto_release;
  f.on_interactive_close() = block_or_empty(o.on_interactive_close);
  f.min_max_info() = min_max_info_of(hwnd);
  f.activate_id() = 0;
  f.extra() = xb::Value::array({xb::Value(), o.cursor, 0});
  f.cargo() = "";
  if (f.events_stopped().is_nil()) f.events_stopped() = false;
}

// MINWIDTH / MINHEIGHT / MAXWIDTH / MAXHEIGHT over elements 5 to 8 of the min/max record.
void apply_min_max(Form f, const WindowOptions& o) {
  auto min = xb::Array::of(o.min_size);
  auto max = xb::Array::of(o.max_size);
  auto record = xb::Array::of(f.min_max_info());
  if (!min || !max || !record || record->size() < 8) return;
  const xb::Value values[] = {min->item(1), min->item(2), max->item(1), max->item(2)};
  for (std::size_t i = 0; i < 4; ++i)
    if (!values[i].is_nil()) (*record)[4 + i] = values[i];
}

}  // namespace

HWND define_window(const WindowOptions& options, Caller caller) {
  const ApiFrame frame("_DEFINEWINDOW", caller);
  WindowOptions o = options;
  // 1. The default name, and the one-shot position of the next form.
  if (!o.name) {
    o.name = std::string(slot(Slot::default_window_name).as_string());
    if (slot(Slot::next_form_row).as_int() != -1) {
      o.row = static_cast<int>(slot(Slot::next_form_row).as_int());
      o.col = static_cast<int>(slot(Slot::next_form_col).as_int());
      o.width = static_cast<int>(slot(Slot::next_form_width).as_int());
      o.height = static_cast<int>(slot(Slot::next_form_height).as_int());
      for (Slot s : {Slot::next_form_row, Slot::next_form_col, Slot::next_form_width,
                     Slot::next_form_height})
        slot(s) = -1;
    }
  }
  // 2. Inside an open tab the tab's position is added.
  if (const auto level = slot(Slot::tab_level).as_int(); level > 0) {
    o.col += static_cast<int>(xb::Array::of(slot(Slot::tab_level_cols))->item(level).as_int());
    o.row += static_cast<int>(xb::Array::of(slot(Slot::tab_level_rows))->item(level).as_int());
  }
  // 3, 4. The name, and the context checks.
  const std::string name = trimmed(*o.name);
  if (!context_allows(o, name)) return nullptr;
  // 5. The size.
  if (!o.width && !o.height) {
    const Size s = o.client_width || o.client_height
                       ? outer_from_client(o.client_width.value_or(0), o.client_height.value_or(0),
                                           o.no_size, o.no_caption)
                       : default_size(o.child);
    o.width = s.width;
    o.height = s.height;
  }
  int width = o.width.value_or(0);
  int height = o.height.value_or(0);
  // 6. The parent.
  HWND parent = o.child ? to_handle<HWND>(slot(Slot::main_window)) : nullptr;
  if (o.panel) {
    std::string parent_name;
    if (o.parent) {
      parent_name = *o.parent;
      slot(Slot::nested_panel) = false;
    } else if (slot(Slot::define_window_open).as_bool()) {
      parent_name = slot(Slot::define_form_name).to_std_string();
      slot(Slot::nested_panel) = true;
      push_outer_form(parent_name);
    } else {
      fatal_error("Panel Windows Must Have a Parent.");
      return nullptr;
    }
    const Form p(names_list_get(form_key(parent_name)));
    if (p.type().as_string() == "X") {
      fatal_error("Panel Windows Can't Have SplitChild Parent.");
      return nullptr;
    }
    parent = to_handle<HWND>(p.handle());
  }
  // 7. The default font of its controls.
  slot(Slot::define_font_name) =
      o.font_name ? xb::Value(*o.font_name) : slot(Slot::default_font_name);
  slot(Slot::define_font_size) =
      o.font_size ? xb::Value(*o.font_size) : slot(Slot::default_font_size);
  // 8. The virtual size.
  const int virtual_height = o.virtual_height.value_or(0);
  const int virtual_width = o.virtual_width.value_or(0);
  if (o.virtual_height && virtual_height <= height) {
    fatal_error("DEFINE WINDOW: Virtual Height must be greater than Window Height.");
    return nullptr;
  }
  if (o.virtual_width && virtual_width <= width) {
    fatal_error("DEFINE WINDOW: Virtual Width must be greater than Window Width.");
    return nullptr;
  }
  // 9. Themed frames of fixed-size forms.
  if (frame_size_fix() && o.no_size && slot(Slot::themed).as_bool()) {
    width += 10;
    height += 10;
  }
  // 10. Background and icon.
  xb::Value back_color = o.back_color;
  if (!back_color.is_string() && !array_to_color(back_color)) back_color = xb::Value::array({-1, -1, -1});
  xb::Value icon = o.icon;
  if (icon.is_nil() && !slot(Slot::default_icon).is_nil()) icon = slot(Slot::default_icon);
  // 11. This form is the one being defined.
  slot(Slot::define_form_name) = name;
  slot(Slot::define_window_open) = true;
  // 12. Class and window.
  const std::string class_name = "QVL_FORM_" + name;
  unregister_form_class(class_name);
  unregister_form_class(name);
  const HBRUSH brush = register_form_class(icon, class_name, back_color, o.cursor);
  const FormWindowStyle style{
      .no_minimize = o.no_minimize,   .no_maximize = o.no_maximize,
      .no_size = o.no_size,           .no_sys_menu = o.no_sys_menu,
      .no_caption = o.no_caption,     .topmost = o.topmost,
      .vertical_scroll = virtual_height > 0, .horizontal_scroll = virtual_width > 0,
      .help_button = o.help_button,   .palette = o.palette,
      .panel = o.panel,
  };
  const HWND hwnd = create_form_window(o.title, o.col, o.row, width, height, style, class_name,
                                       parent);
  // 13. Interactive close refused: the close item is greyed.
  if (hwnd && slot(Slot::interactive_close).as_int() == 0 && !o.main && !o.no_sys_menu &&
      !o.no_caption)
    EnableMenuItem(GetSystemMenu(hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  // 14. The main window.
  if (o.main) {
    slot(Slot::main_window) = handle_value(hwnd);
    if (o.on_notify_balloon_click.given())
      slot(Slot::on_notify_balloon_click) = o.on_notify_balloon_click.value();
  }
  // 16. The form's tooltip window.
  HWND tooltip = nullptr;
  if (hwnd && form_hooks().create_form_tooltip)
    tooltip = form_hooks().create_form_tooltip(hwnd, true);
  // 17. The entry.
  const std::string_view type = o.panel ? "P" : o.child ? "C" : o.main ? "A" : "S";
  const Form f = Form::allocate();
  names_list_set(form_key(name), f.index());
  fill_form_entry(f, o, name, hwnd, type, o.panel ? parent : nullptr, brush, tooltip,
                  back_color, virtual_height, virtual_width);
  // 18. A panel on a tab page.
  if (o.panel && slot(Slot::tab_defining).as_bool()) {
    if (auto page = xb::Array::of(slot(Slot::tab_current_page_controls)))
      page->push_back(handle_value(hwnd));
    if (slot(Slot::tab_current_page).as_int() >= 2) f.parent_handle() = 0;
  }
  // 19. This is the form being defined.
  slot(Slot::last_active_form) = f.index();
  push_event_info();
  set_this_form(f, "DEFINE_WINDOW", "W");
  // 20. The invisible child and the scroll ranges.
  if (hwnd) {
    create_dummy_child(hwnd);
    if (virtual_height > 0) SetScrollRange(hwnd, SB_VERT, 0, virtual_height - height, TRUE);
    if (virtual_width > 0) SetScrollRange(hwnd, SB_HORZ, 0, virtual_width - width, TRUE);
  }
  // 21. Minimum and maximum tracking sizes.
  apply_min_max(f, o);
  return hwnd;
}

void end_window(Caller caller) {
  const ApiFrame frame("_ENDWINDOW", caller);
  if (slot(Slot::split_child_defining).as_bool()) {
    slot(Slot::define_form_name) = slot(Slot::outer_form_name);
    slot(Slot::split_child_defining) = false;
    Form(static_cast<int>(slot(Slot::define_split_child_index).as_int())).active() = true;
  } else if (slot(Slot::nested_panel).as_bool()) {
    pop_outer_form();
  } else {
    slot(Slot::define_window_open) = false;
    slot(Slot::define_form_name) = "";
  }
  pop_event_info();
}

namespace {
void end_window_by_name() { end_window(Caller{.from_xbase = true}); }
}  // namespace

const xb::Exports form_definition_exports{
    definer<define_window>("_DEFINEWINDOW"),
    xb::function<end_window_by_name>("_ENDWINDOW"),
};

}  // namespace velmora
