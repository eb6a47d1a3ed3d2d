#include "core/last_error.hpp"

#include <windows.h>

#include <string>

#include <fmt/format.h>

#include "core/platform.hpp"

namespace velmora {

void show_last_error_box(const char* what) {
  const DWORD code = GetLastError();
  char* text = nullptr;
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0,
      nullptr);
  const std::string message =
      fmt::format("'{}' failed with error {} : {}", what, code, text ? text : "");
  if (text) LocalFree(text);
  MessageBoxA(nullptr, message.c_str(), "Velmora Error", MB_OK | MB_ICONERROR);
  // A failure whose last error is 0 (GDI+ sets none) must still not end as a success.
  end_process(code != 0 ? static_cast<int>(code) : 1);
}

}  // namespace velmora
