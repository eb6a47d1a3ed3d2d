// The system's modeless Find and Replace dialogs: at most one is open at a time, and its
// notifications reach the owner form as the registered find/replace message.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace velmora {

/// What opening a find or replace dialog asks for.
struct FindReplaceRequest {
  HWND owner = nullptr;  ///< none: the active window
  bool no_up_down = false, no_match_case = false, no_whole_word = false;
  bool down = true, match_case = false, whole_word = false;
  std::string find, replace;
  bool replace_dialog = false;
  std::string title;  ///< empty: the system's own
};

/// Opens the dialog, unless one is open already (then nothing changes).
void open_find_replace_dialog(const FindReplaceRequest& request);
/// Whether no dialog is open.
bool find_replace_released() noexcept;
/// Destroys the open dialog (when `destroy`), and forgets it in any case.
void release_find_replace_dialog(bool destroy = true);
/// The open dialog's window, null when none.
HWND find_replace_window() noexcept;
/// Sets, reads, shows or hides the open dialog's title.
void set_find_replace_title(std::string_view title);
std::string find_replace_title();
void show_find_replace_dialog(bool show = true);

/// The longest find or replace text the dialog holds.
constexpr std::size_t find_text_limit = 1023;
/// A text cut to what the dialog holds.
std::string_view fit_find_text(std::string_view text) noexcept;

}  // namespace velmora
