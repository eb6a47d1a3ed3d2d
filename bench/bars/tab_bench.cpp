// Tab pages: switching between two pages of a tab of 10 pages of 100 controls costs little more
// than hiding one page's windows and showing the other's with bare calls on the same windows.
#include <windows.h>

#include <string>
#include <vector>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "harness.hpp"
#include "velmora/velmora.hpp"
#include "windows/message_loop.hpp"

namespace {

using namespace velmora;

// A placeholder until set_up has defined the tab and can look it up.
Control tab(0);
// The page to be shown next; both switch functions flip it before they act on it.
bool on_first = true;
std::vector<HWND> bare_first, bare_second;

void set_up() {
  start_toolkit();
  slot(Slot::extended_navigation) = false;
  define_window({.name = "Pages", .width = 800, .height = 600, .main = true});
  begin_tab({.name = "Tab", .row = 0, .col = 0, .width = 780, .height = 560});
  for (int page = 1; page <= 10; ++page) {
    begin_tab_page("Page " + std::to_string(page));
    // Ten buttons to a row: i = 42 lands at column 10 + 2 * 70 = 150 and row 30 + 4 * 50 = 230.
    // The last one ends at 700 by 520, inside the tab.
    for (int i = 0; i < 100; ++i)
      define_button({.name = "B" + std::to_string(page) + "_" + std::to_string(i),
                     .col = 10 + (i % 10) * 70,
                     .row = 30 + (i / 10) * 50,
                     .caption = "b",
                     .width = 60,
                     .height = 40});
    end_tab_page();
  }
  end_tab();
  end_window();
  activate_window({"Pages"}, true);
  tab = control_named("Tab", "Pages");
  // The handles are collected once, so that bare_switch spends no time on looking up names.
  for (int i = 0; i < 100; ++i) {
    bare_first.push_back(
        to_handle<HWND>(control_named("B1_" + std::to_string(i), "Pages").handle()));
    bare_second.push_back(
        to_handle<HWND>(control_named("B2_" + std::to_string(i), "Pages").handle()));
  }
  do_events();
}

void switch_page() {
  on_first = !on_first;
  select_tab_page(tab, on_first ? 1 : 2);
  do_events();
}

void bare_switch() {
  on_first = !on_first;
  // The flag is already flipped: if it has just become false, page 1's buttons are hidden here and
  // page 2's are shown next.
  for (HWND h : on_first ? bare_second : bare_first) ShowWindow(h, SW_HIDE);
  for (HWND h : on_first ? bare_first : bare_second) ShowWindow(h, SW_SHOWNA);
  // Both switches end by processing the waiting messages, so the work these cause counts on either
  // side.
  do_events();
}

VELMORA_BENCH((velmora::bench::Pair{
    .work = "tab switch, 10 pages of 100 controls (against bare hide and show of its 100 + 100)",
    .target = 1.5,
    .figure = switch_page,
    .baseline = bare_switch,
    .set_up = set_up}));

}  // namespace
