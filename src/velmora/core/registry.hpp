// The registry _QVL_SYSDATA: the one store of the toolkit's state, an xBase array that
// applications read and write as well. There is no C++ mirror of it: the views below read and
// write its live elements.
#pragma once

#include <cstdint>

#include "core/slots.hpp"
#include "xbase/array.hpp"

namespace velmora {

/// Makes a new registry with the defaults of the slot table; computed slots stay NIL for
/// start-up to fill.
xb::Array make_registry();
/// Makes `sysdata` the registry the toolkit works on (start-up publishes it as _QVL_SYSDATA).
void install_registry(xb::Array sysdata);
/// Whether a registry is installed.
bool registry_installed() noexcept;
/// The installed registry.
const xb::Array& registry() noexcept;

/// The live value of a slot.
xb::Value& slot(Slot s) noexcept;

/// One form's elements across the per-form arrays; the index is the form's number (1-based).
/// The accessors give the live element: a reference that holds until the arrays grow, so copy a
/// value before anything that may define a form or a control.
class Form {
 public:
  explicit Form(int index) noexcept : index_(index) {}
  int index() const noexcept { return index_; }
  /// The number of form entries, free ones included.
  static int count() noexcept;
  /// Whether the index names an entry that is in use.
  bool in_use() const noexcept;
  /// The lowest free entry, or a new one appended to every per-form array.
  static Form allocate();
  /// Resets every element to its freed value (the events-stopped flag is kept).
  void free() const;

  xb::Value& on_move() const { return element(Slot::form_on_move); }
  xb::Value& deleted() const { return element(Slot::form_deleted); }
  xb::Value& name() const { return element(Slot::form_names); }
  xb::Value& handle() const { return element(Slot::form_handles); }
  xb::Value& active() const { return element(Slot::form_active); }
  xb::Value& type() const { return element(Slot::form_type); }
  xb::Value& parent_handle() const { return element(Slot::form_parent_handles); }
  xb::Value& on_release() const { return element(Slot::form_on_release); }
  xb::Value& on_init() const { return element(Slot::form_on_init); }
  xb::Value& tool_tip_handle() const { return element(Slot::form_tool_tip_handle); }
  xb::Value& context_menu() const { return element(Slot::form_context_menu); }
  xb::Value& on_mouse_drag() const { return element(Slot::form_on_mouse_drag); }
  xb::Value& on_size() const { return element(Slot::form_on_size); }
  xb::Value& on_mouse_click() const { return element(Slot::form_on_mouse_click); }
  xb::Value& on_mouse_move() const { return element(Slot::form_on_mouse_move); }
  xb::Value& back_color() const { return element(Slot::form_back_color); }
  xb::Value& on_paint() const { return element(Slot::form_on_paint); }
  xb::Value& hidden() const { return element(Slot::form_hidden); }
  xb::Value& notify_icon() const { return element(Slot::form_notify_icon); }
  xb::Value& notify_tool_tip() const { return element(Slot::form_notify_tool_tip); }
  xb::Value& on_notify_click() const { return element(Slot::form_on_notify_click); }
  xb::Value& on_got_focus() const { return element(Slot::form_on_got_focus); }
  xb::Value& on_lost_focus() const { return element(Slot::form_on_lost_focus); }
  xb::Value& split_box() const { return element(Slot::form_split_box); }
  xb::Value& notify_menu() const { return element(Slot::form_notify_menu); }
  xb::Value& data_controls() const { return element(Slot::form_data_controls); }
  xb::Value& split_children() const { return element(Slot::form_split_children); }
  xb::Value& virtual_height() const { return element(Slot::form_virtual_height); }
  xb::Value& virtual_width() const { return element(Slot::form_virtual_width); }
  xb::Value& focused_or_flash_exit() const { return element(Slot::form_focused_or_flash_exit); }
  xb::Value& on_scroll_up() const { return element(Slot::form_on_scroll_up); }
  xb::Value& on_scroll_down() const { return element(Slot::form_on_scroll_down); }
  xb::Value& on_scroll_left() const { return element(Slot::form_on_scroll_left); }
  xb::Value& on_scroll_right() const { return element(Slot::form_on_scroll_right); }
  xb::Value& on_h_scroll_box() const { return element(Slot::form_on_h_scroll_box); }
  xb::Value& on_v_scroll_box() const { return element(Slot::form_on_v_scroll_box); }
  xb::Value& brush() const { return element(Slot::form_brush); }
  xb::Value& focused_control() const { return element(Slot::form_focused_control); }
  xb::Value& graphics() const { return element(Slot::form_graphics); }
  xb::Value& on_maximize() const { return element(Slot::form_on_maximize); }
  xb::Value& on_minimize() const { return element(Slot::form_on_minimize); }
  xb::Value& on_restore() const { return element(Slot::form_on_restore); }
  xb::Value& on_interactive_close() const { return element(Slot::form_on_interactive_close); }
  xb::Value& on_drop_files() const { return element(Slot::form_on_drop_files); }
  xb::Value& min_max_info() const { return element(Slot::form_min_max_info); }
  xb::Value& activate_id() const { return element(Slot::form_activate_id); }
  xb::Value& auto_release() const { return element(Slot::form_auto_release); }
  xb::Value& on_notify_dbl_click() const { return element(Slot::form_on_notify_dbl_click); }
  xb::Value& events_stopped() const { return element(Slot::form_events_stopped); }
  xb::Value& extra() const { return element(Slot::form_extra); }
  xb::Value& cargo() const { return element(Slot::form_cargo); }

 private:
  xb::Value& element(Slot s) const noexcept;
  int index_;
};

/// One control's elements across the per-control arrays; the index is the control's number.
class Control {
 public:
  explicit Control(int index) noexcept : index_(index) {}
  int index() const noexcept { return index_; }
  static int count() noexcept;
  bool in_use() const noexcept;
  /// The lowest free entry whose events are not stopped, or a new one appended to every
  /// per-control array (NIL elements, events-stopped .F.).
  static Control allocate();
  /// Resets every element to its freed value (free flag .T., events-stopped .F.).
  void free() const;
  /// How many entries were freed so far: a cache of entries is stale once it changes.
  static std::uint64_t frees() noexcept;

  xb::Value& deleted() const { return element(Slot::control_deleted); }
  xb::Value& type() const { return element(Slot::control_type); }
  xb::Value& name() const { return element(Slot::control_names); }
  xb::Value& handle() const { return element(Slot::control_handles); }
  xb::Value& parent_handle() const { return element(Slot::control_parent_handles); }
  xb::Value& id() const { return element(Slot::control_ids); }
  xb::Value& on_click() const { return element(Slot::control_on_click); }
  xb::Value& page_map() const { return element(Slot::control_page_map); }
  xb::Value& value() const { return element(Slot::control_value); }
  xb::Value& type_info1() const { return element(Slot::control_type_info1); }
  xb::Value& on_lost_focus() const { return element(Slot::control_on_lost_focus); }
  xb::Value& on_got_focus() const { return element(Slot::control_on_got_focus); }
  xb::Value& on_change() const { return element(Slot::control_on_change); }
  xb::Value& back_color() const { return element(Slot::control_back_color); }
  xb::Value& font_color() const { return element(Slot::control_font_color); }
  xb::Value& on_dbl_click() const { return element(Slot::control_on_dbl_click); }
  xb::Value& type_info2() const { return element(Slot::control_type_info2); }
  xb::Value& row() const { return element(Slot::control_row); }
  xb::Value& col() const { return element(Slot::control_col); }
  xb::Value& width() const { return element(Slot::control_width); }
  xb::Value& height() const { return element(Slot::control_height); }
  xb::Value& type_info3() const { return element(Slot::control_type_info3); }
  xb::Value& container_row() const { return element(Slot::control_container_row); }
  xb::Value& container_col() const { return element(Slot::control_container_col); }
  xb::Value& picture() const { return element(Slot::control_picture); }
  xb::Value& container_handle() const { return element(Slot::control_container_handle); }
  xb::Value& font_name() const { return element(Slot::control_font_name); }
  xb::Value& font_size() const { return element(Slot::control_font_size); }
  xb::Value& tool_tip() const { return element(Slot::control_tool_tip); }
  xb::Value& range_min() const { return element(Slot::control_range_min); }
  xb::Value& range_max() const { return element(Slot::control_range_max); }
  xb::Value& caption() const { return element(Slot::control_caption); }
  xb::Value& visible() const { return element(Slot::control_visible); }
  xb::Value& font_handle() const { return element(Slot::control_font_handle); }
  xb::Value& font_attributes() const { return element(Slot::control_font_attributes); }
  xb::Value& gdi_handle() const { return element(Slot::control_gdi_handle); }
  xb::Value& enabled() const { return element(Slot::control_enabled); }
  xb::Value& type_record() const { return element(Slot::control_type_record); }
  xb::Value& help_id() const { return element(Slot::control_help_id); }
  xb::Value& cargo() const { return element(Slot::control_cargo); }
  xb::Value& events_stopped() const { return element(Slot::control_events_stopped); }

 private:
  xb::Value& element(Slot s) const noexcept;
  int index_;
};

}  // namespace velmora
