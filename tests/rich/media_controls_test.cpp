/*
 * Checks the IP address field, the commands to a media player window and the sound functions,
 * without needing a media file or device. Player commands are sent to an ordinary static window
 * whose subclass procedure stores the messages in a shared list, which the test compares with the
 * expected message and parameters. The list is global to the tests here, so it has to be cleared
 * before each command.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <mmsystem.h>
#include <vfw.h>

#include <vector>

#include "../windows/forms_fixture.hpp"
#include "controls/media_controls.hpp"
#include "core/subclass.hpp"

namespace velmora {
namespace {

class MediaControlsTest : public FormsTest {
 protected:
  // Defines the form anew on each call, so a test calls it once and afterwards looks the window up
  // by name.
  HWND form() {
    define_window({.name = "Form_1", .width = 400, .height = 300, .main = true});
    end_window();
    return form_window("Form_1");
  }
};

TEST_F(MediaControlsTest, IpAddressFieldsRoundTripModulo256) {
  const HWND ip = create_ip_address(form(), 0, 10, 10, 150, 24, false, false);
  ASSERT_TRUE(IsWindow(ip));
  xb::call("SETIPADDRESS", handle_value(ip), 192, 168, 1, 20);
  auto fields = [&] {
    std::vector<long long> f;
    const xb::Array address = *xb::Array::of(xb::call("GETIPADDRESS", handle_value(ip)));
    for (const xb::Value& v : address) f.push_back(v.as_int());
    return f;
  };
  EXPECT_EQ(fields(), (std::vector<long long>{192, 168, 1, 20}));
  // Fields keep only their low byte: 300 becomes 300 - 256 = 44, and 256 becomes 0.
  xb::call("SETIPADDRESS", handle_value(ip), 300, 0, 255, 256);
  EXPECT_EQ(fields(), (std::vector<long long>{44, 0, 255, 0}));
}

struct Sent {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};
std::vector<Sent> sent;

LRESULT record(HWND, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  // Only messages from WM_USER upwards are kept, so the window's ordinary system messages don't
  // disturb the count of one per command.
  if (message >= WM_USER) sent.push_back({message, wparam, lparam});
  // A recognisable answer that shows whether a command hands back the window's result.
  return 7;
}

// Each code sends its message with its lParam to the player window; unknown codes send nothing.
TEST_F(MediaControlsTest, PlayerCommandsSendTheirMessages) {
  const HWND player =
      CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, form(), nullptr, nullptr, nullptr);
  subclass_window(player, record);
  struct Case {
    int code;
    UINT message;
    LPARAM lparam;
    long long result;
  };
  // Codes 13 and 16 must return 0 although the window answers 7; the other codes listed pass the 7
  // on.
  for (const Case& c :
       {Case{1, MCI_PLAY, 0, 7}, Case{4, MCI_CLOSE, 0, 7}, Case{7, MCI_SEEK, MCIWND_END, 7},
        Case{8, MCI_SEEK, MCIWND_START, 7}, Case{10, MCIWNDM_OPENA, -1, 7},
        Case{13, MCIWNDM_SETREPEAT, TRUE, 0}, Case{16, MCIWNDM_SETZOOM, 200, 0},
        Case{20, MCI_SEEK, 42, 7}, Case{18, MCIWNDM_GETPOSITION, 0, 7}}) {
    sent.clear();
    // Code 13 is given a logical, and true must arrive as an lParam of TRUE. The other codes get
    // their expected lParam as a number.
    const xb::Value argument =
        c.code == 13 ? xb::Value(true) : xb::Value(static_cast<long long>(c.lparam));
    EXPECT_EQ(xb::call("MCIFUNC", handle_value(player), c.code, argument).as_int(), c.result)
        << "code " << c.code;
    ASSERT_EQ(sent.size(), 1u) << "code " << c.code;
    EXPECT_EQ(sent[0].message, c.message) << "code " << c.code;
    EXPECT_EQ(sent[0].wparam, 0u);
    EXPECT_EQ(sent[0].lparam, c.lparam) << "code " << c.code;
  }
  sent.clear();
  // The 0 comes from the function itself, as a message sent to the window would have brought back
  // 7.
  EXPECT_EQ(xb::call("MCIFUNC", handle_value(player), 99).as_int(), 0);
  EXPECT_TRUE(sent.empty());
  // Opening a file passes its name.
  xb::call("MCIFUNC", handle_value(player), 9, "clip.avi");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(sent[0].lparam), "clip.avi");
}

TEST_F(MediaControlsTest, AMissingSoundDoesNoHarm) {
  form();
  // Played asynchronously: the call returns at once, and the form goes on.
  play_wave("no such file.wav", false, false, false, false, true);
  stop_wave();
  EXPECT_TRUE(IsWindow(form_window("Form_1")));
  // The largest unsigned 32-bit value is too big for a signed 32-bit number, so it is passed as a
  // 64-bit one.
  EXPECT_TRUE(xb::call("MESSAGEBEEP", 4294967295LL).is_logical());
}

}  // namespace
}  // namespace velmora
