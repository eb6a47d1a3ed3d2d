/*
 * Tests the animated GIF control with small files that the tests write themselves. Defining the
 * control splits the picture into one file per frame, and a timer shows the frames in turn. The
 * first test watches the colours on the screen, stops and restarts the animation, and checks that
 * its frame files vanish on restart and on release. The second covers what has no animation: a
 * single frame, wrong arguments and a damaged file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../windows/forms_fixture.hpp"
#include "gif_fixture.hpp"
#include "xbase/object.hpp"

namespace velmora {
namespace {

class AnimatedGifTest : public FormsTest {
 protected:
  static std::string write_gif(const std::string& name, const std::string& bytes) {
    const std::string path = (std::filesystem::current_path() / name).string();
    // Binary mode keeps the bytes of the picture unchanged. The stream closes with this statement,
    // so the file is complete when the control loads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Lists the frame files in playing order. It reads the object anew on each call, which matters
  // after a restart, when the names change.
  static std::vector<std::string> frames_of(const xb::Value& gif) {
    std::vector<std::string> files;
    const xb::Array list = *xb::Array::of(xb::send(gif, "APICTDATA"));
    for (const xb::Value& f : list) files.push_back(f.to_std_string());
    return files;
  }
};

TEST_F(AnimatedGifTest, ThreeColoursPlayInOrderStopFreezesAndNoFrameIsLeft) {
  const std::string file =
      write_gif("colours.gif", test::make_gif({0x0000FF, 0x00FF00, 0xFF0000}, 5, true, 8, 8, true));
  define_window({.name = "Form_1", .title = "GIF", .width = 300, .height = 200, .main = true});
  const xb::Value gif = xb::call("_DEFINEANIGIF", "Anim", "Form_1", file, 10, 10, 64, 64);
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  ASSERT_TRUE(gif.is_object());
  EXPECT_EQ(xb::send(gif, "NTOTALFRAMES").as_int(), 3);
  const xb::Array delays = *xb::Array::of(xb::send(gif, "ADELAY"));
  // GIF delays are in hundredths of a second and the control's in milliseconds: the 5 given to
  // make_gif becomes 50.
  EXPECT_EQ(delays.item(1).as_int(), 50);
  const std::vector<std::string> files = frames_of(gif);
  ASSERT_EQ(files.size(), 3u);
  for (const std::string& f : files) EXPECT_TRUE(std::filesystem::exists(f)) << f;
  EXPECT_NE(files[0].find("colours_frame_"), std::string::npos);

  const HWND picture = control_window("Anim", "Form_1");
  // Builds a condition for run_until. The inner lambda copies the window and the colour, because
  // it is used after this call has returned. Point 32, 32 is the middle of the 64 by 64 control.
  auto shows = [&](COLORREF c) { return [=] { return test::pixel_at(picture, 32, 32) == c; }; };
  // The table's colours are {r, g, b} packed high to low: blue, green, red in this order.
  for (int round = 0; round < 2; ++round) {
    // Each wait starts after the one before has succeeded, so the order of the colours is checked
    // too. The second round shows that the animation starts over after its last frame.
    ASSERT_TRUE(run_until(shows(RGB(0, 0, 255)))) << round;
    ASSERT_TRUE(run_until(shows(RGB(0, 255, 0)))) << round;
    ASSERT_TRUE(run_until(shows(RGB(255, 0, 0)))) << round;
  }
  test::save_screenshot("gif_red.png");
  EXPECT_TRUE(xb::call("GIFISRUNNING", gif).as_bool());
  xb::call("GIFSTOP", gif);
  EXPECT_FALSE(xb::call("GIFISRUNNING", gif).as_bool());
  const int frame = static_cast<int>(xb::send(gif, "NCURRENTFRAME").as_int());
  // The condition is never true, so messages are handled for the full 300 ms. At 50 ms a frame, a
  // running timer would have moved on several times.
  run_until([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(xb::send(gif, "NCURRENTFRAME").as_int(), frame);

  // Restart: new files under a new load number, the old ones gone.
  EXPECT_TRUE(xb::send(gif, "RESTART").as_bool());
  const std::vector<std::string> again = frames_of(gif);
  ASSERT_EQ(again.size(), 3u);
  // The new names must differ from the old ones, which is what lets the next check tell deleted
  // files from reused ones.
  EXPECT_NE(again[0], files[0]);
  EXPECT_FALSE(std::filesystem::exists(files[0]));

  xb::call("_RELEASEANIGIF", "Anim", "Form_1");
  EXPECT_FALSE(control_named("Anim", "Form_1").in_use());
  // The files belong to the control: releasing it has to remove those of the latest load as well.
  for (const std::string& f : again) EXPECT_FALSE(std::filesystem::exists(f)) << f;
}

TEST_F(AnimatedGifTest, OneFrameNoTimerAndDefinitionErrors) {
  const std::string file = write_gif("still.gif", test::make_gif({0x00FF00}, 0, false));
  define_window({.name = "Form_1", .width = 300, .height = 200, .main = true});
  const xb::Value gif = xb::call("_DEFINEANIGIF", "Still", "Form_1", file, 0, 0, 32, 32);
  EXPECT_EQ(xb::send(gif, "NTOTALFRAMES").as_int(), 1);
  EXPECT_FALSE(xb::call("GIFISRUNNING", gif).as_bool());
  // The object still carries a timer name, but no control of that name may exist when there is
  // nothing to animate.
  EXPECT_FALSE(control_named(xb::send(gif, "CTIMER").as_string(), "Form_1").in_use());
  EXPECT_EQ(fatal_text([] { xb::call("_DEFINEANIGIF", "Bad", "Form_1", 5); }),
            "Control: Bad Of Form_1 PICTURE Property Invalid Type. Program terminated.");
  EXPECT_EQ(fatal_text([] { xb::call("_DEFINEANIGIF", "Bad", "Form_1", ""); }),
            "Control: Bad Of Form_1 PICTURE Can't Be Empty. Program terminated.");
  end_window();
  // A damaged file leaves one empty frame and no timer.
  const std::string broken =
      write_gif("broken.gif", test::make_gif({0xFF0000, 0x0000FF}).substr(0, 40));
  // The file is cut after 40 bytes. Loading it must not end the program: the list keeps a single
  // entry with an empty name.
  const xb::Value bad = xb::call("_DEFINEANIGIF", "Broken", "Form_1", broken, 0, 40, 32, 32);
  ASSERT_EQ(frames_of(bad).size(), 1u);
  EXPECT_EQ(frames_of(bad)[0], "");
  // The explicit length of 5 is needed because the text contains zero bytes, at the first of which
  // a plain literal would end.
  EXPECT_EQ(xb::call("GETFRAMEDELAY", std::string("\xF9\x04\x00\x0A\x00", 5), 20).as_int(), 200);
}

}  // namespace
}  // namespace velmora
