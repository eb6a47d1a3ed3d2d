/*
 * Opens a modal window under a caller's name and lets the controls on it be found, read and
 * written through that form name. The constructor starts the definition, on_key adds hot keys
 * under the same name, end closes the definition, and run then activates the window. The free
 * functions hold no window object: they look the form up by name on each call. The rest picks
 * interface texts with an English fallback, shows messages and points the This slots at a control.
 */
#include "dataviews/editor_window.hpp"

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "velmora/forms.hpp"
#include "windows/events.hpp"
#include "windows/hot_keys.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/symbols.hpp"

namespace velmora {

EditorWindow::EditorWindow(std::string name, POINT screen, int width, int height, std::string title)
    : name_(std::move(name)) {
  // Read before title is moved from below; afterwards the string could no longer tell whether a
  // caption was asked for.
  const bool plain = title.empty();
  define_modal_window({.name = name_,
                       .title = std::move(title),
                       .col = static_cast<int>(screen.x),
                       .row = static_cast<int>(screen.y),
                       .width = width,
                       .height = height,
                       .no_size = plain,
                       .no_sys_menu = plain,
                       .no_caption = plain});
}

void EditorWindow::on_key(int modifiers, int key, std::function<void()> action) const {
  define_hot_key(name_, modifiers, key,
                 xb::Block([action = std::move(action)] { action(); }).value());
}

void EditorWindow::end() const { end_window(); }

HWND EditorWindow::first_control_window() const {
  const HWND form = to_handle<HWND>(form_named(name_).handle());
  return form ? GetWindow(form, GW_CHILD) : nullptr;
}

void EditorWindow::run() const { activate_window({name_}); }

namespace {

// The controls of a form, in definition order.
std::vector<Control> controls_of(std::string_view form) {
  std::vector<Control> found;
  // A form that is not in use gives an empty list, so callers test for empty before they take the
  // front.
  const Form f = form_named(form);
  if (!f.in_use()) return found;
  const xb::Value handle = f.handle();
  for (int i = 1; i <= Control::count(); ++i)
    if (const Control c(i); c.in_use() && c.parent_handle().as_int() == handle.as_int())
      found.push_back(c);
  return found;
}

}  // namespace

xb::Value editor_value(std::string_view form, std::string_view control) {
  // The in_use test below is the one exit both for a name that was not found and for a form
  // without controls.
  Control c(0);
  if (!control.empty()) {
    c = control_named(control, form);
  } else if (auto all = controls_of(form); !all.empty()) {
    c = all.front();
  }
  if (!c.in_use()) return {};
  const ControlKind& kind = kind_of(c);
  // A kind with a reader of its own is asked, as a grid is for its selected row; for the others
  // the value stored in the entry counts.
  return kind.get_value ? kind.get_value(c) : c.value();
}

void set_editor_caption(std::string_view form, const std::string& caption) {
  if (auto all = controls_of(form); !all.empty())
    SetWindowTextA(to_handle<HWND>(all.front().handle()), caption.c_str());
}

bool set_editor_value_by_type(std::string_view form, const xb::Value& value) {
  auto find = [&](std::string_view name) { return control_named(name, form); };
  std::vector<Control> fitting;
  if (value.is_string()) {
    // A text is refused while T holds a number: with 12.5 in T, "abc" leaves the list empty and
    // the result is false.
    if (const Control t = find("T"); t.in_use() && !editor_value(form, "T").is_number())
      fitting.push_back(t);
  } else if (value.is_date()) {
    // The order is the preference: the loop below takes the first of these controls that is in
    // use, so T wins over D.
    fitting = {find("T"), find("D")};
  } else if (value.is_number()) {
    fitting = {find("T"), find("S"), find("C")};
  } else if (value.is_logical()) {
    fitting = {find("C")};
  }
  for (const Control c : fitting)
    if (c.in_use()) {
      if (const ControlKind& kind = kind_of(c); kind.set_value) kind.set_value(c, value);
      return true;
    }
  return false;
}

std::string ui_text(Slot table, int n, std::string_view english) {
  if (auto texts = xb::Array::of(slot(table))) {
    const xb::Value& t = texts->item(static_cast<std::size_t>(n));
    if (t.is_string() && !t.as_string().empty()) return t.to_std_string();
  }
  return std::string(english);
}

std::string basic_message(int n) {
  switch (n) {
    case 5: return ui_text(Slot::msg_basic, 5, "Edit");
    case 6: return ui_text(Slot::msg_basic, 6, "Ok");
    // Every number other than 5 and 6 ends here, not just 7.
    default: return ui_text(Slot::msg_basic, 7, "Cancel");
  }
}

void exclamation(const std::string& text, const std::string& title) {
  // The function is looked up by name at run time, so the call goes through it when it exists; the
  // Win32 box is the fallback.
  if (xb::function_exists("MSGEXCLAMATION")) {
    xb::call("MSGEXCLAMATION", text, title);
    return;
  }
  MessageBoxA(GetActiveWindow(), text.c_str(), title.c_str(), MB_ICONEXCLAMATION | MB_OK);
}

void stop_box(const std::string& text, const std::string& title) {
  if (xb::function_exists("MSGSTOP")) {
    xb::call("MSGSTOP", text, title);
    return;
  }
  MessageBoxA(GetActiveWindow(), text.c_str(), title.c_str(), MB_ICONSTOP | MB_OK);
}

bool yes_no_box(const std::string& text, const std::string& title) {
  if (xb::function_exists("MSGYESNO")) return xb::call("MSGYESNO", text, title).as_bool();
  return MessageBoxA(GetActiveWindow(), text.c_str(), title.c_str(), MB_ICONQUESTION | MB_YESNO) ==
         IDYES;
}

void show_valid_message(const xb::Value& message, const xb::Value& value) {
  const std::string warning = ui_text(Slot::msg_errors, 10, "Warning");
  if (message.is_string()) {
    exclamation(message.to_std_string(), warning);
  } else if (message.is_block()) {
    // The block works on this local copy, not on the caller's reference.
    xb::Value v = value;
    xb::eval_value(message, xb::Args(&v, 1));
  } else {
    exclamation(ui_text(Slot::msg_errors, 11, "Invalid Entry"), warning);
  }
}

std::string form_name_of(Control c) {
  return Form(form_index_of_handle(c.parent_handle())).name().to_std_string();
}

Control control_of_list(HWND list) { return control_of_window(list); }

void set_this_control_of(Control c) {
  slot(Slot::this_event_type) = "";
  slot(Slot::this_type) = "C";
  slot(Slot::this_index) = c.index();
  slot(Slot::this_form_name) = form_name_of(c);
  slot(Slot::this_control_name) = c.name();
}

}  // namespace velmora
