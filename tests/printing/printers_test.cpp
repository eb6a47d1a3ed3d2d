/*
 * Exercises the printer procedures, called by name through xb::call, against a real PostScript
 * printer that the fixture installs as the default before each test. A configure call gives an
 * array whose first element is a device context, and the start, page and end or abort calls then
 * work on that context. The tests delete the contexts they get. The last test drives the modal
 * printer chooser from steps that run inside its own message loop.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/control_registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "nested_input.hpp"
#include "printing/print_state.hpp"
#include "test_printer.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

class PrintersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    printer_ = test::install_test_printer();
  }
  // A result that is not an array becomes an empty one, so a size check fails cleanly where
  // dereferencing the empty optional would not.
  static xb::Array selection(const xb::Value& v) { return xb::Array::of(v).value_or(xb::Array{}); }
  test::TestPrinter printer_;
};

TEST_F(PrintersTest, ListsThePrintersAndTheDefaultOne) {
  // Installed without becoming the default, so the last check can tell the default printer from
  // one that is merely listed.
  test::install_test_printer("Alpha Printer", false);
  const xb::Value names = xb::call("APRINTERS");
  std::vector<std::string> listed;
  for (const xb::Value& v : selection(names)) listed.push_back(v.to_std_string());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "Alpha Printer"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), printer_.name), listed.end());
  EXPECT_EQ(xb::call("_QVL_PRINTER_DEFAULTNAME").to_std_string(), printer_.name);
}

TEST_F(PrintersTest, ConfigureKeepsOrChangesTheDeviceMode) {
  // Every setting kept: a context for the printer all the same.
  const xb::Array kept = selection(xb::call("_QVL_PRINTER_CONFIGURE", printer_.name));
  // ASSERT rather than EXPECT: the elements are indexed next, which needs all four to be there.
  ASSERT_EQ(kept.size(), 4u);
  const HDC dc = to_handle<HDC>(kept[0]);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(kept[1].to_std_string(), printer_.name);
  EXPECT_LT(GetDeviceCaps(dc, HORZSIZE), GetDeviceCaps(dc, VERTSIZE));  // A4 portrait
  DeleteDC(dc);

  // The 2 asks for landscape and the final 3 for three copies. The nil values between them leave
  // those settings as they are.
  const xb::Array landscape = selection(xb::call("_QVL_PRINTER_CONFIGURE", printer_.name, 2,
                                                 xb::Value(), xb::Value(), xb::Value(), 3));
  const HDC wide = to_handle<HDC>(landscape[0]);
  ASSERT_NE(wide, nullptr);
  // HORZSIZE and VERTSIZE are in millimetres and follow the orientation, so the width now exceeds
  // the height.
  EXPECT_GT(GetDeviceCaps(wide, HORZSIZE), GetDeviceCaps(wide, VERTSIZE));
  EXPECT_EQ(landscape[2].as_int(), 3);  // the copies of the device mode
  DeleteDC(wide);
}

TEST_F(PrintersTest, AnUnknownPrinterIsReportedAndGivesNoContext) {
  // Must exist before the configure call, which shows a message box for the unknown name: the box
  // would otherwise wait for a user.
  const test::MessageBoxAnswer answer(IDOK);
  const xb::Array failed = selection(xb::call("_QVL_PRINTER_CONFIGURE", "No Such Printer", 2));
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(answer.caption(), "Error!");
  ASSERT_EQ(failed.size(), 4u);
  EXPECT_EQ(failed[0].as_int(), 0);
  // A failed call keeps the shape of its result, four elements, with 0 for the context and an
  // empty printer name.
  EXPECT_EQ(failed[1].as_string(), "");
  EXPECT_EQ(xb::call("_QVL_PRINTERGETSTATUS", "No Such Printer").as_int(),
            PRINTER_STATUS_NOT_AVAILABLE);
  EXPECT_TRUE(selection(xb::call("_QVL_PRINTGETJOBINFO", "No Such Printer", 1)).empty());
}

TEST_F(PrintersTest, StatusAndJobOfTheCurrentJob) {
  const xb::Array chosen = selection(xb::call("_QVL_PRINTER_CONFIGURE", printer_.name));
  const HDC dc = to_handle<HDC>(chosen[0]);
  ASSERT_NE(dc, nullptr);
  const PrintState s = PrintState::current();
  // The QVL_ calls below get no printer or job number. They take both from the print state, so the
  // test fills it in first.
  s.printer_name() = printer_.name;
  EXPECT_NE(xb::call("QVL_PRINTERGETSTATUS").as_int(), PRINTER_STATUS_NOT_AVAILABLE);
  // The job has to be started before its information is asked for. A number above zero means that
  // the start worked.
  s.job_id() = xb::call("_QVL_PRINTER_STARTDOC", handle_value(dc), "Invoices");
  ASSERT_GT(s.job_id().as_int(), 0);
  const xb::Array job = selection(xb::call("QVL_PRINTGETJOBINFO"));
  ASSERT_EQ(job.size(), 14u);
  EXPECT_EQ(job[0].as_int(), s.job_id().as_int());
  EXPECT_EQ(job[1].to_std_string(), printer_.name);
  EXPECT_EQ(job[4].to_std_string(), "Invoices");
  // The date may have a year of two to four digits, since its form depends on settings, while the
  // time is always hh:mm:ss.
  EXPECT_TRUE(std::regex_match(job[12].to_std_string(), std::regex(R"(\d{2,4}/\d{2}/\d{2})")));
  EXPECT_TRUE(std::regex_match(job[13].to_std_string(), std::regex(R"(\d{2}:\d{2}:\d{2})")));
  // An explicit pair of job number and printer replaces the current job. No job has a number 99
  // higher, so the answer is empty.
  EXPECT_TRUE(selection(xb::call("QVL_PRINTGETJOBINFO",
                                 xb::Value::array({s.job_id().as_int() + 99, printer_.name})))
                  .empty());
  // Ends the job opened above without printing it, while its device context still exists.
  xb::call("_QVL_PRINTER_ABORTDOC", handle_value(dc));
  DeleteDC(dc);
}

TEST_F(PrintersTest, APageFilePrintsAsOnePageAndAMissingOneAsAnEmptyPage) {
  const xb::Array chosen = selection(xb::call("_QVL_PRINTER_CONFIGURE", printer_.name));
  const xb::Value dc = chosen[0];
  const std::string file = (std::filesystem::current_path() / "one.emf").string();
  // Starts a page that is recorded in a file. The drawing goes to the returned context, not to the
  // printer's.
  const xb::Value meta = xb::call("_QVL_PRINTER_STARTPAGE_PREVIEW", dc, file);
  xb::call("_QVL_PRINTER_H_RECTANGLE", meta, 30, 20, 60, 40, xb::Value(), 255, 0, 0, false, true,
           true);
  // Finishes the page file, which has to be complete before PRINTPAGE below reads it.
  xb::call("_QVL_PRINTER_ENDPAGE_PREVIEW", meta);
  xb::call("_QVL_PRINTER_STARTDOC", dc, "Page files");
  xb::call("_QVL_PRINTER_PRINTPAGE", dc, file);
  xb::call("_QVL_PRINTER_PRINTPAGE", dc, "missing.emf");
  xb::call("_QVL_PRINTER_ENDDOC", dc);
  // Counted only after ENDDOC, because spooled_pages waits for the end mark of a finished job. The
  // page file gives one page and the missing file the other.
  EXPECT_EQ(test::spooled_pages(printer_), 2);
  DeleteDC(to_handle<HDC>(dc));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The chooser needs these three procedures. The test that opens it is skipped when one of them
// does not exist.
bool chooser_families_present() {
  return xb::function_exists("_DEFINECOMBO") && xb::function_exists("GETPROPERTY") &&
         xb::function_exists("DOMETHOD");
}

// Gives null as long as the chooser or the control does not exist, so a step can ask again later.
HWND chooser_control(const char* name) {
  const Control c = control_named(name, "_QVL_PRINTER_GETPRINTER");
  return c.in_use() ? to_handle<HWND>(c.handle()) : nullptr;
}

TEST_F(PrintersTest, TheChooserListsSortedSelectsTheDefaultAndAnswersOkAndEsc) {
  if (!chooser_families_present()) GTEST_SKIP() << "the combo box family is not built yet";
  test::install_test_printer("Alpha Printer", false);
  define_window({.name = "Main", .width = 200, .height = 100, .main = true});
  end_window();
  activate_window({"Main"}, /*no_wait=*/true);
  // Declared out here because the step captures them by reference and fills them while get_printer
  // is still running.
  std::vector<std::string> items;
  long long selected = -1;
  // The chooser is modal: the steps run inside its loop.
  test::run_steps_in_loop({[&] {
    const HWND combo = chooser_control("Combo_1");
    // The step may run before the chooser is on the screen. It then answers false and has touched
    // nothing.
    if (!combo || !IsWindowVisible(combo)) return false;
    const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[512] = {};
      SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    selected = xb::call("GETPROPERTY", "_QVL_PRINTER_GETPRINTER", "Combo_1", "VALUE").as_int();
    // Ends the modal loop, so the list and the selection have to be read before this click.
    test::send_click(chooser_control("Ok"));
    return true;
  }});
  EXPECT_EQ(get_printer(), printer_.name);
  ASSERT_GE(items.size(), 2u);
  EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
  ASSERT_GE(selected, 1);
  // The VALUE of the combo box counts from one: a value of 1 stands for items[0].
  EXPECT_EQ(items[static_cast<std::size_t>(selected - 1)], printer_.name);
  EXPECT_FALSE(form_named("_QVL_PRINTER_GETPRINTER").in_use());

  test::run_steps_in_loop({[] {
    const HWND combo = chooser_control("Combo_1");
    if (!combo || !IsWindowVisible(combo)) return false;
    // Escape closes the chooser without a choice, for which get_printer answers an empty name.
    test::send_keys({VK_ESCAPE});
    return true;
  }});
  EXPECT_EQ(get_printer(), "");
}

}  // namespace
}  // namespace velmora
