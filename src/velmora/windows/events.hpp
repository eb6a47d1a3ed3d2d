// EVENTS, the xBase function that the form window procedure calls for every message of every
// form. Each branch of its dispatch registers itself for its messages, in the file that holds it.
#pragma once

#include <windows.h>

#include <optional>

#include "core/control_kind.hpp"
#include "core/registry.hpp"

namespace velmora {

/// A message as EVENTS received it.
struct Message {
  HWND hwnd;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

/// What a branch answers: a number for Windows, or nothing (0: DefWindowProc runs).
using Branch = Answer (*)(const Message&);

/// Registers the branch of EVENTS for one message.
class EventBranch {
 public:
  EventBranch(UINT message, Branch branch);
};

/// The typed EVENTS: the result returned to Windows (0 lets DefWindowProc run).
xb::Value events(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

/// The form whose window is `hwnd`; Form(0) when none.
Form form_of_window(HWND hwnd) noexcept;
/// The single-window control whose window is `hwnd`; Control(0) when none.
Control control_of_window(HWND hwnd) noexcept;
/// The control that owns the window: a single-window control whose window it is, else the
/// first control made of several windows that holds it; Control(0) when none.
Control control_owning_window(HWND hwnd) noexcept;
/// The control whose command identifier is `id`; Control(0) when none.
Control control_of_id(int id) noexcept;

}  // namespace velmora
