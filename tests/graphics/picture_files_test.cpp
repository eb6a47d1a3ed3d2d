// Where a picture lands in its bitmap, and the bytes of the BMP and .ico files the toolkit
// writes itself.
#include <gtest/gtest.h>

#include "graphics/bitmap_files.hpp"
#include "graphics/picture_layout.hpp"

namespace velmora {
namespace {

// Checks plain arithmetic and byte layout, with no window, bitmap handle or file involved.
// layout_picture turns source, wanted and client sizes into a bitmap size, a position and a
// picture size, or into nothing when no usable bitmap would result. The header builders return
// strings, whose fields the second half decodes with le at fixed offsets.
TEST(PictureLayout, SizesAspectAndCentring) {
  struct Case {
    const char* what;
    PictureSize source, wanted, client;
    int scale_mode, fit_mode;
    PictureLayout expected;
  };
  // In the centred case 200 x 100 shrinks to 100 x 50 and leaves (100 - 50) / 2 = 25 rows above;
  // fit mode 1 cuts the bitmap down to the picture instead. In the last case 10 / 3 gives 3 rows
  // and the margin 7 / 2 gives 3. A single 0 takes both sizes from the client area, so the 30 is
  // ignored.
  const Case cases[] = {
      {"stretched to the size asked",
       {200, 100},
       {50, 40},
       {},
       1,
       0,
       {{50, 40}, {50, 40}, 0, 0, {50, 40}}},
      {"negative sizes are the picture's own",
       {200, 100},
       {-1, -1},
       {},
       2,
       0,
       {{200, 100}, {200, 100}, 0, 0, {200, 100}}},
      {"aspect kept and centred",
       {200, 100},
       {100, 100},
       {},
       0,
       0,
       {{100, 100}, {100, 100}, 0, 25, {100, 50}}},
      {"aspect kept, bitmap fitted",
       {200, 100},
       {100, 100},
       {},
       0,
       1,
       {{100, 50}, {100, 100}, 0, 0, {100, 50}}},
      {"a tall picture centred across",
       {50, 100},
       {100, 100},
       {},
       0,
       0,
       {{100, 100}, {100, 100}, 25, 0, {50, 100}}},
      {"a 0 takes the client area",
       {10, 10},
       {0, 30},
       {64, 48},
       1,
       0,
       {{64, 48}, {64, 48}, 0, 0, {64, 48}}},
      {"odd margins truncate", {3, 1}, {10, 10}, {}, 0, 0, {{10, 10}, {10, 10}, 0, 3, {10, 3}}},
  };
  for (const Case& c : cases) {
    const auto got = layout_picture(c.source, c.wanted, c.client, c.scale_mode, c.fit_mode);
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(*got, c.expected) << c.what;
  }
}

TEST(PictureLayout, EmptyOrHugeSizesGiveNothing) {
  EXPECT_FALSE(layout_picture({0, 0}, {10, 10}, {}, 0, 0));          // a failed load
  EXPECT_FALSE(layout_picture({10, 0}, {10, 10}, {}, 0, 0));         // no division by zero
  EXPECT_FALSE(layout_picture({10, 10}, {0, 10}, {}, 1, 0));         // no window to size by
  EXPECT_FALSE(layout_picture({10, 10}, {70000, 70000}, {}, 1, 0));  // pixels past 32 bits
  EXPECT_FALSE(layout_picture({100000, 1}, {10, 10}, {}, 0, 1));     // fitted to no rows
}

// Reads a little-endian number from its highest byte down. The cast keeps bytes above 127 from
// being sign-extended: the 232 read from the icon entry is stored as E8 00 00 00.
std::uint32_t le(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

TEST(BitmapFiles, BmpHeaderOfA10PixelWideBitmap) {
  const auto h = bmp_24_header(10, 7);
  ASSERT_TRUE(h);
  ASSERT_EQ(h->size(), 54u);
  EXPECT_EQ(h->substr(0, 2), "BM");
  EXPECT_EQ(le(*h, 2, 4), 54u + 32u * 7u);  // rows of 32 bytes
  EXPECT_EQ(le(*h, 10, 4), 54u);
  EXPECT_EQ(le(*h, 14, 4), 40u);
  EXPECT_EQ(le(*h, 18, 4), 10u);
  EXPECT_EQ(le(*h, 22, 4), 7u);
  EXPECT_EQ(le(*h, 26, 2), 1u);
  EXPECT_EQ(le(*h, 28, 2), 24u);
  EXPECT_EQ(h->substr(30), std::string(24, '\0'));
  EXPECT_EQ(dib_row_bytes(1, 24), 4);
  EXPECT_EQ(dib_row_bytes(4, 24), 12);
  EXPECT_FALSE(bmp_24_header(0, 5));
  // 60000 rows of 180000 bytes exceed the 4294967295 that four bytes can hold.
  EXPECT_FALSE(bmp_24_header(60000, 60000));  // the file size field would wrap
}

TEST(BitmapFiles, IconDirectoryAndImageHeader) {
  const IconImage icon{
      .width = 16, .height = 16, .planes = 1, .bits = 4, .colour_bytes = 128, .mask_bytes = 64};
  // 22 is where the image data starts in a file with one icon: 6 bytes of file header and 16 of
  // directory entry.
  const std::string entry = ico_directory_entry(icon, 22);
  ASSERT_EQ(entry.size(), 16u);
  EXPECT_EQ(le(entry, 0, 1), 16u);
  EXPECT_EQ(le(entry, 1, 1), 16u);
  EXPECT_EQ(le(entry, 2, 1), 16u);  // 1 << 4 colours below 8 bits
  EXPECT_EQ(le(entry, 6, 2), 4u);
  EXPECT_EQ(le(entry, 8, 4), 128u + 64u + 40u);
  EXPECT_EQ(le(entry, 12, 4), 22u);
  const IconImage wide{.width = 256, .height = 256, .planes = 1, .bits = 32};
  EXPECT_EQ(le(ico_directory_entry(wide, 0), 0, 1), 0u);  // low byte
  EXPECT_EQ(le(ico_directory_entry(wide, 0), 2, 1), 0u);  // no colour count at 32 bits
  const std::string header = ico_image_header(icon);
  ASSERT_EQ(header.size(), 40u);
  EXPECT_EQ(le(header, 8, 4), 32u);  // twice the colour height
  EXPECT_EQ(le(header, 20, 4), 192u);
  // The length is given because the string contains zero bytes, and a plain literal would end at
  // the first.
  EXPECT_EQ(ico_file_header(3), std::string("\0\0\1\0\3\0", 6));
}

}  // namespace
}  // namespace velmora
