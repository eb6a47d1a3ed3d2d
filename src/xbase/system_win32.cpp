#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "system_os.hpp"
#include "windows_api.hpp"

namespace xb::sys {
namespace {

// GetVersionEx answers what the manifest claims; the kernel's own call tells the truth.
std::optional<OSVERSIONINFOEXW> kernel_version() {
  using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  FARPROC proc = ntdll ? GetProcAddress(ntdll, "RtlGetVersion") : nullptr;
  if (!proc) return std::nullopt;
  auto get = reinterpret_cast<RtlGetVersion>(reinterpret_cast<void (*)()>(proc));
  OSVERSIONINFOEXW v{};
  v.dwOSVersionInfoSize = sizeof v;
  if (get(&v) != 0) return std::nullopt;
  return v;
}

std::string windows_name(const WindowsVersion& v) {
  if (!v.nt) return v.minor >= 90 ? "Windows ME" : v.minor >= 10 ? "Windows 98" : "Windows 95";
  if (v.major >= 10) return v.build >= 22000 ? "Windows 11" : "Windows 10";
  if (v.major == 6) {
    static const char* const names[] = {"Windows Vista", "Windows 7", "Windows 8", "Windows 8.1"};
    return names[std::min(v.minor, 3u)];
  }
  if (v.major == 5)
    return v.minor == 0 ? "Windows 2000" : v.minor == 1 ? "Windows XP" : "Windows Server 2003";
  return "Windows NT";
}

std::string locale_text(LCTYPE what) {
  char buffer[16] = {};
  const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, what, buffer, sizeof buffer);
  return n > 1 ? std::string(buffer, static_cast<std::size_t>(n - 1)) : std::string();
}

}  // namespace

std::optional<WindowsVersion> windows_version() {
  const std::optional<OSVERSIONINFOEXW> k = kernel_version();
  if (!k) return std::nullopt;
  WindowsVersion v;
  v.major = k->dwMajorVersion;
  v.minor = k->dwMinorVersion;
  v.build = k->dwBuildNumber & 0xFFFF;
  v.nt = k->dwPlatformId == VER_PLATFORM_WIN32_NT;
  v.workstation = k->wProductType == VER_NT_WORKSTATION;
  return v;
}

std::string os_name() {
  const std::optional<WindowsVersion> v = windows_version();
  if (!v) return "Windows";
  return fmt::format("{} {}.{}.{}", windows_name(*v), v->major, v->minor, v->build);
}

std::string host_name() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD n = sizeof name;
  return GetComputerNameA(name, &n) ? std::string(name, n) : std::string();
}

std::string user_name() {
  char name[257] = {};
  DWORD n = sizeof name;
  return GetUserNameA(name, &n) && n > 0 ? std::string(name, n - 1) : std::string();
}

std::string user_language() {
  const std::string language = locale_text(LOCALE_SISO639LANGNAME);
  const std::string region = locale_text(LOCALE_SISO3166CTRYNAME);
  if (language.empty()) return {};
  return region.empty() ? language : language + "-" + region;
}

std::string program_path() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::vector<std::string> arguments() {
  std::vector<std::string> args;
  for (int i = 0; i < __argc && __argv; ++i) args.emplace_back(__argv[i] ? __argv[i] : "");
  return args;
}

std::optional<std::string> environment(const std::string& name) {
  SetLastError(0);
  const DWORD n = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (n == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::string value(n, '\0');
  const DWORD got = GetEnvironmentVariableA(name.c_str(), value.data(), n);
  value.resize(got < n ? got : 0);
  return value;
}

}  // namespace xb::sys
