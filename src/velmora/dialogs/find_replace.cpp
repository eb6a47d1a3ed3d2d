#include "dialogs/find_replace.hpp"

#include <commdlg.h>

#include <array>
#include <cstring>

#include "core/registry.hpp"
#include "core/win32.hpp"
#include "windows/form_hooks.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// The record and its buffers stay put while the dialog is open: the system writes into them.
FINDREPLACEA record{};
std::array<char, find_text_limit + 1> find_buffer{};
std::array<char, find_text_limit + 1> replace_buffer{};
HWND dialog = nullptr;

void copy_text(std::array<char, find_text_limit + 1>& buffer, std::string_view text) {
  const std::string_view fitted = fit_find_text(text);
  std::memcpy(buffer.data(), fitted.data(), fitted.size());
  buffer[fitted.size()] = '\0';
}

DWORD request_flags(const FindReplaceRequest& r) {
  DWORD flags = 0;
  if (r.no_up_down) flags |= FR_HIDEUPDOWN;
  if (r.no_match_case) flags |= FR_HIDEMATCHCASE;
  if (r.no_whole_word) flags |= FR_HIDEWHOLEWORD;
  if (r.down) flags |= FR_DOWN;
  if (r.match_case) flags |= FR_MATCHCASE;
  if (r.whole_word) flags |= FR_WHOLEWORD;
  return flags;
}

int action_of(DWORD flags) {
  if (flags & FR_REPLACEALL) return 3;
  if (flags & FR_REPLACE) return 2;
  if (flags & FR_FINDNEXT) return 1;
  if (flags & FR_DIALOGTERM) return 0;
  return -1;
}

xb::Value options_of(const xb::Value& pointer) {
  const auto* r = to_handle<const FINDREPLACEA*>(pointer);
  if (!r) return {};
  return xb::Value::array({action_of(r->Flags), std::string_view(r->lpstrFindWhat),
                           std::string_view(r->lpstrReplaceWith ? r->lpstrReplaceWith : ""),
                           (r->Flags & FR_DOWN) != 0, (r->Flags & FR_MATCHCASE) != 0,
                           (r->Flags & FR_WHOLEWORD) != 0});
}

// A notification: the record is there for the action block while it runs, then emptied.
Answer on_find_replace_message(HWND, LPARAM lparam) {
  slot(Slot::find_replace_state) = options_of(handle_value(reinterpret_cast<void*>(lparam)));
  const xb::Value state = slot(Slot::find_replace_state);
  xb::eval_value(slot(Slot::find_replace_action));
  if (const auto a = xb::Array::of(state)) {
    if (a->item(1).as_int() == 0) release_find_replace_dialog(true);
    for (xb::Value& v : *a) v = xb::Value();
  }
  return 0;
}

const bool hooked = [] {
  form_hooks().find_replace_message = on_find_replace_message;
  return true;
}();

}  // namespace

std::string_view fit_find_text(std::string_view text) noexcept {
  return text.substr(0, std::min(text.size(), find_text_limit));
}

void open_find_replace_dialog(const FindReplaceRequest& r) {
  if (dialog) return;
  record = FINDREPLACEA{};
  copy_text(find_buffer, r.find);
  copy_text(replace_buffer, r.replace);
  record.lStructSize = sizeof record;
  record.hwndOwner = r.owner ? r.owner : GetActiveWindow();
  record.Flags = request_flags(r);
  record.lpstrFindWhat = find_buffer.data();
  record.lpstrReplaceWith = replace_buffer.data();
  record.wFindWhatLen = static_cast<WORD>(find_buffer.size());
  record.wReplaceWithLen = static_cast<WORD>(replace_buffer.size());
  dialog = r.replace_dialog ? ReplaceTextA(&record) : FindTextA(&record);
  if (!dialog) return;
  if (!r.title.empty()) SetWindowTextA(dialog, r.title.c_str());
  ShowWindow(dialog, SW_SHOW);
}

bool find_replace_released() noexcept { return dialog == nullptr; }

void release_find_replace_dialog(bool destroy) {
  if (dialog && destroy) DestroyWindow(dialog);
  dialog = nullptr;
}

HWND find_replace_window() noexcept { return dialog; }

void set_find_replace_title(std::string_view title) {
  if (dialog) SetWindowTextA(dialog, std::string(title).c_str());
}

std::string find_replace_title() {
  if (!dialog) return "";
  std::array<char, 256> text{};
  const int n = GetWindowTextA(dialog, text.data(), static_cast<int>(text.size()));
  return std::string(text.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

void show_find_replace_dialog(bool show) {
  if (dialog) ShowWindow(dialog, show ? SW_SHOW : SW_HIDE);
}

namespace {

int register_find_message() { return static_cast<int>(RegisterWindowMessageA(FINDMSGSTRINGA)); }

void find_replace_dialog(HWND owner, bool no_up_down, bool no_match_case, bool no_whole_word,
                         std::optional<bool> down, bool match_case, bool whole_word,
                         std::string_view find, std::string_view replace, bool replace_dialog,
                         const xb::Value& title) {
  open_find_replace_dialog(FindReplaceRequest{.owner = owner,
                                              .no_up_down = no_up_down,
                                              .no_match_case = no_match_case,
                                              .no_whole_word = no_whole_word,
                                              .down = down.value_or(true),
                                              .match_case = match_case,
                                              .whole_word = whole_word,
                                              .find = std::string(find),
                                              .replace = std::string(replace),
                                              .replace_dialog = replace_dialog,
                                              .title = title.to_std_string()});
}

void release_export(std::optional<bool> destroy) {
  release_find_replace_dialog(destroy.value_or(true));
}

}  // namespace

const xb::Exports find_replace_exports{
    xb::function<register_find_message>("REGISTERFINDMSGSTRING"),
    xb::function<find_replace_dialog>("FINDREPLACEDLG"),
    xb::function<find_replace_released>("FINDREPLACEDLGISRELEASE"),
    xb::function<release_export>("FINDREPLACEDLGRELEASE"),
    xb::function<options_of>("FINDREPLACEDLGGETOPTIONS"),
};

}  // namespace velmora
