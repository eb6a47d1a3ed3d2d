// The message-box family: system message boxes with the toolkit's defaults, and the plain boxes
// of the forms and of the error handler shown through it.
#include <windows.h>

#include <string>

#include "core/core_hooks.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "velmora/message_boxes.hpp"
#include "windows/form_hooks.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// The titles of the UI texts: exclamation (and the general default), information, stop.
constexpr std::size_t exclamation_title = 10;
constexpr std::size_t information_title = 11;
constexpr std::size_t stop_title = 12;

xb::Value default_title(std::size_t item) {
  const auto texts = xb::Array::of(slot(Slot::msg_basic));
  return texts ? texts->item(item) : xb::Value("");
}

xb::Value title_or(const xb::Value& title, std::size_t item) {
  return title.is_string() ? title : default_title(item);
}

// A text argument: a string, or a number naming a resource of the instance; none otherwise.
class TextArgument {
 public:
  explicit TextArgument(const xb::Value& v)
      : number_(v.is_number()),
        given_(v.is_string() || number_),
        text_(v.as_string()),
        id_(static_cast<WORD>(v.as_int())) {}
  LPCSTR get() const {
    if (number_) return MAKEINTRESOURCEA(id_);
    return given_ ? text_.c_str() : nullptr;
  }

 private:
  bool number_;
  bool given_;
  std::string text_;
  WORD id_;
};

// The standard icon, or the program's own icon when the icon is a non-zero number.
unsigned icon_style(const xb::Value& icon, unsigned standard) {
  return icon.is_number() && icon.as_int() != 0 ? MB_USERICON : standard;
}

int box(const xb::Value& message, const xb::Value& title, unsigned style, const xb::Value& icon,
        const BoxPlacement& placement) {
  return message_box(message, title.is_string() ? title : xb::Value(""), style, icon, placement);
}

}  // namespace

std::string message_text(const xb::Value& message) {
  if (message.is_string()) return message.to_std_string();
  // Numbers show as written, without the padding of their display width.
  auto one = [](const xb::Value& v) {
    const std::string text = xb::value_to_string(v);
    return v.is_number() ? std::string(xb::all_trim(text)) : text;
  };
  if (const auto items = xb::Array::of(message)) {
    std::string text;
    for (std::size_t i = 0; i < items->size(); ++i) text += one((*items)[i]);
    return text;
  }
  return one(message);
}

namespace {

int message_box_indirect(const xb::Value& owner, const xb::Value& text, const xb::Value& caption,
                         unsigned style, const xb::Value& icon, const xb::Value& instance,
                         unsigned help_id, unsigned language) {
  MSGBOXPARAMSA params{};
  params.cbSize = sizeof params;
  params.hwndOwner = owner.is_number() ? to_handle<HWND>(owner) : GetActiveWindow();
  params.hInstance = instance.is_number() ? to_handle<HINSTANCE>(instance) : program_instance();
  const TextArgument text_given(text);
  const TextArgument caption_given(caption.is_nil() ? xb::Value("") : caption);
  const TextArgument icon_given(icon);
  params.lpszText = text_given.get();
  params.lpszCaption = caption_given.get();
  params.dwStyle = style;
  params.lpszIcon = icon_given.get();
  params.dwContextHelpId = help_id;
  params.dwLanguageId = language;
  return MessageBoxIndirectA(&params);
}

}  // namespace

int message_box(const xb::Value& message, const xb::Value& title, unsigned style,
                const xb::Value& icon, const BoxPlacement& placement) {
  if (!(placement.system_modal.is_logical() && !placement.system_modal.as_bool()))
    style |= MB_SYSTEMMODAL;
  if (!(placement.top_most.is_logical() && !placement.top_most.as_bool())) style |= MB_TOPMOST;
  const xb::Value text(message_text(message));
  return message_box_indirect(xb::Value(), text, title.is_string() ? title : xb::Value(""), style,
                              icon, xb::Value(), 0, 0);
}

int msg_box(const xb::Value& message, const xb::Value& title, const BoxPlacement& placement) {
  return box(message, title, MB_OK, xb::Value(), placement);
}

int msg_info(const xb::Value& message, const xb::Value& title, const xb::Value& icon,
             const BoxPlacement& placement) {
  return message_box(message, title_or(title, information_title),
                     MB_OK | icon_style(icon, MB_ICONASTERISK), icon, placement);
}

int msg_exclamation(const xb::Value& message, const xb::Value& title, const xb::Value& icon,
                    const BoxPlacement& placement) {
  return message_box(message, title_or(title, exclamation_title),
                     MB_OK | icon_style(icon, MB_ICONEXCLAMATION), icon, placement);
}

int msg_stop(const xb::Value& message, const xb::Value& title, const xb::Value& icon,
             const BoxPlacement& placement) {
  return message_box(message, title_or(title, stop_title), MB_OK | icon_style(icon, MB_ICONHAND),
                     icon, placement);
}

bool msg_yes_no(const xb::Value& message, const xb::Value& title, bool second_default,
                const xb::Value& icon, const BoxPlacement& placement) {
  const unsigned style =
      MB_YESNO | icon_style(icon, MB_ICONQUESTION) | (second_default ? MB_DEFBUTTON2 : 0U);
  return box(message, title, style, icon, placement) == IDYES;
}

int msg_yes_no_cancel(const xb::Value& message, const xb::Value& title, const xb::Value& icon,
                      int default_button, const BoxPlacement& placement) {
  const unsigned defaults = default_button == 2   ? MB_DEFBUTTON2
                            : default_button == 3 ? MB_DEFBUTTON3
                                                  : 0U;
  switch (box(message, title, MB_YESNOCANCEL | icon_style(icon, MB_ICONQUESTION) | defaults, icon,
              placement)) {
    case IDYES: return 1;
    case IDNO: return 0;
    default: return -1;
  }
}

bool msg_retry_cancel(const xb::Value& message, const xb::Value& title, const xb::Value& icon,
                      int default_button, const BoxPlacement& placement) {
  const unsigned style = MB_RETRYCANCEL | icon_style(icon, MB_ICONQUESTION) |
                         (default_button == 2 ? MB_DEFBUTTON2 : 0U);
  return box(message, title, style, icon, placement) == IDRETRY;
}

bool msg_ok_cancel(const xb::Value& message, const xb::Value& title, const xb::Value& icon,
                   int default_button, const BoxPlacement& placement) {
  const unsigned style =
      MB_OKCANCEL | icon_style(icon, MB_ICONQUESTION) | (default_button == 2 ? MB_DEFBUTTON2 : 0U);
  return box(message, title, style, icon, placement) == IDOK;
}

namespace {

// --- The xBase forms, positional -----------------------------------------------------------

int msg_box_export(const xb::Value& message, const xb::Value& title, const xb::Value& system_modal,
                   const xb::Value& top_most) {
  return msg_box(message, title, {system_modal, top_most});
}

template <int (*F)(const xb::Value&, const xb::Value&, const xb::Value&, const BoxPlacement&)>
int one_button_export(const xb::Value& message, const xb::Value& title, const xb::Value& icon,
                      const xb::Value& system_modal, const xb::Value& top_most) {
  return F(message, title, icon, {system_modal, top_most});
}

bool msg_yes_no_export(const xb::Value& message, const xb::Value& title, bool second_default,
                       const xb::Value& icon, const xb::Value& system_modal,
                       const xb::Value& top_most) {
  return msg_yes_no(message, title, second_default, icon, {system_modal, top_most});
}

template <class R,
          R (*F)(const xb::Value&, const xb::Value&, const xb::Value&, int, const BoxPlacement&)>
R question_export(const xb::Value& message, const xb::Value& title, const xb::Value& icon,
                  const xb::Value& system_modal, std::optional<int> default_button,
                  const xb::Value& top_most) {
  return F(message, title, icon, default_button.value_or(1), {system_modal, top_most});
}

int underscore_msg_box_export(const xb::Value& message, const xb::Value& title,
                              std::optional<unsigned> style, const xb::Value& icon,
                              const xb::Value& system_modal, const xb::Value& top_most) {
  return message_box(message.is_nil() ? xb::Value("") : message, title, style.value_or(MB_OK), icon,
                     {system_modal, top_most});
}

int message_box_indirect_export(xb::Args a) {
  return message_box_indirect(a[0], a[1], a[2], static_cast<unsigned>(a[3].as_int()), a[4], a[5],
                              static_cast<unsigned>(a[6].as_int()),
                              static_cast<unsigned>(a[8].as_int()));
}

// The timed box is looked up once; systems without it answer 0.
using TimedBox = int(WINAPI*)(HWND, LPCSTR, LPCSTR, UINT, WORD, DWORD);

int message_box_timeout(std::string_view text, std::string_view caption,
                        std::optional<unsigned> style, std::optional<long long> milliseconds) {
  static const TimedBox timed = [] {
    HMODULE user = GetModuleHandleA("user32.dll");
    return user ? proc_cast<TimedBox>(GetProcAddress(user, "MessageBoxTimeoutA")) : nullptr;
  }();
  if (!timed) return 0;
  const std::string t(text);
  const std::string c(caption);
  return timed(GetActiveWindow(), t.c_str(), c.c_str(), style.value_or(0), 0,
               static_cast<DWORD>(milliseconds.value_or(-1)));
}

// --- The boxes that the forms and the error handler show -----------------------------------

void form_stop(const std::string& text) { msg_stop(xb::Value(text)); }
bool form_yes_no(const std::string& text, const std::string& title) {
  return msg_yes_no(xb::Value(text), xb::Value(title));
}
void form_info(const std::string& text, const std::string& title) {
  msg_info(xb::Value(text), xb::Value(title));
}
void error_stop(const std::string& text, const std::string& title) {
  msg_stop(xb::Value(text), xb::Value(title), xb::Value(), {.system_modal = false});
}

const bool hooks_filled = [] {
  form_hooks().message_stop = form_stop;
  form_hooks().message_yes_no = form_yes_no;
  form_hooks().message_info = form_info;
  core_hooks().message_stop = error_stop;
  return true;
}();

}  // namespace

const xb::Exports message_box_exports{
    xb::function<msg_box_export>("MSGBOX"),
    xb::function<one_button_export<msg_info>>("MSGINFO"),
    xb::function<one_button_export<msg_exclamation>>("MSGEXCLAMATION"),
    xb::function<one_button_export<msg_stop>>("MSGSTOP"),
    xb::function<msg_yes_no_export>("MSGYESNO"),
    xb::function<question_export<int, msg_yes_no_cancel>>("MSGYESNOCANCEL"),
    xb::function<question_export<bool, msg_retry_cancel>>("MSGRETRYCANCEL"),
    xb::function<question_export<bool, msg_ok_cancel>>("MSGOKCANCEL"),
    xb::function<underscore_msg_box_export>("_MSGBOX"),
    xb::raw("MESSAGEBOXINDIRECT",
            [](xb::Args a) { return xb::Value(message_box_indirect_export(a)); }),
    xb::function<message_box_timeout>("MESSAGEBOXTIMEOUT"),
};

}  // namespace velmora
