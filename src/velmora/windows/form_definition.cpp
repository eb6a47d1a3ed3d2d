// DEFINE WINDOW ... END WINDOW for main, standard, child, panel, MDI-frame, modal and split-child
// forms.
#include "windows/form_definition.hpp"

#include <string>
#include <vector>

#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/object_hooks.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "velmora/forms.hpp"
#include "windows/event_info.hpp"
#include "windows/form_class.hpp"
#include "windows/form_hooks.hpp"
#include "windows/form_lookup.hpp"
#include "windows/mdi.hpp"
#include "windows/tray_icon.hpp"
#include "xbase/array.hpp"
#include "xbase/object.hpp"

namespace velmora {

FormHooks& form_hooks() noexcept {
  static FormHooks hooks;
  return hooks;
}

// --- what the definers share ------------------------------------------------------------

namespace {

struct OuterEntry {
  OuterDefinition kind;
  xb::Value name;
  bool open;
};

// The outer definitions behind the visible slots: a panel inside a panel, or an MDI child, each
// closes back to exactly what was open before it.
std::vector<OuterEntry>& outer_stack() {
  static std::vector<OuterEntry> stack;
  return stack;
}

void show_innermost_outer() {
  const auto& stack = outer_stack();
  slot(Slot::outer_form_name) = stack.empty() ? xb::Value("") : stack.back().name;
  slot(Slot::nested_panel) = !stack.empty() && stack.back().kind == OuterDefinition::Panel;
}

}  // namespace

void push_outer_definition(OuterDefinition kind) {
  outer_stack().push_back(
      {kind, slot(Slot::define_form_name), slot(Slot::define_window_open).as_bool()});
  show_innermost_outer();
}

void pop_outer_definition() {
  auto& stack = outer_stack();
  if (stack.empty()) {
    // Only the visible slot is left (an application set the flags itself).
    slot(Slot::define_form_name) = slot(Slot::outer_form_name);
  } else {
    slot(Slot::define_form_name) = stack.back().name;
    slot(Slot::define_window_open) = stack.back().open;
    stack.pop_back();
  }
  show_innermost_outer();
}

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

bool refuse(std::string_view message) {
  fatal_error(message);
  return false;
}

Form allocate_form_entry(const FormEntryValues& v) {
  const Form f = Form::allocate();
  names_list_set(form_key(v.name), f.index());
  f.deleted() = false;
  f.name() = v.name;
  f.handle() = handle_value(v.hwnd);
  f.active() = false;
  f.type() = v.type;
  f.parent_handle() = handle_value(v.parent);
  f.on_release() = v.on_release;
  f.on_init() = v.on_init;
  f.tool_tip_handle() = handle_value(v.tooltip);
  f.context_menu() = 0;
  f.on_mouse_drag() = v.on_mouse_drag;
  f.on_size() = v.on_size;
  f.on_mouse_click() = v.on_mouse_click;
  f.on_mouse_move() = v.on_mouse_move;
  f.on_move() = v.on_move;
  f.on_drop_files() = v.on_drop_files;
  f.back_color() = v.back_color;
  f.on_paint() = v.on_paint;
  f.hidden() = v.hidden;
  f.notify_icon() = v.notify_icon;
  f.notify_tool_tip() = v.notify_tooltip;
  f.on_notify_click() = v.on_notify_click;
  f.on_notify_dbl_click() = v.on_notify_dbl_click;
  f.on_got_focus() = v.on_got_focus;
  f.on_lost_focus() = v.on_lost_focus;
  f.split_box() = 0;
  f.notify_menu() = v.notify_menu;
  f.data_controls() = xb::Value::array();
  f.split_children() = xb::Value::array();
  f.virtual_height() = v.virtual_height;
  f.virtual_width() = v.virtual_width;
  f.focused_or_flash_exit() = v.focused_or_flash_exit;
  f.on_scroll_up() = v.on_scroll_up;
  f.on_scroll_down() = v.on_scroll_down;
  f.on_scroll_left() = v.on_scroll_left;
  f.on_scroll_right() = v.on_scroll_right;
  f.on_h_scroll_box() = v.on_h_scroll_box;
  f.on_v_scroll_box() = v.on_v_scroll_box;
  f.brush() = handle_value(v.brush);
  f.focused_control() = 0;
  f.graphics() = xb::Value::array();
  f.on_maximize() = v.on_maximize;
  f.on_minimize() = v.on_minimize;
  f.on_restore() = v.on_restore;
  f.auto_release() = v.auto_release;
  f.on_interactive_close() = v.on_interactive_close;
  f.min_max_info() = v.min_max_info.is_nil() ? min_max_info_of(v.hwnd) : v.min_max_info;
  f.activate_id() = 0;
  f.extra() = v.extra.is_nil() ? xb::Value::array() : v.extra;
  f.cargo() = "";
  if (f.events_stopped().is_nil()) f.events_stopped() = false;
  return f;
}

void set_this_form_info(const xb::Value& x) {
  int n = 0;
  bool definition = false;
  if (x.is_number()) {
    n = static_cast<int>(x.as_int());
    definition = true;
  } else if (x.is_string()) {
    n = form_named(x.as_string()).index();
    definition = Form(n).type().as_string() == "C";
  } else if (x.is_object()) {
    if (xb::class_name(x) == "ZELTA") {
      // The external browse names its form by its parent window: a name or a handle.
      const xb::Value parent = xb::send(x, "PARENT");
      n = parent.is_string() ? form_named(parent.as_string()).index()
                             : form_index_of_handle(parent);
    } else {
      n = static_cast<int>(xb::send(x, "INDEX").as_int());
    }
  }
  const Form f(n);
  slot(Slot::last_active_form) = n;
  push_event_info();
  if (definition) {
    set_this_form(f, "DEFINE_WINDOW", "W");
  } else {
    set_this_form(f, "", f.type().as_string());
  }
}

namespace {

struct Size {
  int width, height;
};

int taskbar_height() {
  RECT r{};
  HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
  return tray && GetWindowRect(tray, &r) ? r.bottom - r.top : 0;
}

// A share of the screen (the wide share when its aspect ratio exceeds the limit), less the task
// bar when the work area is not the whole height.
Size screen_share(double ratio_limit, double wide_share, double narrow_share) {
  const int sx = GetSystemMetrics(SM_CXSCREEN);
  const int sy = GetSystemMetrics(SM_CYSCREEN);
  const double share = static_cast<double>(sx) / sy > ratio_limit ? wide_share : narrow_share;
  Size s{static_cast<int>(sx * share), static_cast<int>(sy * share)};
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  if (work.bottom - work.top != sy) s.height -= taskbar_height();
  return s;
}

bool frame_size_fix() {
  return slot(Slot::frame_size_fix).as_bool();  // MSC_VER() is 0 in this build
}

bool themed() { return slot(Slot::themed).as_bool(); }

// The outer size of a form from its client size.
Size outer_from_client(int client_width, int client_height, bool no_size, bool no_caption) {
  const int fw = GetSystemMetrics(SM_CXFRAME);
  const int ch = GetSystemMetrics(SM_CYCAPTION);
  const int fh = GetSystemMetrics(SM_CYFRAME);
  const bool bare = no_caption && no_size;
  const int d = bare ? 0 : (no_size || (themed() && no_caption)) ? 2 : 0;
  const bool no_inner_frame = bare || (themed() && no_size);
  Size s{client_width + (bare ? 0 : fw) + (no_inner_frame ? 0 : fw) - d,
         client_height + (no_caption ? 0 : ch) + (no_inner_frame ? 0 : fw) + (bare ? 0 : fw) - d};
  if (frame_size_fix() && !bare && themed()) {
    s.width += 2 * fw + 2 * fh;
    s.height += 2 * fw + 2 * fh;
  }
  return s;
}

// Steps 1 and 2 of every form definer: the default name with the one-shot position of the next
// form, and the offset of an open tab.
struct Placement {
  std::string name;
  int col, row;
  std::optional<int> width, height;
};

Placement placement(const std::optional<std::string>& name, int col, int row,
                    std::optional<int> width, std::optional<int> height) {
  Placement p{name.value_or(""), col, row, width, height};
  if (!name) {
    p.name = slot(Slot::default_window_name).to_std_string();
    if (slot(Slot::next_form_row).as_int() != -1) {
      p.row = static_cast<int>(slot(Slot::next_form_row).as_int());
      p.col = static_cast<int>(slot(Slot::next_form_col).as_int());
      p.width = static_cast<int>(slot(Slot::next_form_width).as_int());
      p.height = static_cast<int>(slot(Slot::next_form_height).as_int());
      for (Slot s : {Slot::next_form_row, Slot::next_form_col, Slot::next_form_width,
                     Slot::next_form_height})
        slot(s) = -1;
    }
  }
  if (const auto level = slot(Slot::tab_level).as_int(); level > 0) {
    p.col += static_cast<int>(xb::Array::of(slot(Slot::tab_level_cols))->item(level).as_int());
    p.row += static_cast<int>(xb::Array::of(slot(Slot::tab_level_rows))->item(level).as_int());
  }
  p.name = trimmed(p.name);
  return p;
}

void set_definition_font(const std::optional<std::string>& name, std::optional<int> size) {
  slot(Slot::define_font_name) = name ? xb::Value(*name) : slot(Slot::default_font_name);
  slot(Slot::define_font_size) = size ? xb::Value(*size) : slot(Slot::default_font_size);
}

// The virtual size must exceed the window; false (after the fatal error) when it does not.
bool virtual_size_allowed(std::optional<int> virtual_height, int height,
                          std::optional<int> virtual_width, int width) {
  if (virtual_height && *virtual_height <= height)
    return refuse("DEFINE WINDOW: Virtual Height must be greater than Window Height.");
  if (virtual_width && *virtual_width <= width)
    return refuse("DEFINE WINDOW: Virtual Width must be greater than Window Width.");
  return true;
}

xb::Value background_of(const xb::Value& back_color, bool bitmap_allowed) {
  if ((bitmap_allowed && back_color.is_string()) || array_to_color(back_color)) return back_color;
  return xb::Value::array({-1, -1, -1});
}

xb::Value icon_or_default(const xb::Value& icon) {
  if (icon.is_nil() && !slot(Slot::default_icon).is_nil()) return slot(Slot::default_icon);
  return icon;
}

// The class names a form may have had before: both are freed before the class is made again.
void unregister_classes(const std::string& name) {
  unregister_form_class("QVL_FORM_" + name);
  unregister_form_class(name);
}

void grey_close_item(HWND hwnd, bool main, bool no_sys_menu, bool no_caption) {
  if (hwnd && slot(Slot::interactive_close).as_int() == 0 && !main && !no_sys_menu && !no_caption)
    EnableMenuItem(GetSystemMenu(hwnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

HWND form_tooltip(HWND hwnd, bool owned) {
  return hwnd && form_hooks().create_form_tooltip ? form_hooks().create_form_tooltip(hwnd, owned)
                                                  : nullptr;
}

// The steps after the entry: This, the object layer's hook, the invisible child, the scroll
// ranges and the tracking sizes.
void finish_definition(Form f, HWND hwnd, bool dummy, int height, int width,
                       const xb::Value& min_size, const xb::Value& max_size) {
  set_this_form_info(f.index());
  run_object_hook(ObjectHook::FormInit, f.index(), form_key(f.name().as_string()));
  if (hwnd) {
    if (dummy) create_dummy_child(hwnd);
    const auto vh = f.virtual_height().as_int();
    const auto vw = f.virtual_width().as_int();
    if (vh > 0) SetScrollRange(hwnd, SB_VERT, 0, static_cast<int>(vh) - height, TRUE);
    if (vw > 0) SetScrollRange(hwnd, SB_HORZ, 0, static_cast<int>(vw) - width, TRUE);
  }
  // MINWIDTH / MINHEIGHT / MAXWIDTH / MAXHEIGHT over elements 5 to 8 of the min/max record.
  auto min = xb::Array::of(min_size);
  auto max = xb::Array::of(max_size);
  auto record = xb::Array::of(f.min_max_info());
  if (!min || !max || !record || record->size() < 8) return;
  const xb::Value values[] = {min->item(1), min->item(2), max->item(1), max->item(2)};
  for (std::size_t i = 0; i < 4; ++i)
    if (!values[i].is_nil()) (*record)[4 + i] = values[i];
}

// The scroll blocks of a virtual-size form.
template <class Options>
void take_scroll_blocks(FormEntryValues& v, const Options& o) {
  v.on_scroll_up = block_or_empty(o.on_scroll_up);
  v.on_scroll_down = block_or_empty(o.on_scroll_down);
  v.on_scroll_left = block_or_empty(o.on_scroll_left);
  v.on_scroll_right = block_or_empty(o.on_scroll_right);
  v.on_h_scroll_box = block_or_empty(o.on_h_scroll_box);
  v.on_v_scroll_box = block_or_empty(o.on_v_scroll_box);
}

// The event blocks that DEFINE WINDOW and its modal form both take, under the same names.
template <class Options>
void take_event_blocks(FormEntryValues& v, const Options& o) {
  v.on_release = block_or_empty(o.on_release);
  v.on_init = block_or_empty(o.on_init);
  v.on_mouse_drag = block_or_empty(o.on_mouse_drag);
  v.on_size = block_or_empty(o.on_size);
  v.on_mouse_click = block_or_empty(o.on_mouse_click);
  v.on_mouse_move = block_or_empty(o.on_mouse_move);
  v.on_move = block_or_empty(o.on_move);
  v.on_drop_files = block_or_empty(o.on_drop_files);
  v.on_paint = block_or_empty(o.on_paint);
  v.on_got_focus = block_or_empty(o.on_got_focus);
  v.on_lost_focus = block_or_empty(o.on_lost_focus);
  v.on_interactive_close = block_or_empty(o.on_interactive_close);
  take_scroll_blocks(v, o);
}

// --- DEFINE WINDOW ------------------------------------------------------------------------

bool context_allows(const WindowOptions& o, const std::string& name) {
  if (o.main) {
    if (form_of_type_exists("A")) return refuse("Main Window is already defined.");
    if (o.child) return refuse("Child and Main clauses cannot be used simultaneously.");
    if (o.no_auto_release)
      return refuse("NOAUTORELEASE and MAIN clauses cannot be used simultaneously.");
  } else {
    if (slot(Slot::main_required).as_bool() && !form_of_type_exists("A"))
      return refuse("Main Window is not defined.");
    if (form_named(name).in_use()) return refuse("Window: " + name + " is already defined.");
    if (!o.notify_icon.empty()) return refuse("Notification icon allowed only in Main Window.");
    // The toolkit's own forms (the splash and the wait window) stay possible in an MDI program.
    const bool reserved = name == "_QVL_SPLASHWINDOW" || name == "_QVL_CHILDWAITWINDOW";
    if (slot(Slot::mdi_frame_defined).as_bool() && !reserved)
      return refuse("Only MdiChild windows can be defined inside MdiWindow.");
  }
  if (o.parent && !o.panel) return refuse("Parent can be specified only for Panel windows.");
  if (slot(Slot::define_window_open).as_bool() && !o.panel && slot(Slot::strict_mode).as_bool())
    return refuse(
        "Only Panel windows can be defined inside a DEFINE WINDOW...END WINDOW structure.");
  return true;
}

// The parent of a panel; false when it has none (after the fatal error).
bool panel_parent(const WindowOptions& o, HWND& parent) {
  std::string parent_name;
  if (o.parent) {
    parent_name = *o.parent;
    slot(Slot::nested_panel) = false;
  } else if (slot(Slot::define_window_open).as_bool()) {
    parent_name = slot(Slot::define_form_name).to_std_string();
    push_outer_definition(OuterDefinition::Panel);
  } else {
    return refuse("Panel Windows Must Have a Parent.");
  }
  const Form p = form_named(parent_name);
  if (p.type().as_string() == "X") return refuse("Panel Windows Can't Have SplitChild Parent.");
  parent = to_handle<HWND>(p.handle());
  return true;
}

}  // namespace

HWND define_window(const WindowOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEWINDOW", caller);
  Placement p = placement(o.name, o.col, o.row, o.width, o.height);
  const std::string& name = p.name;
  if (!context_allows(o, name)) return nullptr;
  // 5. The size.
  if (!p.width && !p.height) {
    const Size s = o.client_width || o.client_height
                       ? outer_from_client(o.client_width.value_or(0), o.client_height.value_or(0),
                                           o.no_size, o.no_caption)
                   : o.child ? screen_share(1.4, 0.70, 0.78125)
                             : screen_share(0, 1, 1);
    p.width = s.width;
    p.height = s.height;
  }
  int width = p.width.value_or(0);
  int height = p.height.value_or(0);
  // 6. The parent.
  HWND parent = o.child ? to_handle<HWND>(slot(Slot::main_window)) : nullptr;
  if (o.panel && !panel_parent(o, parent)) return nullptr;
  // 7, 8. The default font of its controls, the virtual size.
  set_definition_font(o.font_name, o.font_size);
  if (!virtual_size_allowed(o.virtual_height, height, o.virtual_width, width)) return nullptr;
  const int virtual_height = o.virtual_height.value_or(0);
  const int virtual_width = o.virtual_width.value_or(0);
  // 9. Themed frames of fixed-size forms.
  if (frame_size_fix() && o.no_size && themed()) {
    width += 10;
    height += 10;
  }
  // 10. Background and icon.
  const xb::Value back_color = background_of(o.back_color, true);
  const xb::Value icon = icon_or_default(o.icon);
  // 11. This form is the one being defined.
  slot(Slot::define_form_name) = name;
  slot(Slot::define_window_open) = true;
  if (o.mdi) slot(Slot::mdi_frame_name) = name;
  // 12. Class and window.
  unregister_classes(name);
  const FormWindowStyle style{
      .no_minimize = o.no_minimize,
      .no_maximize = o.no_maximize,
      .no_size = o.no_size,
      .no_sys_menu = o.no_sys_menu,
      .no_caption = o.no_caption,
      .topmost = o.topmost,
      .vertical_scroll = virtual_height > 0,
      .horizontal_scroll = virtual_width > 0,
      .help_button = o.help_button,
      .palette = o.palette,
      .panel = o.panel,
  };
  HBRUSH brush = nullptr;
  HWND hwnd = nullptr;
  if (o.mdi) {
    slot(Slot::mdi_frame_defined) = true;
    unregister_form_class("MdiChildWndClass");
    brush = register_mdi_window(icon, name, back_color);
    hwnd = create_mdi_frame(o.title, p.col, p.row, width, height, style, name, parent);
  } else {
    const std::string class_name = "QVL_FORM_" + name;
    brush = register_form_class(icon, class_name, back_color, o.cursor);
    hwnd = create_form_window(o.title, p.col, p.row, width, height, style, class_name, parent);
  }
  // 13. Interactive close refused: the close item is greyed.
  grey_close_item(hwnd, o.main, o.no_sys_menu, o.no_caption);
  // 14. The MDI frame's cursor; the main window.
  if (o.mdi) set_window_cursor(hwnd, o.cursor);
  if (o.main) {
    slot(Slot::main_window) = handle_value(hwnd);
    if (o.on_notify_balloon_click.given())
      slot(Slot::on_notify_balloon_click) = o.on_notify_balloon_click.value();
  }
  // 15. The tray icon.
  xb::Value tray_icon;
  if (!o.notify_icon.empty() && hwnd) {
    HICON icon_handle = load_tray_icon(resource_module(), xb::Value(o.notify_icon));
    show_notify_icon(hwnd, true, icon_handle, o.notify_tooltip);
    tray_icon = handle_value(icon_handle);
  }
  // 16. The form's tooltip window.
  const HWND tooltip = form_tooltip(hwnd, true);
  // 17. The entry.
  FormEntryValues v{
      .name = name,
      .hwnd = hwnd,
      .type = o.panel   ? "P"
              : o.child ? "C"
              : o.main  ? "A"
                        : "S",
      .parent = o.panel ? parent : nullptr,
      .tooltip = tooltip,
      .back_color = back_color,
      .hidden = o.no_show,
      .notify_icon = o.notify_icon,
      .notify_tooltip = o.notify_tooltip,
      .on_notify_click = block_or_empty(o.on_notify_click),
      .on_notify_dbl_click = block_or_empty(o.on_notify_dbl_click),
      .virtual_height = virtual_height,
      .virtual_width = virtual_width,
      .brush = brush,
      .on_maximize = o.on_maximize.value(),
      .on_minimize = o.on_minimize.value(),
      .on_restore = o.on_restore.value(),
      .auto_release = !o.no_auto_release,
      .extra = xb::Value::array({tray_icon, o.cursor, 0}),
  };
  take_event_blocks(v, o);
  const Form f = allocate_form_entry(v);
  // 18. A panel on a tab page.
  if (o.panel && slot(Slot::tab_defining).as_bool()) {
    if (auto page = xb::Array::of(slot(Slot::tab_current_page_controls)))
      page->push_back(handle_value(hwnd));
    if (slot(Slot::tab_current_page).as_int() >= 2) f.parent_handle() = 0;
  }
  // 19 to 21.
  finish_definition(f, hwnd, !o.mdi, height, width, o.min_size, o.max_size);
  return hwnd;
}

// --- DEFINE WINDOW ... MODAL ----------------------------------------------------------------

namespace {

bool modal_context_allows(const std::string& name) {
  if (slot(Slot::main_required).as_bool() && !form_of_type_exists("A"))
    return refuse("Main Window is not defined.");
  if (form_named(name).in_use()) return refuse("Window: " + name + " is already defined.");
  return true;
}

// The modal's owner: the window active before it (when the option asks for it), else the main
// window, or in an MDI program the owner given.
HWND modal_owner(const xb::Value& given) {
  const bool mdi = slot(Slot::mdi_frame_defined).as_bool();
  if (slot(Slot::modal_owner_active).as_bool())
    slot(Slot::active_before_modal) = handle_value(mdi ? active_mdi_child() : GetActiveWindow());
  if (slot(Slot::active_before_modal).as_int() != 0)
    return to_handle<HWND>(slot(Slot::active_before_modal));
  return mdi ? to_handle<HWND>(given) : to_handle<HWND>(slot(Slot::main_window));
}

}  // namespace

HWND define_modal_window(const ModalWindowOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEMODALWINDOW", caller);
  Placement p = placement(o.name, o.col, o.row, o.width, o.height);
  const std::string& name = p.name;
  if (!modal_context_allows(name)) return nullptr;
  if (!p.width && !p.height) {
    const Size s = o.client_width || o.client_height
                       ? outer_from_client(o.client_width.value_or(0), o.client_height.value_or(0),
                                           o.no_size, o.no_caption)
                       : screen_share(1.75, 0.70, 0.614);
    p.width = s.width;
    p.height = s.height;
  }
  int width = p.width.value_or(0);
  int height = p.height.value_or(0);
  const HWND owner = modal_owner(o.owner);
  set_definition_font(o.font_name, o.font_size);
  if (!virtual_size_allowed(o.virtual_height, height, o.virtual_width, width)) return nullptr;
  const int virtual_height = o.virtual_height.value_or(0);
  const int virtual_width = o.virtual_width.value_or(0);
  if (frame_size_fix() && o.no_size && !o.no_caption && themed()) {
    width += 10;
    height += 5;
  }
  const xb::Value back_color = background_of(o.back_color, false);
  const xb::Value icon = icon_or_default(o.icon);
  slot(Slot::define_form_name) = name;
  slot(Slot::define_window_open) = true;
  unregister_classes(name);
  const std::string class_name = "QVL_FORM_" + name;
  HBRUSH brush = register_form_class(icon, class_name, back_color, xb::Value());
  const HWND hwnd = create_modal_window(o.title, p.col, p.row, width, height, owner,
                                        FormWindowStyle{.no_size = o.no_size,
                                                        .no_sys_menu = o.no_sys_menu,
                                                        .no_caption = o.no_caption,
                                                        .vertical_scroll = virtual_height > 0,
                                                        .horizontal_scroll = virtual_width > 0,
                                                        .help_button = o.help_button},
                                        class_name);
  set_window_cursor(hwnd, o.cursor);
  grey_close_item(hwnd, false, o.no_sys_menu, o.no_caption);
  const HWND tooltip = form_tooltip(hwnd, false);
  FormEntryValues v{
      .name = name,
      .hwnd = hwnd,
      .type = "M",
      .parent = owner,
      .tooltip = tooltip,
      .back_color = back_color,
      .hidden = o.no_show,
      .virtual_height = virtual_height,
      .virtual_width = virtual_width,
      .focused_or_flash_exit = o.flash_exit,
      .brush = brush,
      .auto_release = !o.no_auto_release,
      .extra = xb::Value::array({xb::Value(), o.cursor, 0}),
  };
  take_event_blocks(v, o);
  const Form f = allocate_form_entry(v);
  finish_definition(f, hwnd, true, height, width, o.min_size, o.max_size);
  if (slot(Slot::modal_owner_active).as_bool()) slot(Slot::active_before_modal) = 0;
  return hwnd;
}

// --- DEFINE WINDOW ... SPLITCHILD ---------------------------------------------------------

HWND define_split_child_window(const SplitChildWindowOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINESPLITCHILDWINDOW", caller);
  const std::string name = trimmed(o.name);
  if (slot(Slot::main_required).as_bool() && !form_of_type_exists("A"))
    return refuse("Main Window is not defined."), nullptr;
  if (form_named(name).in_use()) return refuse("Window: " + name + " is already defined."), nullptr;
  if (!slot(Slot::split_box_defining).as_bool())
    return refuse("SplitChild Windows can be defined only inside SplitBox."), nullptr;
  if (!virtual_size_allowed(o.virtual_height, o.height, o.virtual_width, o.width)) return nullptr;
  const int virtual_height = o.virtual_height.value_or(0);
  const int virtual_width = o.virtual_width.value_or(0);
  slot(Slot::split_child_defining) = true;
  push_outer_definition(OuterDefinition::SplitChild);
  const Form outer = form_named(slot(Slot::outer_form_name).as_string());
  slot(Slot::define_form_name) = name;
  set_definition_font(o.font_name, o.font_size);
  unregister_classes(name);
  HBRUSH brush = register_split_child_class(xb::Value(), name, xb::Value::array({-1, -1, -1}));
  HWND hwnd = nullptr;
  int band_count = 0;
  if (outer.in_use()) {
    hwnd = create_split_child_window(o.width, o.height, name, o.no_caption, o.title,
                                     virtual_height > 0, virtual_width > 0);
    set_window_cursor(hwnd, o.cursor);
    const bool vertical = slot(Slot::split_box_vertical).as_bool();
    const bool new_row =
        o.break_band || (slot(Slot::last_band_type).as_string() == "TOOLBAR" && !vertical);
    if (form_hooks().add_split_child_band)
      band_count = form_hooks().add_split_child_band(hwnd, to_handle<HWND>(outer.split_box()),
                                                     o.width, new_row, o.caption, vertical);
    slot(Slot::last_band_type) = "SPLITCHILD";
  }
  const HWND tooltip = form_tooltip(hwnd, true);
  const int slots_before = Form::count();
  FormEntryValues v{
      .name = name,
      .hwnd = hwnd,
      .type = "X",
      .parent = to_handle<HWND>(outer.handle()),
      .tooltip = tooltip,
      .back_color = xb::Value::array({-1, -1, -1}),
      .on_got_focus = block_or_empty(o.on_got_focus),
      .on_lost_focus = block_or_empty(o.on_lost_focus),
      .notify_menu = outer.split_box(),
      .virtual_height = virtual_height,
      .virtual_width = virtual_width,
      .focused_or_flash_exit = o.focused,
      .brush = brush,
      .on_interactive_close =
          o.no_caption ? xb::Value(xb::Block([] { return false; })) : xb::Value(""),
      .min_max_info = xb::Value::array(),
      .extra = xb::Value::array({xb::Value(), o.cursor, 0, band_count, o.caption}),
  };
  take_scroll_blocks(v, o);
  const Form f = allocate_form_entry(v);
  // A reused entry takes the window's tracking sizes; a new one starts with none.
  if (f.index() <= slots_before) f.min_max_info() = min_max_info_of(hwnd);
  slot(Slot::define_split_child_index) = f.index();
  if (auto children = xb::Array::of(outer.split_children())) children->push_back(f.index());
  finish_definition(f, hwnd, false, o.height, o.width, xb::Value(), xb::Value());
  return hwnd;
}

// --- END WINDOW ---------------------------------------------------------------------------

namespace {

void end_split_child_window() {
  const Form child(static_cast<int>(slot(Slot::define_split_child_index).as_int()));
  pop_outer_definition();
  slot(Slot::split_child_defining) = false;
  child.active() = true;
}

void end_panel_window() { pop_outer_definition(); }

}  // namespace

void end_window(Caller caller) {
  const ApiFrame frame("_ENDWINDOW", caller);
  if (slot(Slot::split_child_defining).as_bool()) {
    end_split_child_window();
  } else if (slot(Slot::nested_panel).as_bool()) {
    end_panel_window();
  } else if (slot(Slot::mdi_child_defining).as_bool()) {
    end_mdi_child_window();
  } else {
    slot(Slot::define_window_open) = false;
    slot(Slot::define_form_name) = "";
  }
  pop_event_info();
}

namespace {

void end_window_by_name() { end_window(Caller{.from_xbase = true}); }

void set_this_form_info_export(xb::Args a) {
  if (a.count() == 0) {
    pop_event_info();
  } else {
    set_this_form_info(a[0]);
  }
}

}  // namespace

const xb::Exports form_definition_exports{
    definer<define_window>("_DEFINEWINDOW"),
    definer<define_modal_window>("_DEFINEMODALWINDOW"),
    definer<define_split_child_window>("_DEFINESPLITCHILDWINDOW"),
    xb::function<end_window_by_name>("_ENDWINDOW"),
    xb::function<end_split_child_window>("_ENDSPLITCHILDWINDOW"),
    xb::function<end_panel_window>("_ENDPANELWINDOW"),
    xb::raw("_SETTHISFORMINFO",
            [](xb::Args a) {
              set_this_form_info_export(a);
              return xb::Value();
            }),
};

}  // namespace velmora
