// Drawing on a form: what the buttons draw appears at once, survives hiding, showing and
// resizing, and goes with the form's list when it is erased.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/array.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Drives the toolkit's drawing functions on a real form and judges them by pixels read back and by
// the length of the form's graphics list. The drawing calls take row before column, while
// test::pixel_at takes x before y, so each point appears transposed in the expectations. The first
// test draws from a button's action and repeats one set of pixel checks after forced repaints; the
// second calls the functions directly, also with an unknown form and a DC handle.
xb::Value rgb(int r, int g, int b) { return xb::Value::array({r, g, b}); }

class FormDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
  static std::size_t figures(std::string_view form) {
    return xb::Array::of(form_named(form).graphics())->size();
  }
};

// Each of the nine calls adds one figure, which is where the counts 9 and 18 in the test come
// from; a call added here changes both. The test reads no pixel of the pie or the icon, so only
// the count covers those two.
void draw_everything() {
  xb::call("DRAWTEXTOUT", "Canvas", 10, 10, "Hello", rgb(0, 0, 0), rgb(255, 255, 0));
  xb::call("DRAWLINE", "Canvas", 40, 10, 40, 200, rgb(255, 0, 0), 3);
  xb::call("DRAWRECT", "Canvas", 60, 10, 100, 80, rgb(0, 0, 0), 1, rgb(0, 128, 0));
  // The fill is a plain number instead of an {r, g, b} array, so the inside stays unpainted: the
  // test finds the form's background at x 125, y 80 and the blue frame at x 90.
  xb::call("DRAWRECT", "Canvas", 60, 90, 100, 160, rgb(0, 0, 255), 1, 12345);  // hollow
  xb::call("DRAWELLIPSE", "Canvas", 110, 10, 150, 80, rgb(0, 0, 0), 1, rgb(0, 0, 255));
  xb::call("DRAWPIE", "Canvas", 110, 90, 150, 160, 110, 160, 150, 90, rgb(0, 0, 0), 1,
           rgb(255, 0, 255));
  xb::call("DRAWPOLYGON", "Canvas",
           xb::Value::array({xb::Value::array({160, 10}), xb::Value::array({160, 60}),
                             xb::Value::array({190, 35})}),
           rgb(0, 0, 0), 1, rgb(0, 200, 200));
  // Covers x 200 to 300 and y 10 to 50. Column 200 belongs to the border in the shadow colour, so
  // the test samples the red two pixels further in.
  xb::call("DRAWGRADIENT", "Canvas", 10, 200, 50, 300, rgb(255, 0, 0), rgb(0, 0, 255), false, 2);
  xb::call("QVL_DRAWICON", "Canvas", handle_value(LoadIconA(nullptr, IDI_APPLICATION)), 60, 200);
}

TEST_F(FormDrawingTest, DrawingsAppearSurviveRepaintsAndAreErased) {
  define_window({.name = "Canvas", .title = "Drawing", .width = 360, .height = 300, .main = true});
  define_button({.name = "Draw",
                 .col = 250,
                 .row = 200,
                 .caption = "Draw",
                 .action = [] { draw_everything(); },
                 .width = 80});
  define_button({.name = "Clear",
                 .col = 250,
                 .row = 240,
                 .caption = "Clear",
                 .action = [] { xb::call("ERASEWINDOW", "Canvas"); },
                 .width = 80});
  end_window();
  activate_window({"Canvas"}, /*no_wait=*/true);
  const HWND form = to_handle<HWND>(form_named("Canvas").handle());
  // Paints the form now; otherwise the background colour below could be read before anything was
  // drawn.
  UpdateWindow(form);
  const COLORREF background = test::pixel_at(form, 120, 250);

  test::click(to_handle<HWND>(control_named("Draw", "Canvas").handle()));
  ASSERT_TRUE(test::pump_until([&] { return figures("Canvas") == 9; }));
  auto check = [&](const char* when) {
    EXPECT_EQ(test::pixel_at(form, 12, 12 + 2), RGB(255, 255, 0)) << when;  // the text's box
    EXPECT_EQ(test::pixel_at(form, 100, 40), RGB(255, 0, 0)) << when;       // the line
    EXPECT_EQ(test::pixel_at(form, 40, 80), RGB(0, 128, 0)) << when;        // filled rect
    EXPECT_EQ(test::pixel_at(form, 125, 80), background) << when;           // hollow rect
    EXPECT_EQ(test::pixel_at(form, 90, 60), RGB(0, 0, 255)) << when;        // its frame
    EXPECT_EQ(test::pixel_at(form, 45, 130), RGB(0, 0, 255)) << when;       // the ellipse
    EXPECT_EQ(test::pixel_at(form, 35, 170), RGB(0, 200, 200)) << when;     // the polygon
    const COLORREF left = test::pixel_at(form, 202, 30), right = test::pixel_at(form, 297, 30);
    EXPECT_GT(GetRValue(left), 200) << when;   // the gradient runs from red ...
    EXPECT_GT(GetBValue(right), 200) << when;  // ... to blue
    EXPECT_EQ(test::pixel_at(form, 200, 30), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF) << when;
  };
  check("drawn");
  test::save_screenshot("drawn.png", form);

  ShowWindow(form, SW_HIDE);
  ShowWindow(form, SW_SHOW);
  // RDW_ERASE wipes the client area at once, so the pixels can only come back by drawing the
  // recorded figures again.
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  test::pump_pending();
  check("hidden and shown");
  SetWindowPos(form, nullptr, 0, 0, 400, 330, SWP_NOMOVE | SWP_NOZORDER);
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  test::pump_pending();
  check("resized");

  // The same figures again: the list only grows.
  draw_everything();
  // Nine more on top of nine: equal figures are not merged. The direct call needs no message pump,
  // unlike the click.
  EXPECT_EQ(figures("Canvas"), 18u);
  test::click(to_handle<HWND>(control_named("Clear", "Canvas").handle()));
  ASSERT_TRUE(test::pump_until([&] { return figures("Canvas") == 0; }));
  test::pump_pending();
  EXPECT_EQ(test::pixel_at(form, 40, 80), background);
  EXPECT_EQ(test::pixel_at(form, 100, 40), background);
}

TEST_F(FormDrawingTest, UnknownFormsDcHandlesAndTheTextBox) {
  define_window({.name = "Canvas", .width = 300, .height = 200, .main = true});
  end_window();
  activate_window({"Canvas"}, true);
  const HWND form = to_handle<HWND>(form_named("Canvas").handle());
  UpdateWindow(form);
  const COLORREF background = test::pixel_at(form, 150, 150);
  // A name that belongs to no form is passed over quietly, and the figure does not land in the
  // list of another form.
  xb::call("DRAWLINE", "Nowhere", 10, 10, 10, 100);
  EXPECT_EQ(figures("Canvas"), 0u);
  // Size 10: a five-letter box spans 40 pixels across and 14 down from its corner.
  xb::call("DRAWTEXTOUT", "Canvas", 50, 50, "abcde", rgb(0, 0, 0), rgb(0, 255, 0), "Arial", 10);
  // The box covers x 50 to 89 and y 50 to 63, so this is its last pixel; the next two points lie
  // just past its right and bottom edges.
  EXPECT_EQ(test::pixel_at(form, 50 + 39, 50 + 13), RGB(0, 255, 0));
  EXPECT_EQ(test::pixel_at(form, 50 + 41, 50 + 2), background);
  EXPECT_EQ(test::pixel_at(form, 50 + 20, 50 + 15), background);
  xb::call("DRAWTEXTOUT", "Canvas", 100, 50, "abcde", rgb(0, 0, 0), rgb(0, 255, 0), "Arial", 10,
           false, false, false, false, true);
  EXPECT_EQ(test::pixel_at(form, 50 + 39, 100 + 13), background);  // transparent: no box
  EXPECT_EQ(figures("Canvas"), 2u);
  // On a DC handle: drawn once, nothing recorded.
  HDC dc = GetDC(form);
  xb::call("DRAWTEXTOUT", handle_value(dc), 150, 50, "abcde", rgb(0, 0, 0), rgb(255, 0, 0), "Arial",
           10);
  ReleaseDC(form, dc);
  EXPECT_EQ(test::pixel_at(form, 50 + 30, 150 + 10), RGB(255, 0, 0));
  EXPECT_EQ(figures("Canvas"), 2u);
  // A system icon is only recorded: it shows at the next repaint.
  xb::call("QVL_DRAWSYSICON", "Canvas", "shell32.dll", 3, 10, 200, 32, 32);
  EXPECT_EQ(figures("Canvas"), 3u);
  // An icon of 32 x 32 at row 10, column 200 has its centre at x 216, y 26; no repaint runs before
  // this read.
  EXPECT_EQ(test::pixel_at(form, 216, 26), background);
}

}  // namespace
}  // namespace velmora
