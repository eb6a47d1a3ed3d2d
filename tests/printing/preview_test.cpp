#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/control_registry.hpp"
#include "core/file_names.hpp"
#include "core/gdi.hpp"
#include "core/registry.hpp"
#include "core/shell.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "printing/preview.hpp"
#include "printing/print_state.hpp"
#include "test_printer.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/memvar.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Pages recorded for the preview through the application's document commands: page n carries a
// red box whose height grows with n, and its number.
class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
    printer_ = test::install_test_printer();
  }
  void TearDown() override {
    xb::call("_QVL_PRINTER_CLEANPREVIEW");
    release_printer();
  }
  void record(int pages, int orientation = 1) {
    ASSERT_TRUE(select_printer({.printer = printer_.name,
                                .orientation = orientation,
                                .preview = true,
                                .job_prefix = "T"}));
    start_print_document();
    for (int page = 1; page <= pages; ++page) {
      start_print_page();
      const xb::Value dc = handle_value(current_print_dc());
      xb::call("_QVL_PRINTER_H_RECTANGLE", dc, 20, 20, 20 + page * 5, 100, xb::Value(), 255, 0, 0,
               false, true, true, true);
      xb::call("_QVL_PRINTER_H_PRINT", dc, 150, 20, "Arial", 40, 0, 0, 0, page, false, false, false,
               false, false, true, true);
      end_print_page();
    }
  }
  test::TestPrinter printer_;
};

// The page view painted by itself, on a form of its name, without the rest of the preview.
class PageViewTest : public PreviewTest {
 protected:
  HWND show_page_view(int pages) {
    record(pages);
    const PrintState s = PrintState::current();
    s.page_file_base() = file_path(temp_directory()) + "\\T_qvl_print_preview_";
    s.preview_page() = 1;
    s.zoom() = 0;
    s.offset_x() = 0;
    s.offset_y() = 0;
    s.scroll_step() = 10;
    s.preview_scale() = 2.0;  // two pixels a millimetre
    define_window({.name = "_QVL_PRINTER_SHOWPREVIEW",
                   .width = 700,
                   .height = 700,
                   .back_color = xb::Value::array({128, 128, 128}),
                   .on_paint = [] { xb::call("_QVL_PRINTER_PREVIEWREFRESH"); },
                   .main = true});
    end_window();
    activate_window({"_QVL_PRINTER_SHOWPREVIEW"}, /*no_wait=*/true);
    const HWND view = to_handle<HWND>(form_named("_QVL_PRINTER_SHOWPREVIEW").handle());
    test::pump_until(
        [&] { return test::window_text(view) == "Page [1/" + std::to_string(pages) + "]"; });
    return view;
  }
};

TEST_F(PageViewTest, AWhitePageOnGreyWithItsTitleAndNavigationToTheEnds) {
  const HWND view = show_page_view(5);
  RECT client{};
  GetClientRect(view, &client);
  const HDC printer = to_handle<HDC>(PrintState::current().printer_dc());
  const int pw = GetDeviceCaps(printer, HORZSIZE) * 2, ph = GetDeviceCaps(printer, VERTSIZE) * 2;
  const int left = (client.right - pw) / 2, top = (client.bottom - ph) / 2;
  EXPECT_EQ(test::pixel_at(view, 2, 2), RGB(128, 128, 128));
  EXPECT_EQ(test::pixel_at(view, left + pw - 10, top + ph - 10), RGB(255, 255, 255));
  // The red box starts 20 mm in on the sheet, 13.65 mm into the page's printable origin.
  EXPECT_EQ(test::pixel_at(view, left + 2 * 40, top + 2 * 16), RGB(255, 0, 0));
  test::save_screenshot("page_view.png", view);

  const PrintState s = PrintState::current();
  s.preview_page() = 5;
  xb::call("_QVL_PRINTER_PREVIEWREFRESH");
  EXPECT_EQ(test::window_text(view), "Page [5/5]");
  // Past either end the page stays at the end and nothing is painted.
  s.preview_page() = 6;
  xb::call("_QVL_PRINTER_PREVIEWREFRESH");
  EXPECT_EQ(s.preview_page().as_int(), 5);
  s.preview_page() = 0;
  xb::call("_QVL_PRINTER_PREVIEWREFRESH");
  EXPECT_EQ(s.preview_page().as_int(), 1);
}

TEST_F(PageViewTest, ScrollStepsMoveThePageAndStopAtTheLimit) {
  const HWND view = show_page_view(1);
  const PrintState s = PrintState::current();
  for (int i = 0; i < 3; ++i) xb::call("_QVL_PRINTER_SCROLLLEFT");
  EXPECT_EQ(s.offset_x().as_int(), 30);
  for (int i = 0; i < 60; ++i) xb::call("_QVL_PRINTER_SCROLLLEFT");
  EXPECT_EQ(s.offset_x().as_int(), 500);
  for (int i = 0; i < 2; ++i) xb::call("_QVL_PRINTER_SCROLLUP");
  xb::call("_QVL_PRINTER_SCROLLDOWN");
  EXPECT_EQ(s.offset_y().as_int(), 10);
  // 500 pixels to the right: the left half of the view is grey now.
  EXPECT_EQ(test::pixel_at(view, 100, 350), RGB(128, 128, 128));
}

TEST_F(PreviewTest, AThumbnailShowsItsPageFittedOnWhite) {
  record(2);
  define_window({.name = "Pane", .width = 300, .height = 400, .main = true});
  const std::string file = file_path(temp_directory()) + "\\T_qvl_print_preview_0002.Emf";
  xb::call("_DEFINEEMFFILE", "Image2", "Pane", 10, 20, file, 92, 130, xb::Value(), 0, false, false,
           true);
  end_window();
  const Control c = control_named("Image2", "Pane");
  ASSERT_TRUE(c.in_use());
  EXPECT_EQ(c.type().as_string(), "IMAGE");
  EXPECT_EQ(c.picture().as_string(), file);
  EXPECT_EQ(c.row().as_int(), 20);
  const auto bitmap = to_handle<HBITMAP>(c.gdi_handle());
  ASSERT_NE(bitmap, nullptr);
  const MemoryDc memory;
  const Selected selected(memory.get(), bitmap);
  // The page's proportions are kept and it is centred: white page, its red box near the top.
  EXPECT_EQ(GetPixel(memory.get(), 46, 120), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(memory.get(), 25, 8), RGB(255, 0, 0));
  EXPECT_EQ(xb::call("C_SETEMFFILE", c.handle(), "", 92, 130, 0, 1).as_int(), 0);
  EXPECT_EQ(xb::call("C_SETEMFFILE", c.handle(), "missing.emf", 92, 130, 0, 1).as_int(), 0);
}

// The whole preview needs the families its windows are made of.
bool preview_families_present() {
  for (const char* f : {"_DEFINEOWNERBUTTON", "_DEFINEIMAGECHECKBUTTON", "_DEFINELABEL",
                        "_DEFINESPINNER", "_DEFINECOMBO", "_DEFINERADIOGROUP", "_DEFINEFRAME",
                        "_DEFINECHECKBOX", "GETPROPERTY", "SETPROPERTY", "DOMETHOD", "PUTFILE"})
    if (!xb::function_exists(f)) return false;
  return true;
}

#define NEEDS_PREVIEW_FAMILIES()   \
  if (!preview_families_present()) \
  GTEST_SKIP() << "the preview's control families are not built yet"

HWND preview_form(const char* name) {
  const Form f = form_named(name);
  return f.in_use() ? to_handle<HWND>(f.handle()) : nullptr;
}

class WholePreviewTest : public PreviewTest {
 protected:
  // A main form is activated first: the preview's forms are child forms.
  void open_preview(int pages, int orientation, const std::function<void()>& in_preview) {
    record(pages, orientation);
    define_window({.name = "Main", .width = 200, .height = 100, .main = true});
    end_window();
    activate_window({"Main"}, /*no_wait=*/true);
    in_preview_ = in_preview;
    // The preview runs its own activation: the test drives it from a timer inside it.
    SetTimer(nullptr, 0, 10, drive);
    end_print_document();
  }
  static void CALLBACK drive(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (in_preview_) {
      const std::function<void()> f = std::move(in_preview_);
      in_preview_ = nullptr;
      f();
    }
  }
  static inline std::function<void()> in_preview_;
};

TEST_F(WholePreviewTest, KeysAndButtonsNavigateAndEscClosesEverything) {
  NEEDS_PREVIEW_FAMILIES();
  open_preview(5, 1, [] {
    const HWND view = preview_form("_QVL_PRINTER_SHOWPREVIEW");
    ASSERT_TRUE(test::pump_until([&] { return IsWindowVisible(view); }));
    EXPECT_EQ(test::window_text(view), "Page [1/5]");
    test::save_screenshot("preview.png");
    SetForegroundWindow(view);
    test::press_keys({VK_NEXT});
    EXPECT_TRUE(test::pump_until([&] { return test::window_text(view) == "Page [2/5]"; }));
    test::press_keys({VK_END});
    EXPECT_TRUE(test::pump_until([&] { return test::window_text(view) == "Page [5/5]"; }));
    test::press_keys({VK_HOME});
    EXPECT_TRUE(test::pump_until([&] { return test::window_text(view) == "Page [1/5]"; }));
    test::press_keys({VK_CONTROL, 'G'});
    const HWND go_to = preview_form("_QVL_PRINTER_GO_TO_PAGE");
    EXPECT_TRUE(test::pump_until([&] { return IsWindowVisible(go_to); }));
    xb::call("SETPROPERTY", "_QVL_PRINTER_GO_TO_PAGE", "Spinner_1", "VALUE", 4);
    test::press_keys({VK_RETURN});
    EXPECT_TRUE(test::pump_until([&] { return test::window_text(view) == "Page [4/5]"; }));
    test::press_keys({VK_ESCAPE});
  });
  for (const char* form :
       {"_QVL_PRINTER_Wait", "_QVL_PRINTER_SHOWPREVIEW", "_QVL_PRINTER_PRINTPAGES",
        "_QVL_PRINTER_GO_TO_PAGE", "_QVL_PRINTER_SHOWTHUMBNAILS", "_QVL_PRINTER_PPNAV"})
    EXPECT_FALSE(form_named(form).in_use()) << form;
  EXPECT_FALSE(
      std::filesystem::exists(file_path(temp_directory()) + "\\T_qvl_print_preview_0001.Emf"));
}

TEST_F(WholePreviewTest, PrintWindowRangeEvenPagesAndCopies) {
  NEEDS_PREVIEW_FAMILIES();
  xb::declare_public("JOBDATA");
  PrintState::current();
  open_preview(5, 1, [this] {
    PrintState::current().job_data_var() = "JOBDATA";
    for (const bool collate : {true, false}) {
      std::filesystem::remove(printer_.spool);
      xb::call("_QVL_PRINTER_PRINTPAGES");
      const char* w = "_QVL_PRINTER_PRINTPAGES";
      xb::call("SETPROPERTY", w, "Radio_1", "VALUE", 2);
      xb::call("SETPROPERTY", w, "Spinner_1", "VALUE", 2);
      xb::call("SETPROPERTY", w, "Spinner_2", "VALUE", 5);
      xb::call("SETPROPERTY", w, "Combo_1", "VALUE", 3);
      xb::call("SETPROPERTY", w, "Spinner_3", "VALUE", 2);
      xb::call("SETPROPERTY", w, "CheckBox_1", "VALUE", collate);
      xb::call("_QVL_PRINTER_PRINTPAGESDO");
      EXPECT_EQ(test::spooled_pages(printer_), 4);
      const xb::Value data = xb::memvar_get("JOBDATA");
      ASSERT_TRUE(data.is_array());
      EXPECT_EQ(xb::Array::of(data)->item(2).to_std_string(), printer_.name);
    }
    xb::call("_QVL_PRINTER_PREVIEWCLOSE");
  });
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(WholePreviewTest, AClickZoomsToItsQuarterAndKeypadStarRestores) {
  NEEDS_PREVIEW_FAMILIES();
  open_preview(2, 1, [] {
    const HWND view = preview_form("_QVL_PRINTER_SHOWPREVIEW");
    ASSERT_TRUE(test::pump_until([&] { return IsWindowVisible(view); }));
    RECT r{};
    GetClientRect(view, &r);
    POINT lower_right{r.right - 40, r.bottom - 40};
    ClientToScreen(view, &lower_right);
    test::click(lower_right);
    const PrintState s = PrintState::current();
    EXPECT_TRUE(test::pump_until([&] { return s.zoom().as_int() == 1000; }));
    EXPECT_EQ(s.offset_x().as_int(), -100);
    EXPECT_EQ(s.offset_y().as_int(), -400);
    EXPECT_TRUE(xb::call("GETPROPERTY", "_QVL_PRINTER_PPNAV", "b5", "VALUE").as_bool());
    test::save_screenshot("zoomed.png");
    test::press_keys({VK_MULTIPLY});
    EXPECT_TRUE(test::pump_until([&] { return s.zoom().as_int() == 0; }));
    EXPECT_EQ(s.offset_x().as_int(), 0);
    test::press_keys({VK_ESCAPE});
  });
}

TEST_F(WholePreviewTest, ThumbnailsOfThirtyPagesReachTheLastAndAClickShowsItsPage) {
  NEEDS_PREVIEW_FAMILIES();
  open_preview(30, 2, [] {
    const HWND view = preview_form("_QVL_PRINTER_SHOWPREVIEW");
    ASSERT_TRUE(test::pump_until([&] { return IsWindowVisible(view); }));
    SetForegroundWindow(view);
    test::press_keys({VK_CONTROL, 'T'});
    const HWND pane = preview_form("_QVL_PRINTER_SHOWTHUMBNAILS");
    ASSERT_TRUE(test::pump_until([&] { return IsWindowVisible(pane); }));
    ASSERT_TRUE(control_named("Image30", "_QVL_PRINTER_SHOWTHUMBNAILS").in_use());
    test::save_screenshot("thumbnails.png");
    test::press_keys({VK_END});
    EXPECT_TRUE(test::pump_until([&] { return test::window_text(view) == "Page [30/30]"; }));
    // The last thumbnail is scrolled into the pane.
    const HWND last =
        to_handle<HWND>(control_named("Image30", "_QVL_PRINTER_SHOWTHUMBNAILS").handle());
    RECT pane_rect{}, last_rect{};
    GetClientRect(pane, &pane_rect);
    GetWindowRect(last, &last_rect);
    MapWindowPoints(nullptr, pane, reinterpret_cast<POINT*>(&last_rect), 2);
    EXPECT_LE(last_rect.bottom, pane_rect.bottom);
    EXPECT_GE(last_rect.top, 0);
    const HWND third =
        to_handle<HWND>(control_named("Image29", "_QVL_PRINTER_SHOWTHUMBNAILS").handle());
    test::click(third);
    EXPECT_TRUE(test::pump_until([&] { return test::window_text(view) == "Page [29/30]"; }));
    test::press_keys({VK_ESCAPE});
  });
}

TEST_F(PageViewTest, SavedPagesEqualThePageFilesByNumber) {
  show_page_view(5);
  const std::string folder = file_path(temp_directory());
  // A stale page of an earlier, longer job of the same prefix is not taken for one of these.
  std::ofstream(folder + "\\T_qvl_print_preview_0006.Emf") << "stale";
  std::filesystem::create_directory("out");
  const std::string chosen = (std::filesystem::current_path() / "out" / "report.emf").string();
  EXPECT_TRUE(save_preview_pages(chosen).empty());
  for (int page = 1; page <= 5; ++page) {
    const std::string saved = "out/report_000" + std::to_string(page) + ".emf";
    EXPECT_EQ(test::read_file(saved), test::read_file(folder + "\\T_qvl_print_preview_000" +
                                                      std::to_string(page) + ".Emf"));
  }
  EXPECT_FALSE(std::filesystem::exists("out/report_0006.emf"));
  // A page that cannot be copied is reported.
  std::filesystem::remove(folder + "\\T_qvl_print_preview_0003.Emf");
  EXPECT_EQ(save_preview_pages(chosen), std::vector<int>{3});
}

}  // namespace
}  // namespace velmora
