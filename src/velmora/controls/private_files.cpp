/*
 * Makes files in a folder that belongs to the running process. new_private_file builds a candidate
 * path from that folder and a counter, and write_private_file claims the path exclusively, so a
 * taken name costs just another try.
 */
#include "controls/private_files.hpp"

#include <windows.h>

#include <atomic>

#include "core/shell.hpp"

namespace velmora {

const std::string& private_folder() {
  // The lambda runs once, so a failure is remembered as well: later calls return the same empty
  // string.
  static const std::string folder = [] {
    const std::string base = temp_directory();
    if (base.empty()) return std::string();
    const std::string path = base + "velmora_" + std::to_string(GetCurrentProcessId()) + "\\";
    if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
      return std::string();
    return path;
  }();
  return folder;
}

bool write_private_file(const std::string& path, std::string_view bytes) {
  // CREATE_NEW fails with ERROR_FILE_EXISTS on a taken name, which the retry loop of
  // new_private_file tests for.
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool whole =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  const bool closed = CloseHandle(file) != FALSE;
  if (whole && closed) return true;
  // A partly written file is removed, so its path can't pass for a whole one.
  DeleteFileA(path.c_str());
  return false;
}

std::string new_private_file(std::string_view stem, std::string_view extension,
                             std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  if (private_folder().empty()) return "";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = private_folder() + std::string(stem) + "_" +
                             std::to_string(++counter) + "." + std::string(extension);
    if (write_private_file(path, bytes)) return path;
    if (GetLastError() != ERROR_FILE_EXISTS) return "";
  }
  return "";
}

}  // namespace velmora
