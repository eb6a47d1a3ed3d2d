/*
 * Carries out the part of creating a control that does not depend on its type. begin() settles
 * parent, font and position and allocates an entry, or reports a fatal error and returns nothing.
 * Once the window exists, register_entry() fills the entry's common slots, and finish() then runs
 * the object hook and lists the control on an open tab page. The definition object carries form,
 * name, offsets and font between these steps. Defaults are read from global slots at call time, so
 * the same request can resolve differently inside and outside an open form or tab definition.
 */
#include "controlcore/control_definition.hpp"

#include "controlcore/control_hooks.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/object_hooks.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"

namespace velmora {

ControlHooks& control_hooks() noexcept {
  static ControlHooks hooks;
  return hooks;
}

std::optional<ControlDefinition> ControlDefinition::begin(const CommonRequest& r) {
  ControlDefinition d;
  d.type_ = std::string(r.type);
  d.name_ = std::string(r.name);
  d.row_ = r.row;
  d.col_ = r.col;
  const bool defining = slot(Slot::define_window_open).as_bool();
  // 1, 2. The parent and the default font come from the open form definition.
  std::string parent = r.parent.value_or("");
  if (!r.parent && defining) parent = slot(Slot::define_form_name).to_std_string();
  d.font_.face = r.font_name.value_or(defining ? slot(Slot::define_font_name).to_std_string()
                                               : slot(Slot::default_font_name).to_std_string());
  d.font_.size = r.font_size.value_or(static_cast<int>(
      (defining ? slot(Slot::define_font_size) : slot(Slot::default_font_size)).as_int()));
  d.font_.bold = r.bold;
  d.font_.italic = r.italic;
  d.font_.underline = r.underline;
  d.font_.strike_out = r.strike_out;
  // A named font gives its face, size and attributes, and its handle is shared.
  if (r.font_name)
    if (HFONT named = named_font_handle(*r.font_name)) {
      d.named_font_ = named;
      font_params(named, d.font_);
    }
  // Inside a tab page the position is offset by the tab's, and the parent is the tab's form.
  if (slot(Slot::tab_defining).as_bool()) {
    const auto level = slot(Slot::tab_level).as_int();
    auto item = [level](Slot s) { return xb::Array::of(slot(s))->item(level); };
    // Outside a tab page these offsets keep their initial -1, which the geometry code reads as
    // "not on a tab". An offset of 0 is a real tab position.
    d.container_row_ = static_cast<int>(item(Slot::tab_level_rows).as_int());
    d.container_col_ = static_cast<int>(item(Slot::tab_level_cols).as_int());
    d.row_ += d.container_row_;
    d.col_ += d.container_col_;
    // A parent given in the request wins over the tab's, though the tab offset above still
    // applies.
    if (!r.parent) parent = item(Slot::tab_level_parents).to_std_string();
  }
  // 3, 4. The checks.
  d.form_ = form_named(parent);
  if (!d.form_.in_use()) {
    fatal_error("Window: " + (parent.empty() ? std::string("Parent") : parent) +
                " is not defined.");
    return std::nullopt;
  }
  d.form_name_ = d.form_.name().to_std_string();
  // The duplicate check uses the name the form itself stores, and register_entry() builds its key
  // from the same two strings.
  if (is_control_defined(d.name_, d.form_name_)) {
    fatal_error("Control: " + d.name_ + " Of " + d.form_name_ + " Already defined.");
    return std::nullopt;
  }
  // 5. A free entry.
  d.entry_ = Control::allocate();
  return d;
}

HWND ControlDefinition::parent_window() const noexcept { return to_handle<HWND>(form_.handle()); }

HFONT ControlDefinition::apply_font(HWND window) {
  if (named_font_) {
    set_font_handle(window, named_font_);
    return named_font_;
  }
  return set_font(window, font_);
}

// Stores row and column with the tab offset included, and the offset beside them so that it can be
// subtracted again.
void ControlDefinition::register_entry(const xb::Value& handle, int width, int height, HFONT font) {
  names_list_set(control_key(form_name_, name_), entry_.index());
  const Control c = entry_;
  c.deleted() = false;
  c.type() = type_;
  c.name() = name_;
  c.handle() = handle;
  c.parent_handle() = form_.handle();
  c.row() = row_;
  c.col() = col_;
  c.width() = width;
  c.height() = height;
  c.container_row() = container_row_;
  c.container_col() = container_col_;
  c.font_name() = font_.face;
  c.font_size() = font_.size;
  c.font_handle() = handle_value(font);
  c.font_attributes() =
      xb::Value::array({font_.bold, font_.italic, font_.underline, font_.strike_out});
  c.visible() = true;
  c.enabled() = true;
  c.events_stopped() = false;
}

// Needs register_entry() first: the hook receives the entry's index, and the page list takes the
// handle from the entry. For a control of several windows that handle is an array, which the tab
// code expects.
void ControlDefinition::finish(HWND window, const std::string& tooltip) {
  // 8. The object layer.
  run_object_hook(ObjectHook::ControlInit, entry_.index(), control_key(form_name_, name_));
  // 9. The open tab page lists the control; the tooltip.
  if (slot(Slot::tab_defining).as_bool())
    if (auto page = xb::Array::of(slot(Slot::tab_current_page_controls)))
      page->push_back(entry_.handle());
  if (!tooltip.empty() && control_hooks().set_tooltip)
    control_hooks().set_tooltip(window, tooltip, to_handle<HWND>(form_.tool_tip_handle()));
}

int new_command_id() {
  for (;;) {
    const int id = random_control_id(65535);
    if (id != IDOK && id != IDCANCEL) return id;
  }
}

}  // namespace velmora
