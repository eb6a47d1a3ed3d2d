// The printer chooser: a modal form with the printers, sorted, and the default one selected.
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "dialogs/family_calls.hpp"
#include "printing/preview.hpp"
#include "printing/print_state.hpp"
#include "printing/printers.hpp"
#include "velmora/buttons.hpp"
#include "velmora/forms.hpp"
#include "velmora/printing.hpp"
#include "windows/hot_keys.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

constexpr const char* chooser = "_QVL_PRINTER_GETPRINTER";

void click_button(const char* name) {
  const Control c = control_named(name, chooser);
  if (c.in_use()) SendMessageA(to_handle<HWND>(c.handle()), BM_CLICK, 0, 0);
}

}  // namespace

std::string get_printer() {
  std::vector<std::string> printers = printer_names();
  std::sort(printers.begin(), printers.end());
  char default_name[1024] = {};
  DWORD size = sizeof default_name;
  const std::string fallback = GetDefaultPrinterA(default_name, &size) ? default_name : "";
  const auto found = std::find(printers.begin(), printers.end(), fallback);
  const int selected = found == printers.end() ? 0 : static_cast<int>(found - printers.begin()) + 1;
  const PrintState s = PrintState::current();

  auto result = std::make_shared<std::string>();
  xb::Array items;
  for (const std::string& p : printers) items.push_back(p);
  define_modal_window({.name = chooser,
                       .title = s.text(13),
                       .width = 345,
                       .height = 100 + GetSystemMetrics(SM_CYCAPTION)},
                      Caller{.from_xbase = true});
  const xb::Value esc_cancels = xb::Block([] {
                                  if (GetAsyncKeyState(VK_ESCAPE) & 0x8000) click_button("Cancel");
                                }).value();
  call_with_positions("_DEFINECOMBO", 43,
                      {{1, "Combo_1"},
                       {2, chooser},
                       {3, 10},
                       {4, 15},
                       {5, 320},
                       {6, items},
                       {7, selected},
                       {15, xb::Block([] { click_button("Ok"); }).value()},
                       {39, esc_cancels}});
  define_button({.name = "Ok",
                 .parent = chooser,
                 .col = 65,
                 .row = 53,
                 .caption = s.text(11),
                 .action =
                     [result, printers] {
                       // Nothing selected (no printers, or the default is not among them): "".
                       const auto at = control_property(chooser, "Combo_1", "VALUE").as_int();
                       *result = at >= 1 && at <= static_cast<long long>(printers.size())
                                     ? printers[static_cast<std::size_t>(at - 1)]
                                     : "";
                       release_window(chooser, Caller{.from_xbase = true});
                     }},
                Caller{.from_xbase = true});
  define_button({.name = "Cancel",
                 .parent = chooser,
                 .col = 175,
                 .row = 53,
                 .caption = s.text(12),
                 .action =
                     [result] {
                       result->clear();
                       release_window(chooser, Caller{.from_xbase = true});
                     }},
                Caller{.from_xbase = true});
  end_window(Caller{.from_xbase = true});
  define_hot_key(xb::Value(chooser), 0, VK_ESCAPE,
                 xb::Block([] { click_button("Cancel"); }).value());
  xb::call("DOMETHOD", chooser, "CENTER");
  activate_window({chooser});
  return *result;
}

const xb::Exports printer_chooser_exports{
    xb::function<get_printer>("GETPRINTER"),
};

}  // namespace velmora
