// Running other programs to their end, and reading what they leave.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "velmora/test/support.hpp"

namespace velmora::test {
namespace {

// Closes its handle on leaving the scope, also when run_program throws. A copy would close the
// same handle twice, so keep one owner for each.
struct Handle {
  HANDLE value = nullptr;
  ~Handle() {
    if (value) CloseHandle(value);
  }
};

// Waits for the process and pumps this thread's messages meanwhile, so that a child which sends
// to our windows is answered.
bool wait_pumping(HANDLE process, std::chrono::milliseconds timeout) {
  using clock = std::chrono::steady_clock;
  // The deadline is fixed once, so a steady stream of messages cannot prolong the wait.
  const auto deadline = clock::now() + timeout;
  for (;;) {
    const auto now = clock::now();
    if (now >= deadline) return false;
    // Rounding up matters near the end: 0.4 ms left becomes 1 ms, where cutting it to 0 would make
    // the loop spin.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    const DWORD woke = MsgWaitForMultipleObjects(1, &process, FALSE,
                                                 static_cast<DWORD>(left.count()), QS_ALLINPUT);
    // WAIT_OBJECT_0 is the process ending. A message or a timeout falls through to pumping, and
    // the check at the top of the loop then ends an expired wait.
    if (woke == WAIT_OBJECT_0) return true;
    pump_pending();
  }
}

}  // namespace

int run_program(const std::string& command_line, const std::filesystem::path& folder,
                std::chrono::milliseconds timeout) {
  // CreateProcessA takes a writable, NUL-terminated buffer, so the command line is copied.
  std::vector<char> line(command_line.begin(), command_line.end());
  line.push_back('\0');
  const std::string directory = folder.string();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.empty() ? nullptr : directory.c_str(), &startup, &started)) {
    throw std::runtime_error("run_program: cannot start '" + command_line + "', error " +
                             std::to_string(GetLastError()));
  }
  // Both handles get an owner at once, before anything below can throw.
  Handle process{started.hProcess}, thread{started.hThread};
  if (!wait_pumping(process.value, timeout)) {
    // The late program is stopped so that it does not live on beside later steps.
    TerminateProcess(process.value, 1);
    throw std::runtime_error("run_program: '" + command_line + "' did not end in time");
  }
  DWORD exit_code = 0;
  GetExitCodeProcess(process.value, &exit_code);
  return static_cast<int>(exit_code);
}

std::filesystem::path program_path(std::string_view file_name) {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A result equal to the buffer size means the path was cut off, so the buffer is doubled, from
    // 260 to 520 and so on, and the call repeated.
    if (length < buffer.size()) {
      return std::filesystem::path(std::string(buffer.data(), length)).parent_path() / file_name;
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string read_file(const std::filesystem::path& path) {
  // Binary mode keeps "\r\n" as it is in the file, which the log file tests compare exactly.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("read_file: cannot open " + path.string());
  std::ostringstream content;
  // For an empty file this sets the stream's fail bit, but str() still returns the correct empty
  // text.
  content << file.rdbuf();
  return content.str();
}

}  // namespace velmora::test
