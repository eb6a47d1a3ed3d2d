// The objects of forms and controls when the object layer is on: TWndData for a form, TCnlData
// (and TGetData, TStbData, TZltData) for a control. They keep keyed stores for the application's
// events, properties, parameters and cargo, know their form and its controls, and post
// numbered object messages to themselves.
#include <windows.h>

#include <string>

#include "controlcore/control_access.hpp"
#include "controlcore/control_values.hpp"
#include "controlcore/keyed_store.hpp"
#include "controlcore/object_layer.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/class.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// Both numbers carry the event number in WPARAM. The form message has the caller's second argument
// in LPARAM, the control message the control's own window handle. WM_NMSGW and WM_NMSGC return
// them to the application.
constexpr long long form_message = WM_USER + 1044;
constexpr long long control_message = WM_USER + 1045;

// Returns a reference into the object, so the result can be assigned to. The name must be a
// variable declared by the object's class, because the pointer is dereferenced without a test.
xb::Value& var(const xb::Value& self, std::string_view name) {
  return *xb::instance_variable(self, name);
}
xb::Value key_store() { return xb::call("TKEYDATA", xb::Args{}); }

HWND window_of(const xb::Value& self) { return to_handle<HWND>(var(self, "NHANDLE")); }
bool is_form_object(const xb::Value& self) { return xb::send(self, "ISWINDOW").as_bool(); }
// A control answers with its OWIN, which is NIL until NEW has set it, so a caller that may run
// earlier has to test the result with is_object.
xb::Value form_object_of(const xb::Value& self) {
  return is_form_object(self) ? self : var(self, "OWIN");
}

// DEF takes index, name, handle, parent, type and variable name, in that order. Every call puts
// new stores in place of the old ones and switches LACTION back on.
xb::Value define(const xb::Value& self, xb::Args a) {
  var(self, "NINDEX") = a[0];
  var(self, "CNAME") = a[1];
  var(self, "NHANDLE") = a[2];
  var(self, "NPARENT") = a[3];
  var(self, "CTYPE") = a[4];
  var(self, "CVAR") = a[5];
  var(self, "LACTION") = true;  // events and messages allowed
  for (const char* store : {"OCARGO", "OEVENT", "OUSERKEYS", "ONAME", "OHAND", "OPROP", "OPARAM"})
    var(self, store) = xb::send(key_store(), "DEF", self);
  var(self, "OONEVENTBLOCK") = xb::call("OKEYDATA", self, true);
  var(self, "OEVENTS") = new_upper_store();
  // Registration comes after NHANDLE is filled, since window_of reads the handle from there. From
  // here on window_object can find this object by its window, which do_event and own_control_data
  // rely on.
  set_window_object(window_of(self), self);
  return self;
}

// Event (key, block | x2, x3, x4).
xb::Value event(const xb::Value& self, xb::Args a) {
  // One method both registers and runs: a block as second argument stores it, anything else runs
  // the stored one. A key given as {5, "Save"} with a block files the block under 5 and the name
  // "Save" with the value 5, so a later call with "Save" runs event 5.
  const xb::Value events = var(self, "OEVENTS");
  if (a[1].is_block()) {
    xb::Value number = a[0];
    if (auto pair = xb::Array::of(a[0])) {
      number = pair->item(1);
      if (!xb::is_empty(pair->item(2))) xb::send(events, "SET", pair->item(2), number);
    }
    xb::send(var(self, "OEVENT"), "SET", number, a[1]);
    return self;
  }
  // The key itself is passed along as the third argument, for a name that was never paired with a
  // number. Such a name then serves directly as the key, just as it did when its block was
  // registered.
  const xb::Value number = a[0].is_string() ? xb::send(events, "GET", a[0], a[0]) : a[0];
  // LACTION holds back only the running of events; blocks can still be registered while it is off.
  if (var(self, "LACTION").as_bool()) xb::send(var(self, "OEVENT"), "DO", number, a[1], a[2], a[3]);
  return self;
}

// The block of a message runs with This on the target (the form, or one of its controls).
xb::Value run_for(const xb::Value& owner, const xb::Value& target, long long message,
                  const xb::Value& param) {
  // The block always comes from the owner's event store, even when the target is a control.
  // Without a block for this number the result is NIL and nothing runs.
  const xb::Value block = xb::send(var(owner, "OEVENT"), "GET", message);
  if (!block.is_block()) return {};
  const bool window = target.is_object() && xb::send(target, "ISWINDOW").as_bool();
  // A target that is not an object is already the index of a control, as passed on by do_event,
  // and is handed over both as index and as target.
  const xb::Value index = target.is_object() ? xb::send(target, "INDEX") : target;
  return xb::call(window ? "DO_WINDOWEVENTPROCEDURE" : "DO_CONTROLEVENTPROCEDURE", block, index,
                  target, message, param);
}

// Takes the event number and an optional number that selects the target. The parameter is not an
// argument: it is read from the form's OPARAM store, where POST or SEND put it under the same
// event number.
xb::Value do_event(const xb::Value& self, xb::Args a) {
  const long long message = a[0].as_int();
  const xb::Value form = form_object_of(self);
  const xb::Value param = xb::send(var(form, "OPARAM"), "GET", message);
  xb::Value target = self;
  // On a form, a number from 1 to Control::count() is read as a control index. With 20 controls, 3
  // means control 3, while 70000 falls through to the next branch and is taken as a window handle.
  // On a control every non-zero number is taken as a handle.
  if (a[1].is_number() && a[1].as_int() >= 1 && a[1].as_int() <= Control::count() &&
      is_form_object(self)) {
    const xb::Value object = window_object(first_window(Control(static_cast<int>(a[1].as_int()))));
    // A control without an object is still a valid target: its index stands in for it.
    target = object.is_object() ? object : a[1];
  } else if (a[1].is_number() && a[1].as_int() != 0) {
    const xb::Value object = window_object(to_handle<HWND>(a[1]));
    // An unknown handle leaves the target at self, as does a zero or missing second argument.
    if (object.is_object()) target = object;
  }
  return run_for(form, target, message, param);
}

// One body serves both POST and SEND. A control takes (number, parameter), a form takes (number,
// second number, parameter).
template <bool Post>
xb::Value message(const xb::Value& self, xb::Args a) {
  const xb::Value form = form_object_of(self);
  // Without a form object, or with the form's LACTION off, the answer is false and neither the
  // store nor the message queue is touched. The control's own LACTION is not consulted.
  if (!form.is_object() || !var(form, "LACTION").as_bool()) return false;
  const bool control = !is_form_object(self);
  // The parameter may be any value and does not fit in the two message words, so it waits in the
  // form's store, written before the message goes out. For a form, POST(5, 3, "x") stores "x"
  // under 5 and sends 5 and 3; DOEVENT(5, 3) on that form then finds "x" again.
  xb::send(var(form, "OPARAM"), "SET", a[0], control ? a[1] : a[2]);
  const HWND h = window_of(form);
  const WPARAM w = static_cast<WPARAM>(a[0].as_int());
  const LPARAM l = control ? static_cast<LPARAM>(var(self, "NHANDLE").as_int())
                           : static_cast<LPARAM>(a[1].as_int());
  const UINT m = static_cast<UINT>(control ? control_message : form_message);
  // Posting only reports whether the message was queued, before any handler has run. Sending waits
  // for the window procedure and returns its result.
  if (Post) return PostMessageA(h, m, w, l) != FALSE;
  return static_cast<long long>(SendMessageA(h, m, w, l));
}

// Also runs as the destructor. Each store is set to NIL after its own DESTROY, so the is_object
// test skips it when the method runs a second time. NHANDLE is kept because the last step still
// needs it to unregister the window.
xb::Value destroy(const xb::Value& self, xb::Args) {
  for (const char* store :
       {"OCARGO", "OEVENT", "OUSERKEYS", "ONAME", "OHAND", "OPROP", "OPARAM", "OONEVENTBLOCK"}) {
    xb::Value& v = var(self, store);
    if (v.is_object()) xb::send(v, "DESTROY");
    v = xb::Value{};
  }
  delete_window_object(window_of(self));
  return {};
}

// A form object answers the name of one of its controls with that control's value.
xb::Value form_unknown(const xb::Value& self, std::string_view name, xb::Args a) {
  // An assignment arrives as the name with a leading underscore and exactly one argument: _PRICE
  // with 10 sets control PRICE to 10, and PRICE without arguments reads it.
  const bool assign = !name.empty() && name.front() == '_' && a.count() == 1;
  const std::string control(assign ? name.substr(1) : name);
  const Control c = entry_of(control, var(self, "CNAME").as_string());
  if (c.in_use() && (a.count() == 0 || assign)) {
    if (assign) set_value(c, a[0]);
    // After an assignment the value is read back from the control, so the caller gets what the
    // control now holds rather than what was passed in.
    return get_value(c);
  }
  return xb::unknown_message(self, name, a);
}

// Self must be a form object here. Names are looked up in upper case, matching how control_define
// files them; any other key is taken as a window handle.
xb::Value get_obj(const xb::Value& self, xb::Args a) {
  if (a[0].is_string()) return xb::send(var(self, "ONAME"), "GET", xb::upper(a[0].as_string()));
  return xb::send(var(self, "OHAND"), "GET", a[0]);
}

// Adds the variables and methods that form and control objects share, and returns the builder so
// the caller can go on chaining. Methods that differ between the two kinds ask ISWINDOW at run
// time through is_form_object.
xb::ClassBuilder& common(xb::ClassBuilder& b) {
  for (const char* d : {"CVAR", "CNAME", "CTYPE"}) b.data(d, "", xb::Scope::Protected);
  for (const char* d : {"NINDEX", "NHANDLE", "NPARENT"}) b.data(d, 0, xb::Scope::Protected);
  b.data("CCHR", ",", xb::Scope::Protected).data("LACTION", true, xb::Scope::Protected);
  for (const char* d : {"OSTATUSBAR", "OPROP", "ONAME", "OHAND"})
    b.data(d, xb::Value{}, xb::Scope::Protected);
  for (const char* d :
       {"OAPP", "OCARGO", "OUSERKEYS", "OEVENT", "OONEVENTBLOCK", "OPARAM", "OEVENTS"})
    b.data(d);
  return b.method("DEF", define)
      .method("INDEX", [](const xb::Value& self, xb::Args) { return var(self, "NINDEX"); })
      .method("NAME", [](const xb::Value& self, xb::Args) { return var(self, "CNAME"); })
      .method("HANDLE", [](const xb::Value& self, xb::Args) { return var(self, "NHANDLE"); })
      .method("PARENT", [](const xb::Value& self, xb::Args) { return var(self, "NPARENT"); })
      .method("TYPE", [](const xb::Value& self, xb::Args) { return var(self, "CTYPE"); })
      .method("VARNAME", [](const xb::Value& self, xb::Args) { return var(self, "CVAR"); })
      .method("EVENT", event)
      .method("DOEVENT", do_event)
      .method("POST", message<true>)
      .method("POSTMSG", message<true>)
      .method("SEND", message<false>)
      .method("SENDMSG", message<false>)
      .method("WM_NMSGW", [](const xb::Value&, xb::Args) -> xb::Value { return form_message; })
      .method("WM_NMSGC", [](const xb::Value&, xb::Args) -> xb::Value { return control_message; })
      .method("ACTION", [](const xb::Value& self, xb::Args) { return var(self, "LACTION"); })
      .method("_ACTION",
              [](const xb::Value& self, xb::Args a) {
                // The stored value is forced to a logical, while the caller gets back the argument
                // as given.
                var(self, "LACTION") = a[0].as_bool();
                return a[0];
              })
      .method("SETPROP",
              [](const xb::Value& self, xb::Args a) {
                // Properties live in the form's store even when set through a control, so a form
                // and all its controls share one set of keys.
                return xb::send(var(form_object_of(self), "OPROP"), "SET", a[0], a[1]);
              })
      .method("GETPROP",
              [](const xb::Value& self, xb::Args a) {
                const xb::Value store = var(form_object_of(self), "OPROP");
                // Without a key the whole store is returned, not a single property.
                return a.count() == 0 ? store : xb::send(store, "GET", a[0]);
              })
      .method("DELPROP",
              [](const xb::Value& self, xb::Args a) {
                return xb::send(var(form_object_of(self), "OPROP"), "DEL", a[0]);
              })
      .method("GETOBJ",
              [](const xb::Value& self, xb::Args a) { return get_obj(form_object_of(self), a); })
      .method("DESTROY", destroy)
      .destructor("DESTROY");
}

const xb::Class& window_data_class() {
  // The class is built on the first call and kept for the life of the program; later calls return
  // the same one.
  static const xb::Class& c = []() -> const xb::Class& {
    xb::ClassBuilder b("TWNDDATA");
    common(b)
        .method("NEW",
                [](const xb::Value& self, xb::Args) {
                  var(self, "OAPP") = xb::call("ODLU2PIXEL", xb::Args{});
                  return self;
                })
        .method("ISWINDOW", [](const xb::Value&, xb::Args) -> xb::Value { return true; })
        .method("ISCONTROL", [](const xb::Value&, xb::Args) -> xb::Value { return false; })
        .method("TITLE",
                [](const xb::Value& self, xb::Args) -> xb::Value {
                  return window_text(window_of(self));
                })
        .method("RELEASE",
                [](const xb::Value& self, xb::Args) {
                  // The close request is posted, so RELEASE returns before the window handles it.
                  // With LACTION off the request is dropped.
                  if (var(self, "LACTION").as_bool()) PostMessageA(window_of(self), WM_CLOSE, 0, 0);
                  return xb::Value{};
                })
        .on_unknown(form_unknown);
    return b.build();
  }();
  return c;
}

// NEW must have run first, because it sets OWIN. The control is then filed in its form under both
// upper-case name and handle, the two keys GETOBJ searches and DEL removes.
xb::Value control_define(const xb::Value& self, xb::Args a) {
  define(self, a);
  const xb::Value form = var(self, "OWIN");
  if (form.is_object()) {
    xb::send(var(form, "ONAME"), "SET", xb::upper(var(self, "CNAME").as_string()), self);
    xb::send(var(form, "OHAND"), "SET", var(self, "NHANDLE"), self);
  }
  return self;
}

xb::Value control_value(const xb::Value& self, xb::Args) {
  return get_value(Control(static_cast<int>(var(self, "NINDEX").as_int())));
}

const xb::Class& control_data_class() {
  static const xb::Class& c = []() -> const xb::Class& {
    // Deriving from the form class gives controls all shared methods; ISWINDOW and ISCONTROL are
    // overridden so that the shared code can tell the two apart.
    xb::ClassBuilder b("TCNLDATA", window_data_class());
    b.data("OWIN", xb::Value{}, xb::Scope::Protected)
        .method("NEW",
                [](const xb::Value& self, xb::Args a) {
                  var(self, "OWIN") = a[0];
                  return self;
                })
        .method("DEF", control_define)
        .method("ISWINDOW", [](const xb::Value&, xb::Args) -> xb::Value { return false; })
        .method("ISCONTROL", [](const xb::Value&, xb::Args) -> xb::Value { return true; })
        .method("WINDOW", [](const xb::Value& self, xb::Args) { return var(self, "OWIN"); })
        .method("VALUE", control_value)
        .method("_VALUE",
                [](const xb::Value& self, xb::Args a) {
                  const Control entry(static_cast<int>(var(self, "NINDEX").as_int()));
                  set_value(entry, a[0]);
                  return get_value(entry);
                })
        .method("CAPTION",
                [](const xb::Value& self, xb::Args) -> xb::Value {
                  return window_text(window_of(self));
                })
        .method("DEL", [](const xb::Value& self, xb::Args) {
          // Takes the control out of its form's two lookup stores only. The object, its own stores
          // and its window registration stay until DESTROY.
          const xb::Value form = var(self, "OWIN");
          if (form.is_object()) {
            xb::send(var(form, "ONAME"), "DEL", xb::upper(var(self, "CNAME").as_string()));
            xb::send(var(form, "OHAND"), "DEL", var(self, "NHANDLE"));
          }
          return xb::Value{};
        });
    return b.build();
  }();
  return c;
}

// Each pair of names yields its own class with its own static, differing from TCNLDATA by one
// extra variable that NEW fills from its second argument.
template <const char* Name, const char* Extra>
const xb::Class& control_subclass() {
  static const xb::Class& c = xb::ClassBuilder(Name, control_data_class())
                                  .data(Extra, xb::Value{}, xb::Scope::Protected)
                                  .method("NEW",
                                          [](const xb::Value& self, xb::Args a) {
                                            var(self, "OWIN") = a[0];
                                            var(self, Extra) = a[1];
                                            return self;
                                          })
                                  .build();
  return c;
}

// These are named arrays because a string literal cannot be a template argument.
constexpr char get_name[] = "TGETDATA", get_extra[] = "OGETBOX";
constexpr char bar_name[] = "TSTBDATA", bar_extra[] = "OSTBEXTRA";
constexpr char browse_name[] = "TZLTDATA", browse_extra[] = "OTBROWSE";

// Takes the arguments of DEF. An empty index, name or handle gives NIL and no object; a missing
// parent becomes 0, and a missing type or variable name becomes "".
xb::Value own_window_data(xb::Args a) {
  if (xb::is_empty(a[0]) || xb::is_empty(a[1]) || xb::is_empty(a[2])) return {};
  const xb::Value o = xb::send(window_data_class().instantiate(), "NEW");
  return xb::send(o, "DEF", a[0], a[1], a[2], a[3].is_nil() ? xb::Value(0) : a[3],
                  a[4].is_nil() ? xb::Value("") : a[4], a[5].is_nil() ? xb::Value("") : a[5]);
}

xb::Value own_control_data(xb::Args a) {
  if (xb::is_empty(a[0]) || xb::is_empty(a[1]) || xb::is_empty(a[2]) || xb::is_empty(a[3]))
    return {};
  // The form may be passed as seventh argument; otherwise it is looked up by the parent handle.
  // The form's object must therefore exist before those of its controls, or the result is NIL.
  const xb::Value form = a[6].is_object() ? a[6] : window_object(to_handle<HWND>(a[3]));
  if (!form.is_object()) return {};
  const Control c(static_cast<int>(a[0].as_int()));
  // The type is compared exactly, in upper case. "GETBOX" gives a TGETDATA whose OGETBOX comes
  // from type_info2, "TBROWSE" a TZLTDATA holding the control's id, and a type not named here a
  // plain TCNLDATA.
  const std::string type(a[4].as_string());
  xb::Value o;
  if (type == "TBROWSE")
    o = xb::send(control_subclass<browse_name, browse_extra>().instantiate(), "NEW", form, c.id());
  else if (type == "GETBOX")
    o = xb::send(control_subclass<get_name, get_extra>().instantiate(), "NEW", form,
                 c.type_info2());
  else if (type == "STATUSBAR")
    o = xb::send(control_subclass<bar_name, bar_extra>().instantiate(), "NEW", form);
  else
    o = xb::send(control_data_class().instantiate(), "NEW", form);
  // DEF runs after NEW has set the form, so the new object is registered by window and filed in
  // its form before the caller receives it.
  return xb::send(o, "DEF", a[0], a[1], a[2], a[3], a[4], a[5]);
}

}  // namespace

// The subclass entries use the same template arguments as own_control_data, so both ways of
// creating an object share one class each.
const xb::Exports window_object_exports{
    xb::class_function<window_data_class>("TWNDDATA"),
    xb::class_function<control_data_class>("TCNLDATA"),
    xb::class_function<control_subclass<get_name, get_extra>>("TGETDATA"),
    xb::class_function<control_subclass<bar_name, bar_extra>>("TSTBDATA"),
    xb::class_function<control_subclass<browse_name, browse_extra>>("TZLTDATA"),
    xb::raw("OWNDDATA", own_window_data),
    xb::raw("OCNLDATA", own_control_data),
};

}  // namespace velmora
