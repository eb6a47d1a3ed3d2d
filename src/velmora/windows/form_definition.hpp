// What the form definers share: the stack of outer definitions, the checks, the size and the
// entry of a new form.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/registry.hpp"
#include "velmora/action.hpp"

namespace velmora {

/// A definition opened inside another one; END WINDOW closes back to the outer form.
enum class OuterDefinition { Panel, SplitChild, MdiChild };
/// Saves the form being defined and whether a definition is open, behind the visible slots
/// (_QVL_cOuterFormName shows the innermost saved name).
void push_outer_definition(OuterDefinition kind);
/// Restores the form being defined and the open flag saved by the matching push.
void pop_outer_definition();

/// The values of a new form entry that differ between the definers; the rest are the empty
/// defaults of a fresh entry.
struct FormEntryValues {
  std::string name;
  HWND hwnd = nullptr;
  std::string_view type;
  HWND parent = nullptr;
  xb::Value on_release = "", on_init = "";
  HWND tooltip = nullptr;
  xb::Value on_mouse_drag = "", on_size = "", on_mouse_click = "", on_mouse_move = "", on_move = "",
            on_drop_files = "", on_paint = "";
  xb::Value back_color;
  bool hidden = false;
  std::string notify_icon, notify_tooltip;
  xb::Value on_notify_click = "", on_notify_dbl_click = "";
  xb::Value on_got_focus = "", on_lost_focus = "";
  xb::Value notify_menu = 0;
  int virtual_height = 0, virtual_width = 0;
  bool focused_or_flash_exit = false;
  xb::Value on_scroll_up = "", on_scroll_down = "", on_scroll_left = "", on_scroll_right = "",
            on_h_scroll_box = "", on_v_scroll_box = "";
  HBRUSH brush = nullptr;
  xb::Value on_maximize, on_minimize, on_restore;
  bool auto_release = true;
  xb::Value on_interactive_close = "";
  xb::Value min_max_info;
  xb::Value extra;
};

/// A free entry (or a new one) with the names-list key "_" + name stored first, then filled.
Form allocate_form_entry(const FormEntryValues& values);

/// The number of forms of a type in use ("A": whether a main form exists).
bool form_of_type_exists(std::string_view type);
/// The text with its surrounding blanks removed.
std::string trimmed(std::string_view text);
/// A definer's check that failed: the fatal error; false for the caller to stop with.
bool refuse(std::string_view message);
/// An event block as the registry keeps it: the block, or "".
inline xb::Value block_or_empty(const Action& a) { return a.or_empty_text(); }

/// _SETTHISFORMINFO(form): This becomes the form being defined (a number or a CHILD form's
/// name: "DEFINE_WINDOW" and "W"; other names: "" and the form's type letter).
void set_this_form_info(const xb::Value& form);

}  // namespace velmora
