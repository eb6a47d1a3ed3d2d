// Menus: defining a menu of 5,000 items costs no more than ten times a menu of 500 (each item
// costs the same, whatever the number of entries before it).
#include <windows.h>

#include <string>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "harness.hpp"
#include "velmora/velmora.hpp"
#include "windows/message_loop.hpp"

namespace {

using namespace velmora;

void set_up() {
  start_toolkit();
  define_window({.name = "Main", .width = 300, .height = 200, .main = true});
  end_window();
  activate_window({"Main"}, true);
}

// A form with a context menu of `items` items in popups of 50, released again.
void define_menu(int items) {
  define_window({.name = "Menus", .width = 300, .height = 200});
  define_context_menu();
  for (int i = 0; i < items; ++i) {
    if (i % 50 == 0) define_menu_popup({.caption = "Popup " + std::to_string(i / 50)});
    define_menu_item({.caption = "Item " + std::to_string(i), .action = [] {}});
    if (i % 50 == 49) end_menu_popup();
  }
  end_menu();
  end_window();
  DestroyWindow(to_handle<HWND>(form_named("Menus").handle()));
  do_events();
}

VELMORA_BENCH((velmora::bench::Pair{.work = "defining a menu of 5000 items (against 500)",
                                    .target = 12,
                                    .figure = [] { define_menu(5000); },
                                    .baseline = [] { define_menu(500); },
                                    .set_up = set_up}));

}  // namespace
