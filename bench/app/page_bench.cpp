// A browse's page load: against a bare refill of a list view with the same rows, and on a million
// indexed records against a thousand.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "bare_list_view.hpp"
#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "harness.hpp"
#include "sample_page.hpp"
#include "velmora/browse.hpp"
#include "velmora/velmora.hpp"
#include "windows/message_loop.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/workarea.hpp"

namespace {

using namespace velmora;

// Filled in by set_up, so load_bare_page can run only after that.
HWND bare_list = nullptr;

LRESULT CALLBACK bare_procedure(HWND h, UINT m, WPARAM w, LPARAM l) {
  // A list view asks its parent about custom draw, so the stripes appear only if this procedure
  // returns the answer itself instead of passing the message on.
  if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == NM_CUSTOMDRAW)
    return bench::bare_stripes(*reinterpret_cast<NMLVCUSTOMDRAW*>(l));
  return DefWindowProcA(h, m, w, l);
}

// A table of `records` log rows, indexed on its date, opened under `alias`.
void make_indexed_table(const std::string& file, const std::string& alias, int records) {
  const xb::Value structure = xb::Value::array(
      {xb::Value::array({"DATA", "D", 8, 0}), xb::Value::array({"HORA", "C", 8, 0})});
  xb::db_create(file, structure);
  xb::db_use_area({.new_area = true, .file = file, .alias = alias});
  for (int i = 0; i < records; ++i) {
    xb::db_append();
    // Fifty rows share a day: i = 0 to 49 get 2460311 and i = 50 gets 2460312. The index therefore
    // holds runs of fifty equal keys, and a million rows cover 20,000 days.
    xb::field_put(1, xb::Date{2460311 + i / 50});
    xb::field_put(2, bench::sample_time_text());
  }
  // DTOS turns a date into yyyymmdd text, so the text order of the keys is the date order.
  xb::ord_create({.bag = file + "_DATA", .key = "DTOS(DATA)"});
  // A table or index that lacks a record would make the figures meaningless, so the process ends
  // with code 4.
  if (xb::rec_count() != records || xb::ord_key_count() != records) ExitProcess(4);
}

void define_browse_of(const std::string& form, const std::string& alias, int x) {
  // The colour follows the position in the index order, not the record number, so drawing a row
  // includes asking for its key number.
  const xb::Block stripe = [] { return xb::ord_key_no() % 2 == 0 ? white : light_green; };
  define_window({.name = form, .title = alias, .col = x, .width = 640, .height = 480});
  define_browse({.name = "Browse_1",
                 .col = 10,
                 .row = 10,
                 .width = 600,
                 .height = 400,
                 .headers = {"Data", "Hora"},
                 .widths = {99, 54},
                 .fields = {"DATA", "HORA"},
                 .work_area = alias,
                 .dynamic_back_color = {stripe, stripe}});
  end_window();
}

void set_up() {
  start_toolkit();
  // Four-digit years give the same dd/mm/yyyy texts that the bare list shows.
  xb::set_value(xb::SetId::DateFormat, "dd/mm/yyyy");
  xb::set_century(true);
  make_indexed_table("SMALL", "SMALL", 1'000);
  make_indexed_table("LARGE", "LARGE", 1'000'000);
  define_window({.name = "Main", .title = "Pages", .width = 200, .height = 100, .main = true});
  end_window();
  define_browse_of("Small", "SMALL", 0);
  // At x 640 this form begins where the 640 wide Small form ends, so the two stand side by side.
  define_browse_of("Large", "LARGE", 640);
  activate_window({"Main", "Small", "Large"}, /*no_wait=*/true);

  WNDCLASSA wc{};
  wc.lpfnWndProc = bare_procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "BarePage";
  RegisterClassA(&wc);
  const HWND form = CreateWindowExA(0, "BarePage", "bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 480,
                                    640, 480, nullptr, nullptr, wc.hInstance, nullptr);
  // The bare form is already visible here, which UpdateWindow in load_bare_page needs in order to
  // have something to paint.
  bare_list = bench::make_bare_list(form);
  do_events();
}

// Goes to a record in the middle of the table and loads the page from it, painted.
void load_page(const char* form, const char* alias, int record) {
  // db_goto moves the record pointer of the selected area, so the area is chosen first.
  xb::select_area(xb::area_of_alias(alias));
  xb::db_goto(record);
  xb::call("_BROWSEREFRESH", "Browse_1", form);
  // UpdateWindow paints at once instead of leaving the paint in the queue, so the painting falls
  // inside the measured time.
  UpdateWindow(to_handle<HWND>(control_named("Browse_1", form).handle()));
}

void load_bare_page() {
  // Starts at record 500, the same record the Small browse is sent to.
  bench::fill_bare_page(bare_list, 500);
  UpdateWindow(bare_list);
}

// The next pair has no set_up of its own and works on the tables and forms made by this one.
VELMORA_BENCH((bench::Pair{.work = "browse page load (against a bare refill of the list view)",
                           .target = 1.5,
                           .figure = [] { load_page("Small", "SMALL", 500); },
                           .baseline = load_bare_page,
                           .set_up = set_up}));

VELMORA_BENCH((bench::Pair{.work = "browse page load, 1,000,000 indexed records (against 1,000)",
                           .target = 1.5,
                           .figure = [] { load_page("Large", "LARGE", 500'000); },
                           .baseline = [] { load_page("Small", "SMALL", 500); }}));

}  // namespace
