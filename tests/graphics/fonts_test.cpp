// Named fonts shared by controls, their attributes, redefinition and release, and the lists of
// installed fonts.
#include <gtest/gtest.h>

#include "core/control_registry.hpp"
#include "core/names_list.hpp"
#include "core/registry.hpp"
#include "core/resource_tracker.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "graphics/fonts.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/array.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
  static HFONT font_of(std::string_view name) {
    return to_handle<HFONT>(xb::call("GETFONTHANDLE", name));
  }
  // Adds 1 for each tracked resource of type FONT. The tests compare with a count taken at their
  // start, so fonts that were tracked before do not matter.
  static int tracked_fonts() {
    int n = 0;
    for (const TrackedResource& r : resource_tracker().entries()) n += r.type == "FONT";
    return n;
  }
};

LOGFONTA logfont_of(HFONT font) {
  LOGFONTA lf{};
  GetObjectA(font, sizeof lf, &lf);
  return lf;
}

TEST_F(FontsTest, NamedFontsAreDefinedRedefinedAndReleasedByTheirOwnName) {
  const int fonts_before = tracked_fonts();
  // The angle is given in degrees, but LOGFONT holds tenths of a degree, so 45 becomes 450.
  xb::call("_DEFINEFONT", "F10", "Arial", 12, true, false, false, false, 45);
  xb::call("_DEFINEFONT", "F1", "Arial", 9);
  const HFONT f10 = font_of("F10");
  ASSERT_TRUE(f10);
  const LOGFONTA lf = logfont_of(f10);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfEscapement, 450);
  const HDC screen = GetDC(nullptr);
  // A negative height asks for the height of the characters themselves. At 96 dots per inch, 12
  // points are 12 * 96 / 72 = 16, so the height is -16.
  EXPECT_EQ(lf.lfHeight, -MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 72));
  ReleaseDC(nullptr, screen);
  const auto param = xb::Array::of(xb::call("GETFONTPARAM", handle_value(f10)));
  ASSERT_TRUE(param);
  // The angle comes back in degrees again, not in the tenths that the font holds.
  EXPECT_EQ(param->item(7).as_int(), 45);
  EXPECT_GT(param->item(8).as_int(), 0);  // the width of "B"
  EXPECT_EQ(param->item(10).as_string(), "F10");
  // A number that is no font handle still gives an array, with an angle of 0.
  EXPECT_EQ(xb::Array::of(xb::call("GETFONTPARAM", 12345))->item(7).as_int(), 0);

  // Releasing or redefining F1, in any case, leaves F10 alone.
  const int f1_index = names_list_get("_Main_F1");
  // "F1" is also the beginning of "F10", so a search that matched only beginnings would hit the
  // wrong font.
  xb::call("_RELEASEFONT", "F1");
  // GetObjectType gives OBJ_FONT for a live font and 0 for a deleted handle, which is how these
  // checks tell whether a font was kept or deleted.
  EXPECT_EQ(GetObjectType(f10), static_cast<DWORD>(OBJ_FONT));
  EXPECT_FALSE(Control(f1_index).in_use());
  xb::call("_DEFINEFONT", "F1", "Arial", 9);
  EXPECT_EQ(names_list_get("_Main_F1"), f1_index);  // the first free slot again
  const HFONT old_f1 = to_handle<HFONT>(Control(f1_index).handle());
  xb::call("_DEFINEFONT", "f1", "Arial", 11);
  EXPECT_EQ(GetObjectType(old_f1), 0u);  // the first definition's font is gone
  EXPECT_EQ(GetObjectType(f10), static_cast<DWORD>(OBJ_FONT));
  int fonts_named_f1 = 0;
  // Slots run from one to count() and may be free, so in_use() is tested before type and name.
  // Both spellings are counted, so a leftover "F1" beside the new "f1" would make two.
  for (int i = 1; i <= Control::count(); ++i)
    fonts_named_f1 +=
        Control(i).in_use() && Control(i).type().as_string() == "FONT" &&
        (Control(i).name().as_string() == "F1" || Control(i).name().as_string() == "f1");
  EXPECT_EQ(fonts_named_f1, 1);

  // A face that is not installed becomes Arial; with a charset it is kept.
  xb::call("_DEFINEFONT", "Odd", "No Such Face At All");
  EXPECT_EQ(
      xb::Array::of(xb::call("GETFONTPARAM", handle_value(font_of("Odd"))))->item(1).as_string(),
      "Arial");
  // The last argument is the charset; a 0 counts as given and is enough to keep the face.
  xb::call("_DEFINEFONT", "Kept", "No Such Face At All", 10, false, false, false, false, 0, false,
           0);
  EXPECT_EQ(
      xb::Array::of(xb::call("GETFONTPARAM", handle_value(font_of("Kept"))))->item(1).as_string(),
      "No Such Face At All");

  for (const char* name : {"F10", "f1", "Odd", "Kept"}) xb::call("_RELEASEFONT", name);
  EXPECT_EQ(tracked_fonts(), fonts_before);
  EXPECT_EQ(GetObjectType(f10), 0u);
}

TEST_F(FontsTest, ABiggerFontOnOneControlLeavesTheSharedOneToTheOthers) {
  const int fonts_before = tracked_fonts();
  define_font({.name = "Shared", .face = "Arial", .size = 10});
  // Both controls are expected to use this very handle, so a change made to one of them must not
  // alter or delete it.
  const HFONT shared = font_of("Shared");
  // The controls sit on a second form, so that releasing it leaves the program running.
  define_window({.name = "Main", .width = 200, .height = 100, .main = true});
  end_window();
  define_window({.name = "Form_1", .col = 220, .width = 320, .height = 200});
  define_button({.name = "One", .col = 10, .row = 10, .caption = "One", .font_name = "Shared"});
  define_button({.name = "Two", .col = 10, .row = 60, .caption = "Two", .font_name = "Shared"});
  // The action sets attribute 6, the size, of control One to 16. It runs from a real click on the
  // form.
  define_button({.name = "Bigger", .col = 150, .row = 10, .caption = "Bigger", .action = [] {
                   xb::call("_SETFONTATTR", "One", "Form_1", 16, 6);
                 }});
  end_window();
  activate_window({"Main"}, true);
  activate_window({"Form_1"}, true);
  const HWND one = to_handle<HWND>(control_named("One", "Form_1").handle());
  const HWND two = to_handle<HWND>(control_named("Two", "Form_1").handle());
  ASSERT_EQ(reinterpret_cast<HFONT>(SendMessageA(one, WM_GETFONT, 0, 0)), shared);

  test::click(to_handle<HWND>(control_named("Bigger", "Form_1").handle()));
  // The click is handled while messages are pumped, so the test waits until One reports a
  // different font handle.
  ASSERT_TRUE(test::pump_until(
      [&] { return reinterpret_cast<HFONT>(SendMessageA(one, WM_GETFONT, 0, 0)) != shared; }));
  const HFONT own = reinterpret_cast<HFONT>(SendMessageA(one, WM_GETFONT, 0, 0));
  EXPECT_LT(logfont_of(own).lfHeight, logfont_of(shared).lfHeight);  // bigger (more negative)
  // Two keeps the shared handle, and the font behind it must still be alive.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(two, WM_GETFONT, 0, 0)), shared);
  EXPECT_EQ(GetObjectType(shared), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(xb::call("_GETFONTATTR", "One", "Form_1", 6).as_int(), 16);
  EXPECT_EQ(xb::call("_GETFONTATTR", "Two", "Form_1", 6).as_int(), 10);
  // Attribute 8 is refused: the call gives false, and the control keeps the font it has.
  EXPECT_FALSE(xb::call("_SETFONTATTR", "One", "Form_1", true, 8).as_bool());
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(one, WM_GETFONT, 0, 0)), own);
  EXPECT_TRUE(xb::call("_GETFONTATTR", "Nope", "Form_1", 1).is_nil());
  // Bold again on the control's own font: the old one is deleted.
  EXPECT_TRUE(xb::call("_SETFONTATTR", "One", "Form_1", true, 1).as_bool());
  // One's private font has no other user, so replacing it deletes it, whereas the shared font was
  // left alive the first time.
  EXPECT_EQ(GetObjectType(own), 0u);
  EXPECT_EQ(logfont_of(reinterpret_cast<HFONT>(SendMessageA(one, WM_GETFONT, 0, 0))).lfWeight,
            FW_BOLD);
  release_window("Form_1");
  // Releasing the form is awaited, because the count below is right only after the controls'
  // private fonts are gone.
  ASSERT_TRUE(test::pump_until([] { return !form_named("Form_1").in_use(); }));
  // What the resource report would list: only the named font, until it is released.
  EXPECT_EQ(tracked_fonts(), fonts_before + 1);
  xb::call("_RELEASEFONT", "Shared");
  EXPECT_EQ(tracked_fonts(), fonts_before);
}

TEST_F(FontsTest, FontListsAreSortedAndGiveTheirFaces) {
  // The seventh argument is a reference that the call fills with the bare face names, in step with
  // the rows it returns.
  xb::Value faces = xb::make_reference();
  xb::Value args[] = {xb::Value(), xb::Value(""),    xb::Value(), xb::Value(),
                      xb::Value(), xb::Value(false), faces};
  const auto rows = xb::Array::of(xb::call("GETFONTLIST", xb::Args(args, 7)));
  ASSERT_TRUE(rows);
  ASSERT_GT(rows->size(), 1u);
  const auto names = xb::Array::of(args[6]);
  ASSERT_TRUE(names);
  ASSERT_EQ(names->size(), rows->size());
  for (std::size_t i = 1; i <= rows->size(); ++i) {
    const auto row = xb::Array::of(rows->item(i));
    EXPECT_EQ(row->item(1).as_string(), names->item(i).as_string());
    // Windows lists the vertical variants of fonts under names that begin with "@"; the list
    // leaves them out.
    EXPECT_NE(row->item(1).as_string().substr(0, 1), "@");
    if (i > 1) {
      // Copies are made because CharUpperBuffA changes its buffer in place. Upper case on both
      // sides makes the order independent of case, and equal neighbours are allowed.
      std::string a(names->item(i - 1).as_string()), b(names->item(i).as_string());
      CharUpperBuffA(a.data(), static_cast<DWORD>(a.size()));
      CharUpperBuffA(b.data(), static_cast<DWORD>(b.size()));
      EXPECT_LE(a, b);
    }
  }
  const auto arial = xb::Array::of(xb::call("ENUMFONTSEX", xb::Value(), "Arial"));
  ASSERT_TRUE(arial);
  // With a face given, the rows are variants of that one face, so the name repeats in all of them.
  for (const xb::Value& r : *arial) {
    EXPECT_EQ(xb::Array::of(r)->item(1).as_string(), "Arial");
    EXPECT_EQ(xb::Array::of(r)->item(4).as_int(), 4);  // TrueType
  }
}

}  // namespace
}  // namespace velmora
