// Steps that several control families take alike, beyond the common definition steps: field
// binding, the ON INIT call, the form's data-control list, colours that switch a visual style
// off, text measuring and the dialog-item rule.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "controlcore/control_access.hpp"
#include "core/registry.hpp"
#include "velmora/action.hpp"

namespace velmora {

/// A field named as "alias->field".
struct BoundField {
  std::string name;                ///< as given ("ALIAS->FIELD")
  std::string alias;               ///< the text before "->"
  std::string field;               ///< the text after ">"
  std::optional<xb::Value> value;  ///< the field's current value when its work area is open
};

/// Checks a FIELD clause: one without ">" is the fatal "You must specify a fully qualified
/// field name." (with `clause` between the form and the colon, as " (ItemSource)"). Nothing
/// when no field is given.
std::optional<BoundField> bind_field(const std::optional<std::string>& field, std::string_view name,
                                     std::string_view form, std::string_view clause = "");
/// The current value of a field named "alias->field", or nothing when its area is not open.
std::optional<xb::Value> field_value(std::string_view qualified);
/// Assigns a field named "alias->field" when it exists; false otherwise.
bool assign_field(std::string_view qualified, const xb::Value& value);

/// Lists a field-bound control in its form's data controls, once.
void join_data_controls(Control control);

/// Runs an ON INIT block with (window object, control object): the form's object when the
/// object layer is on, else what the dialog-unit converter gives; no control object then.
void run_on_init(const Action& on_init, Control control);

/// Switches a window's visual style off, so that colours the caller gave show.
void switch_theme_off(HWND hwnd);
/// Whether a value is a colour given as {r, g, b}.
bool is_rgb(const xb::Value& colour);

/// The width of a text in a font, in pixels (GETTEXTWIDTH).
int text_width(HFONT font, std::string_view text);
/// The height of a line of text in a font (text metrics).
int text_height(HFONT font);
/// The AUTOSIZE height for a font size: size + 12 below 14 points, else size + 16.
int autosize_height(int font_size);

/// Whether a dialog template is being built (the dialog parameters are not empty), and its
/// rule that the entry is freed once the item is set up.
bool building_dialog_template();
void free_entry_for_template(Control control);

/// CVALTOCHAR: any value as the text a label or a list shows.
std::string value_as_text(const xb::Value& value);

}  // namespace velmora

namespace velmora {
/// The context menu attached to a control window ({window, menu, control, enabled}), shown at
/// the screen position of a WM_CONTEXTMENU, owned by the parent form; false when the window has
/// none or it is disabled.
bool show_control_context_menu(HWND hwnd, LPARAM position);
}  // namespace velmora

namespace velmora {
/// The form a definer without a PARENT clause defines into: the open tab's, else the open
/// form definition's; the parent as given otherwise.
std::string defining_parent(const std::optional<std::string>& parent);
/// Stops with a family's own wording of the duplicate message ("Control: " + name + middle +
/// form + tail) when the control exists; true when it stopped.
bool refuse_duplicate(std::string_view name, const std::optional<std::string>& parent,
                      std::string_view middle, std::string_view tail);
}  // namespace velmora

namespace velmora {
/// Whether the system is Windows Vista or later (cue banners).
bool windows_vista_or_later() noexcept;
/// Sends a cue banner to an edit window (EM_SETCUEBANNER), or to a combo box's list
/// (CB_SETCUEBANNER), on Vista or later; false when none was sent.
bool set_cue_banner(HWND hwnd, const std::string& text, bool combo = false);
}  // namespace velmora

namespace velmora {
/// Reports the pointer's hover and leave over a label or an image to the control's blocks.
void subclass_hover_window(HWND hwnd);
}  // namespace velmora
