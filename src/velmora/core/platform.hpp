// What the portable parts of the run-time core ask of the operating system: facts for the error
// log and the ends of the process. The Windows side fills these at start-up; tests fill them
// with their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

/// The machine as the error log's system section shows it.
struct SystemFacts {
  std::optional<std::string> cpu_name;  // "ProcessorNameString"; none when the value is missing
  std::optional<std::int64_t> cpu_mhz;  // "~MHz"
  std::int64_t memory_total_mb = 0;
  std::int64_t memory_available_mb = 0;
  std::string current_drive;      // "C:"
  std::string current_directory;  // without the drive
  double free_disk_mb = 0;        // of the program folder's drive
};

struct PlatformHooks {
  /// The program's full path as started.
  std::string (*program_path)() = nullptr;
  /// The network name of the machine and the user's name.
  std::string (*machine_name)() = nullptr;
  std::string (*user_name)() = nullptr;
  SystemFacts (*system_facts)() = nullptr;
  /// A plain, top-most stop box: the display of last resort (before the registry exists).
  void (*plain_message_box)(const std::string& text, const std::string& title) = nullptr;
  /// Ends the process at once with the code.
  [[noreturn]] void (*exit_process)(int code) = nullptr;
};

PlatformHooks& platform() noexcept;

/// The program's path, or "" when no platform is installed.
std::string program_path();
/// CFILEPATH of the program path: its folder without the trailing separator.
std::string program_folder();
/// A file beside the program: folder, path separator, name.
std::string beside_program(std::string_view name);

/// Writes out and closes every work area, errors ignored: what the run time's own shut-down
/// would have done, for the ends of the process that skip it.
void close_work_areas() noexcept;
/// Closes the work areas and ends the process with the code.
[[noreturn]] void end_process(int code);

}  // namespace velmora
