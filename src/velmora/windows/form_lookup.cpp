// The form registry's lookups, the names list and the named globals as xBase sees them.
#include "windows/form_lookup.hpp"

#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/win32.hpp"
#include "windows/window_properties.hpp"
#include "xbase/exports.hpp"
#include "xbase/hash.hpp"

namespace velmora {
namespace {

// Answers questions about registered forms, mostly by turning a name into a registry entry with
// form_named and testing in_use before the entry is read. An MDI frame changes the path:
// form_name_of and the NIL case of form_handle_of then go through the active child window, and
// current_form does so unless an MDI child is being defined. The wrappers in the second unnamed
// namespace adapt these lookups to xBase arguments, and form_lookup_exports binds them to their
// xBase names. The names list and the named globals are reached through the same table.
bool mdi_frame_defined() { return slot(Slot::mdi_frame_defined).as_bool(); }

}  // namespace

HWND active_mdi_child() noexcept {
  const HWND client = to_handle<HWND>(slot(Slot::mdi_client));
  // The slot may still hold the handle of a client window that is gone, so the window is tested
  // before the message is sent.
  if (!client || !IsWindow(client)) return nullptr;
  return reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
}

std::string mdi_child_form_name(HWND child) {
  return get_window_property(child, "PROP_FORMNAME").to_std_string();
}

std::string form_name_of(std::string_view name) {
  // The argument plays no part while an MDI frame exists, which is why current_form can pass an
  // empty name.
  if (mdi_frame_defined()) {
    if (HWND child = active_mdi_child()) return mdi_child_form_name(child);
    return slot(Slot::mdi_frame_name).to_std_string();
  }
  const Form f = form_named(name);
  return f.in_use() ? f.name().to_std_string() : std::string();
}

HWND form_handle(std::string_view name) {
  const Form f = form_named(name);
  if (!f.in_use()) {
    fatal_error("Form " + std::string(name) + " is not defined.");
    return nullptr;
  }
  return to_handle<HWND>(f.handle());
}

Form current_form() {
  // While an MDI child is being defined the definition slot wins, so the answer is the new child
  // and not the one that happens to be active.
  if (mdi_frame_defined() && !slot(Slot::mdi_child_defining).as_bool())
    return form_named(form_name_of(""));
  return form_named(slot(Slot::define_form_name).as_string());
}

xb::Value form_handle_of(const xb::Value& form, xb::Value* name) {
  // A handle goes back unchecked, and `name` keeps whatever it held.
  if (form.is_number()) return form;
  if (form.is_nil()) {
    // This path leaves `name` unfilled too; only the form being defined and a form given by name
    // fill it.
    if (mdi_frame_defined()) return handle_value(active_mdi_child());
    const Form f = form_named(slot(Slot::define_form_name).as_string());
    if (name) *name = f.name();
    return f.in_use() ? f.handle() : xb::Value(0);
  }
  const std::string text = form.to_std_string();
  if (!is_window_defined(text)) return fatal_error("Window: " + text + " is not defined.");
  if (name) *name = form;
  // The lookup drops quotes around the name, while `name` receives the text exactly as it was
  // passed.
  return form_named(without_quotes(text)).handle();
}

namespace {

int get_form_index(std::string_view name) { return form_named(name).index(); }

bool is_window_defined_export(const xb::Value& name) {
  return name.is_string() && is_window_defined(name.as_string());
}

bool is_window_active(const xb::Value& name) {
  if (!name.is_string()) return false;
  const Form f = form_named(name.as_string());
  return f.in_use() && f.active().as_bool();
}

xb::Value get_window_type(std::string_view name) {
  const Form f = form_named(name);
  return f.in_use() ? f.type() : xb::Value("");
}

std::string get_form_name(std::string_view name) { return form_name_of(name); }

HWND get_form_handle(std::string_view name) { return form_handle(name); }

xb::Value get_form_tooltip_handle(std::string_view name) {
  // Only an MDI frame redirects the name. Otherwise it stays as given, so the error below can show
  // an unknown name instead of an empty one.
  const std::string resolved = mdi_frame_defined() ? form_name_of(name) : std::string(name);
  const Form f = form_named(resolved);
  if (!f.in_use()) return fatal_error("Form " + resolved + " is not defined.");
  return f.tool_tip_handle();
}

xb::Value get_parent_form_name(int control) {
  const Control c(control);
  if (!c.in_use()) return "";
  const Form f(form_index_of_handle(c.parent_handle()));
  return f.in_use() ? f.name() : xb::Value("");
}

xb::Value get_form_handle_by_ref(const xb::Value& form, xb::Ref name) {
  // Starts from the caller's present value, so the variable is unchanged where form_handle_of
  // finds no name to give.
  xb::Value n = name.get();
  xb::Value h = form_handle_of(form, &n);
  name.set(n);
  return h;
}

int last_active_index(Slot s, bool in_use) {
  // A remembered index whose entry is no longer in use is reset to 0 in the slot itself, so later
  // readers of the slot see 0 as well.
  if (!in_use) slot(s) = 0;
  return static_cast<int>(slot(s).as_int());
}

int get_last_active_form_index() {
  return last_active_index(Slot::last_active_form,
                           Form(static_cast<int>(slot(Slot::last_active_form).as_int())).in_use());
}

int get_last_active_control_index() {
  return last_active_index(
      Slot::last_active_control,
      Control(static_cast<int>(slot(Slot::last_active_control).as_int())).in_use());
}

void stop_window_event_procedure(std::string_view form, const xb::Value& stop) {
  const Form f = form_named(form);
  // Anything but a logical true, NIL included, switches the form's events back on.
  if (f.in_use()) f.events_stopped() = stop.is_logical() && stop.as_bool();
}

void stop_control_event_procedure(std::string_view control, std::string_view form,
                                  const xb::Value& stop) {
  const Control c = control_named(control, form);
  if (c.in_use()) c.events_stopped() = stop.is_logical() && stop.as_bool();
}

// _SETGETNAMESLIST(key [, n [, lDelete]])
xb::Value set_get_names_list(xb::Args a) {
  const xb::Value& key = a[0];
  // With the key alone this is a read: NIL gives the whole hash, a name gives its entry.
  if (a.count() <= 1) {
    if (key.is_nil()) return names_list_hash();
    return names_list_get(key.as_string());
  }
  // Deleting takes both a NIL value and a true third argument. A NIL value alone is stored, and a
  // value other than NIL is stored even when the third argument is true.
  if (a.count() >= 3 && a[1].is_nil() && a[2].as_bool()) {
    names_list_delete(key.as_string());
  } else {
    names_list_set(key.as_string(), a[1]);
  }
  return names_list_hash();
}

// _SETGETGLOBAL([name [, value [, x]]])
xb::Value set_get_global(xb::Args a) {
  if (a.count() == 0) return globals_store_object();
  const xb::Value& name = a[0];
  if (a.count() == 1) return name.is_nil() ? globals_hash() : global_get(name.as_string());
  if (a.count() == 2) return global_set(name.as_string(), a[1]);
  // A third argument of whatever value means delete; the second one is then ignored.
  global_delete(name.as_string());
  return {};
}

xb::Value add_new_global(std::string_view name, const xb::Value& value) {
  // An existing value is kept and returned, so a repeated call does not overwrite it. A global
  // that holds NIL counts as absent.
  if (global_get(name).is_nil()) global_set(name, value);
  return global_get(name);
}

}  // namespace

const xb::Exports form_lookup_exports{
    xb::function<get_form_index>("GETFORMINDEX"),
    xb::function<is_window_defined_export>("_ISWINDOWDEFINED"),
    xb::function<is_window_active>("_ISWINDOWACTIVE"),
    xb::function<get_window_type>("GETWINDOWTYPE"),
    xb::function<get_form_name>("GETFORMNAME"),
    xb::function<get_form_handle>("GETFORMHANDLE"),
    xb::function<get_form_tooltip_handle>("GETFORMTOOLTIPHANDLE"),
    xb::function<get_parent_form_name>("GETPARENTFORMNAME"),
    xb::function<get_form_handle_by_ref>("_GETFORMHANDLE"),
    xb::function<get_last_active_form_index>("GETLASTACTIVEFORMINDEX"),
    xb::function<get_last_active_control_index>("GETLASTACTIVECONTROLINDEX"),
    xb::function<stop_window_event_procedure>("STOPWINDOWEVENTPROCEDURE"),
    xb::function<stop_control_event_procedure>("STOPCONTROLEVENTPROCEDURE"),
    xb::raw("_SETGETNAMESLIST", set_get_names_list),
    xb::raw("_SETGETGLOBAL", set_get_global),
    xb::function<add_new_global>("_ADDNEWGLOBAL"),
};

}  // namespace velmora
