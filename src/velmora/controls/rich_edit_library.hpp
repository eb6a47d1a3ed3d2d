// What both rich-edit families share: the libraries loaded at run time, the window's style,
// and the place of a box (on its form, or as a band of the form's split box).
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "controlcore/control_definition.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// The class of the plain box, its library loaded on first use (the newer one from Windows XP
/// SP1 on); null when no library can be loaded.
const char* plain_rich_edit_class();
void unload_plain_rich_edit_library();
/// The extended box's library of its own, loaded on first use; false when missing.
bool load_extended_rich_edit_library();
void unload_extended_rich_edit_library();

/// Whether the newer library serves this Windows version (major, minor, service-pack text).
bool prefers_newer_rich_edit(unsigned major, unsigned minor, std::string_view service_pack);

struct BoxWindow {
  HWND parent = nullptr;
  int id = 0, col = 0, row = 0, width = 0, height = 0, max_length = 0;
  bool read_only = false, invisible = false, no_tab_stop = false, no_h_scroll = false,
       no_v_scroll = false;
};
DWORD rich_box_style(const BoxWindow& w);

/// Creates the box on the definition's form, or, when it has no place (`band`), as a new band
/// of the form's split box (on a new row after a toolbar band or when asked).
HWND place_rich_box(ControlDefinition& d, bool band, bool break_band, BoxWindow w,
                    HWND (*create)(const BoxWindow&));

/// The shared definer steps of a rich box (a band has no row or column of its own).
template <class Options>
std::optional<ControlDefinition> begin_rich_box(const Options& o) {
  return ControlDefinition::begin(CommonRequest{.type = "RICHEDIT",
                                                .name = o.name,
                                                .parent = o.parent,
                                                .row = o.row.value_or(0),
                                                .col = o.col.value_or(0),
                                                .font_name = o.font_name,
                                                .font_size = o.font_size,
                                                .bold = o.bold,
                                                .italic = o.italic,
                                                .underline = o.underline,
                                                .strike_out = o.strike_out});
}

/// The field's content for a bound box, when its alias is open.
std::optional<xb::Value> bound_field_value(std::string_view field);
/// Lists a field-bound control in its form's data controls.
void join_data_controls(Form form, Control control);
/// Writes a bound box's field ("alias->field"); false when there is no such field.
bool assign_bound_field(std::string_view field, const xb::Value& value);

}  // namespace velmora
