// What form definition and release need from folders below this one (tooltips, tray icons,
// the object layer): those folders fill these hooks when they are linked in.
#pragma once

#include <windows.h>

#include <string_view>

namespace velmora {

struct FormHooks {
  /// Creates a form's tooltip window (with the balloon switch) and applies the maximum width.
  HWND (*create_form_tooltip)(HWND form, bool owned) = nullptr;
  /// Moves and sizes a form's controls to a new form size (auto-adjust).
  void (*auto_adjust)(HWND form) = nullptr;
};

FormHooks& form_hooks() noexcept;

}  // namespace velmora
