// Gradients, blends, glyphs, icons, bitmap queries, the paint wrappers and the image window,
// checked by the pixels they leave and the messages they run.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/gdi.hpp"
#include "core/resource_tracker.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "graphics/glyphs.hpp"
#include "graphics/gradients.hpp"
#include "graphics/pictures.hpp"
#include "velmora/test/support.hpp"
#include "xbase/array.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// A memory DC with a bitmap of its own, filled white.
class Canvas {
 public:
  // The bitmap is made from the screen DC because one compatible with a fresh memory DC would be
  // monochrome. The white fill gives the blend tests a known starting colour.
  Canvas(int width, int height) : dc_(screen_.get()) {
    bitmap_.reset(CreateCompatibleBitmap(screen_.get(), width, height));
    in_.emplace(dc_.get(), bitmap_.get());
    const RECT r{0, 0, width, height};
    FillRect(dc_.get(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  HDC dc() const { return dc_.get(); }
  xb::Value handle() const { return handle_value(dc_.get()); }
  COLORREF at(int x, int y) const { return GetPixel(dc_.get(), x, y); }

 private:
  // Declaration order matters: dc_ is built from screen_, and members are destroyed in reverse, so
  // in_ goes before the bitmap and the DC it was made from.
  WindowDc screen_{nullptr};
  MemoryDc dc_;
  Bitmap bitmap_;
  std::optional<Selected> in_;
};

// Leaves a frame four pixels wide: for size 16 the inside covers 4 to 11 both ways, since FillRect
// excludes the right and bottom edges. The caller owns the returned handle.
HBITMAP two_colour_bitmap(int size, COLORREF frame, COLORREF inside) {
  const WindowDc screen(nullptr);
  HBITMAP b = CreateCompatibleBitmap(screen.get(), size, size);
  const MemoryDc dc(screen.get());
  const Selected in(dc.get(), b);
  const Brush outer(CreateSolidBrush(frame)), inner(CreateSolidBrush(inside));
  const RECT all{0, 0, size, size}, middle{4, 4, size - 4, size - 4};
  FillRect(dc.get(), &all, outer.get());
  FillRect(dc.get(), &middle, inner.get());
  return b;
}

class GlyphsTest : public ::testing::Test {
 protected:
  void SetUp() override { start_toolkit(); }
};

TEST_F(GlyphsTest, GradientsBlendsAndTheLoaderSwitch) {
  ASSERT_TRUE(xb::call("ISENABLEDGRADIENT").as_bool());  // loaded by the INIT procedure
  Canvas c(100, 10);
  test::TestWindow window(50, 50);
  EXPECT_FALSE(xb::call("FILLGRADIENT", handle_value(window.handle()), 0, 0, 10, 100, false,
                        static_cast<long long>(RGB(255, 0, 0)),
                        static_cast<long long>(RGB(0, 0, 255)))
                   .as_bool());
  // The rectangle is given as top, left, bottom, right: 10 high and 100 wide. With false the
  // colours run across, red at x 0 and blue at x 99.
  ASSERT_TRUE(xb::call("FILLGRADIENT", c.handle(), 0, 0, 10, 100, false,
                       static_cast<long long>(RGB(255, 0, 0)),
                       static_cast<long long>(RGB(0, 0, 255)))
                  .as_bool());
  EXPECT_GT(GetRValue(c.at(0, 5)), 240);
  EXPECT_GT(GetBValue(c.at(99, 5)), 240);
  EXPECT_LT(GetRValue(c.at(99, 5)), 15);

  Canvas black(10, 10);
  const RECT all{0, 0, 10, 10};
  FillRect(black.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Canvas half(10, 10);
  ASSERT_TRUE(
      xb::call("ALPHABLENDDC", half.handle(), 0, 0, 10, 10, black.handle(), 0, 0, 10, 10, 128, 0)
          .as_bool());
  // An alpha of 128 out of 255 keeps 127/255 of the white, about 127; the tolerance allows for
  // rounding.
  EXPECT_NEAR(GetGValue(half.at(5, 5)), 127, 3);  // half black over white
  Canvas keyed(10, 10);
  ASSERT_TRUE(
      xb::call("TRANSPARENTBLTDC", keyed.handle(), 0, 0, 10, 10, black.handle(), 0, 0, 10, 10, 0)
          .as_bool());
  EXPECT_EQ(keyed.at(5, 5), RGB(255, 255, 255));  // black was the key

  const xb::Value brush = xb::call("CREATEGRADIENTBRUSH", 0, 20, 20, 0, 0xFFFFFF, true);
  EXPECT_EQ(GetObjectType(to_handle<HGDIOBJ>(brush)), static_cast<DWORD>(OBJ_BRUSH));
  DeleteObject(to_handle<HGDIOBJ>(brush));

  // From here on the gradient and blend calls answer false instead of drawing. The load at the end
  // of the test undoes this, so that the toolkit is left as it was found.
  xb::call("_EXITGRADIENTFUNC");
  EXPECT_FALSE(xb::call("ISENABLEDGRADIENT").as_bool());
  EXPECT_FALSE(xb::call("FILLGRADIENT", c.handle(), 0, 0, 10, 100, false, 0, 0).as_bool());
  EXPECT_FALSE(
      xb::call("ALPHABLENDDC", half.handle(), 0, 0, 10, 10, black.handle(), 0, 0, 10, 10, 128, 0)
          .as_bool());
  EXPECT_TRUE(xb::call("_INITGRADIENTFUNC").as_bool());
}

// The glyph has a magenta frame round a navy centre, and the canvas is a grey that neither uses,
// so each pixel tells which part was drawn. The canvas is painted grey again before each drawing
// whose pixels are read, or the previous one would show through.
TEST_F(GlyphsTest, GlyphsKeyOutTheirFrameAndEmbossWhenDisabled) {
  const Bitmap glyph(two_colour_bitmap(16, RGB(255, 0, 255), RGB(0, 0, 128)));
  Canvas c(40, 40);
  const RECT all{0, 0, 40, 40};
  const Brush grey(CreateSolidBrush(RGB(90, 90, 90)));
  FillRect(c.dc(), &all, grey.get());
  // Not stretched: drawn at its own 16 x 16 whatever the size asked.
  draw_glyph(c.dc(), 0, 0, 32, 32, glyph.get(), std::nullopt, false, false);
  EXPECT_EQ(c.at(1, 1), RGB(90, 90, 90));  // the frame colour is transparent
  EXPECT_EQ(c.at(8, 8), RGB(0, 0, 128));
  EXPECT_EQ(c.at(20, 20), RGB(90, 90, 90));
  // Disabled: the shape in the shadow colour, and the highlight one pixel right and down.
  FillRect(c.dc(), &all, grey.get());
  draw_glyph(c.dc(), 10, 10, 16, 16, glyph.get(), std::nullopt, true, false);
  EXPECT_EQ(c.at(14, 14), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
  // The centre covers 14 to 21 and its highlight copy 15 to 22, so only the highlight reaches 22.
  EXPECT_EQ(c.at(10 + 12, 10 + 12), GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF);  // only below
  EXPECT_EQ(c.at(11, 11), RGB(90, 90, 90));
  // Stretched to 32 x 32.
  FillRect(c.dc(), &all, grey.get());
  draw_glyph(c.dc(), 0, 0, 32, 32, glyph.get(), std::nullopt, false, true);
  // Doubling the size moves the centre to 8 to 23, so 20 is now inside it, while 3 still lies in
  // the frame.
  EXPECT_EQ(c.at(20, 20), RGB(0, 0, 128));
  EXPECT_EQ(c.at(3, 3), RGB(90, 90, 90));
  // An icon, neither disabled nor stretched, goes through DrawIconEx as it is.
  HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
  draw_glyph(c.dc(), 0, 0, 32, 32, icon, RGB(1, 2, 3), false, false);
  // No pixel is read after this call or the one before; they show only that draw_glyph returns,
  // here even for a handle number that stands for no real bitmap or icon.
  draw_glyph(c.dc(), 0, 0, 0, 0, reinterpret_cast<HANDLE>(12345), std::nullopt, true, true);
  // A mask: white where the frame colour is.
  const Bitmap mask(glyph_mask(glyph.get()));
  const MemoryDc m;
  const Selected in(m.get(), mask.get());
  EXPECT_EQ(GetPixel(m.get(), 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(m.get(), 8, 8), RGB(0, 0, 0));
}

TEST_F(GlyphsTest, IconsAreTrackedAndDestroyedAndSizesMeasured) {
  // The copy matters: LoadIconA returns a shared system icon that must not be destroyed, while
  // DRAWICONEX below destroys the icon it is given.
  const xb::Value copy = xb::call("COPYICON", handle_value(LoadIconA(nullptr, IDI_APPLICATION)));
  ASSERT_NE(copy.as_int(), 0);
  EXPECT_TRUE(xb::call("ISHICON", copy).as_bool());
  EXPECT_FALSE(xb::call("ISHICON", handle_value(LoadCursorA(nullptr, IDC_ARROW))).as_bool());
  const auto size = xb::Array::of(xb::call("GETICONSIZE", copy));
  ASSERT_TRUE(size);
  EXPECT_EQ(size->item(1).as_int(), GetSystemMetrics(SM_CXICON));
  auto tracked = [](const xb::Value& h) {
    for (const TrackedResource& r : resource_tracker().entries())
      if (r.handle == h.as_int()) return true;
    return false;
  };
  EXPECT_TRUE(tracked(copy));
  test::TestWindow window(64, 64);
  // lDestroy omitted: drawn, then destroyed and untracked.
  EXPECT_TRUE(xb::call("DRAWICONEX", handle_value(window.handle()), 0, 0, copy, 32, 32, 0xFFFFFF)
                  .as_bool());
  EXPECT_FALSE(tracked(copy));
  EXPECT_FALSE(xb::call("ISHICON", copy).as_bool());
  EXPECT_FALSE(xb::call("DRAWICONEX", 0, 0, 0, copy, 32, 32, 0).as_bool());

  const auto missing = xb::Array::of(xb::call("GETBITMAPSIZE", "missing.bmp"));
  ASSERT_TRUE(missing);
  // The call answers an array even for a missing file; its third item, the bit depth, is then 4.
  // The BMP saved below gives 24.
  EXPECT_EQ(missing->item(3).as_int(), 4);
  EXPECT_EQ(xb::Array::of(xb::call("GETBITMAPSIZE", copy))->item(1).as_int(), 0);
  const Bitmap b(two_colour_bitmap(12, 0, 0));
  ASSERT_TRUE(save_bitmap_as_bmp_file(b.get(), "b.bmp"));
  const auto named = xb::Array::of(xb::call("GETBITMAPSIZE", "b.bmp"));
  EXPECT_EQ(named->item(1).as_int(), 12);
  EXPECT_EQ(named->item(3).as_int(), 24);
  // GETIMAGEFILESIZE answers width 0 for the BMP that GETBITMAPSIZE has just measured, but it does
  // read the PNG below.
  EXPECT_EQ(xb::Array::of(xb::call("GETIMAGEFILESIZE", "b.bmp"))->item(1).as_int(), 0);
  ASSERT_TRUE(save_bitmap_to_file(b.get(), "b.png", 0, 0, "image/png", 100));
  EXPECT_EQ(xb::Array::of(xb::call("GETIMAGEFILESIZE", "b.png"))->item(2).as_int(), 12);
  EXPECT_EQ(xb::call("EXTRACTICON", "b.png", 0).as_int(), 0);
  EXPECT_GT(xb::call("EXTRACTICONEX", "shell32.dll", -1).as_int(), 0);
}

TEST_F(GlyphsTest, InvalidatingGreyStringsAndDcSettings) {
  test::TestWindow window(120, 80);
  const HWND w = window.handle();
  const xb::Value hw = handle_value(w);
  // Empties the update region left from creating the window, so that GETUPDATERECT below sees only
  // what the test invalidates.
  UpdateWindow(w);
  ASSERT_TRUE(xb::call("INVALIDATERECT", hw, 0, xb::Value::array({0, 0, 10, 10})).as_bool());
  // The result comes back through the reference, so the arguments sit in an array that can still
  // be read after the call.
  xb::Value rect = xb::make_reference(xb::Value::array({}));
  xb::Value args[] = {hw, rect, xb::Value(false)};
  EXPECT_TRUE(xb::call("GETUPDATERECT", xb::Args(args, 3)).as_bool());
  const auto r = xb::Array::of(args[1]);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->item(3).as_int(), 10);
  EXPECT_TRUE(xb::call("VALIDATERECT", hw).as_bool());
  EXPECT_FALSE(xb::call("GETUPDATERECT", hw, xb::Value(), false).as_bool());
  ASSERT_TRUE(xb::call("INVALIDATERECT", hw, 1).as_bool());
  RECT whole{};
  GetUpdateRect(w, &whole, FALSE);
  EXPECT_EQ(whole.right, 120);
  EXPECT_TRUE(xb::call("UPDATEWINDOW", hw).as_bool());
  EXPECT_FALSE(xb::call("INVALIDATERECT", 0, 1).as_bool());

  EXPECT_EQ(xb::call("SETBKMODE", hw, TRANSPARENT).as_int(), OPAQUE);  // a fresh DC's mode
  EXPECT_EQ(xb::call("SETBKMODE", 0).as_int(), 0);
  Canvas c(80, 20);
  EXPECT_EQ(xb::call("SETDCBKCOLOR", c.handle(), 1, 2, 3).as_int(), -1);  // memory DC: refused
  EXPECT_TRUE(xb::call("GRAYSTRING", hw, xb::Value(), 0, "Hello", 0, 0, 0, 0, 0).as_bool());
  EXPECT_FALSE(xb::call("GRAYSTRING", hw, xb::Value(), 0, "", 0, 0, 0, 0, 0).as_bool());
  EXPECT_TRUE(xb::call("GDIFLUSH").as_bool());
  EXPECT_TRUE(xb::call("REDRAWWINDOW", hw, false).as_bool());

  xb::Value paint = xb::make_reference();
  xb::Value begin_args[] = {hw, paint};
  InvalidateRect(w, nullptr, TRUE);
  const xb::Value dc = xb::call("BEGINPAINT", xb::Args(begin_args, 2));
  EXPECT_NE(dc.as_int(), 0);
  EXPECT_EQ(begin_args[1].as_string().size(), sizeof(PAINTSTRUCT));
  // ENDPAINT needs the PAINTSTRUCT that BEGINPAINT stored as raw bytes in the reference; a string
  // of another length is refused, as the next line shows.
  EXPECT_TRUE(xb::call("ENDPAINT", hw, begin_args[1]).as_bool());
  EXPECT_FALSE(xb::call("ENDPAINT", hw, "short").as_bool());
}

// A function-local static, so that the event function and the captureless pump conditions can all
// reach it. Nothing empties it, so messages stay for the life of the process.
std::vector<long long>& image_messages() {
  static std::vector<long long> seen;
  return seen;
}

TEST_F(GlyphsTest, AnImageWithMouseEventsReportsHoverAndLeave) {
  xb::define_function("OLABELEVENTS", [](xb::Args a) {
    image_messages().push_back(a[1].as_int());
    return xb::Value(0);
  });
  test::TestWindow window(200, 120);
  const xb::Value image =
      xb::call("INITIMAGE", handle_value(window.handle()), 7, 10, 10, false, false, true);
  const HWND h = to_handle<HWND>(image);
  ASSERT_TRUE(IsWindow(h));
  // Without SS_NOTIFY a static control lets mouse messages pass to the window beneath it.
  EXPECT_NE(GetWindowLongA(h, GWL_STYLE) & SS_NOTIFY, 0);
  // Gives the pointer an area of 60 x 40 to hit, x 10 to 69 and y 10 to 49; the later point at
  // 150, 100 is outside it but still in the window.
  MoveWindow(h, 10, 10, 60, 40, TRUE);
  test::click(h);  // the pointer moves onto the image
  ASSERT_TRUE(test::pump_until([] {
    return std::find(image_messages().begin(), image_messages().end(), WM_MOUSEMOVE) !=
           image_messages().end();
  }));
  POINT away{150, 100};
  ClientToScreen(window.handle(), &away);
  SetCursorPos(away.x, away.y);
  // Windows sends WM_MOUSELEAVE only to a window that asked for tracking, so its arrival shows
  // that tracking was requested while the pointer was over the image.
  ASSERT_TRUE(test::pump_until([] {
    return std::find(image_messages().begin(), image_messages().end(), WM_MOUSELEAVE) !=
           image_messages().end();
  }));
  const xb::Value hidden =
      xb::call("INITIMAGE", handle_value(window.handle()), 8, 0, 0, true, false, false);
  EXPECT_EQ(GetWindowLongA(to_handle<HWND>(hidden), GWL_STYLE) & (WS_VISIBLE | SS_NOTIFY), 0);
}

}  // namespace
}  // namespace velmora
