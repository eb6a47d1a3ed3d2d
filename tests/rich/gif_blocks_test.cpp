/*
 * Splits small generated GIF files into header and frames and joins each frame into a file of its
 * own again. The results are checked by splitting them a second time, and damaged input must give
 * an empty result.
 */
#include "controls/gif_blocks.hpp"

#include <gtest/gtest.h>

#include <string>

#include "gif_fixture.hpp"

namespace velmora {
namespace {

TEST(GifBlocks, EachFrameGetsTheHeaderItsOwnBlocksAndTheTrailer) {
  const std::string gif = test::make_gif({0xFF0000, 0x00FF00, 0x0000FF}, 25, true, 8, 8, true);
  const auto split = split_gif(gif);
  ASSERT_TRUE(split);
  ASSERT_EQ(split->frames.size(), 3u);
  // 13 bytes of signature and screen descriptor, then a colour table of 4 entries with 3 bytes
  // each.
  EXPECT_EQ(split->header.size(), 13u + 12u);
  for (std::size_t f = 0; f < 3; ++f) {
    EXPECT_EQ(split->frames[f].delay, 25);
    const std::string file = gif_frame_file(*split, f);
    EXPECT_EQ(file.substr(0, split->header.size()), split->header);
    EXPECT_EQ(static_cast<unsigned char>(file.back()), 0x3B);
    // The frame is whole and alone: it splits again into exactly itself.
    const auto again = split_gif(file);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->frames.size(), 1u);
    EXPECT_EQ(again->frames[0].image, split->frames[f].image);
  }
  EXPECT_NE(split->frames[0].image, split->frames[1].image);
}

TEST(GifBlocks, FramesWithoutControlExtensionsAndDelays) {
  const auto plain = split_gif(test::make_gif({0xFF0000}, 0, false));
  ASSERT_TRUE(plain);
  ASSERT_EQ(plain->frames.size(), 1u);
  EXPECT_TRUE(plain->frames[0].control.empty());
  EXPECT_EQ(plain->frames[0].delay, 0);
  // The delay is stored low byte first: 0A 00 is 10 hundredths of a second, which gives 100
  // milliseconds. With 20 as the second argument, the same 10 gives 200. The length is passed
  // because the literal contains zero bytes.
  const std::string block("\xF9\x04\x00\x0A\x00\x00", 6);
  EXPECT_EQ(gif_frame_delay(block), 100);
  EXPECT_EQ(gif_frame_delay(block, 20), 200);
  // Too short to hold a delay, so the answer is 0.
  EXPECT_EQ(gif_frame_delay("\xF9\x04"), 0);
}

// Every damage is refused, not read past.
TEST(GifBlocks, DamagedFilesAreRefused) {
  const std::string good = test::make_gif({0xFF0000, 0x00FF00});
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"signature", "GIF88a" + good.substr(6)},
      {"not a gif", std::string(64, 'x')},
      {"no trailer", good.substr(0, good.size() - 1)},
      {"header only", good.substr(0, 13)},
      {"unknown block", good.substr(0, 25) + "\x99" + good.substr(25)},
      {"no image", good.substr(0, 25) + "\x3B"},
  };
  // Cuts at every seventh byte, landing in the colour table and in the blocks after it. The bound
  // leaves out the complete file.
  for (std::size_t cut = 14; cut < good.size() - 1; cut += 7)
    cases.emplace_back("cut at " + std::to_string(cut), good.substr(0, cut));
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(split_gif(bytes)) << what;
}

}  // namespace
}  // namespace velmora
