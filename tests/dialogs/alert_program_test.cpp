// The error handler's alert seen on the screen: a program whose definition fails shows it,
// maroon, in front, before its main form was ever activated; Enter ends the program.
#include <windows.h>

#include <filesystem>
#include <string>

#include "dialogs_fixture.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

HWND error_alert() { return FindWindowA(nullptr, "Program Error"); }

void run_until_answered(const std::string& mode, const fs::path& shot) {
  COLORREF back = 0;
  bool seen = false;
  const Script script({{[] { return error_alert() && GetForegroundWindow() == error_alert(); },
                        [&] {
                          seen = true;
                          RECT r{};
                          GetClientRect(error_alert(), &r);
                          back = test::pixel_at(error_alert(), 4, r.bottom - 4);
                          test::save_screenshot(shot, error_alert());
                          send_keys({VK_RETURN});
                        }}},
                      std::chrono::seconds(20));
  const int code =
      test::run_program("\"" + test::program_path("alert_program.exe").string() + "\" " + mode);
  EXPECT_TRUE(seen) << "no error alert came to the front";
  EXPECT_EQ(back, RGB(128, 0, 0));
  EXPECT_EQ(code, 1);  // the error level the error handler leaves
  EXPECT_FALSE(fs::exists("went_on.txt"));
}

class ErrorAlert : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* needed : {"_DEFINELABEL", "_DEFINEFONT", "QVL_DRAWICON"})
      if (!xb::function_exists(needed)) GTEST_SKIP() << needed << " is not in this build yet";
  }
};

// Disabled until an alert shown with no other form active takes the foreground under the rig.
TEST_F(ErrorAlert, DISABLED_ADefinitionErrorBeforeActivationShowsTheAlert) {
  run_until_answered("", fs::current_path() / "error_alert.png");
}

// Disabled until an alert shown with no other form active takes the foreground under the rig.
TEST_F(ErrorAlert, DISABLED_ADefinitionErrorFromARunningFormShowsTheAlert) {
  run_until_answered("activated", fs::current_path() / "error_alert_running.png");
}

}  // namespace
}  // namespace velmora
