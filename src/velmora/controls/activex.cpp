// ActiveX controls ("ACTIVEX"): a control named by its ProgID hosted in the system's host window
// class, reached through its IDispatch as an automation object, with an event sink of ours on
// its first usable connection point so that its events run xBase handlers.
#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include <atomic>
#include <string>

#include "controls/ole_automation.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "windows/events.hpp"
#include "windows/message_boxes.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/class.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"
#include "xbase/reentry.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// --- the host library -----------------------------------------------------------------------

// Loaded on first use, and unloaded when the last host window goes.
struct AtlLibrary {
  HMODULE module = nullptr;
  BOOL(WINAPI* init)() = nullptr;
  HRESULT(WINAPI* get_control)(HWND, IUnknown**) = nullptr;
  int users = 0;
};
AtlLibrary atl;

bool atl_init() {
  if (!atl.module) {
    atl.module = LoadLibraryA("Atl.Dll");
    if (!atl.module) return false;
    atl.init = proc_cast<BOOL(WINAPI*)()>(GetProcAddress(atl.module, "AtlAxWinInit"));
    atl.get_control = proc_cast<HRESULT(WINAPI*)(HWND, IUnknown**)>(
        GetProcAddress(atl.module, "AtlAxGetControl"));
    if (!atl.init || !atl.get_control) {
      FreeLibrary(atl.module);
      atl = AtlLibrary{};
      return false;
    }
    atl.init();
  }
  return true;
}

// Frees the library once no host window of ours is left.
void atl_end() {
  if (atl.module && atl.users <= 0) {
    FreeLibrary(atl.module);
    atl = AtlLibrary{};
  }
}

HWND create_host(HWND parent, std::string_view prog_id) {
  if (!atl_init()) return nullptr;
  const std::string text(prog_id);
  const HWND h = CreateWindowExA(0, "AtlAxWin", text.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                 parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (h) ++atl.users;
  return h;
}

IDispatch* dispatch_of_host(HWND host) {
  if (!host || !atl_init()) return nullptr;
  IUnknown* unknown = nullptr;
  if (FAILED(atl.get_control(host, &unknown)) || !unknown) return nullptr;
  IDispatch* dispatch = nullptr;
  unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  unknown->Release();
  return dispatch;
}

// --- the event sink -------------------------------------------------------------------------

// COM objects are freed by their own Release, never through a base pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class EventSink final : public IDispatch {
 public:
  EventSink(xb::Value events, xb::Value handlers)
      : events_(std::move(events)), handlers_(std::move(handlers)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == interface_) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    xb::ReentryGuard guard;
    guard.run([&] { dispatch_event(id, params); });
    return S_OK;
  }

  IID interface_ = IID_IDispatch;
  IConnectionPoint* point = nullptr;
  DWORD cookie = 0;

 private:
  ~EventSink() = default;
  void dispatch_event(DISPID id, DISPPARAMS* params);

  std::atomic<ULONG> refs_{0};
  xb::Value events_;
  xb::Value handlers_;
};
#pragma GCC diagnostic pop

// The handler of a DISPID is called with the event's arguments in their declared order (the
// last VARIANT first), passed by reference so that it may change them; by-reference
// arguments are written back.
void EventSink::dispatch_event(DISPID id, DISPPARAMS* params) {
  const auto events = xb::Array::of(events_);
  const auto handlers = xb::Array::of(handlers_);
  if (!events || !handlers) return;
  std::size_t at = 0;
  for (std::size_t i = 0; i < events->size() && at == 0; ++i)
    if ((*events)[i].is_number() && (*events)[i].as_int() == id) at = i + 1;
  if (at == 0) return;
  const auto pair = xb::Array::of(handlers->item(at));
  if (!pair) return;
  const xb::Value handler = pair->item(1);
  const xb::Value object = pair->item(2);
  const UINT count = params ? std::min<UINT>(params->cArgs, 32) : 0;
  std::vector<xb::Value> args(count);
  for (UINT i = 0; i < count; ++i)
    args[i] = xb::make_reference(from_variant(params->rgvarg[params->cArgs - 1 - i]));
  const xb::Args call(args.data(), args.size());
  if (handler.is_block()) {
    xb::eval_value(handler, call);
  } else if (handler.is_symbol()) {
    xb::call(*handler.as_symbol(), call);
  } else if (handler.is_string()) {
    if (object.is_object() && xb::has_message(object, handler.as_string()))
      xb::send(object, handler.as_string(), call);
    else if (const xb::Symbol* s = xb::find_symbol(handler.as_string()))
      xb::call(*s, call);
    else
      return;
  } else {
    return;
  }
  for (UINT i = 0; i < count; ++i)
    write_back(params->rgvarg[params->cArgs - 1 - i], args[i].deref());
}

// SETUPCONNECTIONPOINT: the sink advised to the first connection point whose interface can be
// told; the sink handle goes to the by-reference argument, 0 when none.
long long setup_connection_point(const xb::Value& dispatch, xb::Ref sink_handle,
                                 const xb::Value& events, const xb::Value& handlers) {
  sink_handle.set(0);
  auto* d = to_handle<IDispatch*>(dispatch);
  if (!d) return E_POINTER;
  auto* sink = new (std::nothrow) EventSink(events, handlers);
  if (!sink) return E_OUTOFMEMORY;
  sink->AddRef();
  IConnectionPointContainer* container = nullptr;
  HRESULT hr =
      d->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  IEnumConnectionPoints* points = nullptr;
  if (SUCCEEDED(hr)) hr = container->EnumConnectionPoints(&points);
  IConnectionPoint* chosen = nullptr;
  if (SUCCEEDED(hr)) {
    hr = E_FAIL;
    IConnectionPoint* p = nullptr;
    while (!chosen && points->Next(1, &p, nullptr) == S_OK) {
      if (SUCCEEDED(p->GetConnectionInterface(&sink->interface_))) {
        chosen = p;
        hr = S_OK;
      } else {
        p->Release();
      }
    }
    points->Release();
  }
  if (container) container->Release();
  if (SUCCEEDED(hr)) hr = chosen->Advise(sink, &sink->cookie);
  if (SUCCEEDED(hr)) {
    sink->point = chosen;
    sink_handle.set(handle_value(static_cast<IDispatch*>(sink)));
  } else if (chosen) {
    chosen->Release();
  }
  sink->Release();  // the connection point keeps the sink alive
  return hr;
}

void shutdown_connection_point(const xb::Value& handle) {
  auto* sink = static_cast<EventSink*>(to_handle<IDispatch*>(handle));
  if (!sink) return;
  IConnectionPoint* point = sink->point;
  const DWORD cookie = sink->cookie;
  sink->point = nullptr;
  if (!point) return;
  point->Unadvise(cookie);  // the sink frees itself with its last reference
  point->Release();
}

void release_dispatch(const xb::Value& dispatch) {
  if (auto* d = to_handle<IDispatch*>(dispatch)) d->Release();
}

// --- TActiveX -------------------------------------------------------------------------------

const xb::Class& activex_class();

xb::Value& field(const xb::Value& self, std::string_view name) {
  static xb::Value none;
  xb::ObjectData* o = self.object_data();
  const std::size_t at = o ? o->cls().slot(name) : xb::Class::npos;
  return at == xb::Class::npos ? (none = xb::Value()) : o->ivars[at];
}

int number(const xb::Value& self, std::string_view name) {
  return static_cast<int>(field(self, name).as_int());
}

HWND form_window_of(const xb::Value& self) {
  return to_handle<HWND>(form_named(field(self, "CWINDOWNAME").as_string()).handle());
}

SIZE form_size(const xb::Value& self) {
  RECT r{};
  GetClientRect(form_window_of(self), &r);
  return {r.right, r.bottom};
}

void remember_form_size(const xb::Value& self) {
  const SIZE s = form_size(self);
  field(self, "NOLDWINWIDTH") = static_cast<int>(s.cx);
  field(self, "NOLDWINHEIGHT") = static_cast<int>(s.cy);
}

void move_host(const xb::Value& self) {
  MoveWindow(to_handle<HWND>(field(self, "HWND")), number(self, "NCOL"), number(self, "NROW"),
             number(self, "NWIDTH"), number(self, "NHEIGHT"), TRUE);
}

xb::Value ax_new(const xb::Value& self, xb::Args a) {
  field(self, "CWINDOWNAME") = a[0];
  field(self, "CPROGID") = a[1];
  const SIZE s = form_size(self);
  field(self, "NROW") = a.has(2) ? a[2] : xb::Value(0);
  field(self, "NCOL") = a.has(3) ? a[3] : xb::Value(0);
  field(self, "NWIDTH") = a.has(4) ? a[4] : xb::Value(static_cast<int>(s.cx));
  field(self, "NHEIGHT") = a.has(5) ? a[5] : xb::Value(static_cast<int>(s.cy));
  remember_form_size(self);
  return self;
}

// Load: the host window, the control's dispatch, its automation object and the sink. A ProgID
// that cannot be created leaves no dispatch: the information box, and oOle stays NIL.
xb::Value ax_load(const xb::Value& self) {
  const HWND host = create_host(form_window_of(self), field(self, "CPROGID").as_string());
  field(self, "HWND") = handle_value(host);
  if (!host) return {};
  move_host(self);
  IDispatch* dispatch = dispatch_of_host(host);
  field(self, "HATL") = handle_value(dispatch);
  if (!dispatch) {
    message_info("The control " + field(self, "CPROGID").to_std_string() + " could not be created.",
                 "");
    return {};
  }
  field(self, "OOLE") = ole_object(dispatch);
  xb::Value args[4] = {handle_value(dispatch), xb::make_reference(0), field(self, "AAXEV"),
                       field(self, "AAXEXEC")};
  if (setup_connection_point(args[0], xb::Ref(xb::Args(args, 4), 1), args[2], args[3]) == 0)
    field(self, "HSINK") = args[1].deref();
  return field(self, "OOLE");
}

bool ax_resize(const xb::Value& self, int row, int col, int width, int height) {
  field(self, "NROW") = row;
  field(self, "NCOL") = col;
  field(self, "NWIDTH") = width;
  field(self, "NHEIGHT") = height;
  remember_form_size(self);
  if (!field(self, "BHIDE").as_bool()) move_host(self);
  return true;
}

bool ax_hide(const xb::Value& self) {
  MoveWindow(to_handle<HWND>(field(self, "HWND")), 0, 0, 0, 0, TRUE);
  field(self, "BHIDE") = true;
  return true;
}

bool ax_show(const xb::Value& self) {
  move_host(self);
  field(self, "BHIDE") = false;
  return true;
}

bool ax_refresh(const xb::Value& self) {
  ax_hide(self);
  return ax_show(self);
}

bool ax_adjust(const xb::Value& self) {
  const SIZE s = form_size(self);
  const int dw = number(self, "NOLDWINWIDTH") - (number(self, "NWIDTH") + number(self, "NCOL"));
  const int dh = number(self, "NOLDWINHEIGHT") - (number(self, "NHEIGHT") + number(self, "NROW"));
  field(self, "NWIDTH") = static_cast<int>(s.cx) - number(self, "NCOL") - dw;
  field(self, "NHEIGHT") = static_cast<int>(s.cy) - number(self, "NROW") - dh;
  move_host(self);
  remember_form_size(self);
  return true;
}

// Release clears what it releases, so that a second Release (or the form's end after it)
// does nothing.
bool ax_release(const xb::Value& self) {
  const HWND host = to_handle<HWND>(field(self, "HWND"));
  if (!field(self, "HSINK").is_nil() && field(self, "HSINK").as_int() != 0)
    shutdown_connection_point(field(self, "HSINK"));
  field(self, "HSINK") = xb::Value();
  if (xb::Value& ole = field(self, "OOLE"); ole.is_object()) {
    xb::send(ole, "RELEASE");
    ole = xb::Value();
  }
  if (field(self, "HATL").as_int() != 0) release_dispatch(field(self, "HATL"));
  field(self, "HATL") = xb::Value();
  if (host) {
    if (IsWindow(host)) DestroyWindow(host);
    --atl.users;
  }
  field(self, "HWND") = xb::Value();
  atl_end();
  return true;
}

xb::Value ax_event_map(const xb::Value& self, int dispid, const xb::Value& handler,
                       const xb::Value& object) {
  const auto events = xb::Array::of(field(self, "AAXEV"));
  const auto handlers = xb::Array::of(field(self, "AAXEXEC"));
  if (!events || !handlers) return {};
  std::size_t at = 0;
  for (std::size_t i = 0; i < events->size() && at == 0; ++i)
    if ((*events)[i].as_int() == dispid) at = i + 1;
  if (at == 0) {
    events->push_back(dispid);
    handlers->push_back(xb::Value::array({xb::Value(), xb::Value()}));
    at = events->size();
  }
  (*handlers)[at - 1] = xb::Value::array({handler, object});
  return {};
}

// A message the class does not know goes to the control's automation object; an assignment
// ("_NAME") writes the property. The forwarding answers NIL.
xb::Value ax_on_error(const xb::Value& self, std::string_view message, xb::Args args) {
  const xb::Value ole = field(self, "OOLE");
  if (ole.is_object()) xb::send(ole, message, args);
  return {};
}

const xb::Class& activex_class() {
  static const xb::Class& c =
      xb::ClassBuilder("TACTIVEX")
          .data("OOLE")
          .data("HWND")
          .data("CWINDOWNAME", "")
          .data("CPROGID", "")
          .data("HSINK")
          .data("HATL")
          .data("NROW", xb::Value(0))
          .data("NCOL", xb::Value(0))
          .data("NWIDTH", xb::Value(0))
          .data("NHEIGHT", xb::Value(0))
          .data("NOLDWINWIDTH", xb::Value(0))
          .data("NOLDWINHEIGHT", xb::Value(0))
          .data("BHIDE", xb::Value(false))
          .data("AAXEV", [] { return xb::Value::array(); })
          .data("AAXEXEC", [] { return xb::Value::array(); })
          .method("NEW", ax_new)
          .method<ax_load>("LOAD")
          .method<ax_resize>("RESIZE")
          .method<ax_hide>("HIDE")
          .method<ax_show>("SHOW")
          .method<ax_release>("RELEASE")
          .method<ax_refresh>("REFRESH")
          .method<ax_adjust>("ADJUST")
          .method("GETROW", [](const xb::Value& s, xb::Args) { return field(s, "NROW"); })
          .method("GETCOL", [](const xb::Value& s, xb::Args) { return field(s, "NCOL"); })
          .method("GETWIDTH", [](const xb::Value& s, xb::Args) { return field(s, "NWIDTH"); })
          .method("GETHEIGHT", [](const xb::Value& s, xb::Args) { return field(s, "NHEIGHT"); })
          .method<ax_event_map>("EVENTMAP")
          .on_unknown(ax_on_error)
          .build();
  return c;
}

// --- the control entry ----------------------------------------------------------------------

Control activex_named(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  return c.in_use() && c.type().as_string() == "ACTIVEX" ? c : Control(0);
}

void release_host(Control c) {
  if (const xb::Value host = c.id(); host.is_object()) ax_release(host);
}

// The form's end (or the control's) releases the host too: no sink stays advised.
void erase_activex(Control c) { release_host(c); }

void read_only_warning() {
  MessageBoxA(GetActiveWindow(), "This Property is Read Only!", "Warning",
              MB_OK | MB_ICONEXCLAMATION);
}

bool handled(bool yes) {
  slot(Slot::handler_processed) = yes;
  return yes;
}

xb::Value release_activex(std::string_view form, std::string_view control) {
  const Control c = activex_named(control, form);
  if (!handled(c.in_use())) return {};
  release_host(c);
  return {};
}

xb::Value get_activex_object(std::string_view form, std::string_view control) {
  const Control c = activex_named(control, form);
  return handled(c.in_use()) ? c.type_record() : xb::Value();
}

xb::Value set_activex_object(std::string_view form, std::string_view control) {
  if (handled(activex_named(control, form).in_use())) read_only_warning();
  return {};
}

xb::Value get_control_object(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  return c.in_use() ? c.type_record() : xb::Value();
}

xb::Value release_method(Control c, xb::Args) {
  release_host(c);
  return {};
}

void set_xobject(Control, const xb::Value&) { read_only_warning(); }
xb::Value get_xobject(Control c) { return c.type_record(); }

const ControlKindRegistration activex_kind{ControlKind{
    .types = {"ACTIVEX"},
    .erase = erase_activex,
    .properties = {{"XOBJECT", Property{set_xobject, get_xobject}}},
    .methods = {{"RELEASE", release_method}},
}};

std::string defining_form(const std::string& parent) {
  return slot(Slot::define_window_open).as_bool() ? slot(Slot::define_form_name).to_std_string()
                                                  : parent;
}

}  // namespace

/// DEFINE ACTIVEX: hosts the control of a ProgID on a form.
xb::Value define_activex(std::string_view name, std::string_view parent_name, int row, int col,
                         std::optional<int> width, std::optional<int> height,
                         const xb::Value& prog_id, const xb::Value& events, bool client_edge) {
  const std::string form = defining_form(std::string(parent_name));
  const std::string n(name);
  const Form f = form_named(form);
  if (!f.in_use()) return fatal_error("Window: " + form + " is not defined.");
  if (is_control_defined(n, form))
    return fatal_error("Control: " + n + " Of " + form + " Already defined.");
  if (!prog_id.is_string())
    return fatal_error("Control: " + n + " Of " + form + " PROGID Property Invalid Type.");
  if (prog_id.as_string().empty())
    return fatal_error("Control: " + n + " Of " + form + " PROGID Can't be empty.");
  const xb::Value host = activex_class().instantiate();
  xb::send(host, "NEW", form, prog_id, row, col, width ? xb::Value(*width) : xb::Value(),
           height ? xb::Value(*height) : xb::Value());
  xb::send(host, "LOAD");
  const auto pairs = xb::Array::of(events);
  if (field(host, "HSINK").as_int() != 0 && pairs && !pairs->empty() && (*pairs)[0].is_array())
    for (const xb::Value& p : *pairs)
      if (const auto pair = xb::Array::of(p))
        ax_event_map(host, static_cast<int>(pair->item(1).as_int()), pair->item(2), xb::Value());
  const HWND window = to_handle<HWND>(field(host, "HWND"));
  if (client_edge && window)
    SetWindowLongPtrA(window, GWL_EXSTYLE,
                      GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  const Control c = Control::allocate();
  names_list_set(control_key(form, n), c.index());
  c.deleted() = false;
  c.type() = "ACTIVEX";
  c.name() = n;
  c.handle() = handle_value(window);
  c.parent_handle() = f.handle();
  c.id() = host;
  c.on_click() = "";
  c.page_map() = events;
  c.value() = xb::Value();
  c.row() = row;
  c.col() = col;
  c.width() = field(host, "NWIDTH");
  c.height() = field(host, "NHEIGHT");
  c.container_row() = -1;
  c.container_col() = -1;
  c.help_id() = field(host, "HATL");
  c.type_record() = field(host, "OOLE");
  c.visible() = true;
  c.enabled() = true;
  c.font_name() = "";
  c.tool_tip() = "";
  c.cargo() = "";
  return {};
}

namespace {

void init_activex() {
  if (xb::function_exists("INSTALLMETHODHANDLER")) {
    xb::call("INSTALLMETHODHANDLER", "Release", "ReleaseActiveX");
    xb::call("INSTALLPROPERTYHANDLER", "XObject", "SetActiveXObject", "GetActiveXObject");
  }
}

bool atl_init_export() { return atl_init(); }
void atl_end_export() { atl_end(); }
HWND create_window_ex(HWND parent, std::string_view prog_id) {
  return create_host(parent, prog_id);
}
xb::Value atl_get_disp(HWND host) { return handle_value(dispatch_of_host(host)); }

}  // namespace

const xb::Exports activex_exports{
    xb::function<define_activex>("_DEFINEACTIVEX"),
    xb::function<release_activex>("RELEASEACTIVEX"),
    xb::function<set_activex_object>("SETACTIVEXOBJECT"),
    xb::function<get_activex_object>("GETACTIVEXOBJECT"),
    xb::function<get_control_object>("_GETCONTROLOBJECT"),
    xb::class_function<activex_class>("TACTIVEX"),
    xb::init_procedure<init_activex>("_INITACTIVEX$"),
    xb::function<atl_init_export>("ATLAXWININIT"),
    xb::function<atl_end_export>("ATLAXWINEND"),
    xb::function<create_window_ex>("CREATEWINDOWEX"),
    xb::function<atl_get_disp>("ATLAXGETDISP"),
    xb::function<setup_connection_point>("SETUPCONNECTIONPOINT"),
    xb::function<shutdown_connection_point>("SHUTDOWNCONNECTIONPOINT"),
    xb::function<release_dispatch>("RELEASEDISPATCH"),
};

}  // namespace velmora
