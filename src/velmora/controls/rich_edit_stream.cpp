/*
 * Moves a rich-edit window's content to and from disk with the control's streaming messages, and
 * reads its text back in the ANSI code page. The stream functions open the file and hand it to
 * run_stream in a StreamFile on the stack; the control then calls back for chunk after chunk while
 * SendMessageA is still running. run_stream takes over the handle and closes it on success and
 * failure alike. Reading text is separate: it asks for a size, then fetches into a buffer of that
 * size.
 */
#include "controls/rich_edit_stream.hpp"

#include <vector>

namespace velmora {
namespace {

struct StreamFile {
  HANDLE file;
  // Kept beside the control's own dwError; run_stream reports failure if either one is set.
  bool failed = false;
};

DWORD CALLBACK read_file_chunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
  auto& f = *reinterpret_cast<StreamFile*>(cookie);
  DWORD read = 0;
  if (!ReadFile(f.file, buffer, static_cast<DWORD>(wanted), &read, nullptr)) {
    f.failed = true;
    *got = 0;
    // A nonzero return stops the stream. End of file does not come here: ReadFile then succeeds
    // with zero bytes, which ends the stream normally.
    return 1;
  }
  *got = static_cast<LONG>(read);
  return 0;
}

DWORD CALLBACK write_file_chunk(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* written) {
  auto& f = *reinterpret_cast<StreamFile*>(cookie);
  DWORD done = 0;
  // A write that succeeds but stores fewer bytes than asked counts as a failure too.
  if (!WriteFile(f.file, buffer, static_cast<DWORD>(count), &done, nullptr) ||
      done != static_cast<DWORD>(count)) {
    f.failed = true;
    *written = static_cast<LONG>(done);
    return 1;
  }
  *written = static_cast<LONG>(done);
  return 0;
}

bool run_stream(HWND box, UINT message, WPARAM format, StreamFile& f, EDITSTREAMCALLBACK callback) {
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&f);
  stream.pfnCallback = callback;
  SendMessageA(box, message, format, reinterpret_cast<LPARAM>(&stream));
  CloseHandle(f.file);
  return stream.dwError == 0 && !f.failed;
}

}  // namespace

bool stream_in_file(HWND box, const std::string& path, WPARAM format, bool sequential) {
  const HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                  sequential ? FILE_FLAG_SEQUENTIAL_SCAN : FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  StreamFile f{file};
  return run_stream(box, EM_STREAMIN, format, f, read_file_chunk);
}

bool stream_out_file(HWND box, const std::string& path, WPARAM format) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  StreamFile f{file};
  return run_stream(box, EM_STREAMOUT, format, f, write_file_chunk);
}

int rich_text_bytes(HWND box, bool selection) {
  if (selection) {
    CHARRANGE range{};
    SendMessageA(box, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    // Each character of the ANSI code page is at most two bytes.
    return 2 * static_cast<int>(range.cpMax - range.cpMin);
  }
  GETTEXTLENGTHEX length{GTL_NUMBYTES | GTL_PRECISE, CP_ACP};
  return static_cast<int>(
      SendMessageA(box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

std::string rich_text(HWND box, bool selection) {
  const int bytes = rich_text_bytes(box, selection);
  // The spare bytes hold the terminating null, which the count leaves out, so even an empty box
  // gets a usable buffer.
  std::vector<char> buffer(static_cast<std::size_t>(bytes) + 2);
  GETTEXTEX request{};
  request.cb = static_cast<DWORD>(buffer.size());
  request.flags = selection ? GT_SELECTION : GT_DEFAULT;
  request.codepage = CP_ACP;
  const LRESULT n = SendMessageA(box, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                                 reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

}  // namespace velmora
