// Finding forms: by name, by window, through the active MDI child, and the form being defined.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/registry.hpp"

namespace velmora {

/// The form's name as registered, "" when unknown; while an MDI frame exists the name of the
/// active MDI child, or of the frame when no child is active (GETFORMNAME).
std::string form_name_of(std::string_view name);
/// The window of a named form; the fatal "Form <name> is not defined." when unknown
/// (GETFORMHANDLE).
HWND form_handle(std::string_view name);
/// _GETFORMHANDLE: a form name (checked, the fatal "Window: <name> is not defined." when
/// unknown), a window handle (as it is), or NIL (the active MDI child while an MDI frame
/// exists, else the form being defined). The name, when there is one, goes to `name`.
xb::Value form_handle_of(const xb::Value& form, xb::Value* name = nullptr);
/// The form being defined, or the active MDI child's form while an MDI frame exists.
Form current_form();

/// The active MDI child window; null without an MDI client or an active child.
HWND active_mdi_child() noexcept;
/// The form name an MDI child keeps in its "PROP_FORMNAME" property.
std::string mdi_child_form_name(HWND child);

}  // namespace velmora
