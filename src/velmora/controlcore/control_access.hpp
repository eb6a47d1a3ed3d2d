// What the generic accessors share: finding the entry a call names, its windows, the typed
// argument error, and the calls into families that live in folders above this one.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/control_kind.hpp"
#include "core/registry.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// The entry named by control and form, or Control(0).
Control entry_of(std::string_view control, std::string_view form) noexcept;
/// The control's type string.
std::string_view type_of(Control c) noexcept;
/// Whether the type string contains the part.
bool type_has(Control c, std::string_view part) noexcept;
/// The control's n-th window (1-based) when it has several; its window otherwise.
HWND window_at(Control c, std::size_t n) noexcept;
/// The form that owns the control (by its parent window); Form(0) when none.
Form form_of(Control c) noexcept;
/// SendMessage to the control's first window.
LRESULT send_to(Control c, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) noexcept;
/// The window's text, sized from the window.
std::string window_text(HWND hwnd);
/// Redraws the control's rectangle in its parent window (the "refresh" of labels and
/// buttons).
void redraw_in_parent(Control c) noexcept;
/// Switches the window's visual style off.
void theme_off(HWND hwnd);
/// Whether visual styles are active for the application.
bool visual_styles_active() noexcept;

/// "Strongly Typed Variable Assignment: Data Type Mismatch.", the error of a typed argument.
xb::Value typed_mismatch();
/// The typed-argument check: .T. when `value` has the type of `model` (NIL models accept
/// anything); otherwise the error above is raised and .F. returned.
bool typed_ok(const xb::Value& model, const xb::Value& value);

/// Calls a function of a family above this folder by its xBase name; NIL when the family is not
/// linked in.
xb::Value call_family(std::string_view name, xb::Args args);
template <class... A>
xb::Value call_family(std::string_view name, A&&... a) {
  xb::Value values[sizeof...(A) + 1] = {xb::Value(std::forward<A>(a))...};
  return call_family(name, xb::Args(values, sizeof...(A)));
}

/// Text in the ANSI code page to UTF-16 and back.
std::wstring ansi_to_wide(std::string_view text);
std::string wide_to_ansi(std::wstring_view text);

/// Runs the control's ON CHANGE block through the control runner.
void run_on_change(Control c);

}  // namespace velmora
