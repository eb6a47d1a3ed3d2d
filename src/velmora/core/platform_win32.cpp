// The Windows side of the platform hooks.
#include <windows.h>

#include <string>
#include <vector>

#include "core/platform.hpp"
#include "core/system_registry.hpp"

namespace velmora {
namespace {

std::string module_path() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

std::string computer_name() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof name;
  return GetComputerNameA(name, &size) ? std::string(name, size) : std::string();
}

std::string account_name() {
  char name[257] = {};
  DWORD size = sizeof name;
  return GetUserNameA(name, &size) && size > 0 ? std::string(name, size - 1) : std::string();
}

SystemFacts facts() {
  SystemFacts f;
  constexpr const char* cpu = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
  f.cpu_name = registry_text(HKEY_LOCAL_MACHINE, cpu, "ProcessorNameString");
  f.cpu_mhz = registry_number(HKEY_LOCAL_MACHINE, cpu, "~MHz");
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  if (GlobalMemoryStatusEx(&memory)) {
    f.memory_total_mb = static_cast<std::int64_t>(memory.ullTotalPhys / 1048576);
    f.memory_available_mb = static_cast<std::int64_t>(memory.ullAvailPhys / 1048576);
  }
  char folder[MAX_PATH] = {};
  const DWORD n = GetCurrentDirectoryA(MAX_PATH, folder);
  const std::string current(folder, n < MAX_PATH ? n : 0);
  if (current.size() >= 2 && current[1] == ':') {
    f.current_drive = current.substr(0, 2);
    f.current_directory = current.substr(2);
  } else {
    f.current_directory = current;
  }
  const std::string path = module_path();
  const std::string root = path.size() >= 3 && path[1] == ':' ? path.substr(0, 3) : std::string();
  ULARGE_INTEGER free_bytes{};
  if (GetDiskFreeSpaceExA(root.empty() ? nullptr : root.c_str(), &free_bytes, nullptr, nullptr))
    f.free_disk_mb = static_cast<double>(free_bytes.QuadPart) / 1048576.0;
  return f;
}

void message_box(const std::string& text, const std::string& title) {
  MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP | MB_TOPMOST);
}

[[noreturn]] void exit_process(int code) { ExitProcess(static_cast<UINT>(code)); }

const bool installed = [] {
  PlatformHooks& p = platform();
  p.program_path = module_path;
  p.machine_name = computer_name;
  p.user_name = account_name;
  p.system_facts = facts;
  p.plain_message_box = message_box;
  p.exit_process = exit_process;
  return true;
}();

}  // namespace
}  // namespace velmora
