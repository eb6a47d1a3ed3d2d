// The main function of the GUI test programs. A test that fails leaves a screenshot beside its
// other files, in the folder the runner made for it.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "velmora/test/support.hpp"

namespace {

class ScreenshotOnFailure : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& test) override {
    if (!test.result()->Failed()) return;
    const auto path = std::filesystem::current_path() / (std::string(test.name()) + ".failure.png");
    try {
      velmora::test::save_screenshot(path);
      std::printf("screenshot of the failure: %s\n", path.string().c_str());
    } catch (const std::exception& error) {
      std::printf("no screenshot of the failure: %s\n", error.what());
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
  return RUN_ALL_TESTS();
}
