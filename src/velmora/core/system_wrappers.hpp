// Memory figures, dropped files, the clipboard and small questions to the system.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// MEMORYSTATUS: 1 total and 2 available physical memory, 3 total and 4 available page file,
/// 5 total and 6 available virtual memory, in megabytes; 0 for any other figure.
std::int64_t memory_status(int figure);
/// DRAGQUERYFILES: the dropped names in the system's order, each at its full length.
std::vector<std::string> dropped_files(HDROP drop);

/// The clipboard: text, or text as "Rich Text Format"; reading gives "" when it holds no text.
bool set_clipboard_text(std::string_view text);
bool set_clipboard_rich_text(std::string_view rtf);
std::string clipboard_text();
bool empty_clipboard();
/// GetLastError.
unsigned last_system_error();
/// The installed physical memory in kilobytes; 0 when the system does not say.
std::uint64_t installed_memory_kb();
/// Empties the working set of a process (the current one by default); false when the system
/// offers no way.
bool empty_working_set(HANDLE process = GetCurrentProcess());
/// Whether a window's application has stopped answering.
bool is_hung_app_window(HWND hwnd);
/// The user's locale as its name ("en-US").
std::string user_locale();
/// Whether a text holds a character from 128 to 168.
bool has_chars_128_to_168(std::string_view text) noexcept;

}  // namespace velmora
