/*
 * Checks the conversions between hex text and bytes, and the header of the bitmap built into the
 * library; no window is opened.
 */
#include "controls/check_label_pictures.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace velmora {
namespace {

TEST(CheckLabelPictures, HexTextConversions) {
  struct Case {
    std::string in, bytes;
  };
  // A digit left without a partner becomes the high half of a byte: in "4142434445464" the last 4
  // gives 0x40, "@". The s suffix keeps the closing zero byte in the comparison.
  for (const Case& c :
       {Case{"", ""}, Case{"41424344", "ABCD"}, Case{"41 42 43 44 45", "ABCDE\0"s},
        Case{"414243444546", "ABCDEF"}, Case{"4142434445464", "ABCDEF@\0"s}, Case{"4a4B", "JK"}})
    EXPECT_EQ(hex_text_to_bytes(c.in), c.bytes) << c.in;
  EXPECT_EQ(reverse_hex_pairs("  0A0B0C "), "0C0B0A");
  EXPECT_EQ(hex_value_to_binary("41"), "A");
  EXPECT_EQ(hex_value_to_binary("4142"), "BA");       // two bytes, low first
  EXPECT_EQ(hex_value_to_binary("414"), "\x14\x04");  // 3 digits: two bytes
  EXPECT_EQ(hex_value_to_binary("41424344"), "DCBA");
  EXPECT_EQ(hex_value_to_binary("G1"), "\x01");  // G counts as 0
  // Five digits need three bytes, but the result is widened to four.
  EXPECT_EQ(hex_value_to_binary("10000").size(), 4u);
}

TEST(CheckLabelPictures, TheBuiltInCheckIsASixteenColourBitmapOf246Bytes) {
  const std::string& bmp = built_in_check_bitmap();
  // Stops here on a short string, before fixed offsets are read.
  ASSERT_EQ(bmp.size(), 246u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 4);   // bits per pixel
  EXPECT_EQ(static_cast<unsigned char>(bmp[18]), 16);  // width
}

}  // namespace
}  // namespace velmora
