// The main function of the GUI test programs. A test that fails leaves a screenshot beside its
// other files, in the folder the runner made for it.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "velmora/test/report.hpp"
#include "velmora/test/support.hpp"

namespace {

// The screenshot is taken at the first failure of a test, while its windows are still there.
class ScreenshotOnFailure : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { taken_ = false; }

  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed() || taken_) return;
    taken_ = true;
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const auto path = std::filesystem::current_path() / (std::string(test.name()) + ".failure.png");
    try {
      velmora::test::save_screenshot(path);
      std::printf("screenshot of the failure: %s\n", path.string().c_str());
    } catch (const std::exception& error) {
      std::printf("no screenshot of the failure: %s\n", error.what());
    }
  }

  bool taken_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  testing::InitGoogleTest(&argc, argv);
  velmora::test::report_to_standard_output_only();
  testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
  return RUN_ALL_TESTS();
}
