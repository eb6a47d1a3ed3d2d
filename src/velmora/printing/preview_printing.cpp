// Printing recorded pages from the preview: its print window (range, odd or even pages, copies)
// and the run that replays the page files on the printer.
#include <windows.h>

#include <string>

#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/win32.hpp"
#include "dialogs/family_calls.hpp"
#include "printing/page_order.hpp"
#include "printing/preview.hpp"
#include "printing/print_output.hpp"
#include "printing/print_state.hpp"
#include "printing/printers.hpp"
#include "velmora/buttons.hpp"
#include "velmora/forms.hpp"
#include "windows/activation.hpp"
#include "windows/hot_keys.hpp"
#include "windows/window_functions.hpp"
#include "xbase/exports.hpp"
#include "xbase/memvar.hpp"

namespace velmora {
namespace {

namespace pf = preview_forms;
constexpr const char* window = pf::print;

// The value is read from the control at the moment of the call, so the handlers need no state of
// their own.
int int_property(std::string_view control) {
  return static_cast<int>(control_property(window, control, "VALUE").as_int());
}

// Runs when the radio choice changes. Choice 2 is the page range, and only then can the range
// spinners and the page filter be used; the focus goes straight to the first page number.
void range_changed() {
  const bool pages = int_property("Radio_1") == 2;
  for (const char* c : {"Label_1", "Label_2", "Spinner_1", "Spinner_2", "Combo_1"})
    enable_control(window, c, pages);
  if (pages) {
    enable_control(window, "Label_4", true);
    xb::call("DOMETHOD", window, "Spinner_1", "SETFOCUS");
  }
}

// Collating makes a difference only from the second copy on, so the check box is enabled by the
// number of copies.
void copies_changed() { enable_control(window, "CheckBox_1", int_property("Spinner_3") > 1); }

// The preview forms are enabled before this window is hidden. If they were still disabled at that
// moment, Windows could find no window of the program to activate and would bring another
// program's to the front.
void leave_print_window() {
  enable_preview_forms(true);
  hide_window(form_named(window));
  focus_page_view();
}

// The helper takes row before column, but the called function wants the column at position 3 and
// the row at 4. The swap happens here and in spinner, so callers of both can write row first.
void label(const char* name, int row, int col, int width, const std::string& text) {
  call_with_positions("_DEFINELABEL", 36,
                      {{1, name},
                       {2, window},
                       {3, col},
                       {4, row},
                       {5, text},
                       {6, width},
                       {7, 25},
                       {8, "Arial"},
                       {9, 9}});
}

// The list names only the positions that are needed; 11 is left out here. The range spinners pass
// an empty handler, since their values are read only when printing starts.
void spinner(const char* name, int row, int col, int value, int low, int high,
             xb::Value on_change) {
  call_with_positions("_DEFINESPINNER", 30,
                      {{1, name},
                       {2, window},
                       {3, col},
                       {4, row},
                       {5, 50},
                       {6, value},
                       {7, "Arial"},
                       {8, 9},
                       {9, low},
                       {10, high},
                       {12, std::move(on_change)}});
}

// A job-data variable that is named must exist before the job starts: a missing one is the
// application's error, and no spool job is left open behind it.
bool job_data_variable_ok(const PrintState& s) {
  // Anything but a string counts as no name, and no name means there is nothing to check, so the
  // answer is true.
  const std::string name = s.job_data_var().is_string() ? s.job_data_var().to_std_string() : "";
  if (name.empty() || xb::memvar_exists(name)) return true;
  fatal_error("START PRINTDOC STOREJOBDATA: " + name + " must be declared as Public or Private.");
  return false;
}

// Writes an array of job number and printer name to the application's variable. It reads the
// number from the state, so job_id must be set before the call, and the variable's existence must
// already have been checked.
void store_job_data(const PrintState& s) {
  const std::string name = s.job_data_var().is_string() ? s.job_data_var().to_std_string() : "";
  if (!name.empty()) xb::memvar_set(name, xb::Value::array({s.job_id(), s.printer_name()}));
}

}  // namespace

// Builds the window once and leaves it hidden; open_print_window shows it later. The page count is
// built into the limits and the start value of the range spinners, so it must be known by now.
void define_print_window(int page_count) {
  const PrintState s = PrintState::current();
  define_window({.name = window,
                 .title = s.text(9),
                 .width = 420,
                 .height = 168 + GetSystemMetrics(SM_CYCAPTION),
                 .no_size = true,
                 .no_sys_menu = true,
                 .no_show = true,
                 .child = true},
                Caller{.from_xbase = true});
  call_with_positions("_DEFINEFRAME", 20,
                      {{1, "Frame_1"},
                       {2, window},
                       {3, 10},
                       {4, 5},
                       {5, 275},
                       {6, 147},
                       {7, s.text(15)},
                       {8, "Arial"},
                       {9, 9}});
  // Position 6 selects the first choice, all pages. The order of the two texts is fixed by the
  // code that tests for 2 as the page range.
  call_with_positions("_DEFINERADIOGROUP", 30,
                      {{1, "Radio_1"},
                       {2, window},
                       {3, 20},
                       {4, 25},
                       {5, xb::Value::array({s.text(16), s.text(17)})},
                       {6, 1},
                       {7, "Arial"},
                       {8, 9},
                       {10, xb::Block(range_changed).value()}});
  label("Label_1", 84, 55, 50, s.text(18) + ":");
  spinner("Spinner_1", 81, 110, 1, 1, page_count, {});
  label("Label_2", 84, 165, 35, s.text(19) + ":");
  spinner("Spinner_2", 81, 205, page_count, 1, page_count, {});
  label("Label_4", 115, 55, 50, s.text(9) + ":");
  // The order of the three entries matters: print_from_print_window turns the chosen number, 1 to
  // 3, directly into a PageFilter.
  call_with_positions("_DEFINECOMBO", 43,
                      {{1, "Combo_1"},
                       {2, window},
                       {3, 110},
                       {4, 113},
                       {5, 145},
                       {6, xb::Value::array({s.text(21), s.text(22), s.text(23)})},
                       {7, 1},
                       {8, "Arial"},
                       {9, 9}});
  define_button({.name = "Ok",
                 .parent = window,
                 .col = 300,
                 .row = 10,
                 .caption = s.text(11),
                 .action = [] { print_from_print_window(); },
                 .width = 105,
                 .height = 25,
                 .font_name = "Arial",
                 .font_size = 9},
                Caller{.from_xbase = true});
  define_button({.name = "Cancel",
                 .parent = window,
                 .col = 300,
                 .row = 40,
                 .caption = s.text(12),
                 .action = [] { leave_print_window(); },
                 .width = 105,
                 .height = 25,
                 .font_name = "Arial",
                 .font_size = 9},
                Caller{.from_xbase = true});
  label("Label_3", 103, 300, 45, s.text(20) + ":");
  // The copies start from the stored setting, or 1 if that isn't a number, and changing them runs
  // copies_changed to switch the collate box.
  call_with_positions("_DEFINESPINNER", 30,
                      {{1, "Spinner_3"},
                       {2, window},
                       {3, 355},
                       {4, 100},
                       {5, 50},
                       {6, PrintState::number_or(s.copies(), 1)},
                       {7, "Arial"},
                       {8, 9},
                       {9, 1},
                       {10, 999},
                       {12, xb::Block(copies_changed).value()}});
  call_with_positions("_DEFINECHECKBOX", 32,
                      {{1, "CheckBox_1"},
                       {2, window},
                       {3, 300},
                       {4, 132},
                       {5, s.text(14)},
                       {6, PrintState::number_or(s.collate(), 0) == 1},
                       {7, "Arial"},
                       {8, 9},
                       {11, 110}});
  end_window(Caller{.from_xbase = true});
  center_window(preview_window(window), false);
  // Escape and Enter do the same as the Cancel and Ok buttons, whichever control has the focus.
  define_hot_key(xb::Value(window), 0, VK_ESCAPE, xb::Block(leave_print_window).value());
  define_hot_key(xb::Value(window), 0, VK_RETURN, xb::Block(print_from_print_window).value());
}

// Disables the preview forms, so that the pages can't be changed while the window is open;
// leave_print_window enables them again and must be reached on every way out.
void open_print_window() {
  const PrintState s = PrintState::current();
  enable_preview_forms(false);
  // Each opening starts again at all pages, so the range controls are disabled to match. The
  // numbers in the spinners stay as they were left.
  set_control_property(window, "Radio_1", "VALUE", 1);
  for (const char* c :
       {"Label_1", "Label_2", "Label_4", "Spinner_1", "Spinner_2", "Combo_1", "CheckBox_1"})
    enable_control(window, c, false);
  // Either of the two flags is enough to lock the number of copies.
  if (s.no_copies_a().as_bool() || s.no_copies_b().as_bool())
    enable_control(window, "Spinner_3", false);
  show_window(form_named(window));
}

// Collects the choices from the window, turns them into a list of pages and prints that list as
// one spool job. With no page, no printer or a missing job variable it skips the job, but it
// closes the window in every case.
void print_from_print_window() {
  const PrintState s = PrintState::current();
  const int count = preview_page_count();
  PrintRun run{.from = 1, .to = count};
  if (int_property("Radio_1") == 2) {
    run.from = int_property("Spinner_1");
    run.to = int_property("Spinner_2");
    // The clamp keeps the cast within the three known filters: a combo box with nothing chosen
    // reports 0, which becomes 1.
    run.filter = static_cast<PageFilter>(std::clamp(int_property("Combo_1"), 1, 3));
  }
  run.copies = std::max(1, int_property("Spinner_3"));
  run.collate = control_property(window, "CheckBox_1", "VALUE").as_bool();
  // The loop below plays each entry of the list once, and the copies and collate settings go
  // nowhere else. Repeated pages, and the order they come in, must therefore be in this list
  // already.
  const std::vector<int> pages = pages_to_print(run);
  const HDC printer = to_handle<HDC>(s.printer_dc());
  // A range that leaves no page starts no job; a job that did not start (or was cancelled)
  // plays no pages, and its result is stored all the same.
  if (!pages.empty() && printer && job_data_variable_ok(s)) {
    // A job name that isn't a string is replaced by a fixed one, so the spooler always gets a
    // title.
    const int job = start_document(
        printer, s.job_name().is_string() ? s.job_name().as_string() : "QVLPrintSys");
    // The number is stored before store_job_data, which reads it from the state. A failed start is
    // stored too, so the application can tell from the number that nothing was printed.
    s.job_id() = job;
    store_job_data(s);
    // Only a positive number means an open document. Pages are played and EndDoc is called just in
    // that case, as there is no document to end otherwise.
    if (job > 0) {
      for (int page : pages) print_page_file(printer, preview_page_file(page));
      EndDoc(printer);
    }
  }
  leave_print_window();
}

namespace {
// Gives xBase code the same way to print as the Ok button and the Enter key.
void print_pages_do() { print_from_print_window(); }
}  // namespace

const xb::Exports preview_printing_exports{
    xb::function<open_print_window>("_QVL_PRINTER_PRINTPAGES"),
    xb::function<print_pages_do>("_QVL_PRINTER_PRINTPAGESDO"),
};

}  // namespace velmora
