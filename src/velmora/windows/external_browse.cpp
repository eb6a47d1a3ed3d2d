/*
 * Finds the object that belongs to a window through parallel memvar arrays and passes window
 * messages on to it. position_in gives the handle's place in one of the two handle arrays, and
 * object_at takes the item at that same place in _ZLT_aControlObjects. The arrays are read anew on
 * each call, so handles and objects must stay aligned while the application adds or removes
 * entries.
 */
#include "windows/external_browse.hpp"

#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/memvar.hpp"
#include "xbase/object.hpp"

namespace velmora {
namespace {

// The position of a handle in one of the memvar arrays (0 when the memvar is absent, no array,
// empty or without the handle). Most programs have no such memvar: one lookup by name and out.
std::size_t position_in(const char* memvar, HWND hwnd) {
  if (!xb::memvar_exists(memvar)) return 0;
  const xb::Value list = xb::memvar_get(memvar);
  const xb::ArrayData* a = list.array_data();
  if (!a) return 0;
  const auto h = handle_value(hwnd).as_int();
  // The position counts from 1, as item() does: a match at i = 2 returns 3, which leaves 0 free
  // for "not found".
  for (std::size_t i = 0; i < a->items.size(); ++i)
    if (a->items[i].is_number() && a->items[i].as_int() == h) return i + 1;
  return 0;
}

xb::Value object_at(std::size_t position) {
  if (position == 0 || !xb::memvar_exists("_ZLT_aControlObjects")) return {};
  const auto objects = xb::Array::of(xb::memvar_get("_ZLT_aControlObjects"));
  return objects ? objects->item(position) : xb::Value();
}

}  // namespace

xb::Value external_browse_object(HWND hwnd) {
  return object_at(position_in("_ZLT_aControlhWnd", hwnd));
}

xb::Value external_browse_object_of_mdi(HWND hwnd) {
  return object_at(position_in("_ZLT_aClientMDIhWnd", hwnd));
}

std::optional<LRESULT> external_browse_event(HWND hwnd, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  const xb::Value object = external_browse_object(hwnd);
  if (!object.is_object()) return std::nullopt;
  const xb::Value r =
      xb::send(object, "HANDLEEVENT", static_cast<long long>(message),
               static_cast<unsigned long long>(wparam), static_cast<long long>(lparam));
  // Zero or an answer that is no number counts as not handled, and on_notify then goes on to the
  // sender's family.
  if (r.is_number() && r.as_int() != 0) return static_cast<LRESULT>(r.as_int());
  return std::nullopt;
}

namespace {
xb::Value get_object_by_handle(HWND hwnd) { return external_browse_object(hwnd); }
xb::Value get_object_by_client_mdi(HWND hwnd) { return external_browse_object_of_mdi(hwnd); }
}  // namespace

const xb::Exports external_browse_exports{
    xb::function<get_object_by_handle>("GETOBJECTBYHANDLE"),
    xb::function<get_object_by_client_mdi>("GETOBJECTBYCLIENTMDI"),
};

}  // namespace velmora
