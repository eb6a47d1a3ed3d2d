// The external browse class an application may link beside the toolkit: the toolkit reads only
// its public memvars (_ZLT_aControlhWnd, _ZLT_aControlObjects, _ZLT_aClientMDIhWnd) and sends the
// object bound to a window HANDLEEVENT.
#pragma once

#include <windows.h>

#include <optional>

#include "xbase/value.hpp"

namespace velmora {

/// The external browse object bound to a window, else NIL (GETOBJECTBYHANDLE).
xb::Value external_browse_object(HWND hwnd);
/// The object registered for an MDI window, else NIL (GETOBJECTBYCLIENTMDI).
xb::Value external_browse_object_of_mdi(HWND hwnd);
/// Sends the object bound to the window HANDLEEVENT(message, wparam, lparam); its answer when
/// it is a non-zero number.
std::optional<LRESULT> external_browse_event(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace velmora
