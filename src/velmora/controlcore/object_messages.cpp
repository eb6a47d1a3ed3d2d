// The object layer's hooks (objects made at definition, released with their entry, and object
// messages handed to them), the This snapshot, object messages by name, records to and from a
// keyed store, and a readable dump of values for the log.
#include <windows.h>

#include <string>

#include "controlcore/control_access.hpp"
#include "controlcore/keyed_store.hpp"
#include "controlcore/object_layer.hpp"
#include "controlcore/typed_values.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "windows/message_loop.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

// --- hooks ----------------------------------------------------------------------------------

xb::Value on_window_init(int form, std::string_view key) {
  const Form f(form);
  return xb::call("OWNDDATA", form, f.name(), f.handle(), f.parent_handle(), f.type(),
                  std::string(key));
}

xb::Value on_control_init(int control, std::string_view key) {
  const Control c(control);
  const Form f = form_of(c);
  const xb::Value type = f.in_use() ? xb::Value(user_control_type(c)) : c.type();
  return xb::call("OCNLDATA", control, c.name(), handle_value(first_window(c)), c.parent_handle(),
                  type, std::string(key));
}

bool release_object(HWND h) {
  const xb::Value object = stored_window_object(h);
  if (!object.is_object()) return false;
  if (xb::has_message(object, "DEL")) xb::send(object, "DEL");
  if (xb::has_message(object, "DESTROY")) xb::send(object, "DESTROY");
  delete_window_object(h);
  return true;
}

bool on_window_release(int form) { return release_object(to_handle<HWND>(Form(form).handle())); }
bool on_control_release(int control) { return release_object(first_window(Control(control))); }

xb::Value on_window_launch(HWND h, const xb::Value&, const xb::Value& wparam,
                           const xb::Value& lparam) {
  const xb::Value object = window_object(h);
  return object.is_object() ? xb::send(object, "DOEVENT", wparam, lparam) : xb::Value{};
}

xb::Value on_control_launch(HWND, const xb::Value&, const xb::Value& wparam,
                            const xb::Value& control) {
  if (xb::is_empty(control)) return {};
  const xb::Value object = window_object(to_handle<HWND>(control));
  return object.is_object() ? xb::send(object, "DOEVENT", wparam, control) : xb::Value{};
}

// --- This -----------------------------------------------------------------------------------

void set_key(const xb::Value& store, const char* key, const xb::Value& v) {
  xb::send(store, "SET", key, v);
}

std::string text_or_empty(const xb::Value& v) {
  return v.is_string() ? v.to_std_string() : std::string();
}

xb::Value this_snapshot(xb::Args a) {
  const bool set_this = a[0].is_logical() ? a[0].as_bool() : a[1].as_bool();
  const xb::Value target = a[0].is_logical() ? xb::Value{} : a[0];
  const xb::Value store = new_upper_store();
  set_key(store, "FORMINDEX", slot(Slot::this_form_index));
  set_key(store, "EVENTTYPE", slot(Slot::this_event_type));
  set_key(store, "TYPE", slot(Slot::this_type));
  set_key(store, "INDEX", slot(Slot::this_index));
  set_key(store, "FORMNAME", text_or_empty(slot(Slot::this_form_name)));
  set_key(store, "CONTROLNAME", text_or_empty(slot(Slot::this_control_name)));
  set_key(store, "FOCUSEDFORM", "");
  set_key(store, "FOCUSEDCONTROL", "");
  set_key(store, "FOCUSEDCONTROLINDEX", 0);
  const xb::Value focus = handle_value(GetFocus());
  int p1 = 0, p2 = 0;
  int control = 0;
  for (int i = 1; i <= Control::count() && control == 0; ++i)
    if (Control(i).in_use() && compare_handle(Control(i).handle(), focus, &p1, &p2)) control = i;
  if (control > 0) {
    set_key(store, "FOCUSEDCONTROLINDEX", control);
    set_key(store, "FOCUSEDCONTROL", Control(control).name());
    set_key(store, "FOCUSEDFORM", form_of(Control(control)).name());
  } else if (const int f = form_index_of_handle(focus); f > 0) {
    set_key(store, "FOCUSEDFORM", Form(f).name());
  }
  const std::string focused_form = text_or_empty(xb::send(store, "GET", "FOCUSEDFORM"));
  if (!focused_form.empty() &&
      xb::upper(focused_form) != xb::upper(text_or_empty(slot(Slot::this_form_name)))) {
    const Form f = form_named(focused_form);
    const xb::Value type = f.type().as_string() == "C" ? xb::Value("W") : f.type();
    set_key(store, "FORMNAME", f.name());
    set_key(store, "FORMINDEX", f.index());
    set_key(store, "EVENTTYPE", "");
    set_key(store, "TYPE", type);
    set_key(store, "INDEX", f.index());
    set_key(store, "CONTROLNAME", "");
    if (set_this) set_this_form(f, "", type.as_string());
  }
  std::string control_name = text_or_empty(xb::send(store, "GET", "CONTROLNAME"));
  if (control_name.empty()) control_name = text_or_empty(xb::send(store, "GET", "FOCUSEDCONTROL"));
  const std::string form_name = text_or_empty(xb::send(store, "GET", "FORMNAME"));
  if (const Control c = entry_of(control_name, form_name); !control_name.empty() && c.in_use()) {
    set_key(store, "CONTROLCARGO", c.cargo());
    set_key(store, "CONTROLHANDLE", c.handle());
    set_key(store, "CONTROLPARENTHANDLE", c.parent_handle());
    set_key(store, "CONTROLPARENTNAME", form_of(c).name());
  }
  if (const Form f = form_named(form_name); f.in_use()) {
    set_key(store, "FORMCARGO", f.cargo());
    set_key(store, "FORMHANDLE", f.handle());
    set_key(store, "FORMPARENTHANDLE", f.parent_handle());
    const int parent = form_index_of_handle(f.parent_handle());
    set_key(store, "FORMPARENTNAME", parent > 0 ? Form(parent).name() : xb::Value(""));
    set_key(store, "FORMOBJECT", window_object(to_handle<HWND>(f.handle())));
  }
  // A target sets This to a form; a saved snapshot restores it.
  int form = 0;
  if (target.is_object() && xb::class_name(target) == "TWNDDATA")
    form = form_named(xb::send(target, "NAME").as_string()).index();
  else if (target.is_string())
    form = form_named(target.as_string()).index();
  else if (target.is_number() && target.as_int() > 0)
    form = static_cast<int>(target.as_int());
  if (form > 0) {
    const Form f(form);
    slot(Slot::this_form_index) = form;
    slot(Slot::this_event_type) = "";
    slot(Slot::this_type) = f.type().as_string() == "C" ? xb::Value("W") : f.type();
    slot(Slot::this_index) = form;
    slot(Slot::this_form_name) = f.name();
    slot(Slot::this_control_name) = "";
  } else if (target.is_object() && !xb::is_empty(xb::send(target, "GET", "FORMINDEX"))) {
    slot(Slot::this_form_index) = xb::send(target, "GET", "FORMINDEX");
    slot(Slot::this_event_type) = xb::send(target, "GET", "EVENTTYPE");
    slot(Slot::this_type) = xb::send(target, "GET", "TYPE");
    slot(Slot::this_index) = xb::send(target, "GET", "INDEX");
    slot(Slot::this_form_name) = xb::send(target, "GET", "FORMNAME");
    slot(Slot::this_control_name) = xb::send(target, "GET", "CONTROLNAME");
  }
  return store;
}

// --- object messages ------------------------------------------------------------------------

xb::Value message_number(const xb::Value& target, const xb::Value& message) {
  if (!message.is_string()) return message;
  const xb::Value events = xb::send(target, "OEVENTS");
  return events.is_object() ? xb::send(events, "GET", message, message) : message;
}

template <bool Post>
xb::Value application_message(xb::Args a) {
  const xb::Value app = xb::call("ODLU2PIXEL", xb::Args{});
  if (xb::send(app, "ISERROR").as_bool()) return xb::send(app, "CERROR");
  if (!xb::send(app, "ISMSG").as_bool()) return {};
  const xb::Value number = message_number(app, a[0]);
  if (!number.is_number()) return {};
  if (Post) {
    do_events();
    return xb::send(app, "POSTMSG", number, a[1].is_nil() ? xb::Value(0) : a[1], a[2]);
  }
  return xb::send(app, "SENDMSG", number, a[1].is_nil() ? xb::Value(0) : a[1], a[2]);
}

template <bool Post>
xb::Value window_message(xb::Args a) {
  xb::Value target;
  if (a[1].is_object()) {
    target = a[1];
  } else if (a[1].is_string()) {
    target = window_object(to_handle<HWND>(form_named(a[1].as_string()).handle()));
  } else {
    const Form f(static_cast<int>(slot(Slot::this_form_index).as_int()));
    if (f.index() > 0) target = window_object(to_handle<HWND>(f.handle()));
  }
  if (!target.is_object()) return {};
  const xb::Value number = message_number(target, a[0]);
  if (!number.is_number()) return {};
  const bool control = !xb::send(target, "ISWINDOW").as_bool();
  if (Post) do_events();
  const char* how = Post ? "POSTMSG" : "SENDMSG";
  return control ? xb::send(target, how, number, a[2]) : xb::send(target, how, number, 0, a[2]);
}

// --- records ------------------------------------------------------------------------------

xb::Value field_list(const xb::Value& fields) {
  if (fields.is_string()) {
    const std::string text(xb::all_trim(fields.as_string()));
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') return xb::eval(text);
    xb::Array list;
    std::size_t start = 0;
    for (;;) {
      const auto comma = text.find(',', start);
      list.push_back(std::string(xb::all_trim(
          text.substr(start, comma == std::string::npos ? std::string::npos : comma - start))));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return list;
  }
  return fields;
}

std::string field_name_of(const xb::Value& element) {
  const xb::Value name = element.is_array() ? xb::Array::of(element)->item(1) : element;
  return name.is_string() ? xb::upper(xb::all_trim(name.as_string())) : std::string();
}

xb::Value record_get(const xb::Value& fields, const xb::Value& store_arg) {
  const xb::Value store = store_arg.is_object() ? store_arg : new_upper_store();
  auto list = xb::Array::of(field_list(fields));
  if (!list) {
    for (int i = 1; i <= xb::fcount(); ++i)
      xb::send(store, "SET", xb::field_name(i), xb::field_get(i));
    return store;
  }
  for (const xb::Value& element : *list) {
    const std::string name = field_name_of(element);
    if (const int pos = name.empty() ? 0 : xb::field_pos(name); pos > 0)
      xb::send(store, "SET", name, xb::field_get(pos));
  }
  return store;
}

bool writable(int pos) {
  auto structure = xb::db_struct();
  const std::string type(
      xb::Array::of(structure.item(static_cast<std::size_t>(pos)))->item(2).as_string());
  return type != "+" && type != "^" && type != "=";
}

bool record_put(const xb::Value& store, const xb::Value& fields) {
  if (!store.is_object()) return false;
  bool written = false;
  auto put = [&](const std::string& name, const xb::Value& v) {
    const int pos = xb::field_pos(name);
    if (v.is_nil() || pos == 0 || !writable(pos)) return;
    xb::field_put(pos, v);
    written = true;
  };
  if (auto list = xb::Array::of(field_list(fields))) {
    for (const xb::Value& element : *list)
      if (const std::string name = field_name_of(element); !name.empty())
        put(name, xb::send(store, "GET", name));
  } else if (auto pairs = xb::Array::of(xb::send(store, "GETALL"))) {
    for (const xb::Value& pair : *pairs) {
      auto p = xb::Array::of(pair);
      put(xb::upper(p->item(1).as_string()), p->item(2));
    }
  }
  return written;
}

// --- the log -----------------------------------------------------------------------------

void dump(std::string& out, const xb::Value& v, std::size_t width, bool deep, int depth);

void dump_entries(std::string& out, const xb::Value& pairs, std::size_t width, bool deep,
                  int depth) {
  auto list = xb::Array::of(pairs);
  if (!list) return;
  for (std::size_t i = 1; i <= list->size(); ++i) {
    auto p = xb::Array::of(list->item(i));
    std::string index = std::to_string(i);
    if (index.size() + 1 < width) index.resize(width - 1, '.');
    std::string key = display_text(p->item(1));
    if (key.size() < width) key.resize(width, ' ');
    out.append("\r\n").append(index).append(" ").append(key).append(" = ");
    if (p->item(2).is_object() && deep && depth < 8)
      dump(out, p->item(2), width + 5, deep, depth + 1);
    else if (p->item(2).is_array() && deep)
      out += xb::value_to_expression(p->item(2));
    else
      out.append(p->item(2).is_object() ? "O:" + std::string(xb::class_name(p->item(2)))
                                        : display_text(p->item(2)));
  }
}

void dump(std::string& out, const xb::Value& v, std::size_t width, bool deep, int depth) {
  if (v.is_object()) {
    out.append("O:").append(xb::class_name(v));
    if (xb::has_message(v, "GETALL"))
      dump_entries(out, xb::send(v, "GETALL"), width, deep, depth);
    else if (xb::has_message(v, "ISWINDOW"))
      out.append(" ")
          .append(display_text(xb::send(v, "NAME")))
          .append(" ")
          .append(display_text(xb::send(v, "TYPE")));
    return;
  }
  if (auto list = xb::Array::of(v)) {
    out += xb::value_to_expression(v);
    for (std::size_t i = 1; i <= list->size(); ++i) {
      out.append("\r\n").append(std::to_string(i)).append(" ");
      if (list->item(i).is_object() || list->item(i).is_array())
        dump(out, list->item(i), width, deep, depth + 1);
      else
        out += display_text(list->item(i));
    }
    return;
  }
  out += display_text(v);
}

// _O2LOG (value, [width], [title], [deep], [file]): the dump goes to the log file, or is
// returned when the file argument asks for it (made in memory, no file involved).
xb::Value to_log(xb::Args a) {
  const std::size_t width = a[1].is_number() ? static_cast<std::size_t>(a[1].as_int()) : 19;
  std::string text;
  if (a[2].is_string() && !a[2].as_string().empty())
    text.append("\r\n").append(a[2].as_string());
  else if (!a[2].is_nil())
    text += "\r\n";
  xb::Value v = a[0];
  if (v.is_string()) {
    const std::string s = xb::upper(v.as_string());
    if (const auto star = s.find('*'); star != std::string::npos) {
      const std::string what = s.substr(0, star + 1);
      if (what == "F*" || what == "FORM*" || what == "FORMS*")
        v = xb::call("QVL_GETFORMS", s.substr(star + 1), true);
    }
  }
  dump(text, v, width, a[3].as_bool(), 0);
  if (a[4].is_logical() || a[4].is_number() || a[4].is_date()) return text;
  const xb::Value file = a[4].is_string() ? a[4] : xb::Value("_MsgLog.txt");
  call_family("_LOGFILE", file, text);
  return true;
}

}  // namespace

const xb::Exports object_message_exports{
    xb::function<on_window_init>("DO_ONWNDINIT"),
    xb::function<on_control_init>("DO_ONCTLINIT"),
    xb::function<on_window_release>("DO_ONWNDRELEASE"),
    xb::function<on_control_release>("DO_ONCTLRELEASE"),
    xb::function<on_window_launch>("DO_ONWNDLAUNCH"),
    xb::function<on_control_launch>("DO_ONCTLLAUNCH"),
    xb::raw("_OTHIS", this_snapshot),
    xb::raw("_PPOST", application_message<true>),
    xb::raw("_PSEND", application_message<false>),
    xb::raw("_WPOST", window_message<true>),
    xb::raw("_WSEND", window_message<false>),
    xb::function<record_get>("ORECGET"),
    xb::function<record_put>("ORECPUT"),
    xb::raw("_O2LOG", to_log),
};

}  // namespace velmora
