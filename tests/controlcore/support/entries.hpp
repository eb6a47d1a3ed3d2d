// Entries filled by hand around native windows, for the control types whose families are not
// linked into these tests.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/control_registry.hpp"
#include "core/names_list.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/symbols.hpp"

namespace velmora::test {

/// GETPROPERTY, SETPROPERTY and DOMETHOD as an application calls them.
inline xb::Value get(auto&&... a) { return xb::call("GETPROPERTY", xb::Value(a)...); }
inline void set(auto&&... a) { xb::call("SETPROPERTY", xb::Value(a)...); }
inline xb::Value method(auto&&... a) { return xb::call("DOMETHOD", xb::Value(a)...); }

/// The description of the error that stopped the body, "(no error)" when none did.
inline std::string fatal_text(const std::function<void()>& body) {
  const xb::Outcome o = xb::catch_errors([&] { body(); });
  return o.broke ? xb::error_info(o.error).description : std::string("(no error)");
}

/// A child window of the form's window, of a system class.
inline HWND child_window(std::string_view form, const char* window_class, DWORD style = 0,
                         int x = 10, int y = 10, int width = 120, int height = 24,
                         const char* text = "") {
  const HWND parent = to_handle<HWND>(form_named(form).handle());
  return CreateWindowExA(0, window_class, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                         parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

/// An entry of the given type around a window (or a handle array), in use, with its key.
inline Control hand_entry(std::string_view form, std::string_view name, std::string_view type,
                          const xb::Value& handle) {
  const Form f = form_named(form);
  const Control c = Control::allocate();
  names_list_set(control_key(form, name), c.index());
  c.deleted() = false;
  c.type() = std::string(type);
  c.name() = std::string(name);
  c.handle() = handle;
  c.parent_handle() = f.handle();
  c.id() = 0;
  c.visible() = true;
  c.enabled() = true;
  c.container_row() = -1;
  c.container_col() = -1;
  c.type_record() = xb::Array{};
  c.page_map() = xb::Array{};
  c.picture() = "";
  c.caption() = "";
  c.type_info1() = false;
  c.type_info2() = xb::Array{};
  c.type_info3() = 0;
  return c;
}

}  // namespace velmora::test
