// Pictures by name from resources and files, damaged files, the savers and the image lists
// built from pictures, checked by their pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/gdi.hpp"
#include "core/resource_tracker.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "graphics/pictures.hpp"
#include "velmora/test/support.hpp"
#include "xbase/array.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The pixels of a bitmap, top row first, as 0x00RRGGBB.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> p;
  COLORREF at(int x, int y) const {
    // Rows lie one after another without padding, because each pixel takes four bytes. Red sits in
    // bits 16 to 23 here but in the lowest byte of a COLORREF, so 0x00C80000 comes back as
    // RGB(200, 0, 0). x and y must lie inside the bitmap.
    const std::uint32_t v = p[static_cast<std::size_t>(y * width + x)];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
};

// The source may have another colour depth, because GetDIBits converts to 32 bits. The bitmap must
// not be selected into a DC during that call.
Pixels pixels_of(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  Pixels px{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight, {}};
  px.p.resize(static_cast<std::size_t>(px.width * px.height));
  BITMAPINFO request{};
  // The negative height asks for rows from the top down; with a positive one at(0, 0) would be the
  // bottom-left pixel.
  request.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                       .biWidth = px.width,
                       .biHeight = -px.height,
                       .biPlanes = 1,
                       .biBitCount = 32,
                       .biCompression = BI_RGB};
  const MemoryDc dc;
  GetDIBits(dc.get(), bitmap, 0, static_cast<UINT>(px.height), px.p.data(), &request,
            DIB_RGB_COLORS);
  return px;
}

// A screen-compatible bitmap in one colour, with a different top-left pixel when asked.
HBITMAP solid_bitmap(int width, int height, COLORREF colour) {
  const WindowDc screen(nullptr);
  HBITMAP b = CreateCompatibleBitmap(screen.get(), width, height);
  const MemoryDc dc(screen.get());
  const Selected in(dc.get(), b);
  const Brush brush(CreateSolidBrush(colour));
  const RECT r{0, 0, width, height};
  FillRect(dc.get(), &r, brush.get());
  return b;
}

// A file that cannot be opened gives an empty string. Binary mode keeps the bytes as they are; in
// text mode line ends would be translated.
std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const fs::path& p, std::string_view bytes) {
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before a loader opens it.
  std::ofstream(p, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool close_to(COLORREF a, COLORREF b, int tolerance = 6) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override { start_toolkit(); }
};

TEST_F(PicturesTest, ResourcesComeBeforeFilesAndEachFormatLoads) {
  // A file of the same name as the bitmap resource: the resource wins.
  Bitmap green(solid_bitmap(3, 3, RGB(0, 200, 0)));
  // The file is 3 x 3 and green while the resource is 8 x 4 and red, so size and colour both tell
  // which one was loaded.
  ASSERT_TRUE(save_bitmap_as_bmp_file(green.get(), "PIC_RED"));
  const Bitmap red(load_picture_scaled("PIC_RED"));
  ASSERT_TRUE(red);
  const Pixels r = pixels_of(red.get());
  EXPECT_EQ(r.width, 8);
  EXPECT_EQ(r.height, 4);
  EXPECT_EQ(r.at(7, 3), RGB(200, 0, 0));
  // A file alone loads as a file.
  ASSERT_TRUE(save_bitmap_as_bmp_file(green.get(), "green.bmp"));
  const Bitmap from_file(load_picture_scaled("green.bmp"));
  ASSERT_TRUE(from_file);
  EXPECT_EQ(pixels_of(from_file.get()).at(1, 1), RGB(0, 200, 0));
  // PNG and JPG resources come through GDI+.
  const Bitmap png(load_picture_scaled("PIC_BLUE", -1, -1, nullptr, 1, 0, RGB(255, 255, 255)));
  ASSERT_TRUE(png);
  EXPECT_EQ(pixels_of(png.get()).width, 6);
  const Bitmap jpg(load_resource_image("PIC_GREEN"));
  ASSERT_TRUE(jpg);
  const Pixels j = pixels_of(jpg.get());
  EXPECT_EQ(j.width, 10);
  EXPECT_TRUE(close_to(j.at(5, 2), RGB(0, 160, 0), 12));
  // With alpha the BMP file is skipped, but GDI+ still reads it as an image file.
  const Bitmap alpha(
      load_picture_scaled("green.bmp", -1, -1, nullptr, 1, 0, CLR_INVALID, 0, true, 255));
  EXPECT_TRUE(alpha);
  EXPECT_FALSE(load_resource_image("NO_SUCH_PICTURE"));
}

TEST_F(PicturesTest, AspectKeptCentresOnTheBackColourOrFitsTheBitmap) {
  Bitmap wide(solid_bitmap(200, 100, RGB(200, 0, 0)));
  ASSERT_TRUE(save_bitmap_as_bmp_file(wide.get(), "wide.bmp"));
  // Scale mode 0 keeps the aspect: 200 x 100 becomes 100 x 50 at rows 25 to 74, so rows 10 and 90
  // lie in the margins and row 50 in the picture.
  const Bitmap centred(load_picture_scaled("wide.bmp", 100, 100, nullptr, 0, 0, RGB(0, 0, 255), 0));
  ASSERT_TRUE(centred);
  const Pixels c = pixels_of(centred.get());
  ASSERT_EQ(c.width, 100);
  ASSERT_EQ(c.height, 100);
  EXPECT_EQ(c.at(50, 10), RGB(0, 0, 255));  // margin above
  EXPECT_EQ(c.at(50, 50), RGB(200, 0, 0));
  EXPECT_EQ(c.at(50, 90), RGB(0, 0, 255));  // margin below
  // With the last argument 1 the bitmap shrinks to the picture, 100 x 50, so no margin is left and
  // the corner already shows the picture.
  const Bitmap fitted(load_picture_scaled("wide.bmp", 100, 100, nullptr, 0, 0, RGB(0, 0, 255), 1));
  ASSERT_TRUE(fitted);
  const Pixels f = pixels_of(fitted.get());
  EXPECT_EQ(f.width, 100);
  EXPECT_EQ(f.height, 50);
  EXPECT_EQ(f.at(0, 0), RGB(200, 0, 0));
  // Transparent 1 lets the top-left colour show the back colour through.
  const Bitmap keyed(load_picture_scaled("wide.bmp", 20, 10, nullptr, 1, 1, RGB(0, 0, 255)));
  ASSERT_TRUE(keyed);
  // The source has one colour only, the same as its top-left pixel, so the whole bitmap turns into
  // the back colour.
  EXPECT_EQ(pixels_of(keyed.get()).at(5, 5), RGB(0, 0, 255));
  // A 0 size with no window has nothing to take its size from.
  EXPECT_FALSE(load_picture_scaled("wide.bmp", 0, 0));
}

TEST_F(PicturesTest, MissingCutOffAndHostileFilesGiveNothing) {
  Bitmap b(solid_bitmap(40, 30, RGB(10, 20, 30)));
  ASSERT_TRUE(save_bitmap_as_bmp_file(b.get(), "whole.bmp"));
  const std::string whole = bytes_of("whole.bmp");
  // Seventy bytes keep the 54-byte header and 16 bytes of pixels, out of the 120 x 30 that the
  // header promises.
  write_bytes("cut.bmp", whole.substr(0, 70));
  write_bytes("empty.png", "");
  write_bytes("noise.png", std::string(300, '\x5a'));
  std::string huge = whole.substr(0, 54);
  // Offsets 18 and 22 hold the little-endian width and height; three bytes of 7F make each of them
  // 8355711.
  huge[18] = huge[19] = huge[20] = '\x7f';  // width and height far past any memory
  huge[22] = huge[23] = huge[24] = '\x7f';
  write_bytes("huge.bmp", huge);
  std::string png_head = "\x89PNG\r\n\x1a\n";
  write_bytes("cut.png", png_head + std::string("\0\0\0\rIHDR\0\0\x10\0", 14));
  // Fourteen loads follow, seven names with and without alpha, so a handle kept by every load
  // would exceed the allowance of 2 at the end.
  const int before = test::gdi_object_count();
  for (const char* name :
       {"missing.bmp", "cut.bmp", "empty.png", "noise.png", "huge.bmp", "cut.png", ""}) {
    for (bool alpha : {false, true}) {
      HBITMAP got = load_picture_scaled(name, 16, 16, nullptr, 0, 0, CLR_INVALID, 0, alpha);
      if (got) {
        // A loader may make something of a cut-off BMP; it must still be a whole bitmap.
        EXPECT_EQ(pixels_of(got).width, 16) << name;
        DeleteObject(got);
      }
    }
  }
  EXPECT_EQ(xb::call("LOADIMAGE", "noise.png").as_int(), 0);
  EXPECT_LE(test::gdi_object_count(), before + 2);
}

TEST_F(PicturesTest, BmpWriterChecksItsHandleAndRoundTrips) {
  // Three different channel values, so that swapped bytes would show in the file.
  Bitmap b(solid_bitmap(10, 3, RGB(1, 2, 3)));
  {
    // The block ends before the save, so that the bitmap is not still selected into a DC when the
    // saver gets it.
    const MemoryDc dc;
    const Selected in(dc.get(), b.get());
    SetPixel(dc.get(), 0, 0, RGB(250, 0, 0));
  }
  ASSERT_TRUE(save_bitmap_as_bmp_file(b.get(), "ten.bmp"));
  const std::string bytes = bytes_of("ten.bmp");
  // Ten pixels take 30 bytes, padded to 32, so three rows and the header make 150.
  ASSERT_EQ(bytes.size(), 54u + 32u * 3u);
  // Bottom-up: the top-left pixel is the first of the last row, blue first.
  EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 64 + 2]), 250);
  EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 0]), 3);
  const Bitmap back(load_picture_scaled("ten.bmp"));
  ASSERT_TRUE(back);
  EXPECT_EQ(pixels_of(back.get()).at(0, 0), RGB(250, 0, 0));

  // A dead handle or a folder that is not there: false, and no file.
  HBITMAP dead = solid_bitmap(2, 2, 0);
  // The number remains but names nothing; the saver has to find this out before it creates the
  // file.
  DeleteObject(dead);
  EXPECT_FALSE(save_bitmap_as_bmp_file(dead, "dead.bmp"));
  EXPECT_FALSE(fs::exists("dead.bmp"));
  EXPECT_FALSE(save_bitmap_as_bmp_file(b.get(), "no\\such\\folder\\x.bmp"));
}

TEST_F(PicturesTest, GdiplusSaverWritesThumbnailsAndReportsWrongTypes) {
  Bitmap b(solid_bitmap(30, 20, RGB(0, 0, 220)));
  const xb::Value handle = handle_value(b.get());
  // A width and height of 0 keep the bitmap's own size, 30 x 20; the next call asks for 12 x 8.
  ASSERT_TRUE(
      xb::call("C_SAVEHBITMAPTOFILE", handle, "full.png", 0, 0, "image/png", 100).as_bool());
  ASSERT_TRUE(
      xb::call("C_SAVEHBITMAPTOFILE", handle, "thumb.png", 12, 8, "image/png", 100).as_bool());
  EXPECT_EQ(bytes_of("full.png").substr(1, 3), "PNG");
  const Bitmap full(load_resource_image("full.png"));
  ASSERT_TRUE(full);
  EXPECT_EQ(pixels_of(full.get()).width, 30);
  EXPECT_EQ(pixels_of(full.get()).at(15, 10), RGB(0, 0, 220));
  const Bitmap thumb(load_resource_image("thumb.png"));
  ASSERT_TRUE(thumb);
  EXPECT_EQ(pixels_of(thumb.get()).width, 12);
  EXPECT_EQ(pixels_of(thumb.get()).height, 8);

  const xb::Value types = xb::call("GETIMAGEENCODERMIMETYPES");
  const auto list = xb::Array::of(types);
  ASSERT_TRUE(list);
  EXPECT_EQ(static_cast<long long>(list->size()), xb::call("GETIMAGEENCODERCOUNT").as_int());
  EXPECT_GT(xb::call("GETIMAGEENCODERTABLESIZE").as_int(), 0);
  bool has_png = false;
  for (const xb::Value& t : *list) has_png |= t.as_string() == "image/png";
  EXPECT_TRUE(has_png);

  {
    // The saver reports errors in a message box, which would wait for a user; this object answers
    // it, so it has to exist before the call.
    test::MessageBoxAnswer ok(IDOK);
    // MIME types are compared with their case: the same type in small letters was accepted above.
    EXPECT_FALSE(
        xb::call("C_SAVEHBITMAPTOFILE", handle, "x.png", 0, 0, "IMAGE/PNG", 100).as_bool());
    EXPECT_EQ(ok.caption(), "GPlus error");
    EXPECT_EQ(ok.text(), "Wrong MimeType");
  }
  {
    test::MessageBoxAnswer ok(IDOK);
    EXPECT_FALSE(xb::call("C_SAVEHBITMAPTOFILE", 0, "x.png", 0, 0, "image/png", 100).as_bool());
    EXPECT_EQ(ok.text(), "Wrong Param");
  }
  EXPECT_FALSE(fs::exists("x.png"));
}

// With no colour bitmap, Windows takes the mask to hold two images one above the other, hence the
// double height. CreateIconIndirect copies the bitmaps, so the local ones may be freed; the caller
// owns the icon.
HICON make_icon(int size, COLORREF colour, bool colour_bitmap = true) {
  Bitmap colour_bits(solid_bitmap(size, size, colour));
  Bitmap mask(CreateBitmap(size, colour_bitmap ? size : 2 * size, 1, 1, nullptr));
  ICONINFO info{.fIcon = TRUE,
                .hbmMask = mask.get(),
                .hbmColor = colour_bitmap ? colour_bits.get() : nullptr};
  return CreateIconIndirect(&info);
}

TEST_F(PicturesTest, IconFilesHoldEveryIconAndRefuseMonochromeOnes) {
  HICON small = make_icon(16, RGB(0, 200, 0));
  HICON large = make_icon(32, RGB(200, 0, 0));
  const xb::Value icons = xb::Value::array({handle_value(small), handle_value(large)});
  ASSERT_TRUE(xb::call("WRITEICONFILE", "two.ico", icons).as_bool());
  // An icon is not a GDI object, so GetObjectType gives 0 in any case and DestroyIcon decides: it
  // fails because the icon is already gone.
  EXPECT_FALSE(GetObjectType(small) == 0 && DestroyIcon(small));  // destroyed by the call
  const std::string bytes = bytes_of("two.ico");
  // Six bytes of file header and two directory entries of 16 make 38. Bytes 6 and 22 begin the
  // entries, each with the width of its icon.
  ASSERT_GE(bytes.size(), 38u);
  EXPECT_EQ(bytes[4], 2);
  EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 16);
  EXPECT_EQ(static_cast<unsigned char>(bytes[22]), 32);
  auto* back =
      static_cast<HICON>(LoadImageA(nullptr, "two.ico", IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
  ASSERT_TRUE(back);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(back, &info));
  // GetIconInfo creates both bitmaps anew and leaves them to the caller, hence the wrappers.
  Bitmap colour(info.hbmColor), mask(info.hbmMask);
  EXPECT_EQ(pixels_of(colour.get()).width, 32);
  EXPECT_TRUE(close_to(pixels_of(colour.get()).at(10, 10), RGB(200, 0, 0)));
  DestroyIcon(back);

  // An icon without a colour bitmap is refused, and no file may be left behind; the empty array
  // below is treated the same.
  HICON mono = make_icon(16, 0, false);
  ASSERT_TRUE(mono);
  EXPECT_FALSE(
      xb::call("WRITEICONFILE", "mono.ico", xb::Value::array({handle_value(mono)})).as_bool());
  EXPECT_FALSE(fs::exists("mono.ico"));
  EXPECT_FALSE(xb::call("WRITEICONFILE", "none.ico", xb::Value::array({})).as_bool());
  EXPECT_FALSE(fs::exists("none.ico"));
}

TEST_F(PicturesTest, ImageListsTakeTheFirstPicturesWidthAndLeaveNoTemporaryFile) {
  // b.bmp is wider than the first picture and c.bmp narrower, to show how the width fixed by a.bmp
  // cuts later pictures.
  for (auto [name, w, h] : {std::tuple{"a.bmp", 16, 16}, {"b.bmp", 24, 16}, {"c.bmp", 8, 8}}) {
    Bitmap b(solid_bitmap(w, h, RGB(w * 10, 0, 0)));
    ASSERT_TRUE(save_bitmap_as_bmp_file(b.get(), name));
  }
  char temp[MAX_PATH + 1];
  GetTempPathA(sizeof temp, temp);
  auto temporary_files = [&] {
    return std::distance(fs::directory_iterator(temp), fs::directory_iterator{});
  };
  const auto files_before = temporary_files();
  int width = -1, height = -1;
  HIMAGELIST list = image_list_from_picture("a.bmp", 3, 0, width, height);
  ASSERT_TRUE(list);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);
  // With images 16 wide, 24 pixels hold one and 8 hold none, so the list ends with 2 images,
  // counting a.bmp; the missing file and the null list below add nothing.
  image_list_add_picture(list, "b.bmp", 0);
  image_list_add_picture(list, "c.bmp", 0);
  image_list_add_picture(list, "missing.bmp", 0);
  image_list_add_picture(nullptr, "c.bmp", 0);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list, &cx, &cy);
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);  // an 8-pixel picture fills no 16-pixel image
  EXPECT_EQ(temporary_files(), files_before);
  ImageList_Destroy(list);
  int w2 = 10, h2 = 10;
  EXPECT_FALSE(image_list_from_picture("missing.bmp", 1, 0, w2, h2));
}

TEST_F(PicturesTest, SetPictureReplacesAndTracksTheStaticsBitmap) {
  test::TestWindow window(200, 100);
  const HWND image = window.add_child("Static", "", SS_BITMAP, {0, 0, 40, 40}, 10);
  Bitmap b(solid_bitmap(20, 20, RGB(0, 120, 0)));
  ASSERT_TRUE(save_bitmap_as_bmp_file(b.get(), "pic.bmp"));
  const xb::Value w = handle_value(image);
  const xb::Value first = xb::call("C_SETPICTURE", w, "pic.bmp", 20, 20, 1, 0, -1, 0);
  ASSERT_NE(first.as_int(), 0);
  const auto tracked = [](const xb::Value& h) {
    for (const TrackedResource& r : resource_tracker().entries())
      if (r.handle == h.as_int() && r.type == "BMP") return true;
    return false;
  };
  EXPECT_TRUE(tracked(first));
  // The same file again yields a new bitmap; the call deletes the one the control held and removes
  // it from the tracker.
  const xb::Value second = xb::call("C_SETPICTURE", w, "pic.bmp", 20, 20, 1, 0, -1, 0);
  ASSERT_NE(second.as_int(), 0);
  EXPECT_EQ(GetObjectType(to_handle<HGDIOBJ>(first)), 0u);  // the old one deleted
  EXPECT_FALSE(tracked(first));
  EXPECT_TRUE(tracked(second));
  EXPECT_EQ(SendMessageA(image, STM_GETIMAGE, IMAGE_BITMAP, 0),
            static_cast<LRESULT>(second.as_int()));
  EXPECT_EQ(xb::call("C_SETPICTURE", w, "", 20, 20).as_int(), 0);
  EXPECT_EQ(xb::call("C_SETPICTURE", 0, "pic.bmp", 20, 20).as_int(), 0);
  EXPECT_EQ(xb::call("C_SETPICTURE", w, "missing.bmp", 20, 20).as_int(), 0);
}

}  // namespace
}  // namespace velmora
