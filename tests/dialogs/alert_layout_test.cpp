// The alert's geometry natively: sizes from the text, the cuts to the work area, and where the
// message and the buttons go.
#include <gtest/gtest.h>

#include "dialogs/alert_layout.hpp"

namespace velmora {
namespace {

AlertMeasures base() {
  return AlertMeasures{.line_height = 16,
                       .padding = 4,
                       .text_width = 200,
                       .option_width = 30,
                       .buttons = 1,
                       .lines = 1,
                       .max_lines = 20,
                       .icon_size = 32,
                       .frame_width = 4,
                       .frame_height = 4,
                       .caption_height = 20,
                       .work_width = 1280,
                       .work_height = 1000};
}

TEST(AlertLayout, OneLineOneButton) {
  const AlertLayout l = alert_layout(base());
  EXPECT_EQ(l.button_width, 30 + 66);  // three times 22 for a single button
  EXPECT_EQ(l.button_height, 4 + 16 + 4);
  EXPECT_EQ(l.client_width, 302);  // 102 + the text, wider than the button row
  EXPECT_EQ(l.window_width, 306);
  EXPECT_EQ(l.client_height, (1 + 4) * 16 + 4 + 24 + 4);
  EXPECT_EQ(l.window_height, l.client_height + 20 + 10 + 4);
  ASSERT_EQ(l.message.size(), 1U);
  EXPECT_EQ(l.message[0].col, 70);     // beside a 32-pixel icon
  EXPECT_EQ(l.message[0].height, 32);  // as tall as the icon
  ASSERT_EQ(l.button.size(), 1U);
  EXPECT_DOUBLE_EQ(l.button[0].col, 302 + 2 - (96 + 10));
  EXPECT_FALSE(l.edit_box);
}

TEST(AlertLayout, ButtonsRunRightToLeftInOptionOrder) {
  AlertMeasures m = base();
  m.buttons = 3;
  m.text_width = 10;
  const AlertLayout l = alert_layout(m);
  EXPECT_EQ(l.button_width, 30 + 44);
  EXPECT_EQ(l.client_width, 64 + (74 + 10) * 3 - 22);  // the buttons decide the width
  ASSERT_EQ(l.button.size(), 3U);
  EXPECT_LT(l.button[0].col, l.button[1].col);
  EXPECT_DOUBLE_EQ(l.button[1].col - l.button[0].col, 84);
  // Plain buttons on Windows 10 are narrower when there are more than two.
  m.win10 = true;
  EXPECT_EQ(alert_layout(m).button_width, 30 + 24);
}

TEST(AlertLayout, TooManyLinesScrollAndTooWideOrTallIsCut) {
  AlertMeasures m = base();
  m.lines = 25;
  AlertLayout l = alert_layout(m);
  EXPECT_TRUE(l.edit_box);
  ASSERT_EQ(l.message.size(), 1U);
  EXPECT_EQ(l.message[0].height, 16 * 20 + 4);
  EXPECT_EQ(l.window_width, l.client_width + 4 + 48);  // room for the scroll bar

  m.lines = 20;
  l = alert_layout(m);
  EXPECT_FALSE(l.edit_box);
  EXPECT_EQ(l.message.size(), 20U);
  EXPECT_EQ(l.message[19].row, 16 * 20 + 4);

  m.text_width = 2000;
  l = alert_layout(m);
  EXPECT_EQ(l.window_width, 1280);
  EXPECT_EQ(l.overflow, 2102 + 4 - 1280);

  // A work area too short takes lines off until the window fits.
  m.work_height = 300;
  l = alert_layout(m);
  EXPECT_LE(l.window_height, 300);
  EXPECT_GT(l.window_height + 16, 300);
  EXPECT_LT(l.max_lines, 20);
  EXPECT_TRUE(l.edit_box);  // the lines that no longer fit scroll
}

}  // namespace
}  // namespace velmora
