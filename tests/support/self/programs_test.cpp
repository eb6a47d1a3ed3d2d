// Running programs to their end, and typing into another program's window.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "velmora/test/support.hpp"

using namespace velmora::test;

namespace {

TEST(RunProgram, ReturnsTheExitCodeAndLeavesTheFiles) {
  const auto folder = std::filesystem::current_path() / "child";
  std::filesystem::create_directory(folder);
  const std::string command =
      "\"" + program_path("child_program.exe").string() + "\" 42 \"two words\"";
  EXPECT_EQ(run_program(command, folder), 42);
  EXPECT_EQ(read_file(folder / "child.txt"), "42\ntwo words\n");
}

TEST(RunProgram, ThrowsWhenTheProgramIsMissing) {
  EXPECT_THROW(run_program("\"" + program_path("no_such_program.exe").string() + "\""),
               std::runtime_error);
}

// An application made with velmora_add_executable: its window opens, a test types into it from
// outside, and closing it ends the program with exit code 0.
TEST(ThemedWindow, TakesTypedTextAndEndsCleanly) {
  std::string command = "\"" + program_path("themed_window.exe").string() + "\"";
  STARTUPINFOA startup{sizeof startup};
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &started));
  // Should an assertion end the test early, the program must not outlive it.
  struct Ender {
    PROCESS_INFORMATION& process;
    ~Ender() {
      TerminateProcess(process.hProcess, 1);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
  } ender{started};
  HWND window = nullptr;
  ASSERT_TRUE(pump_until([&] {
    window = FindWindowA("VelmoraFixture", nullptr);
    return window && IsWindowVisible(window);
  }));
  HWND edit = GetDlgItem(window, 100);
  ASSERT_NE(edit, nullptr);
  // The click reaches the other program through its queue; the keys may follow only once it has
  // taken the focus.
  click(edit);
  ASSERT_TRUE(pump_until([&] { return has_focus(edit); }));
  type_text("Typed from a test");
  EXPECT_TRUE(pump_until([&] { return window_text(edit) == "Typed from a test"; }))
      << "the edit control holds '" << window_text(edit) << "'";

  PostMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(started.hProcess, 10000), WAIT_OBJECT_0);
  DWORD exit_code = 1;
  GetExitCodeProcess(started.hProcess, &exit_code);
  EXPECT_EQ(exit_code, 0u);
}

}  // namespace
