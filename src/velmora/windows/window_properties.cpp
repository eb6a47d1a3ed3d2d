// Typed window properties, and the form-level functions that take a form instead of a window.
#include "windows/window_properties.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/fatal.hpp"
#include "core/win32.hpp"
#include "windows/form_lookup.hpp"
#include "windows/property_block.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

std::string upper(std::string_view s) { return xb::ascii_upper(s); }

// The blocks this toolkit made, by window and property name (names are case-insensitive, as
// the atoms behind them are). Nothing but these is ever locked or freed.
std::map<std::pair<HWND, std::string>, HGLOBAL>& blocks() {
  static std::map<std::pair<HWND, std::string>, HGLOBAL> made;
  return made;
}

// The recorded block that is still the window's property; null when the property is something
// else (a raw number, another program's value) or is gone.
HGLOBAL our_block(HWND hwnd, std::string_view name) {
  const auto it = blocks().find({hwnd, upper(name)});
  if (it == blocks().end()) return nullptr;
  return GetPropA(hwnd, std::string(name).c_str()) == it->second ? it->second : nullptr;
}

void forget_block(HWND hwnd, std::string_view name, bool free_it) {
  const auto it = blocks().find({hwnd, upper(name)});
  if (it == blocks().end()) return;
  if (free_it) GlobalFree(it->second);
  blocks().erase(it);
}

// Records of windows that died without WM_DESTROY reaching us (controls of other classes).
void forget_dead_windows() {
  for (auto it = blocks().begin(); it != blocks().end();) {
    if (IsWindow(it->first.first)) {
      ++it;
    } else {
      GlobalFree(it->second);
      it = blocks().erase(it);
    }
  }
}

HGLOBAL make_block(const std::string& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
  if (!h) return nullptr;
  void* p = GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    return nullptr;
  }
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

xb::Value read_block(HGLOBAL h) {
  const SIZE_T size = GlobalSize(h);
  const void* p = GlobalLock(h);
  if (!p) return {};
  xb::Value value = decode_property_block(std::string_view(static_cast<const char*>(p), size));
  GlobalUnlock(h);
  return value;
}

}  // namespace

bool set_window_property(HWND hwnd, std::string_view name, const xb::Value& value, bool raw) {
  if (!IsWindow(hwnd) || name.empty()) return false;
  const std::string n(name);
  if (raw && value.is_integer()) {
    forget_block(hwnd, name, our_block(hwnd, name) != nullptr);
    return SetPropA(hwnd, n.c_str(), to_handle<HANDLE>(value)) != FALSE;
  }
  const auto bytes = encode_property_block(value);
  if (!bytes) return false;
  HGLOBAL block = make_block(*bytes);
  if (!block) return false;
  if (blocks().size() > 256) forget_dead_windows();
  HGLOBAL old = our_block(hwnd, name);
  if (!SetPropA(hwnd, n.c_str(), block)) {
    GlobalFree(block);
    return false;
  }
  forget_block(hwnd, name, old != nullptr);
  blocks()[{hwnd, upper(name)}] = block;
  return true;
}

xb::Value get_window_property(HWND hwnd, std::string_view name, bool raw) {
  if (!IsWindow(hwnd) || name.empty()) return {};
  const std::string n(name);
  HANDLE h = GetPropA(hwnd, n.c_str());
  if (raw) return handle_value(h);
  if (!h) return {};
  HGLOBAL block = our_block(hwnd, name);
  return block ? read_block(block) : xb::Value();
}

xb::Value remove_window_property(HWND hwnd, std::string_view name, bool keep) {
  if (!IsWindow(hwnd) || name.empty()) return {};
  const bool ours = our_block(hwnd, name) != nullptr;
  HANDLE h = RemovePropA(hwnd, std::string(name).c_str());
  forget_block(hwnd, name, ours && !keep);
  return keep ? handle_value(h) : xb::Value();
}

void free_window_properties(HWND hwnd) {
  auto& made = blocks();
  for (auto it = made.lower_bound({hwnd, std::string()});
       it != made.end() && it->first.first == hwnd;) {
    RemovePropA(hwnd, it->first.second.c_str());
    GlobalFree(it->second);
    it = made.erase(it);
  }
}

namespace {

using PropertyList = std::vector<std::pair<std::string, HANDLE>>;

// A callback of the system's calling convention, which a lambda has not in 32-bit programs.
BOOL CALLBACK collect_string_property(HWND, LPSTR name, HANDLE value, ULONG_PTR out) {
  if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0)
    reinterpret_cast<PropertyList*>(out)->emplace_back(name, value);
  return TRUE;
}

// The properties of a window that have string names, in the order Windows gives them.
PropertyList string_properties(HWND hwnd) {
  PropertyList list;
  EnumPropsExA(hwnd, collect_string_property, reinterpret_cast<LPARAM>(&list));
  return list;
}

bool set_prop(HWND hwnd, std::string_view name, const xb::Value& value, bool raw) {
  return set_window_property(hwnd, name, value, raw);
}
xb::Value get_prop(HWND hwnd, std::string_view name, bool raw) {
  return get_window_property(hwnd, name, raw);
}
xb::Value remove_prop(HWND hwnd, std::string_view name, bool keep) {
  return remove_window_property(hwnd, name, keep);
}

// The value in a listing is the property's raw number.
xb::Value enum_props(HWND hwnd) {
  if (!IsWindow(hwnd)) return {};
  xb::Array list;
  for (const auto& [name, value] : string_properties(hwnd))
    list.push_back(xb::Value::array({handle_value(hwnd), name, handle_value(value)}));
  return list;
}

int enum_props_ex(HWND hwnd, const xb::Value& block) {
  auto b = xb::Block::of(block);
  if (!IsWindow(hwnd) || !b) return -2;
  int result = -1;
  for (const auto& [name, value] : string_properties(hwnd)) {
    result = (*b)(handle_value(hwnd), name, handle_value(value)).as_bool() ? 1 : 0;
    if (result == 0) break;
  }
  return result;
}

// The form's window from a form name, a handle or NIL; the name for the messages ("" for a
// handle).
HWND form_window(const xb::Value& form, std::string& name) {
  xb::Value n;
  const xb::Value h = form_handle_of(form, &n);
  name = n.is_string() ? n.to_std_string() : std::string();
  return to_handle<HWND>(h);
}

bool set_form_prop(const xb::Value& form, std::string_view prop, const xb::Value& value, bool raw) {
  std::string name;
  const HWND h = form_window(form, name);
  if (set_window_property(h, prop, value, raw)) return true;
  fatal_error("Property " + std::string(prop) + " in Window " + name + " is not defined.");
  return false;
}

xb::Value get_form_prop(const xb::Value& form, std::string_view prop, bool raw) {
  std::string name;
  const HWND h = form_window(form, name);
  xb::Value value = get_window_property(h, prop, raw);
  if (value.is_nil())
    return fatal_error("Property " + std::string(prop) + " in Window " + name + " is not defined.");
  return value;
}

xb::Value remove_form_prop(const xb::Value& form, std::string_view prop, bool keep) {
  std::string name;
  return remove_window_property(form_window(form, name), prop, keep);
}

xb::Value enum_form_props(const xb::Value& form) {
  std::string name;
  return enum_props(form_window(form, name));
}

}  // namespace

const xb::Exports window_properties_exports{
    xb::function<set_prop>("SETPROP"),
    xb::function<get_prop>("GETPROP"),
    xb::function<remove_prop>("REMOVEPROP"),
    xb::function<enum_props>("ENUMPROPS"),
    xb::function<enum_props_ex>("ENUMPROPSEX"),
    xb::function<set_form_prop>("_SETWINDOWPROP"),
    xb::function<get_form_prop>("_GETWINDOWPROP"),
    xb::function<remove_form_prop>("_REMOVEWINDOWPROP"),
    xb::function<enum_form_props>("_ENUMWINDOWPROPS"),
};

}  // namespace velmora
