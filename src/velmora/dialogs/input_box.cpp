// INPUTBOX: a modal form that asks for one text (or several lines), with OK and Cancel, Escape,
// and an optional time-out.
#include <windows.h>

#include <memory>
#include <string>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "dialogs/family_calls.hpp"
#include "velmora/buttons.hpp"
#include "velmora/forms.hpp"
#include "windows/activation.hpp"
#include "windows/form_release.hpp"
#include "windows/hot_keys.hpp"
#include "windows/virtual_form.hpp"
#include "windows/window_functions.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/system.hpp"

namespace velmora {
namespace {

constexpr const char* form_name = "_InputBox";

// How the box ended, shared by the blocks of its controls.
struct InputState {
  std::string result;
  bool ok_pressed = false;
};

Control part(std::string_view name) { return control_named(name, form_name); }

std::string text_of(Control c) {
  const HWND h = first_window(c);
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(h)), '\0');
  GetWindowTextA(h, text.data(), static_cast<int>(text.size() + 1));
  return text;
}

void release_box() { release_window(form_name, Caller{.from_xbase = true}); }

void cancel(const std::shared_ptr<InputState>&) {
  slot(Slot::input_box_cancelled) = true;
  release_box();
}

int window_height(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r.bottom - r.top;
}

}  // namespace

void input_box_adjust(int extra_height, int extra_width) {
  const Form f = form_named(form_name);
  if (!f.in_use()) return;
  RECT r{};
  GetWindowRect(to_handle<HWND>(f.handle()), &r);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const Control text = part("_TextBox");
  const Control ok = part("_Ok");
  const Control cancel_button = part("_Cancel");
  if (text.in_use())
    place_control(text, static_cast<int>(text.row().as_int()),
                  static_cast<int>(text.col().as_int()), w - 30 - extra_width,
                  h - 89 - extra_height);
  if (ok.in_use())
    place_control(ok, h - 48 - extra_height, w - 230 - extra_width,
                  static_cast<int>(ok.width().as_int()), static_cast<int>(ok.height().as_int()));
  if (cancel_button.in_use())
    place_control(cancel_button, h - 48 - extra_height, w - 120 - extra_width,
                  static_cast<int>(cancel_button.width().as_int()),
                  static_cast<int>(cancel_button.height().as_int()));
  InvalidateRect(to_handle<HWND>(f.handle()), nullptr, TRUE);
}

std::string input_box(const std::string& prompt, const std::string& title,
                      const std::string& initial, std::optional<int> timeout,
                      const xb::Value& timeout_value, bool multi_line) {
  const bool vista = xb::os_is_winvista_or_later();
  const int ew = vista ? GetSystemMetrics(SM_CXFRAME) / 2 + 2 : 0;
  const int eh =
      GetSystemMetrics(SM_CYCAPTION) + (vista ? GetSystemMetrics(SM_CYFRAME) / 2 + 2 : 0);
  const int m = multi_line ? 150 : 0;
  auto state = std::make_shared<InputState>();
  // 2. The form: a close by the user cancels, unless OK closed it.
  define_modal_window(ModalWindowOptions{
      .name = form_name,
      .title = title,
      .width = 350 + ew,
      .height = 115 + m + eh,
      .on_size = xb::Block([eh, ew] { input_box_adjust(eh, ew); }),
      .on_interactive_close = xb::Block([state] {
        if (!state->ok_pressed) slot(Slot::input_box_cancelled) = true;
        return true;
      }),
  });
  // 3. Escape cancels.
  define_hot_key(xb::Value(form_name), 0, VK_ESCAPE, xb::Block([state] { cancel(state); }));
  // 4. The prompt and the text.
  call_with_positions("_DEFINELABEL", 36,
                      {{1, "_Label"}, {2, form_name}, {3, 10}, {4, 7}, {5, prompt}, {25, true}});
  const auto ok_action = xb::Block([state] {
    state->ok_pressed = true;
    slot(Slot::input_box_cancelled) = false;
    state->result = text_of(part("_TextBox"));
    release_box();
  });
  if (multi_line) {
    call_with_positions(
        "_DEFINEEDITBOX", 31,
        {{1, "_TextBox"}, {2, form_name}, {3, 10}, {4, 30}, {5, 320}, {6, 176}, {7, initial}});
  } else {
    call_with_positions("_DEFINETEXTBOX", 35,
                        {{1, "_TextBox"},
                         {2, form_name},
                         {3, 10},
                         {4, 30},
                         {5, 320},
                         {6, 26},
                         {7, initial},
                         {19, xb::Block([ok_action] {
                            if (!text_of(part("_TextBox")).empty()) ok_action();
                          })}});
  }
  // 5. The buttons.
  const Form f = form_named(form_name);
  auto texts = xb::Array::of(slot(Slot::msg_basic));
  define_button(ButtonOptions{.name = "_Ok",
                              .parent = form_name,
                              .col = 120,
                              .row = 67 + m,
                              .caption = texts ? texts->item(6).to_std_string() : "Ok",
                              .action = ok_action},
                Caller{.from_xbase = true});
  define_button(ButtonOptions{.name = "_Cancel",
                              .parent = form_name,
                              .col = 230,
                              .row = 67 + m,
                              .caption = texts ? texts->item(7).to_std_string() : "Cancel",
                              .action = xb::Block([state] { cancel(state); })},
                Caller{.from_xbase = true});
  // 6. The time-out.
  if (timeout)
    define_timer(form_name, xb::Value(form_name), *timeout, xb::Block([state, timeout_value] {
                   if (timeout_value.is_string()) state->result = timeout_value.to_std_string();
                   release_box();
                 }),
                 false);
  end_window(Caller{.from_xbase = true});
  // 7. A long prompt widens the box; its size is its minimum; a one-line box keeps its height.
  const HWND box = to_handle<HWND>(f.handle());
  if (const Control label = part("_Label"); label.in_use()) {
    RECT lr{};
    GetWindowRect(first_window(label), &lr);
    if (lr.right - lr.left > 280) {
      RECT r{};
      GetWindowRect(box, &r);
      MoveWindow(box, r.left, r.top, lr.right - lr.left + 34 + ew, r.bottom - r.top, TRUE);
    }
  }
  RECT r{};
  GetWindowRect(box, &r);
  if (auto record = xb::Array::of(f.min_max_info()); record && record->size() >= 8) {
    (*record)[4] = r.right - r.left;
    (*record)[5] = r.bottom - r.top;
    if (!multi_line) (*record)[7] = window_height(box);
  }
  center_window(box, false);
  activate_window({form_name});
  return state->result;
}

namespace {

std::string input_box_export(const xb::Value& prompt, const xb::Value& title,
                             const xb::Value& initial, std::optional<int> timeout,
                             const xb::Value& timeout_value, bool multi_line) {
  return input_box(prompt.to_std_string(), title.to_std_string(), initial.to_std_string(), timeout,
                   timeout_value, multi_line);
}

}  // namespace

const xb::Exports input_box_exports{
    xb::function<input_box_export>("INPUTBOX"),
    xb::function<input_box_adjust>("_INPUTBOXADJUST"),
};

}  // namespace velmora
