/*
 * Runs the sample program as a separate process against a table made just before, and judges it
 * from outside through its windows, the pixels on the screen and its exit code. The table has to
 * be complete and closed before the process starts. The window handles belong to the other
 * process, so each wait polls until the expected state shows, and a closing message ends the run.
 */
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "velmora/test/support.hpp"
#include "xbase/array.hpp"
#include "xbase/workarea.hpp"

namespace {

// A log table of dates and times, as the sample shows it.
void make_table(int records) {
  // Each row describes one field: name, type, length and decimals.
  const xb::Value structure = xb::Value::array(
      {xb::Value::array({"DATA", "D", 8, 0}), xb::Value::array({"HORA", "C", 8, 0})});
  ASSERT_TRUE(xb::db_create("TEST.DBF", structure));
  ASSERT_TRUE(xb::db_use_area({.new_area = true, .file = "TEST.DBF", .alias = "MAKE"}));
  for (int i = 0; i < records; ++i) {
    ASSERT_TRUE(xb::db_append());
    // Consecutive day numbers give each record its own date, one day after the record before.
    xb::field_put(1, xb::Date{2460311 + i});
    xb::field_put(2, "08:00:00");
  }
  xb::db_close_area();
}

// Owns the child process and its two handles. The destructor also runs when an assertion leaves
// the test early, so a failed run leaves no sample window behind. With no process started,
// hProcess is null and nothing is done.
struct Running {
  PROCESS_INFORMATION process{};
  ~Running() {
    if (process.hProcess) {
      TerminateProcess(process.hProcess, 99);
      CloseHandle(process.hProcess);
      CloseHandle(process.hThread);
    }
  }
};

TEST(Sample, ShowsAStripedLogAndEndsWithZero) {
  make_table(60);
  Running sample;
  STARTUPINFOA startup{sizeof startup};
  std::string command = VELMORA_SAMPLE;
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &sample.process));
  HWND form = nullptr;
  ASSERT_TRUE(velmora::test::pump_until([&] {
    form = FindWindowA("QVL_FORM_Form_1", nullptr);
    return form && IsWindowVisible(form);
  }));
  RECT r{};
  GetWindowRect(form, &r);
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 480);
  // Centred on the screen's work area.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // Comparing sums of edges avoids halving: a difference of 2 between the sums is 1 pixel between
  // the centres.
  EXPECT_LE(std::abs((r.left + r.right) - (work.left + work.right)), 2);
  EXPECT_LE(std::abs((r.top + r.bottom) - (work.top + work.bottom)), 2);
  const HWND list = FindWindowExA(form, nullptr, WC_LISTVIEWA, nullptr);
  ASSERT_TRUE(list);
  // The page is painted: below the header and the selected first row, the stripes alternate.
  std::set<COLORREF> colours;
  ASSERT_TRUE(velmora::test::pump_until([&] {
    // Each poll starts afresh, so both stripe colours must be found in one pass over the 80
    // sampled points, y from 60 to 297.
    colours.clear();
    HDC screen = GetDC(nullptr);  // the other program's window, as the screen shows it
    for (int y = 60; y < 300; y += 3) {
      POINT p{40, y};
      ClientToScreen(list, &p);
      colours.insert(GetPixel(screen, p.x, p.y));
    }
    ReleaseDC(nullptr, screen);
    return colours.count(RGB(204, 226, 204)) > 0 && colours.count(RGB(255, 255, 255)) > 0;
  }));
  PostMessageA(form, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(sample.process.hProcess, 20000), WAIT_OBJECT_0);
  // 99 is neither success nor a value the test accepts, so a failed GetExitCodeProcess cannot pass
  // for a clean exit.
  DWORD code = 99;
  GetExitCodeProcess(sample.process.hProcess, &code);
  EXPECT_EQ(code, 0u);
}

}  // namespace
