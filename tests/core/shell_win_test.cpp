// Starting other programs: through the shell, waiting for them, reading their output.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/platform.hpp"
#include "core/shell.hpp"
#include "velmora/test/support.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// The name is joined on with nothing between, so temp_directory() has to end in a separator;
// system_directory(), used further down, gets its backslash added by hand.
std::string temp_file(const char* name) { return temp_directory() + name; }

// A file that cannot be opened reads as an empty string, which lets a caller poll for text before
// the file exists.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Shell : public ::testing::Test {};

TEST_F(Shell, ShellExecuteRunsAProgram) {
  const std::string file = temp_file("velmora_shell.txt");
  // A file left from an earlier run would satisfy the poll below before the new program had
  // written a byte.
  DeleteFileA(file.c_str());
  const int result = xb::call("SHELLEXECUTE", 0, "open", "cmd.exe",
                              "/c echo launched > \"" + file + "\"", xb::Value(), SW_HIDE)
                         .as_int();
  // ShellExecute reports success as a value above 32; smaller ones are error codes.
  EXPECT_GT(result, 32);
  // The call returns without waiting for cmd.exe, so the file is polled while messages are pumped.
  EXPECT_TRUE(
      test::pump_until([&] { return read_all(file).find("launched") != std::string::npos; }));
  DeleteFileA(file.c_str());
}

TEST_F(Shell, ProgramsRunAndAnswerTheirOutputAndExitCode) {
  // Starts at a value the command does not return, so the 0 below must have been written by
  // run_with_output.
  int code = -9;
  EXPECT_NE(run_with_output("cmd.exe /c echo out-of-the-pipe", &code).find("out-of-the-pipe"),
            std::string::npos);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(run_and_wait("cmd.exe /c exit 3", SW_HIDE), 3);
  // A program that cannot be started answers -1, apart from the exit code 3 passed through above.
  EXPECT_EQ(run_and_wait("no-such-program-here.exe", SW_HIDE), -1);
  int asked = 0;
  // The start-up probe beside this program waits up to 20 s for a file that never comes.
  const std::string waiting = "\"" + test::program_path("startup_probe.exe").string() +
                              "\" hold \"" + temp_file("never-there.flag") + "\"";
  // The callback answers true at 1 and 2 and false at 3, which ends the wait with -2. The count of
  // 3 also shows that it is not asked again after refusing.
  EXPECT_EQ(run_and_wait(waiting, SW_HIDE, [&] { return ++asked < 3; }), -2);
  EXPECT_EQ(asked, 3);
  HANDLE process = shell_execute_process(nullptr, "open", "cmd.exe", "/c exit 5", "", SW_HIDE);
  ASSERT_NE(process, nullptr);
  // Without this wait GetExitCodeProcess could answer STILL_ACTIVE (259) in place of 5. The handle
  // belongs to the caller, which closes it once the code is read.
  WaitForSingleObject(process, 10000);
  DWORD exit_code = 0;
  GetExitCodeProcess(process, &exit_code);
  CloseHandle(process);
  EXPECT_EQ(exit_code, 5u);
  const std::string link = temp_file("velmora.lnk");
  EXPECT_TRUE(create_shell_link(link, system_directory() + "\\cmd.exe", "/c exit", "Velmora"));
  EXPECT_NE(GetFileAttributesA(link.c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileA(link.c_str());
}

}  // namespace
}  // namespace velmora
