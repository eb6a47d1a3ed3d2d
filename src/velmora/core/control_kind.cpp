#include "core/control_kind.hpp"

#include "core/win32.hpp"
#include "xbase/array.hpp"

namespace velmora {
namespace {

struct Kinds {
  std::unordered_map<std::string_view, const ControlKind*> by_type;
  const ControlKind fallback{};
};

Kinds& kinds() {
  static Kinds k;
  return k;
}

}  // namespace

ControlKindRegistration::ControlKindRegistration(ControlKind kind) : kind_(std::move(kind)) {
  for (std::string_view type : kind_.types) kinds().by_type[type] = &kind_;
}

const ControlKind& kind_of(std::string_view type) noexcept {
  const Kinds& k = kinds();
  auto it = k.by_type.find(type);
  return it == k.by_type.end() ? k.fallback : *it->second;
}

const ControlKind& kind_of(Control control) noexcept { return kind_of(control.type().as_string()); }

HWND first_window(Control control) noexcept {
  const xb::Value& h = control.handle();
  if (const xb::ArrayData* a = h.array_data())
    return a->items.empty() ? nullptr : to_handle<HWND>(a->items[0]);
  return to_handle<HWND>(h);
}

bool owns_window(Control control, HWND hwnd) noexcept {
  const xb::Value& h = control.handle();
  if (const xb::ArrayData* a = h.array_data()) {
    for (const xb::Value& each : a->items)
      if (to_handle<HWND>(each) == hwnd) return true;
    return false;
  }
  return to_handle<HWND>(h) == hwnd;
}

void focus_control(Control control) {
  const ControlKind& kind = kind_of(control);
  if (kind.focus) {
    kind.focus(control);
  } else if (HWND h = first_window(control)) {
    SetFocus(h);
  }
}

const Property* kind_property(const ControlKind& kind, std::string_view upper_name) noexcept {
  for (const auto& [name, property] : kind.properties)
    if (name == upper_name) return &property;
  return nullptr;
}

const Method* kind_method(const ControlKind& kind, std::string_view upper_name) noexcept {
  for (const auto& [name, method] : kind.methods)
    if (name == upper_name) return &method;
  return nullptr;
}

}  // namespace velmora
