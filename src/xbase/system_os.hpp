// The thin system layer under the system functions: POSIX (system_posix.cpp) and Win32
// (system_win32.cpp, the A functions).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace xb::sys {

/// The version Windows really runs, whatever the program's manifest says.
struct WindowsVersion {
  unsigned major = 0, minor = 0, build = 0;
  bool nt = true;
  bool workstation = true;
};
/// Nothing when the system is not Windows.
std::optional<WindowsVersion> windows_version();
/// The system's name and release: "Linux 6.1.0", "Windows 10 10.0.19045".
std::string os_name();

std::string host_name();
std::string user_name();
/// The user's language and region as a tag ("en-US"); "" when the system has none.
std::string user_language();

/// The executable's full path.
std::string program_path();
/// The command line: the program as started, then its arguments.
std::vector<std::string> arguments();
std::optional<std::string> environment(const std::string& name);

}  // namespace xb::sys
