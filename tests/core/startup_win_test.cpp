// The start-up and the ends of the process, seen from outside: a probe program runs the real
// start-up, and its exit code, its log and what it saw are read here.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "velmora/test/support.hpp"

namespace {

// Each test runs in an empty folder of its own: the probe is copied there, so that its log and
// mutex are the test's own.
std::string here() { return std::filesystem::current_path().string(); }

std::string probe() { return here() + "\\startup_probe.exe"; }

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Started {
  PROCESS_INFORMATION info{};
  DWORD wait(DWORD ms = 30000) const {
    WaitForSingleObject(info.hProcess, ms);
    DWORD code = 259;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return code;
  }
};

Started start(const std::string& mode, const std::string& file) {
  std::string command = "\"" + probe() + "\" " + mode + " \"" + file + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  Started s;
  EXPECT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             here().c_str(), &si, &s.info));
  return s;
}

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CopyFileA(velmora::test::program_path("startup_probe.exe").string().c_str(),
                          probe().c_str(), FALSE));
  }
  static std::string log() { return here() + "\\ErrorLog.htm"; }
  static std::string out(const char* name) { return here() + "\\" + name; }
};

TEST_F(Startup, RegistryTextsAndLogNameAfterStartUpAndANormalEndWithZero) {
  const std::string facts = out("probe_facts.txt");
  EXPECT_EQ(start("facts", facts).wait(), 0u);
  const std::string seen = read_all(facts);
  EXPECT_NE(seen.find("length=460\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("log=" + log() + "\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("running=0\n"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("draglist=0\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("since=0 days 0 hours 0 mins "), std::string::npos) << seen;
  EXPECT_NE(seen.find("delimiters=1\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("german=Fenster schlie\xDF"
                      "en\n"),
            std::string::npos)
      << seen;
  EXPECT_EQ(GetFileAttributesA(log().c_str()), INVALID_FILE_ATTRIBUTES);  // no log
  DeleteFileA(facts.c_str());
}

TEST_F(Startup, ASecondCopyFindsTheFirstRunning) {
  const std::string flag = out("probe_release.flag");
  const std::string facts = out("probe_second.txt");
  DeleteFileA(flag.c_str());
  const Started first = start("hold", flag);
  ASSERT_TRUE(velmora::test::pump_until(
      [&] { return GetFileAttributesA((flag + ".ready").c_str()) != INVALID_FILE_ATTRIBUTES; }));
  EXPECT_EQ(start("facts", facts).wait(), 0u);
  std::ofstream(flag) << "go";
  EXPECT_EQ(first.wait(), 0u);
  EXPECT_NE(read_all(facts).find("running=1\n"), std::string::npos) << read_all(facts);
  DeleteFileA(flag.c_str());
  DeleteFileA(facts.c_str());
}

TEST_F(Startup, AFatalErrorIsLoggedAndEndsWithOne) {
  EXPECT_EQ(start("fatal", "").wait(), 1u);
  const std::string page = read_all(log());
  EXPECT_NE(page.find("Error QVERROR/0 Window: Missing is not defined. Program terminated."),
            std::string::npos);
  EXPECT_NE(page.find("Called from MAIN("), std::string::npos);
  EXPECT_TRUE(page.ends_with("</BODY></HTML>"));
}

TEST_F(Startup, TheStopBoxShowsTheErrorAndItsCallers) {
  const std::string shown = out("probe_box.txt");
  DeleteFileA(shown.c_str());
  EXPECT_EQ(start("box", shown).wait(), 1u);
  const std::string text = read_all(shown);
  EXPECT_NE(text.find("Error DBFNTX/1001 Open error: TEST.DBF"), std::string::npos) << text;
  EXPECT_NE(text.find("OS Error: 2=File not found"), std::string::npos) << text;
  EXPECT_NE(text.find("Called from OPEN_CUSTOMERS("), std::string::npos) << text;
  // One MAIN frame, at the line of the call, in the module named by its file.
  const std::size_t main_at = text.find("Called from MAIN(");
  ASSERT_NE(main_at, std::string::npos) << text;
  EXPECT_EQ(text.find("Called from MAIN(", main_at + 1), std::string::npos) << text;
  EXPECT_EQ(text.find("Called from MAIN(0)"), std::string::npos) << text;
  const std::string page = read_all(log());
  EXPECT_NE(page.find(" System Information "), std::string::npos);
  EXPECT_EQ(page.find("<div class=\"record\">", page.find("<div class=\"record\">") + 1),
            std::string::npos);
  // The next run adds a second record and keeps one pair of closing tags.
  EXPECT_EQ(start("fatal", "").wait(), 1u);
  const std::string twice = read_all(log());
  std::size_t records = 0;
  for (auto at = twice.find("<div class=\"record\">"); at != std::string::npos;
       at = twice.find("<div class=\"record\">", at + 1))
    ++records;
  EXPECT_EQ(records, 2u);
  EXPECT_EQ(twice.find("</BODY></HTML>"), twice.size() - 14);
  DeleteFileA(shown.c_str());
}

TEST_F(Startup, WithDebugOnTheLeftOverObjectsAreReportedWithTheirCallers) {
  EXPECT_EQ(start("leak", "").wait(), 0u);
  const std::string report = read_all(out("checkres.txt"));
  const std::string prog = probe();
  EXPECT_EQ(report.rfind("\r\n" + prog + " -- BRUSH,", 0), 0u) << report;
  std::size_t lines = 0;
  for (auto at = report.find(" -- BRUSH,"); at != std::string::npos;
       at = report.find(" -- BRUSH,", at + 1))
    ++lines;
  EXPECT_EQ(lines, 2u) << report;  // the deleted third brush is gone
  EXPECT_NE(report.find(",MAIN("), std::string::npos) << report;
  EXPECT_TRUE(report.ends_with(prog + " -- " + std::string(99, '=') + "\t")) << report;
  EXPECT_EQ(GetFileAttributesA(log().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Startup, AnExclusiveOpenRefusedSetsNetErrWithoutALog) {
  const std::string first = out("first.txt"), second = out("second.txt");
  const Started holder = start("exclusive", first);
  ASSERT_TRUE(velmora::test::pump_until(
      [&] { return read_all(first).find("neterr=") != std::string::npos; }));
  EXPECT_NE(read_all(first).find("opened=1"), std::string::npos) << read_all(first);
  std::ofstream(second + ".done") << "go";  // the second copy does not wait
  EXPECT_EQ(start("exclusive", second).wait(), 0u);
  std::ofstream(first + ".done") << "go";
  EXPECT_EQ(holder.wait(), 0u);
  EXPECT_NE(read_all(second).find("opened=0\nneterr=1"), std::string::npos) << read_all(second);
  EXPECT_EQ(GetFileAttributesA(log().c_str()), INVALID_FILE_ATTRIBUTES);
}

// Without GDI+ the start-up stops with its box, and the process does not end as a success
// although the system sets no last error.
TEST_F(Startup, MissingGdiplusStopsTheStartUpWithAFailure) {
  const std::string shown = out("gdiplus_box.txt");
  // The prefix is this test's own: switching the library off for programs started from here
  // touches nothing else.
  HKEY overrides = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &overrides, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(overrides, "gdiplus", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
  const DWORD code = start("startup-box", shown).wait();
  RegDeleteValueA(overrides, "gdiplus");
  RegCloseKey(overrides);
  EXPECT_NE(code, 0u);
  EXPECT_NE(read_all(shown).find("'GdiplusInit( void )' failed with error"), std::string::npos)
      << read_all(shown);
}

TEST_F(Startup, TheExitCodeIsTheErrorLevel) { EXPECT_EQ(start("level", "").wait(), 7u); }

}  // namespace
