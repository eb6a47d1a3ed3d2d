// The control registry: allocating, finding, erasing and releasing control entries.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/registry.hpp"

namespace velmora {

/// The entry of a control of a form, by names; Control(0) when the key is unknown
/// (GETCONTROLINDEX: no quote stripping).
Control control_named(std::string_view control, std::string_view form) noexcept;
/// The form of a name; Form(0) when unknown (GETFORMINDEX).
Form form_named(std::string_view form) noexcept;
/// Whether the control is defined, names with their quotes removed (_ISCONTROLDEFINED).
bool is_control_defined(std::string_view control, std::string_view form);
/// Whether the form is defined, its name with quotes removed (_ISWINDOWDEFINED).
bool is_window_defined(std::string_view form);
/// The fatal "Not defined." error unless `control` is empty or defined (VERIFYCONTROLDEFINED).
bool verify_control_defined(std::string_view form, std::string_view control);

/// Frees what an entry owns and marks it free (_ERASECONTROL).
void erase_control(Control control, Form form);
/// RELEASE of a control: its windows are closed, it leaves every tab page, it is erased.
void release_control(Control control);

/// The user-facing type of a control (the TYPE property): "TEXTBOX", "COMBOBOX" ...
std::string user_control_type(Control control);

/// Whether two handles (numbers or arrays of numbers) match; the 1-based positions of the
/// match within arrays go to `x_position` and `y_position` (QVL_COMPAREHANDLE).
bool compare_handle(const xb::Value& x, const xb::Value& y, int* x_position = nullptr,
                    int* y_position = nullptr);

/// The form whose window handle is `hwnd`, by the first match in the form handles; 0 for none.
int form_index_of_handle(const xb::Value& hwnd) noexcept;

/// A random number from 1 to max that no entry has as its identifier (_GETID); 0 when none
/// was found in a million draws.
int random_control_id(int max = 65536);

/// Sends a window WM_SYSCOMMAND SC_CLOSE when it is still a window.
void close_window(HWND hwnd);

}  // namespace velmora
