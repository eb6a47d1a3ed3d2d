// Which module resources are loaded from: the program itself, or a resource DLL the
// application selected. Loaded DLLs are kept in a ring of 256; a new one replaces the oldest.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// The module every loader of named resources uses: the current resource module, or the
/// program's instance.
HINSTANCE resource_module() noexcept;
/// The program's instance handle.
HINSTANCE program_instance() noexcept;
/// Loads a resource DLL into the ring and makes it current (0 when it could not be loaded);
/// a module handle given as a number becomes current as it is.
HINSTANCE select_resource_module(const xb::Value& module);
/// Frees every DLL of the ring and returns to the program's own resources.
void free_resources();
/// The bytes of a resource (type: a non-empty text or a number, default RT_RCDATA); NIL for a
/// zero-length one, "" when it is not found.
xb::Value resource_to_string(const xb::Value& name, const xb::Value& type = {},
                             HINSTANCE module = nullptr);

}  // namespace velmora
