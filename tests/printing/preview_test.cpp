/*
 * Records pages through the document commands and checks what the preview makes of them: the page
 * view alone, a single thumbnail, and then the whole preview under real keyboard and mouse input.
 * Tests and commands meet in the shared print state, which the tests write before a refresh and
 * read back after it. The whole preview runs its own message loop inside the call that ends the
 * document, so its input and checks are handed over beforehand as steps. Those tests are skipped
 * where the needed control families are missing.
 */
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
#include "nested_input.hpp"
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
  // Extended navigation is switched off explicitly, so that the key tests don't rest on a value
  // left from before.
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
    printer_ = test::install_test_printer();
  }
  // This also runs after a failed assertion or a skip in the test body, so page files are cleaned
  // up on those paths too.
  void TearDown() override {
    xb::call("_QVL_PRINTER_CLEANPREVIEW");
    release_printer();
  }
  // Leaves the document open: a caller either reads the page files directly or ends the document,
  // which opens the preview. A failed ASSERT returns from this helper only, and the calling test
  // goes on.
  void record(int pages, int orientation = 1) {
    ASSERT_TRUE(select_printer({.printer = printer_.name,
                                .orientation = orientation,
                                .preview = true,
                                .job_prefix = "T"}));
    start_print_document();
    for (int page = 1; page <= pages; ++page) {
      start_print_page();
      // Asked for again after each page start, so that the drawing goes to the page just begun.
      const xb::Value dc = handle_value(current_print_dc());
      // Positions are in millimetres, row before column. The lower edge is 25 on page 1 and 45 on
      // page 5, which tells the pages apart in a picture.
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
  // Sets by hand the state that the page view reads, then shows a form under the name the refresh
  // command looks for. The document is not ended here, because that would start the whole preview.
  HWND show_page_view(int pages) {
    record(pages);
    // The object is a view onto the shared state: values written through it reach the commands,
    // and their changes are read back through it.
    const PrintState s = PrintState::current();
    // The T must match the job prefix given in record(), or the refresh would look for other files
    // than those recorded.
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
    // Without waiting, activation returns to the test, which then pumps messages itself.
    activate_window({"_QVL_PRINTER_SHOWPREVIEW"}, /*no_wait=*/true);
    const HWND view = to_handle<HWND>(form_named("_QVL_PRINTER_SHOWPREVIEW").handle());
    // The refresh runs from the paint handler and sets the title, so this title shows that the
    // first paint has taken place.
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
  // The device sizes are in millimetres and the preview scale is 2, so doubling them gives the
  // page's size in pixels. The page is expected centred in the client area.
  const int pw = GetDeviceCaps(printer, HORZSIZE) * 2, ph = GetDeviceCaps(printer, VERTSIZE) * 2;
  const int left = (client.right - pw) / 2, top = (client.bottom - ph) / 2;
  EXPECT_EQ(test::pixel_at(view, 2, 2), RGB(128, 128, 128));
  EXPECT_EQ(test::pixel_at(view, left + pw - 10, top + ph - 10), RGB(255, 255, 255));
  // The red box starts 20 mm in on the sheet, 13.65 mm into the page's printable origin.
  EXPECT_EQ(test::pixel_at(view, left + 2 * 40, top + 2 * 16), RGB(255, 0, 0));
  test::save_screenshot("page_view.png", view);

  const PrintState s = PrintState::current();
  // The page is changed in the state first; the refresh then reads it and brings the title into
  // line.
  s.preview_page() = 5;
  xb::call("_QVL_PRINTER_PREVIEWREFRESH");
  EXPECT_EQ(test::window_text(view), "Page [5/5]");
  // Past either end the page stays at the end and nothing is painted.
  s.preview_page() = 6;
  xb::call("_QVL_PRINTER_PREVIEWREFRESH");
  // The refresh writes the corrected number back to the state: 6 of 5 becomes 5, and 0 becomes 1.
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
  // With the step of 10, another 60 calls would lead from 30 to 630; the offset is held at 500.
  for (int i = 0; i < 60; ++i) xb::call("_QVL_PRINTER_SCROLLLEFT");
  EXPECT_EQ(s.offset_x().as_int(), 500);
  // Two steps up add 20 and one step down takes 10 off again.
  for (int i = 0; i < 2; ++i) xb::call("_QVL_PRINTER_SCROLLUP");
  xb::call("_QVL_PRINTER_SCROLLDOWN");
  EXPECT_EQ(s.offset_y().as_int(), 10);
  // 500 pixels to the right: the left half of the view is grey now.
  EXPECT_EQ(test::pixel_at(view, 100, 350), RGB(128, 128, 128));
}

TEST_F(PreviewTest, AThumbnailShowsItsPageFittedOnWhite) {
  record(2);
  define_window({.name = "Pane", .width = 300, .height = 400, .main = true});
  // The name is built from the job prefix and the four-digit page number, here that of the second
  // page.
  const std::string file = file_path(temp_directory()) + "\\T_qvl_print_preview_0002.Emf";
  xb::call("_DEFINEEMFFILE", "Image2", "Pane", 10, 20, file, 92, 130, xb::Value(), 0, false, false,
           true);
  end_window();
  const Control c = control_named("Image2", "Pane");
  ASSERT_TRUE(c.in_use());
  EXPECT_EQ(c.type().as_string(), "IMAGE");
  EXPECT_EQ(c.picture().as_string(), file);
  // Of the two position arguments, 10 and 20, the second is the row.
  EXPECT_EQ(c.row().as_int(), 20);
  const auto bitmap = to_handle<HBITMAP>(c.gdi_handle());
  ASSERT_NE(bitmap, nullptr);
  // GetPixel needs the bitmap selected into a context. Locals are destroyed in reverse order, so
  // the selection ends while the memory context still exists.
  const MemoryDc memory;
  const Selected selected(memory.get(), bitmap);
  // The page's proportions are kept and it is centred: white page, its red box near the top.
  EXPECT_EQ(GetPixel(memory.get(), 46, 120), RGB(255, 255, 255));
  // The box on page 2 runs from 20 to 30 mm down the sheet, which is only a few pixels high at
  // this size.
  EXPECT_EQ(GetPixel(memory.get(), 25, 8), RGB(255, 0, 0));
  EXPECT_EQ(xb::call("C_SETEMFFILE", c.handle(), "", 92, 130, 0, 1).as_int(), 0);
  // A file that can't be found answers 0 instead of a bitmap handle.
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

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave only the helper. It comes first in a test, before anything is recorded.
#define NEEDS_PREVIEW_FAMILIES()   \
  if (!preview_families_present()) \
  GTEST_SKIP() << "the preview's control families are not built yet"

// Answers null while the form is not in use, so that a step can ask before the window has been
// made.
HWND preview_form(const char* name) {
  const Form f = form_named(name);
  return f.in_use() ? to_handle<HWND>(f.handle()) : nullptr;
}

// A window that exists but is hidden also counts as not shown.
HWND shown(const char* form) {
  const HWND h = preview_form(form);
  return h && IsWindowVisible(h) ? h : nullptr;
}
HWND page_view() { return shown("_QVL_PRINTER_SHOWPREVIEW"); }
// The window is looked up at each call, so the condition can be polled from before the view opens.
bool title_is(const std::string& title) {
  return page_view() && test::window_text(page_view()) == title;
}
std::function<bool()> keys_then(std::initializer_list<WORD> keys) {
  // The keys are copied because the array behind an initializer list is gone by the time the step
  // runs.
  std::vector<WORD> k(keys);
  return [k] {
    // False makes the timer try again at its next tick, until the view is visible.
    if (!page_view()) return false;
    // Input from the queue goes to the foreground window, so the view is brought there before the
    // keys are sent.
    SetForegroundWindow(page_view());
    // send_keys takes an initializer list, which can't be made from a vector at run time; hence
    // one call for each supported length, one key or two.
    if (k.size() == 1) test::send_keys({k[0]});
    if (k.size() == 2) test::send_keys({k[0], k[1]});
    return true;
  };
}
// Returns the condition unchanged and only makes the step lists easier to read. The waiting comes
// from the timer, which repeats a step that answers false.
std::function<bool()> until(std::function<bool()> condition) { return condition; }

class WholePreviewTest : public PreviewTest {
 protected:
  // A main form is activated first: the preview's forms are child forms. The preview runs its
  // own activation: the steps run inside it.
  void open_preview(int pages, int orientation, std::vector<std::function<bool()>> steps) {
    record(pages, orientation);
    define_window({.name = "Main", .width = 200, .height = 100, .main = true});
    end_window();
    activate_window({"Main"}, /*no_wait=*/true);
    // The steps must be in place before the document ends, because that call returns only when the
    // preview has closed. Each list therefore has to finish with a step that closes the preview.
    test::run_steps_in_loop(std::move(steps));
    end_print_document();
    // Fails if the preview closed before all its steps had run.
    EXPECT_TRUE(test::steps_done());
  }
};

TEST_F(WholePreviewTest, KeysAndButtonsNavigateAndEscClosesEverything) {
  NEEDS_PREVIEW_FAMILIES();
  // Input is handled by the loop after the sending step has returned, so each key is followed by a
  // separate step that waits for its effect.
  open_preview(5, 1,
               {until([] { return title_is("Page [1/5]"); }),
                [] {
                  test::save_screenshot("preview.png");
                  return true;
                },
                keys_then({VK_NEXT}), until([] { return title_is("Page [2/5]"); }),
                keys_then({VK_END}), until([] { return title_is("Page [5/5]"); }),
                keys_then({VK_HOME}), until([] { return title_is("Page [1/5]"); }),

                [] {
                  const Control next = control_named("b3", "_QVL_PRINTER_PPNAV");
                  test::send_click(to_handle<HWND>(next.handle()));
                  return true;
                },
                until([] { return title_is("Page [2/5]"); }), keys_then({VK_ESCAPE})});
  for (const char* form :
       {"_QVL_PRINTER_Wait", "_QVL_PRINTER_SHOWPREVIEW", "_QVL_PRINTER_PRINTPAGES",
        "_QVL_PRINTER_GO_TO_PAGE", "_QVL_PRINTER_SHOWTHUMBNAILS", "_QVL_PRINTER_PPNAV"})
    EXPECT_FALSE(form_named(form).in_use()) << form;
  // Checked before TearDown cleans up, so it is closing the preview that must have removed the
  // files.
  EXPECT_FALSE(
      std::filesystem::exists(file_path(temp_directory()) + "\\T_qvl_print_preview_0001.Emf"));
  // The printer's context is the output context again.
  EXPECT_EQ(PrintState::current().dc().as_int(), PrintState::current().printer_dc().as_int());
}

TEST_F(WholePreviewTest, PrintWindowRangeEvenPagesAndCopies) {
  NEEDS_PREVIEW_FAMILIES();
  // The variable is declared before its name is given to the print state, and is read back by that
  // name at the end.
  xb::declare_public("JOBDATA");
  std::vector<std::string> spooled;
  auto print_run = [&](bool collate) {
    // The inner lambda copies collate, since the parameter is gone when the step runs. The other
    // captures are references to locals that outlive the preview's loop.
    return [&, collate] {
      if (!page_view()) return false;
      PrintState::current().job_data_var() = "JOBDATA";
      // Removes the previous run's output, so that the count below covers this run alone. A file
      // that isn't there is no error.
      std::filesystem::remove(printer_.spool);
      xb::call("_QVL_PRINTER_PRINTPAGES");
      const char* w = "_QVL_PRINTER_PRINTPAGES";
      // The settings ask for pages 2 to 5, even ones only, in two copies: pages 2 and 4 twice,
      // four in all.
      xb::call("SETPROPERTY", w, "Radio_1", "VALUE", 2);
      xb::call("SETPROPERTY", w, "Spinner_1", "VALUE", 2);
      xb::call("SETPROPERTY", w, "Spinner_2", "VALUE", 5);
      xb::call("SETPROPERTY", w, "Combo_1", "VALUE", 3);
      xb::call("SETPROPERTY", w, "Spinner_3", "VALUE", 2);
      xb::call("SETPROPERTY", w, "CheckBox_1", "VALUE", collate);
      xb::call("_QVL_PRINTER_PRINTPAGESDO");
      spooled.push_back(std::to_string(test::spooled_pages(printer_)));
      return true;
    };
  };
  open_preview(5, 1, {print_run(true), print_run(false), [] {
                        xb::call("_QVL_PRINTER_PREVIEWCLOSE");
                        return true;
                      }});
  // Collating changes the order of the pages and not their number, so both runs spool four.
  EXPECT_EQ(spooled, (std::vector<std::string>{"4", "4"}));
  const xb::Value data = xb::memvar_get("JOBDATA");
  ASSERT_TRUE(data.is_array());
  EXPECT_GT(xb::Array::of(data)->item(1).as_int(), 0);
  EXPECT_EQ(xb::Array::of(data)->item(2).to_std_string(), printer_.name);
}

TEST_F(WholePreviewTest, AClickZoomsToItsQuarterAndKeypadStarRestores) {
  NEEDS_PREVIEW_FAMILIES();
  const PrintState s = PrintState::current();
  open_preview(
      2, 1,
      {until([] { return title_is("Page [1/2]"); }),
       [] {
         RECT r{};
         GetClientRect(page_view(), &r);
         POINT lower_right{r.right - 40, r.bottom - 40};
         // The click is sent at a point of the screen, while the client rectangle counts from the
         // window's own corner.
         ClientToScreen(page_view(), &lower_right);
         test::send_click(lower_right);
         return true;
       },
       until([s] { return PrintState::number_or(s.zoom(), 0) == 1000; }),
       [s] {
         // The same offsets that zoom_start(true, false, false) gives in the arithmetic tests.
         EXPECT_EQ(s.offset_x().as_int(), -100);
         EXPECT_EQ(s.offset_y().as_int(), -400);
         EXPECT_TRUE(xb::call("GETPROPERTY", "_QVL_PRINTER_PPNAV", "b5", "VALUE").as_bool());
         test::save_screenshot("zoomed.png");
         return true;
       },
       keys_then({VK_MULTIPLY}), until([s] { return PrintState::number_or(s.zoom(), 0) == 0; }),
       keys_then({VK_ESCAPE})});
}

TEST_F(WholePreviewTest, ThumbnailsOfThirtyLandscapePagesShowAndTheLastIsReachable) {
  NEEDS_PREVIEW_FAMILIES();
  auto thumb = [](int n) {
    const Control c = control_named("Image" + std::to_string(n), "_QVL_PRINTER_SHOWTHUMBNAILS");
    // Null until the control exists, which lets the step below wait for the last of the thirty.
    return c.in_use() ? to_handle<HWND>(c.handle()) : nullptr;
  };
  open_preview(30, 2,
               {until([] { return title_is("Page [1/30]"); }), keys_then({VK_CONTROL, 'T'}),
                until([&] { return shown("_QVL_PRINTER_SHOWTHUMBNAILS") && thumb(30); }),
                [] {
                  test::save_screenshot("thumbnails.png");
                  return true;
                },
                keys_then({VK_END}), until([] { return title_is("Page [30/30]"); }),
                [&] {
                  // The last thumbnail is scrolled into the pane.
                  const HWND pane = shown("_QVL_PRINTER_SHOWTHUMBNAILS");
                  RECT pane_rect{}, last{};
                  GetClientRect(pane, &pane_rect);
                  GetWindowRect(thumb(30), &last);
                  // GetWindowRect answers in screen coordinates; a null source window maps from
                  // there into the pane, treating the rectangle as two points.
                  MapWindowPoints(nullptr, pane, reinterpret_cast<POINT*>(&last), 2);
                  EXPECT_LE(last.bottom, pane_rect.bottom);
                  EXPECT_GE(last.top, 0);
                  return true;
                },
                keys_then({VK_ESCAPE})});
}

}  // namespace
}  // namespace velmora
