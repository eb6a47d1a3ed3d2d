#include "controls/ole_automation.hpp"

#include <oleauto.h>

#include <string>
#include <vector>

#include "core/win32.hpp"
#include "xbase/class.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// OLE dates count days from 30 December 1899.
constexpr std::int32_t ole_epoch_julian = 2415019;

std::wstring wide(std::string_view s) {
  std::wstring w(s.size(), L'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(),
                                    static_cast<int>(w.size()));
  w.resize(n > 0 ? n : 0);
  return w;
}

std::string narrow(const wchar_t* s, UINT length) {
  if (!s || length == 0) return {};
  std::string out(length * 2, '\0');
  const int n = WideCharToMultiByte(CP_ACP, 0, s, static_cast<int>(length), out.data(),
                                    static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(n > 0 ? n : 0);
  return out;
}

const xb::Class& automation_class();

xb::Value failure(std::string_view what, std::string_view message) {
  return xb::raise(xb::ErrorInfo{.subsystem = "OLE",
                                 .gen_code = xb::EG_NOMETHOD,
                                 .can_substitute = true,
                                 .description = std::string(what),
                                 .operation = std::string(message)})
      .value;
}

xb::Value& pointer_slot(const xb::Value& self) {
  return self.object_data()->ivars[automation_class().slot("HOBJ")];
}

// A message to the object: a call of its member, "_NAME" a property write; a failure is a
// run-time error of its own.
xb::Value invoke(const xb::Value& self, std::string_view message, xb::Args args) {
  IDispatch* d = ole_dispatch(self);
  if (!d) return {};
  const bool assign = !message.empty() && message.front() == '_';
  std::wstring name = wide(assign ? message.substr(1) : message);
  LPOLESTR names[1] = {name.data()};
  DISPID id = 0;
  if (FAILED(d->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
    return failure("Unknown name", message);
  std::vector<VARIANT> values(args.count());
  for (std::size_t i = 0; i < args.count(); ++i) values[args.count() - 1 - i] = to_variant(args[i]);
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{values.data(), assign ? &put : nullptr, static_cast<UINT>(values.size()),
                    assign ? 1u : 0u};
  VARIANT result;
  VariantInit(&result);
  const WORD flags = assign ? DISPATCH_PROPERTYPUT : DISPATCH_METHOD | DISPATCH_PROPERTYGET;
  const HRESULT hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                               assign ? nullptr : &result, nullptr, nullptr);
  for (VARIANT& v : values) VariantClear(&v);
  xb::Value answer = from_variant(result);
  VariantClear(&result);
  if (FAILED(hr)) return failure("Call failed", message);
  return answer;
}

xb::Value release_pointer(const xb::Value& self) {
  xb::Value& slot = pointer_slot(self);
  if (auto* d = static_cast<IDispatch*>(slot.as_pointer())) d->Release();
  slot = xb::Value();
  return {};
}

const xb::Class& automation_class() {
  static const xb::Class& c = xb::ClassBuilder("TOLEAUTO")
                                  .data("HOBJ")
                                  .method<release_pointer>("RELEASE")
                                  .on_unknown(invoke)
                                  .destructor("RELEASE")
                                  .build();
  return c;
}

}  // namespace

xb::Value ole_object(IDispatch* dispatch) {
  if (!dispatch) return {};
  dispatch->AddRef();
  xb::Value object = automation_class().instantiate();
  pointer_slot(object) = xb::Value::pointer(dispatch);
  return object;
}

IDispatch* ole_dispatch(const xb::Value& object) {
  xb::ObjectData* o = object.object_data();
  if (!o || !o->cls().derived_from(automation_class())) return nullptr;
  return static_cast<IDispatch*>(pointer_slot(object).as_pointer());
}

xb::Value from_variant(const VARIANT& v) {
  const VARTYPE type = V_VT(&v) & ~VT_BYREF;
  const bool ref = (V_VT(&v) & VT_BYREF) != 0;
  switch (type) {
    case VT_I2: return ref ? *V_I2REF(&v) : V_I2(&v);
    case VT_I4: return static_cast<long long>(ref ? *V_I4REF(&v) : V_I4(&v));
    case VT_UI1: return ref ? *V_UI1REF(&v) : V_UI1(&v);
    case VT_R4: return static_cast<double>(ref ? *V_R4REF(&v) : V_R4(&v));
    case VT_R8: return ref ? *V_R8REF(&v) : V_R8(&v);
    case VT_BOOL: return (ref ? *V_BOOLREF(&v) : V_BOOL(&v)) != VARIANT_FALSE;
    case VT_DATE: {
      const double days = ref ? *V_DATEREF(&v) : V_DATE(&v);
      return xb::Date{static_cast<std::int32_t>(days) + ole_epoch_julian};
    }
    case VT_BSTR: {
      const BSTR s = ref ? *V_BSTRREF(&v) : V_BSTR(&v);
      return narrow(s, SysStringLen(s));
    }
    case VT_DISPATCH: return ole_object(ref ? *V_DISPATCHREF(&v) : V_DISPATCH(&v));
    case VT_VARIANT:
      if (ref && V_VARIANTREF(&v)) return from_variant(*V_VARIANTREF(&v));
      return {};
    default: return {};
  }
}

VARIANT to_variant(const xb::Value& value) {
  VARIANT v;
  VariantInit(&v);
  const xb::Value& x = value.deref();
  if (x.is_logical()) {
    V_VT(&v) = VT_BOOL;
    V_BOOL(&v) = x.as_bool() ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (x.is_number() && x.holds_integer()) {
    V_VT(&v) = VT_I4;
    V_I4(&v) = static_cast<LONG>(x.as_int());
  } else if (x.is_number()) {
    V_VT(&v) = VT_R8;
    V_R8(&v) = x.as_double();
  } else if (x.is_string()) {
    V_VT(&v) = VT_BSTR;
    const std::wstring w = wide(x.as_string());
    V_BSTR(&v) = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
  } else if (x.is_date()) {
    V_VT(&v) = VT_DATE;
    V_DATE(&v) = x.as_date().julian - ole_epoch_julian;
  } else if (IDispatch* d = ole_dispatch(x)) {
    V_VT(&v) = VT_DISPATCH;
    d->AddRef();
    V_DISPATCH(&v) = d;
  }
  return v;
}

void write_back(VARIANT& target, const xb::Value& value) {
  if ((V_VT(&target) & VT_BYREF) == 0) return;
  switch (V_VT(&target) & ~VT_BYREF) {
    case VT_I2: *V_I2REF(&target) = static_cast<SHORT>(value.as_int()); break;
    case VT_I4: *V_I4REF(&target) = static_cast<LONG>(value.as_int()); break;
    case VT_R4: *V_R4REF(&target) = static_cast<float>(value.as_double()); break;
    case VT_R8: *V_R8REF(&target) = value.as_double(); break;
    case VT_DATE: *V_DATEREF(&target) = value.as_date().julian - ole_epoch_julian; break;
    case VT_BOOL: *V_BOOLREF(&target) = value.as_bool() ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: break;
  }
}

}  // namespace velmora
