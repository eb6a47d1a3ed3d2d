/*
 * Keeps a registry from type strings to control kinds and answers lookups from it. The
 * registration objects hold the kinds; the registry stores pointers to them and, at each
 * registration, rebuilds the folded accessors and the merged kind of the types concerned. A lookup
 * then only reads: it picks the merged, family or accessors half, or a shared default kind for an
 * unknown type. A registration object must therefore live as long as lookups go on.
 */
#include "core/control_kind.hpp"

#include "core/win32.hpp"
#include "xbase/array.hpp"

namespace velmora {
namespace {

// One type string's two halves and their merge. Nodes of an unordered_map stay where they are,
// so the references that kind_of hands out live as long as the process.
// The control layer registers its accessors of a type in several files, one per concern
// (values, geometry, captions ...): they are folded into one accessors kind, in registration
// order, the first one to fill a member keeping it.
struct TypeKinds {
  // Points into the registration object, which owns the kind.
  const ControlKind* family = nullptr;
  std::vector<const ControlKind*> accessor_parts;
  ControlKind accessors;
  bool has_accessors = false;
  // kind_of returns a reference to this object, so a later registration for the type changes what
  // earlier callers see through it.
  ControlKind merged;
};

struct Kinds {
  // The keys are views: the text they point at must outlive the map, as string literals do.
  std::unordered_map<std::string_view, TypeKinds> by_type;
  const ControlKind fallback{};
};

Kinds& kinds() {
  // Built on first use, because registration objects in other files may call this during static
  // initialisation, whose order between files C++ does not fix.
  static Kinds k;
  return k;
}

template <class Member>
void take(Member& into, const Member& first, const Member& second) {
  into = first ? first : second;
}

template <class List>
List joined(const List& first, const List& second) {
  // The order decides which entry counts: kind_property and kind_method stop at the first match,
  // so a name in the first list hides the same name in the second.
  List all = first;
  all.insert(all.end(), second.begin(), second.end());
  return all;
}

// The accessors' members first, then the family's.
ControlKind merge(const ControlKind* accessors, const ControlKind* family) {
  static const ControlKind none{};
  const ControlKind& a = accessors ? *accessors : none;
  const ControlKind& f = family ? *family : none;
  ControlKind m;
  // While parts are being folded, the second argument is the part, so the folded kind carries the
  // types of the last one.
  m.types = family ? f.types : a.types;
  take(m.get_value, a.get_value, f.get_value);
  take(m.set_value, a.set_value, f.set_value);
  take(m.refresh, a.refresh, f.refresh);
  take(m.save, a.save, f.save);
  take(m.show, a.show, f.show);
  take(m.enable, a.enable, f.enable);
  take(m.move, a.move, f.move);
  take(m.release, a.release, f.release);
  take(m.shut_down, a.shut_down, f.shut_down);
  take(m.focus, a.focus, f.focus);
  take(m.erase, a.erase, f.erase);
  take(m.command, a.command, f.command);
  take(m.command_by_id, a.command_by_id, f.command_by_id);
  take(m.enter, a.enter, f.enter);
  take(m.notify, a.notify, f.notify);
  take(m.color, a.color, f.color);
  take(m.draw_item, a.draw_item, f.draw_item);
  take(m.measure_item, a.measure_item, f.measure_item);
  take(m.scroll, a.scroll, f.scroll);
  take(m.before_context_menu, a.before_context_menu, f.before_context_menu);
  take(m.form_sized, a.form_sized, f.form_sized);
  take(m.arrange, a.arrange, f.arrange);
  m.properties = joined(a.properties, f.properties);
  m.methods = joined(a.methods, f.methods);
  return m;
}

void remerge(TypeKinds& t) {
  ControlKind folded;
  // The kind folded so far goes first and keeps its members: if part 1 fills get_value and part 2
  // fills get_value and show, the result has the first get_value and the second show. Starting
  // from an empty kind keeps properties from being added twice.
  for (const ControlKind* part : t.accessor_parts) folded = merge(&folded, part);
  t.accessors = std::move(folded);
  t.has_accessors = !t.accessor_parts.empty();
  t.merged = merge(t.has_accessors ? &t.accessors : nullptr, t.family);
}

void add_family(const ControlKind& kind) {
  for (std::string_view type : kind.types) {
    TypeKinds& t = kinds().by_type[type];
    // A type has one family: a second registration replaces the pointer, whereas accessor parts
    // add up.
    t.family = &kind;
    remerge(t);
  }
}

void add_accessors(const ControlKind& kind) {
  for (std::string_view type : kind.types) {
    TypeKinds& t = kinds().by_type[type];
    t.accessor_parts.push_back(&kind);
    remerge(t);
  }
}

enum class Half { merged, family, accessors };

const ControlKind& find(std::string_view type, Half half) noexcept {
  const Kinds& k = kinds();
  auto it = k.by_type.find(type);
  if (it == k.by_type.end()) return k.fallback;
  const TypeKinds& t = it->second;
  switch (half) {
    case Half::family: return t.family ? *t.family : k.fallback;
    case Half::accessors: return t.has_accessors ? t.accessors : k.fallback;
    case Half::merged: break;
  }
  return t.merged;
}

}  // namespace

// The kind is moved into the member before it is registered, since the registry keeps its address.
// Registering the parameter would leave a dangling pointer.
ControlKindRegistration::ControlKindRegistration(ControlKind kind) : kind_(std::move(kind)) {
  add_family(kind_);
}

ControlKindAccessors::ControlKindAccessors(ControlKind accessors)
    : accessors_(std::move(accessors)) {
  add_accessors(accessors_);
}

const ControlKind& kind_of(std::string_view type) noexcept { return find(type, Half::merged); }
const ControlKind& family_kind_of(std::string_view type) noexcept {
  return find(type, Half::family);
}
const ControlKind& accessors_of(std::string_view type) noexcept {
  return find(type, Half::accessors);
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
  // A kind's own focus function replaces the default entirely; without one, a control that has no
  // window is left alone.
  if (kind.focus) {
    kind.focus(control);
  } else if (HWND h = first_window(control)) {
    SetFocus(h);
  }
}

const Property* kind_property(const ControlKind& kind, std::string_view upper_name) noexcept {
  // The comparison is exact, so the caller must have put the name in upper case.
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
