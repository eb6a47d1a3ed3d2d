// Copy in one program, paste in another: the client area put on the clipboard comes out the
// same in a second process.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/control_registry.hpp"
#include "core/gdi.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

TEST(Clipboard, ACopiedClientAreaPastesTheSameInASecondProgram) {
  start_toolkit();
  slot(Slot::extended_navigation) = false;
  // Set by the button's action, which holds it by reference, and polled after the click.
  bool copied = false;
  define_window({.name = "Source", .width = 300, .height = 200, .main = true});
  define_button({.name = "Copy",
                 .col = 200,
                 .row = 150,
                 .caption = "Copy",
                 .action =
                     [&] {
                       const xb::Value form = form_named("Source").handle();
                       const xb::Value shot = xb::call("QX_BITMAPCAPTURECLIENTAREA", form);
                       copied = xb::call("QX_BITMAPCLIPBOARDPUT", form, shot).as_bool();
                       // The capture is released before the second program starts, so what that
                       // program pastes cannot depend on this handle.
                       xb::call("QX_BITMAPRELEASE", shot);
                     },
                 .width = 80});
  end_window();
  activate_window({"Source"}, true);
  const HWND form = to_handle<HWND>(form_named("Source").handle());
  // Carries out any pending painting now; left until later, it could wipe out the rectangle drawn
  // directly below.
  UpdateWindow(form);
  {
    HDC dc = GetDC(form);
    const Brush brush(CreateSolidBrush(RGB(200, 40, 120)));
    // Covers both points sampled below, (5, 5) and (150, 70), and stays clear of the button at
    // column 200, row 150.
    const RECT r{0, 0, 180, 100};
    FillRect(dc, &r, brush.get());
    ReleaseDC(form, dc);
  }
  // Sampled before the click, so the pasted picture is compared with the window as it was when
  // copied.
  const COLORREF corner = test::pixel_at(form, 5, 5), middle = test::pixel_at(form, 150, 70);
  RECT client{};
  GetClientRect(form, &client);

  test::click(to_handle<HWND>(control_named("Copy", "Source").handle()));
  ASSERT_TRUE(test::pump_until([&] { return copied; }));
  const std::string program = "\"" + test::program_path("paste_program.exe").string() + "\"";
  EXPECT_EQ(test::run_program(program), 0);
  const std::string got = test::read_file("paste.txt");
  // The second program's file holds width, height and the two colours, written as decimal numbers
  // with a space between them.
  EXPECT_EQ(got, std::to_string(client.right) + " " + std::to_string(client.bottom) + " " +
                     std::to_string(corner) + " " + std::to_string(middle));
  // Makes sure the colour was really painted; otherwise two equally blank pictures would pass.
  EXPECT_EQ(corner, RGB(200, 40, 120));
}

}  // namespace
}  // namespace velmora
