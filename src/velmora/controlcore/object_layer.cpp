// The optional object layer's storage and the functions around it that work with the layer on
// or off: window objects (kept in a table by window handle, so that a window's own user data
// stays its own), cargo, event procedures with This, and the object of a form or control.
#include "controlcore/object_layer.hpp"

#include <unordered_map>

#include "controlcore/control_access.hpp"
#include "core/control_registry.hpp"
#include "core/object_hooks.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"

namespace velmora {
namespace {

// A check label keeps its drawing data in its window's user data: objects live here instead.
std::unordered_map<std::intptr_t, xb::Value>& objects() {
  static std::unordered_map<std::intptr_t, xb::Value> table;
  return table;
}

std::intptr_t key_of(HWND h) { return reinterpret_cast<std::intptr_t>(h); }

}  // namespace

bool set_window_object(HWND hwnd, const xb::Value& object) {
  if (!IsWindow(hwnd) || !object.is_object()) return false;
  objects()[key_of(hwnd)] = object;
  return true;
}

xb::Value window_object(HWND hwnd) {
  if (!IsWindow(hwnd)) return {};
  auto it = objects().find(key_of(hwnd));
  return it == objects().end() ? xb::Value{} : it->second;
}

xb::Value stored_window_object(HWND hwnd) {
  auto it = objects().find(key_of(hwnd));
  return it == objects().end() ? xb::Value{} : it->second;
}

void delete_window_object(HWND hwnd) { objects().erase(key_of(hwnd)); }

bool has_window_object(HWND hwnd) { return IsWindow(hwnd) && objects().count(key_of(hwnd)) > 0; }

xb::Value control_object_property(Control c) {
  if (object_hooks_enabled()) return window_object(first_window(c));
  if (type_of(c) == "TBROWSE") return c.id();
  return {};
}

namespace {

HWND form_window_of(const xb::Value& form) {
  if (form.is_number()) return to_handle<HWND>(form);
  const Form f = form_named(form.as_string());
  return f.in_use() ? to_handle<HWND>(f.handle()) : nullptr;
}

xb::Value window_obj(const xb::Value& form) { return window_object(form_window_of(form)); }

xb::Value control_obj(const xb::Value& control, const xb::Value& form) {
  if (control.is_number()) return window_object(to_handle<HWND>(control));
  const Control c = entry_of(control.as_string(), form.as_string());
  return c.in_use() ? window_object(first_window(c)) : xb::Value{};
}

bool set_window_object_export(HWND hwnd, const xb::Value& object) {
  return set_window_object(hwnd, object);
}
void del_window_object_export(HWND hwnd) { delete_window_object(hwnd); }
xb::Value get_window_object_export(HWND hwnd) { return window_object(hwnd); }
bool is_window_object_export(HWND hwnd) { return has_window_object(hwnd); }

// The number of a form or control from its object's Index, or from names.
int form_number(const xb::Value& form) {
  if (form.is_object()) return static_cast<int>(xb::send(form, "INDEX").as_int());
  const Form f = form_named(form.as_string());
  return f.in_use() ? f.index() : 0;
}

xb::Value window_cargo(xb::Args a) {
  const int n = form_number(a[0]);
  if (n == 0) return {};
  if (a.count() >= 2) Form(n).cargo() = a[1];
  return Form(n).cargo();
}

xb::Value control_cargo(xb::Args a) {
  int n = 0;
  if (a[0].is_object()) {
    n = static_cast<int>(xb::send(a[0], "INDEX").as_int());
  } else {
    const Control c = entry_of(a[0].as_string(), a[1].as_string());
    n = c.in_use() ? c.index() : 0;
  }
  if (n == 0) return {};
  if (a.count() >= 3) Control(n).cargo() = a[2];
  return Control(n).cargo();
}

// The block with This on the control, the event information saved around it.
xb::Value control_event_procedure(xb::Args a) {
  const int n = static_cast<int>(a[1].as_int());
  if (!a[0].is_block() || n <= 0) return {};
  const Control c(n);
  push_event_info();
  const Form f = form_of(c);
  slot(Slot::this_form_index) = f.index();
  slot(Slot::this_type) = "C";
  slot(Slot::this_index) = n;
  slot(Slot::this_form_name) = f.index() > 0 ? f.name() : xb::Value("");
  slot(Slot::this_control_name) = c.name();
  const xb::Value result = xb::Block::of(a[0])->eval(a.from(2));
  pop_event_info();
  return result;
}

xb::Value window_event_procedure(xb::Args a) {
  const int n = static_cast<int>(a[1].as_int());
  if (!a[0].is_block() || n <= 0) return {};
  push_event_info();
  set_this_form(Form(n), "", "W");
  const xb::Value result = xb::Block::of(a[0])->eval(a.from(2));
  pop_event_info();
  return result;
}

// DO_OBJ (form | hWnd, block | event, x3, x4, x5).
xb::Value do_obj(xb::Args a) {
  const HWND h = form_window_of(a[0]);
  const xb::Value object = window_object(h);
  if (!object.is_object()) return {};
  if (a[1].is_block()) {
    const bool is_window = xb::send(object, "ISWINDOW").as_bool();
    xb::Value values[] = {a[1], xb::send(object, "INDEX"), object, a[2], a[3], a[4]};
    return is_window ? window_event_procedure(xb::Args(values, 6))
                     : control_event_procedure(xb::Args(values, 6));
  }
  if (!a[1].is_nil()) return xb::send(object, "EVENT", a[1], a[2], a[3], a[4]);
  return object;
}

}  // namespace

const xb::Exports object_layer_exports{
    xb::function<set_window_object_export>("QVL_SETWINDOWOBJECT"),
    xb::function<del_window_object_export>("QVL_DELWINDOWOBJECT"),
    xb::function<get_window_object_export>("QVL_GETWINDOWOBJECT"),
    xb::function<is_window_object_export>("QVL_ISWINDOWOBJECT"),
    xb::function<window_obj>("_WINDOWOBJ"),
    xb::function<control_obj>("_CONTROLOBJ"),
    xb::raw("DO_OBJ", do_obj),
    xb::raw("_WINDOWCARGO", window_cargo),
    xb::raw("_CONTROLCARGO", control_cargo),
    xb::raw("DO_CONTROLEVENTPROCEDURE", control_event_procedure),
    xb::raw("DO_WINDOWEVENTPROCEDURE", window_event_procedure),
};

}  // namespace velmora
