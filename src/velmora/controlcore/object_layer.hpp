// The optional object layer: window objects kept by window handle, cargo, event procedures
// with This, and object messages.
#pragma once

#include <windows.h>

#include "core/registry.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// Keeps an object for a window; false when hwnd is no window or the value no object.
bool set_window_object(HWND hwnd, const xb::Value& object);
/// The window's object, NIL when it has none.
xb::Value window_object(HWND hwnd);
/// The object kept for a window handle, also once the window is gone (for its release).
xb::Value stored_window_object(HWND hwnd);
/// Forgets the window's object.
void delete_window_object(HWND hwnd);
bool has_window_object(HWND hwnd);
/// The OBJECT property of a control: its object with the layer on, or a TBROWSE's browse.
xb::Value control_object_property(Control c);

}  // namespace velmora
