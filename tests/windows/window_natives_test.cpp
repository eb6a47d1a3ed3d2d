// What the xBase side reaches windows through: typed window properties, the handler tables of
// the application's messages, the native window functions and window regions.
#include "forms_fixture.hpp"

#include <commctrl.h>

#include "windows/window_properties.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

using WindowNatives = FormsTest;

// Makes the form through the usual definers and returns its window handle. The form is always the
// main one, so a test can call this only once: a second main form is refused.
HWND plain_form(const std::string& name = "Main") {
  define_window({.name = name, .title = name, .width = 300, .height = 200, .main = true});
  end_window();
  return to_handle<HWND>(form_named(name).handle());
}

TEST_F(WindowNatives, TypedPropertiesReadBackInTheirTypes) {
  const HWND h = plain_form();
  const xb::Value hv = handle_value(h);
  EXPECT_TRUE(xb::call("SETPROP", hv, "X1", 12.5).as_bool());
  EXPECT_DOUBLE_EQ(xb::call("GETPROP", hv, "X1").as_double(), 12.5);
  // The type is kept along with the value: 12 comes back as an integer, while 12.5 above came back
  // as a double. The lower-case name in the next call finds the same property.
  EXPECT_TRUE(xb::call("SETPROP", hv, "X2", 12).as_bool());
  EXPECT_TRUE(xb::call("GETPROP", hv, "x2").is_integer());
  const xb::Date d = xb::make_date(2023, 7, 14);
  xb::call("SETPROP", hv, "D", d);
  EXPECT_EQ(xb::call("GETPROP", hv, "D").as_date(), d);
  xb::call("SETPROP", hv, "S", "");
  // An empty string is a value of its own and differs from a missing property, which reads as NIL.
  EXPECT_EQ(xb::call("GETPROP", hv, "S").as_string(), "");
  // An empty name, an array as the value and a zero window handle are each answered with false and
  // raise no error.
  EXPECT_FALSE(xb::call("SETPROP", hv, "", 1).as_bool());
  EXPECT_FALSE(xb::call("SETPROP", hv, "A", xb::Value::array({1})).as_bool());
  EXPECT_FALSE(xb::call("SETPROP", 0, "A", 1).as_bool());
  EXPECT_TRUE(xb::call("GETPROP", hv, "NONE").is_nil());
  // Replaced: the new type reads back.
  xb::call("SETPROP", hv, "X1", "text");
  EXPECT_EQ(xb::call("GETPROP", hv, "X1").as_string(), "text");
  // A raw number is the property itself and is never read as a block.
  EXPECT_TRUE(xb::call("SETPROP", hv, "RAW", 4242, true).as_bool());
  // Read through the system call, the property is the bare number 4242, so there is no stored type
  // to go by. That is why the plain GETPROP gives NIL and the number comes back only when the last
  // argument is true.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(GetPropA(h, "RAW")), 4242);
  EXPECT_TRUE(xb::call("GETPROP", hv, "RAW").is_nil());
  EXPECT_EQ(xb::call("GETPROP", hv, "RAW", true).as_int(), 4242);
  // A property someone else set is a number, never a block of ours.
  SetPropA(h, "FOREIGN", reinterpret_cast<HANDLE>(0x1234));
  EXPECT_TRUE(xb::call("GETPROP", hv, "FOREIGN").is_nil());
  // With the raw flag, removing a property also hands back the number it held; without it, as for
  // X2 below, the answer is NIL.
  EXPECT_EQ(xb::call("REMOVEPROP", hv, "FOREIGN", true).as_int(), 0x1234);
  EXPECT_TRUE(xb::call("REMOVEPROP", hv, "X2").is_nil());
  EXPECT_TRUE(xb::call("GETPROP", hv, "X2").is_nil());
}

TEST_F(WindowNatives, PropertiesListedAndTheFormLevelFunctions) {
  const HWND h = plain_form();
  const xb::Value hv = handle_value(h);
  xb::call("SETPROP", hv, "P1", 1);
  xb::call("SETPROP", hv, "P2", 2);
  int seen = 0;
  xb::call("ENUMPROPSEX", hv, xb::Block([&](xb::Args) {
             ++seen;
             return false;
           }));
  // Two properties were set, so a listing that ignored the block's answer would have counted at
  // least 2.
  EXPECT_EQ(seen, 1);  // stops at the first .F.
  // A second argument that is not a block is answered with -2.
  EXPECT_EQ(xb::call("ENUMPROPSEX", hv, 5).as_int(), -2);
  // Only a lower bound is checked, because the form's window may carry properties besides P1 and
  // P2.
  EXPECT_GE(xb::Array::of(xb::call("ENUMPROPS", hv))->size(), 2u);
  EXPECT_TRUE(xb::call("ENUMPROPS", 0).is_nil());
  xb::call("_SETWINDOWPROP", "Main", "QVL_NOTE", "note");
  EXPECT_EQ(xb::call("_GETWINDOWPROP", "Main", "QVL_NOTE").as_string(), "note");
  // Asked for by form name, a missing property is fatal, whereas GETPROP on a handle answers NIL.
  EXPECT_EQ(fatal_text([] { xb::call("_GETWINDOWPROP", "Main", "MISSING"); }),
            terminated("Property MISSING in Window Main is not defined."));
}

TEST_F(WindowNatives, HandlerTablesOfTheApplicationsMessages) {
  const HWND h = plain_form();
  const xb::Value hv = handle_value(h);
  int once = 0, every = 0;
  // A message with no table goes straight to the default procedure.
  EXPECT_EQ(SendMessageA(h, WM_APP + 10, 0, 0), 0);
  EXPECT_TRUE(xb::call("ADDWINDOWMESSAGEHANDLER", hv, WM_APP + 1, xb::Block([&] { return ++once; }))
                  .as_bool());
  // The block's result becomes the answer to the message: ++once gives 1. The second send finds no
  // entry, so the default procedure answers 0 and the counter stays at 1.
  EXPECT_EQ(SendMessageA(h, WM_APP + 1, 0, 0), 1);
  EXPECT_EQ(SendMessageA(h, WM_APP + 1, 0, 0), 0);  // the ONCE entry is gone
  EXPECT_EQ(once, 1);
  EXPECT_TRUE(xb::call("GETWINDOWMESSAGETABLEINFO", hv).is_array());
  EXPECT_TRUE(xb::Array::of(xb::call("GETWINDOWMESSAGETABLEINFO", hv))->empty());
  // Fills the table with 64 different messages, WM_APP to WM_APP + 63. The last argument is false
  // because leaving it out, as above, makes an entry that goes after one use.
  for (int i = 0; i < 64; ++i)
    ASSERT_TRUE(xb::call("ADDWINDOWMESSAGEHANDLER", hv, WM_APP + i,
                         xb::Block([&] { return ++every; }), true, false)
                    .as_bool())
        << i;
  // A 65th message does not fit, and none beyond the range is taken.
  EXPECT_FALSE(xb::call("ADDWINDOWMESSAGEHANDLER", hv, WM_APP + 64, xb::Block([] {}), true, false)
                   .as_bool());
  EXPECT_FALSE(xb::call("ADDWINDOWMESSAGEHANDLER", hv, WM_APP + 65, xb::Block([] {}), true, false)
                   .as_bool());
  const xb::Array info = *xb::Array::of(xb::call("GETWINDOWMESSAGETABLEINFO", hv, false));
  EXPECT_EQ(info[1].as_int(), 64);
  EXPECT_EQ(info[2].as_int(), 64);
  // Adding handlers ran none of them, so the shared counter is still 0 and this first message is
  // answered with 1.
  EXPECT_EQ(SendMessageA(h, WM_APP + 3, 0, 0), 1);
  // Disabled, the table answers nothing.
  xb::call("SETWINDOWMESSAGEHANDLER", hv, 0, xb::Value(), false, false);
  // The same message got 1 a moment ago; 0 shows that the default procedure answers again.
  EXPECT_EQ(SendMessageA(h, WM_APP + 3, 0, 0), 0);
  DestroyWindow(h);
  // The value still holds the number of the destroyed window. Asking about it gives an empty
  // array, as the tables went with the window.
  EXPECT_TRUE(xb::Array::of(xb::call("GETWINDOWMESSAGETABLEINFO", hv, false))->empty());
}

TEST_F(WindowNatives, WindowFunctionsAndTheirArgumentErrors) {
  const HWND h = plain_form();
  const xb::Value hv = handle_value(h);
  RECT r{};
  GetWindowRect(h, &r);
  // The second argument picks one figure of the rectangle: 1 is the top and 3 the width. A number
  // outside the choices, such as 5, gives NIL.
  EXPECT_EQ(xb::call("GETWINDOWRECT", hv, 3).as_int(), r.right - r.left);
  EXPECT_EQ(xb::call("GETWINDOWRECT", hv, 1).as_int(), r.top);
  EXPECT_TRUE(xb::call("GETWINDOWRECT", hv, 5).is_nil());
  EXPECT_EQ(xb::call("GETCLASSNAME", hv).as_string(), "QVL_FORM_Main");
  // 5001 for SENDMESSAGE, 3012 for the others that check their window.
  auto sub_code_of = [](const std::function<void()>& body) {
    // Answers -1 when the body raises no error, so a call that wrongly succeeds fails the
    // comparison instead of going unnoticed.
    const xb::Outcome out = xb::catch_errors(body);
    return out.broke ? xb::error_info(out.error).sub_code : -1;
  };
  EXPECT_EQ(sub_code_of([] { xb::call("SENDMESSAGE", 0, WM_NULL, 0, 0); }), 5001);
  EXPECT_EQ(sub_code_of([] { xb::call("GETCLASSNAME", 0); }), 3012);
  EXPECT_EQ(sub_code_of([] { xb::call("ISWINDOWHASSTYLE", 0, WS_CAPTION); }), 3012);
  EXPECT_TRUE(xb::call("ISWINDOWHASSTYLE", hv, WS_CAPTION).as_bool());
  const xb::Array cursor = *xb::Array::of(xb::call("GETCURSORPOS"));
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(cursor[0].as_int(), p.y);  // row first on the screen
  // SETWINDOWTEXTW takes UTF-16 bytes without a terminator.
  const std::string bytes("O\0k\0", 4);
  xb::call("SETWINDOWTEXTW", hv, bytes);
  EXPECT_EQ(test::window_text(h), "Ok");
  EXPECT_EQ(xb::call("GETWINDOWTEXT", hv).as_string(), "Ok");
}

TEST_F(WindowNatives, RegionsOfShapesAndOfABitmap) {
  const HWND h = plain_form();
  const xb::Value hv = handle_value(h);
  // A 100 x 50 bitmap whose left half is the transparent colour.
  const std::string file = "half.bmp";
  {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, since a new memory context starts with a monochrome bitmap
    // and one compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 50);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT left{0, 0, 50, 50}, right{50, 0, 100, 50};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255)), blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &left, magenta);
    FillRect(dc, &right, blue);
    // GetDIBits requires that the bitmap is not selected into a device context, so the old object
    // goes back first.
    SelectObject(dc, old);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof bi.bmiHeader, 100, 50, 1, 24, BI_RGB};
    // Rows in a DIB are padded to a multiple of 4 bytes. Here 100 * 3 = 300 already is one, so the
    // buffer takes 300 * 50 = 15000 bytes.
    std::vector<char> pixels(((100 * 3 + 3) & ~3) * 50);
    GetDIBits(dc, bitmap, 0, 50, pixels.data(), &bi, DIB_RGB_COLORS);
    // The file consists of this header of 14 bytes, the info header of 40 and the pixels: 15054
    // bytes in all, with the pixels starting at byte 54.
    BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader + pixels.size()),
                        0, 0, static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader)};
    std::string data(reinterpret_cast<const char*>(&fh), sizeof fh);
    data.append(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
    data.append(pixels.data(), pixels.size());
    ASSERT_TRUE(xb::call("HB_MEMOWRIT", file, data).as_bool());
    DeleteObject(magenta);
    DeleteObject(blue);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }
  const xb::Value region =
      xb::call("_SETWINDOWRGN", "Main", file, xb::Value::array({255, 0, 255}), 0, 0, 4);
  ASSERT_NE(region.as_int(), 0);
  // GetWindowRgn copies into a region that must already exist, so an empty one is made to receive
  // the shape.
  HRGN applied = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(h, applied), ERROR);
  // x = 25 lies in the magenta half, which is cut out of the window; x = 75 lies in the blue half,
  // which stays.
  EXPECT_FALSE(PtInRegion(applied, 25, 25));
  EXPECT_TRUE(PtInRegion(applied, 75, 25));
  // The window has a copy: the region kept by the form is still a region of its own.
  EXPECT_EQ(GetObjectType(to_handle<HGDIOBJ>(region)), static_cast<DWORD>(OBJ_REGION));
  EXPECT_TRUE(PtInRegion(to_handle<HRGN>(region), 75, 25));
  // Type 0 gives the window its whole shape back.
  xb::call("C_SETWINDOWRGN", hv, 0, 0, 0, 0, 0);
  // ERROR is the expected answer here: it means that the window has no region set.
  EXPECT_EQ(GetWindowRgn(h, applied), ERROR);
  const xb::Value ellipse = xb::call("_SETWINDOWRGN", "Main", 0, 0, 100, 100, 2);
  EXPECT_EQ(GetObjectType(to_handle<HGDIOBJ>(region)), 0u);  // the form's old region was freed
  EXPECT_EQ(GetObjectType(to_handle<HGDIOBJ>(ellipse)), static_cast<DWORD>(OBJ_REGION));
  // Only the test's own copy is deleted. The ellipse is kept by the form, which frees its region
  // itself, as the bitmap's region has just shown.
  DeleteObject(applied);
}

TEST_F(WindowNatives, TypesWithoutADefinerAnswerThroughTheirEntries) {
  const HWND h = plain_form();
  // A plain Static window is enough, because the notifications below are composed by hand and need
  // only a handle that leads to the control's record.
  const HWND other =
      CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, h, nullptr, nullptr, nullptr);
  const Control c = Control::allocate();
  c.deleted() = false;
  c.type() = "PROPGRID";
  c.handle() = handle_value(other);
  c.parent_handle() = handle_value(h);
  int changes = 0;
  c.on_change() = xb::Block([&] { ++changes; });
  NMTREEVIEWA selection{};
  // The header names the sending window. The message goes to the form, which has to find the
  // control by that handle and then run its change block.
  selection.hdr = {other, 0, TVN_SELCHANGEDA};
  SendMessageA(h, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&selection));
  EXPECT_EQ(changes, 1);
  // A pager asks for its size: its width, or its height when it stands vertically.
  c.type() = "PAGER";
  c.width() = 120;
  c.height() = 30;
  // This number is the scroll step: it comes back as iScroll when the pager reports scrolling at
  // the end of the test.
  c.type_info3() = 7;
  NMPGCALCSIZE size{};
  size.hdr = {other, 0, static_cast<UINT>(PGN_CALCSIZE)};
  size.dwFlag = PGF_CALCWIDTH;
  SendMessageA(h, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&size));
  EXPECT_EQ(size.iWidth, 120);
  // Marks the pager as vertical, so the next request asks for the height and gets 30 from the same
  // record.
  c.type_record() = true;
  size.dwFlag = PGF_CALCHEIGHT;
  SendMessageA(h, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&size));
  EXPECT_EQ(size.iHeight, 30);
  NMPGSCROLL scroll{};
  scroll.hdr = {other, 0, static_cast<UINT>(PGN_SCROLL)};
  SendMessageA(h, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&scroll));
  EXPECT_EQ(scroll.iScroll, 7);
}

}  // namespace
}  // namespace velmora
