// VALUE of any control, REFRESH and SAVE of data-bound controls, and field existence.
#pragma once

#include <string_view>

#include "core/registry.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// The control's value, read through its type's row (the stored value when it has none).
xb::Value get_value(Control c);
/// Sets the value unless it is unchanged; ON CHANGE runs where the type's row says.
void set_value(Control c, const xb::Value& v);
/// Re-reads a control from its data source (REFRESH).
void refresh_control(Control c);
/// Writes a data-bound control back to its field (SAVE).
void save_control(Control c);
/// Whether the field exists; "alias->field" names the work area first.
bool is_field_exists(std::string_view name);
/// The text of item n of a combo box; NIL for a control not in use.
xb::Value combo_item_value(Control c, const xb::Value& item);
/// Same length and, position by position, equal elements of the same type (QVL_ISEQUALARR).
bool is_equal_arrays(const xb::Value& a, const xb::Value& b);

}  // namespace velmora
