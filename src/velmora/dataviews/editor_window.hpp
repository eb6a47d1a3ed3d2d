// The small modal window that a data view opens over a cell (or as a row dialog), with its own
// hot keys, and what the editors on it are asked: their value, by the generic accessors.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/registry.hpp"
#include "xbase/value.hpp"

namespace velmora {

class EditorWindow {
 public:
  /// Opens the definition of a modal window at a screen point; without a title it has no
  /// caption and no sizing border.
  EditorWindow(std::string name, POINT screen, int width, int height, std::string title = {});
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;
  /// A hot key of the window (modifiers as MOD_SHIFT...).
  void on_key(int modifiers, int key, std::function<void()> action) const;
  /// Ends the definition.
  void end() const;
  /// The window's first control window (the editor's), null when none.
  HWND first_control_window() const;
  /// Activates the window modally; returns once it is released.
  void run() const;

 private:
  std::string name_;
};

/// The value of a control of a form (its first control by default), NIL when it has none.
xb::Value editor_value(std::string_view form, std::string_view control = {});
void set_editor_caption(std::string_view form, const std::string& caption);
/// Puts a value into the open editor that can take its type; false when none can.
bool set_editor_value_by_type(std::string_view form, const xb::Value& value);
/// A text of a UI message table (1-based), the English text when the table has none.
std::string ui_text(Slot table, int n, std::string_view english);
/// The basic messages 5, 6, 7: "Edit", "Ok", "Cancel".
std::string basic_message(int n);
/// MSGEXCLAMATION.
void exclamation(const std::string& text, const std::string& title);
/// MSGSTOP.
void stop_box(const std::string& text, const std::string& title);
/// MSGYESNO: whether Yes was chosen.
bool yes_no_box(const std::string& text, const std::string& title);
/// A refused value's message: a text, or a block run with the value; else "Invalid Entry".
void show_valid_message(const xb::Value& message, const xb::Value& value);
/// The form name of a control's parent.
std::string form_name_of(Control c);
/// The control whose window a handle is.
Control control_of_list(HWND list);
/// Sets This to a control, for a call made on its behalf (push the event info first).
void set_this_control_of(Control c);

}  // namespace velmora
