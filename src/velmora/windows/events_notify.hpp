// WM_NOTIFY: notifications of common controls to their form. A family answers those of its own
// controls through ControlKind::notify; notifications whose sender is no control of the registry
// (a grid's header, a tooltip window, a split box's chevron) go to the handlers registered here.
#pragma once

#include <windows.h>

#include "core/control_kind.hpp"

namespace velmora {

/// A handler that sees every notification before the sender's control does.
using NotifyHandler = Answer (*)(HWND form, NMHDR& header, LPARAM lparam);

class NotifyPreHandler {
 public:
  explicit NotifyPreHandler(NotifyHandler handler);
};

}  // namespace velmora
