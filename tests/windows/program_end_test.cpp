// The end of a program: releasing the main form, the system's log-off, and a run-time error in
// an ON RELEASE. Each runs the program of fixtures/form_program.cpp and reads what it left.
#include "forms_fixture.hpp"

#include <cstring>
#include <filesystem>

namespace velmora {
namespace {

using ProgramEnd = FormsTest;

// The path is quoted so that a space in it does not split the command line; the mode follows as
// the program's argument.
std::string command_for(const std::string& mode) {
  return "\"" + test::program_path("form_program.exe").string() + "\" " + mode;
}

// The number of records the table's header gives, and whether the file holds them all.
struct TableState {
  std::uint32_t records = 0;
  bool complete = false;
};

// Reads the record count at byte 4, the header length at byte 8 and the record length at byte 10.
// With a header of 161 bytes and 50 records of 40, for example, the file must hold at least 2161
// bytes; more is accepted, such as an end-of-file mark.
TableState table_state(const std::filesystem::path& file) {
  const std::string bytes = test::read_file(file);
  TableState state;
  // A file too short for these fields counts as no records and not complete.
  if (bytes.size() < 12) return state;
  std::memcpy(&state.records, bytes.data() + 4, 4);
  std::uint16_t header = 0, record = 0;
  std::memcpy(&header, bytes.data() + 8, 2);
  std::memcpy(&record, bytes.data() + 10, 2);
  state.complete = bytes.size() >= header + static_cast<std::size_t>(record) * state.records;
  return state;
}

TEST_F(ProgramEnd, ReleasingTheMainFormRunsOnReleaseWritesTheTableAndEndsWithZero) {
  EXPECT_EQ(test::run_program(command_for("release")), 0);
  EXPECT_TRUE(std::filesystem::exists("released.txt"));
  EXPECT_FALSE(std::filesystem::exists("returned.txt"));
  const TableState t = table_state("ORDERS.DBF");
  EXPECT_EQ(t.records, 50u);
  EXPECT_TRUE(t.complete);
}

TEST_F(ProgramEnd, AnErrorInOnReleaseEndsWithTheErrorLevelAndTheTablesWritten) {
  // The error changes the exit code from 0 to 3 but must not cost any of the 50 records.
  EXPECT_EQ(test::run_program(command_for("error")), 3);
  EXPECT_TRUE(std::filesystem::exists("released.txt"));
  const TableState t = table_state("ORDERS.DBF");
  EXPECT_EQ(t.records, 50u);
  EXPECT_TRUE(t.complete);
}

TEST_F(ProgramEnd, TheSystemsLogOffWritesTheTablesWithoutOnRelease) {
  const std::string line = command_for("endsession");
  // CreateProcessA takes its command line through a non-const pointer, hence a writable copy with
  // its own terminator.
  std::vector<char> text(line.begin(), line.end());
  text.push_back('\0');
  STARTUPINFOA startup{sizeof startup};
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  HWND form = nullptr;
  ASSERT_TRUE(run_until(
      [&] {
        // The window can exist before the program has finished its setup, so ready.txt is awaited
        // as well.
        form = FindWindowA("QVL_FORM_Main", "Form program endsession");
        return form != nullptr && std::filesystem::exists("ready.txt");
      },
      std::chrono::seconds(20)));
  DWORD_PTR answer = 0;
  // The time limit keeps a program that does not answer from blocking the test.
  SendMessageTimeoutA(form, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
  // The files are looked at only after the process has ended, when it can write nothing more.
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_FALSE(std::filesystem::exists("released.txt"));
  const TableState t = table_state("ORDERS.DBF");
  EXPECT_EQ(t.records, 50u);
  EXPECT_TRUE(t.complete);
}

}  // namespace
}  // namespace velmora
