// Forms: defining, activating and releasing them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/action.hpp"

namespace velmora {

/// DEFINE WINDOW: the options of a main, standard, child, panel or MDI-frame form, in the order
/// of their positions.
struct WindowOptions {
  std::optional<std::string> name;  ///< none: the default window name
  std::string title;
  int col = 0;
  int row = 0;
  std::optional<int> width;  ///< none (with no height): the screen, or the client size
  std::optional<int> height;
  bool no_minimize = false;
  bool no_maximize = false;
  bool no_size = false;
  bool no_sys_menu = false;
  bool no_caption = false;
  xb::Value min_size;  ///< {min width, min height}
  xb::Value max_size;  ///< {max width, max height}
  Action on_init;
  Action on_release;
  Action on_mouse_drag;
  Action on_size;
  Action on_mouse_click;
  Action on_mouse_move;
  xb::Value back_color;  ///< {r, g, b}, or the name of a background bitmap
  Action on_paint;
  bool no_show = false;
  bool topmost = false;
  bool main = false;
  xb::Value icon;  ///< none: the default icon
  bool child = false;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string notify_icon;
  std::string notify_tooltip;
  Action on_notify_click;
  Action on_got_focus;
  Action on_lost_focus;
  std::optional<int> virtual_height;
  std::optional<int> virtual_width;
  Action on_scroll_left;
  Action on_scroll_right;
  Action on_scroll_up;
  Action on_scroll_down;
  Action on_h_scroll_box;
  Action on_v_scroll_box;
  bool help_button = false;
  Action on_maximize;
  Action on_minimize;
  xb::Value cursor;  ///< resource name or number, or a cursor file
  bool no_auto_release = false;
  Action on_interactive_close;
  Action on_restore;
  Action on_move;
  Action on_drop_files;
  bool mdi = false;
  bool palette = false;
  Action on_notify_dbl_click;
  std::optional<std::string> parent;  ///< panels only
  bool panel = false;
  Action on_notify_balloon_click;  ///< main form only
  std::optional<int> client_width;
  std::optional<int> client_height;
};

/// DEFINE WINDOW ... MODAL: the options of a modal form, in the order of their positions.
struct ModalWindowOptions {
  std::optional<std::string> name;  ///< none: the default window name
  std::string title;
  int col = 0;
  int row = 0;
  std::optional<int> width;  ///< none (with no height): a share of the screen, or the client size
  std::optional<int> height;
  xb::Value owner;  ///< replaced by the active window or the main window
  bool no_size = false;
  bool no_sys_menu = false;
  bool no_caption = false;
  xb::Value min_size;  ///< {min width, min height}
  xb::Value max_size;  ///< {max width, max height}
  Action on_init;
  Action on_release;
  Action on_mouse_drag;
  Action on_size;
  Action on_mouse_click;
  Action on_mouse_move;
  xb::Value back_color;  ///< {r, g, b}
  Action on_paint;
  xb::Value icon;  ///< none: the default icon
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  Action on_got_focus;
  Action on_lost_focus;
  std::optional<int> virtual_height;
  std::optional<int> virtual_width;
  Action on_scroll_left;
  Action on_scroll_right;
  Action on_scroll_up;
  Action on_scroll_down;
  Action on_h_scroll_box;
  Action on_v_scroll_box;
  bool help_button = false;
  xb::Value cursor;
  bool no_show = false;
  bool no_auto_release = false;
  Action on_interactive_close;
  Action on_move;
  Action on_drop_files;
  std::optional<int> client_width;
  std::optional<int> client_height;
  bool flash_exit = false;  ///< a click on another form closes it
};

/// DEFINE WINDOW ... SPLITCHILD: a tool window placed as a band of the open split box.
struct SplitChildWindowOptions {
  std::string name;
  int width = 0;
  int height = 0;
  bool break_band = false;  ///< the band starts a new row
  std::string caption;      ///< the band's gripper text
  bool no_caption = false;  ///< no caption bar; the user cannot close it
  std::string title;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  Action on_got_focus;
  Action on_lost_focus;
  std::optional<int> virtual_height;
  std::optional<int> virtual_width;
  bool focused = false;  ///< gets the focus when its form is activated
  Action on_scroll_left;
  Action on_scroll_right;
  Action on_scroll_up;
  Action on_scroll_down;
  Action on_h_scroll_box;
  Action on_v_scroll_box;
  xb::Value cursor;
};

/// DEFINE WINDOW ... MDICHILD: a child of the MDI frame, in the order of its positions.
struct MdiChildWindowOptions {
  std::optional<std::string> name;  ///< none: the default window name
  std::optional<int> col;           ///< none: where the system puts a new child
  std::optional<int> row;
  std::optional<int> width;
  std::optional<int> height;
  bool no_minimize = false;
  bool no_maximize = false;
  bool no_caption = false;
  bool vertical_scroll = false;
  bool horizontal_scroll = false;
  std::string title;  ///< "": "Untitled" and a running number
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  Action on_init;
  Action on_release;
  Action on_activate;  ///< also the form's mouse-click block
  Action on_got_focus;
  Action on_lost_focus;
  Action on_size;
  Action on_maximize;
  Action on_minimize;
  bool flag = false;  ///< kept with the form, not read
  xb::Value cursor;
  Action on_interactive_close;
  Action on_mouse_move;
};

/// DEFINE WINDOW: defines a form; the controls defined until end_window() land on it.
HWND define_window(const WindowOptions& options, Caller caller = {});
/// DEFINE WINDOW ... MODAL: defines a modal form.
HWND define_modal_window(const ModalWindowOptions& options, Caller caller = {});
/// DEFINE WINDOW ... SPLITCHILD: defines a split child inside the open split box.
HWND define_split_child_window(const SplitChildWindowOptions& options, Caller caller = {});
/// DEFINE WINDOW ... MDICHILD: defines a child of the MDI frame; END WINDOW activates it.
HWND define_mdi_child_window(const MdiChildWindowOptions& options, Caller caller = {});
/// END WINDOW: closes the innermost open definition.
void end_window(Caller caller = {});
/// ACTIVATE WINDOW: shows the forms and, unless `no_wait`, runs the message loop until the
/// activation ends.
void activate_window(const std::vector<std::string>& names, bool no_wait = false,
                     bool new_activate_id = false, const xb::Value& on_activate = {});

/// RELEASE WINDOW: closes a form; for the main form the program ends.
void release_window(std::string_view name, Caller caller = {});
/// Ends the program: ON RELEASE of every form, then everything the toolkit holds is freed.
void release_all_windows();

}  // namespace velmora
