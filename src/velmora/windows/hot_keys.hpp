// Hot keys and timers of forms.
#pragma once

#include <windows.h>

#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

struct KeyCombination {
  int key = 0;        // virtual-key code, 0 when the name is not valid
  int modifiers = 0;  // MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4, MOD_WIN 8
};

/// A key name such as "CTRL+F2" as key and modifiers (_DETERMINEKEY).
KeyCombination determine_key(std::string_view name);
/// ON KEY: registers a hot key of a form that runs the action (_DEFINEHOTKEY).
bool define_hot_key(const xb::Value& form, int modifiers, int key, const xb::Value& action);
/// ON KEY by name (_SETHOTKEYBYNAME); .F. for an empty or non-text name.
bool set_hot_key_by_name(const xb::Value& form, const xb::Value& key_name, const xb::Value& action);
/// DEFINE TIMER (_DEFINETIMER).
bool define_timer(std::string_view name, const xb::Value& form, int interval,
                  const xb::Value& action, bool once);
/// Hot keys are registered with the system only while their form has the focus.
void unregister_all_hot_keys(bool keep_mdi_frame = false);
void register_hot_keys_of(HWND window);

/// Whether a popup menu is open (between WM_INITMENUPOPUP and WM_UNINITMENUPOPUP).
bool popup_menu_open() noexcept;

}  // namespace velmora
