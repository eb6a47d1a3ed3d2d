// xBase values attached to windows as named window properties. A typed value lives in a small
// block of global memory that records its type; a raw value (a handle) is the property itself.
// The blocks this toolkit made are recorded, so that only they are ever read, locked or freed:
// a property set by anyone else is a plain number.
#pragma once

#include <windows.h>

#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// SETPROP: stores the value as a typed block ("C", "L", "D", "I", "F") or, with `raw` and an
/// integer, as the property itself; a value set again is replaced and its old block freed.
/// False when hwnd is no window, the name is empty, the type is not supported or memory fails.
bool set_window_property(HWND hwnd, std::string_view name, const xb::Value& value,
                         bool raw = false);
/// GETPROP: the value in its type; with `raw` the property as a number. NIL when absent, when
/// hwnd is no window or the name is empty, and (typed) when the property is no block of ours.
xb::Value get_window_property(HWND hwnd, std::string_view name, bool raw = false);
/// REMOVEPROP: removes the property; with `keep` answers the removed value as a number (its
/// block, if any, is then the caller's), else frees the block and answers NIL.
xb::Value remove_window_property(HWND hwnd, std::string_view name, bool keep = false);
/// Frees the blocks of a window that is being destroyed (its properties go with it).
void free_window_properties(HWND hwnd);

}  // namespace velmora
