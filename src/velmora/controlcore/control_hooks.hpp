// What control definition needs from folders below this one (tooltips, hot keys): they fill
// these hooks when they are linked in.
#pragma once

#include <windows.h>

#include <string>

#include "xbase/value.hpp"

namespace velmora {

struct ControlHooks {
  /// Attaches a tooltip text to a control window (SETTOOLTIP).
  bool (*set_tooltip)(HWND control, const std::string& text, HWND tooltip) = nullptr;
};

ControlHooks& control_hooks() noexcept;

}  // namespace velmora
