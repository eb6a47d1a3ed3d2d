// Streaming a rich-edit window's content from and to files, shared by both rich-edit families.
#pragma once

#include <windows.h>

#include <richedit.h>

#include <string>
#include <string_view>

namespace velmora {

/// EM_STREAMIN from a file that must exist; false when it cannot be opened or the stream
/// reports an error. `sequential` opens it for sequential scanning.
bool stream_in_file(HWND box, const std::string& path, WPARAM format, bool sequential = false);
/// EM_STREAMOUT to a new file (replacing an old one); false when it cannot be created, or a
/// write fails.
bool stream_out_file(HWND box, const std::string& path, WPARAM format);
/// The format word of a stream with a code page (SF_USECODEPAGE in the low word).
constexpr WPARAM with_code_page(WPARAM format, unsigned code_page) noexcept {
  return (static_cast<WPARAM>(code_page) << 16) | SF_USECODEPAGE | format;
}
/// The box's text length in bytes of the ANSI code page (to size buffers from the data).
int rich_text_bytes(HWND box, bool selection);
/// The box's whole text, or its selection, in the ANSI code page.
std::string rich_text(HWND box, bool selection);

}  // namespace velmora
