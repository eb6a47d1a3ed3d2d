// The bitmap library as an application uses it: a photo opened, greyed, turned, blurred and
// saved; descriptors of device contexts; copies fitted into boxes; the clipboard, also with a
// picture another program put there.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "core/gdi.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "graphics/pictures.hpp"
#include "velmora/test/support.hpp"
#include "xbase/array.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

xb::Value rgb(int r, int g, int b) { return xb::Value::array({r, g, b}); }

COLORREF pixel(const xb::Value& bitmap, int x, int y) {
  return static_cast<COLORREF>(xb::call("QX_BMP_GETINFO", bitmap, 3, x, y).as_int());
}

class QuorvexTest : public ::testing::Test {
 protected:
  void SetUp() override { start_toolkit(); }
};

TEST_F(QuorvexTest, APhotoIsGreyedTurnedBlurredAndSaved) {
  // A JPEG photo: red on the left half, blue on the right, 40 x 20.
  const xb::Value made = xb::call("QX_BITMAPCREATENEW", 40, 20, rgb(255, 0, 0));
  const xb::Value blue = xb::call("QX_BITMAPCREATENEW", 20, 20, rgb(0, 0, 255));
  xb::call("QX_BITMAPPASTE", made, 0, 20, 20, 20, 1, blue);
  ASSERT_TRUE(xb::call("QX_BITMAPSAVEFILE", made, "photo.jpg", 1).as_bool());
  const xb::Value photo = xb::call("QX_BITMAPLOADFILE", "photo.jpg");
  ASSERT_NE(photo.as_int(), 0);
  EXPECT_EQ(xb::call("QX_BITMAPWIDTH", photo).as_int(), 40);
  EXPECT_EQ(xb::call("QX_BITMAPBITSPERPIXEL", photo).as_int(), 24);

  xb::call("QX_BITMAPGRAYNESS", photo, 100);
  const COLORREF grey = pixel(photo, 5, 10);
  EXPECT_NEAR(GetRValue(grey), 76, 8);
  EXPECT_EQ(GetRValue(grey), GetGValue(grey));
  const xb::Value turned = xb::call("QX_BITMAPTRANSFORM", photo, 4, 90);
  ASSERT_NE(turned.as_int(), 0);
  EXPECT_EQ(xb::call("QX_BITMAPWIDTH", turned).as_int(), 20);
  EXPECT_EQ(xb::call("QX_BITMAPHEIGHT", turned).as_int(), 40);
  // Turned a quarter clockwise: the left (red) half is now on top.
  EXPECT_NEAR(GetRValue(pixel(turned, 10, 5)), 76, 8);
  EXPECT_LT(GetRValue(pixel(turned, 10, 35)), 40);
  xb::call("QX_BITMAPCONVOLUTIONFILTER3X3", turned,
           xb::Value::array({1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 0}));
  EXPECT_EQ(pixel(turned, 0, 0), RGB(0, 0, 0));  // the filter's frame
  ASSERT_TRUE(xb::call("QX_BITMAPSAVEFILE", turned, "edited.png", 4).as_bool());
  EXPECT_FALSE(xb::call("QX_BITMAPSAVEFILE", turned, "never.png", 7).as_bool());
  EXPECT_FALSE(std::ifstream("never.png").good());

  // The saved file read back by GDI+ alone shows the same pixels as the bitmap.
  const Bitmap back(load_resource_image("edited.png"));
  ASSERT_TRUE(back);
  const MemoryDc dc;
  const Selected in(dc.get(), back.get());
  for (auto [x, y] : {std::pair{10, 5}, {10, 35}, {3, 20}})
    EXPECT_EQ(GetPixel(dc.get(), x, y), pixel(turned, x, y)) << x << "," << y;
  for (const xb::Value& b : {made, blue, photo, turned}) xb::call("QX_BITMAPRELEASE", b);
}

TEST_F(QuorvexTest, DescriptorsQueriesAndFittedCopies) {
  test::TestWindow window(200, 120);
  const xb::Value w = handle_value(window.handle());
  xb::Value descriptor = xb::make_reference();
  xb::Value args[] = {w, xb::Value(3), descriptor};
  const xb::Value dc = xb::call("QX_CREATEDC", xb::Args(args, 3));
  ASSERT_NE(dc.as_int(), 0);
  const auto d = xb::Array::of(args[2]);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->size(), 50u);
  EXPECT_EQ(xb::call("QX_CLIENTAREAWIDTH", w).as_int(), 200);
  EXPECT_EQ(xb::call("QX_STATUSBARWIDTH", "NoSuchForm").as_int(), 0);

  // Mode 0 fits a 200 x 100 bitmap into 100 x 100 at the box's corner.
  const xb::Value wide = xb::call("QX_BITMAPCREATENEW", 200, 100, rgb(0, 160, 0));
  const xb::Value canvas = xb::call("QX_BITMAPCREATENEW", 150, 150, rgb(255, 255, 255));
  xb::Value in_args[] = {canvas, xb::Value(5), xb::make_reference()};
  const xb::Value memory = xb::call("QX_CREATEDC", xb::Args(in_args, 3));
  xb::call("QX_DRAWBITMAP", memory, 10, 10, 100, 100, 0, wide);
  xb::call("QX_DELETEDC", in_args[2]);
  EXPECT_EQ(pixel(canvas, 60, 55), RGB(0, 160, 0));
  EXPECT_EQ(pixel(canvas, 60, 65), RGB(255, 255, 255));  // below the fitted 100 x 50
  // Mode 3 copies the common part unscaled.
  const xb::Value big = xb::call("QX_BITMAPCREATENEW", 300, 300, rgb(255, 255, 255));
  xb::call("QX_BITMAPPASTE", big, 0, 0, 300, 300, 3, wide);
  EXPECT_EQ(pixel(big, 199, 99), RGB(0, 160, 0));
  EXPECT_EQ(pixel(big, 201, 99), RGB(255, 255, 255));
  // Clones are cut at the edge; resizing with aspect kept.
  const xb::Value part = xb::call("QX_BITMAPCLONE", wide, 10, 10);
  EXPECT_EQ(xb::call("QX_BITMAPWIDTH", part).as_int(), 190);
  EXPECT_EQ(xb::call("QX_BITMAPHEIGHT", part).as_int(), 90);
  const xb::Value small = xb::call("QX_BITMAPCOPYANDRESIZE", wide, 50, 50, 0);
  EXPECT_EQ(xb::call("QX_BITMAPHEIGHT", small).as_int(), 25);
  EXPECT_EQ(xb::call("QX_BMP_CAPTURESCR", w, 0, 0, 10, 10, 3).as_int(), 0);
  EXPECT_EQ(xb::call("QX_BMP_COPYANDRESIZE", wide, 10, 10, 1, 3).as_int(), 0);
  EXPECT_TRUE(xb::call("QX_DELETEDC", args[2]).as_bool());
  for (const xb::Value& b : {wide, canvas, big, part, small}) xb::call("QX_BITMAPRELEASE", b);
}

// Puts a 2 x 2 DIB with bit-field masks, as screenshots of other programs come, on the
// clipboard: red, green / blue, white, bottom-up.
void put_foreign_dib(HWND owner) {
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
    DWORD pixels[4];
  } dib{};
  dib.header = {.biSize = sizeof(BITMAPINFOHEADER),
                .biWidth = 2,
                .biHeight = 2,
                .biPlanes = 1,
                .biBitCount = 32,
                .biCompression = BI_BITFIELDS};
  dib.masks[0] = 0x00FF0000;
  dib.masks[1] = 0x0000FF00;
  dib.masks[2] = 0x000000FF;
  dib.pixels[0] = 0x000000FF;  // bottom row: blue, white
  dib.pixels[1] = 0x00FFFFFF;
  dib.pixels[2] = 0x00FF0000;  // top row: red, green
  dib.pixels[3] = 0x0000FF00;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof dib);
  std::memcpy(GlobalLock(block), &dib, sizeof dib);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  SetClipboardData(CF_DIB, block);
  CloseClipboard();
}

TEST_F(QuorvexTest, TheClipboardCarriesCapturesAndForeignPictures) {
  test::TestWindow window(120, 80);
  const xb::Value w = handle_value(window.handle());
  {
    HDC dc = GetDC(window.handle());
    const Brush brush(CreateSolidBrush(RGB(10, 200, 30)));
    const RECT r{0, 0, 120, 80};
    FillRect(dc, &r, brush.get());
    ReleaseDC(window.handle(), dc);
  }
  const xb::Value shot = xb::call("QX_BITMAPCAPTURECLIENTAREA", w);
  ASSERT_NE(shot.as_int(), 0);
  EXPECT_EQ(xb::call("QX_BITMAPWIDTH", shot).as_int(), 120);
  ASSERT_TRUE(xb::call("QX_BITMAPCLIPBOARDPUT", w, shot).as_bool());
  EXPECT_FALSE(xb::call("QX_BITMAPCLIPBOARDISEMPTY").as_bool());
  const xb::Value pasted = xb::call("QX_BITMAPCLIPBOARDGET", w);
  ASSERT_NE(pasted.as_int(), 0);
  EXPECT_EQ(pixel(pasted, 60, 40), RGB(10, 200, 30));
  EXPECT_EQ(xb::call("QX_BITMAPHEIGHT", pasted).as_int(), 80);

  put_foreign_dib(window.handle());
  const xb::Value foreign = xb::call("QX_BITMAPCLIPBOARDGET", w);
  ASSERT_NE(foreign.as_int(), 0);
  EXPECT_EQ(pixel(foreign, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(pixel(foreign, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(pixel(foreign, 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(pixel(foreign, 1, 1), RGB(255, 255, 255));

  EXPECT_TRUE(xb::call("QX_BITMAPCLIPBOARDCLEAN", w).as_bool());
  EXPECT_TRUE(xb::call("QX_BITMAPCLIPBOARDISEMPTY").as_bool());
  ASSERT_TRUE(OpenClipboard(window.handle()));
  EmptyClipboard();
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(text), "hi", 3);
  GlobalUnlock(text);
  SetClipboardData(CF_TEXT, text);
  CloseClipboard();
  EXPECT_EQ(xb::call("QX_BITMAPCLIPBOARDGET", w).as_int(), 0);
  for (const xb::Value& b : {shot, pasted, foreign}) xb::call("QX_BITMAPRELEASE", b);
}

TEST_F(QuorvexTest, MetafilesRenderFittedAndAlphaIsSeenInPixels) {
  HDC recording = CreateEnhMetaFileA(nullptr, "pic.emf", nullptr, nullptr);
  ASSERT_TRUE(recording);
  const Brush red(CreateSolidBrush(RGB(255, 0, 0)));
  const RECT all{0, 0, 201, 101};
  FillRect(recording, &all, red.get());
  HENHMETAFILE emf = CloseEnhMetaFile(recording);
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(emf, sizeof header, &header);
  DeleteEnhMetaFile(emf);
  const int bw = header.rclBounds.right, bh = header.rclBounds.bottom;
  ASSERT_GT(bw, bh);
  const xb::Value fitted = xb::call("QX_BMP_FROM_EMF", "pic.emf", xb::Value(), 100, 100);
  ASSERT_NE(fitted.as_int(), 0);
  EXPECT_EQ(xb::call("QX_BITMAPWIDTH", fitted).as_int(), 100);
  EXPECT_EQ(xb::call("QX_BITMAPHEIGHT", fitted).as_int(), bh * 100 / bw);
  EXPECT_EQ(pixel(fitted, 50, 20), RGB(255, 0, 0));
  const xb::Value stretched = xb::call("QX_BMP_FROM_EMF", "pic.emf", rgb(0, 0, 255), 100, 100, 1);
  EXPECT_EQ(xb::call("QX_BITMAPHEIGHT", stretched).as_int(), 100);
  EXPECT_EQ(xb::call("QX_BMP_FROM_EMF", "missing.emf", xb::Value(), 10, 10).as_int(), 0);
  for (const xb::Value& b : {fitted, stretched}) xb::call("QX_BITMAPRELEASE", b);

  // A 32-bit DIB: alpha only when a fourth byte is set.
  BITMAPINFO info{};
  info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                    .biWidth = 4,
                    .biHeight = 4,
                    .biPlanes = 1,
                    .biBitCount = 32,
                    .biCompression = BI_RGB};
  void* bits = nullptr;
  const Bitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_TRUE(dib);
  std::memset(bits, 0x40, 64);
  for (int i = 3; i < 64; i += 4) static_cast<unsigned char*>(bits)[i] = 0;
  const HDC screen = GetDC(nullptr);
  const bool deep = GetDeviceCaps(screen, BITSPIXEL) >= 32;
  ReleaseDC(nullptr, screen);
  EXPECT_FALSE(xb::call("C_HASALPHA", handle_value(dib.get())).as_bool());
  static_cast<unsigned char*>(bits)[7] = 200;
  EXPECT_EQ(xb::call("C_HASALPHA", handle_value(dib.get())).as_bool(), deep);
  EXPECT_FALSE(xb::call("C_HASALPHA", 0).as_bool());
}

}  // namespace
}  // namespace velmora
