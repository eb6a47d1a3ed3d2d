// Event dispatch: a command reaches its block the same whatever the number of controls, and
// not much later than through a bare window procedure.
#include <windows.h>

#include <functional>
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

// Times a click command sent straight to a button's parent window, for an early and a late button
// of a crowded form and for a button in a bare window. make_forms builds all three and stores
// their handles, which command then uses. Both pairs depend on it, but just the first names it as
// set_up.
int runs = 0;
HWND first_button = nullptr, last_button = nullptr, bare_button = nullptr, bare_window = nullptr;

HWND button_window(const std::string& name) {
  return to_handle<HWND>(control_named(name, "Many").handle());
}

// Held in a std::function, so the baseline also pays for an indirect call to its action.
const std::function<void()> bare_action = [] { ++runs; };

LRESULT CALLBACK bare_procedure(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COMMAND && HIWORD(w) == BN_CLICKED) {
    SetFocus(reinterpret_cast<HWND>(l));
    bare_action();
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

// A form with 2,000 buttons whose action counts; the 10th and the 2,000th are measured.
void make_forms() {
  start_toolkit();
  slot(Slot::extended_navigation) = false;
  define_window({.name = "Many", .width = 600, .height = 400, .main = true});
  // Twenty buttons share a row value, and the rows overlap, being 3 apart and 20 high: B10 lands
  // at column 250, row 0, and B2000 at column 0, row 300.
  for (int i = 1; i <= 2000; ++i)
    define_button({.name = "B" + std::to_string(i),
                   .col = (i % 20) * 25,
                   .row = (i / 20) * 3,
                   .caption = "b",
                   .action = [] { ++runs; },
                   .width = 20,
                   .height = 20});
  end_window();
  activate_window({"Many"}, true);
  first_button = button_window("B10");
  last_button = button_window("B2000");
  // The same work done bare: a window whose procedure calls the action.
  WNDCLASSA wc{};
  wc.lpfnWndProc = bare_procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "BareBench";
  RegisterClassA(&wc);
  bare_window = CreateWindowExA(0, "BareBench", "bare", WS_POPUP | WS_VISIBLE, 700, 0, 200, 100,
                                nullptr, nullptr, wc.hInstance, nullptr);
  // For a child window the menu argument is its identifier, so GetDlgCtrlID gives 7 for this
  // button.
  bare_button = CreateWindowExA(0, "Button", "b", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, bare_window,
                                reinterpret_cast<HMENU>(7), wc.hInstance, nullptr);
  do_events();
}

void command(HWND button) {
  // SendMessageA returns after the window procedure has handled the message, so the action's run
  // is inside the measured time.
  SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

VELMORA_BENCH((velmora::bench::Pair{
    .work = "command to its block, control 2000 of 2000 (against 10 of 2000)",
    .target = 1.2,
    .figure = [] { command(last_button); },
    .baseline = [] { command(first_button); },
    .set_up = make_forms}));

// No set_up here: the driver measures pairs in the order they were registered, so the forms from
// the pair above already exist. Moving this one first would leave both handles null.
VELMORA_BENCH((velmora::bench::Pair{
    .work = "command to its block, control 2000 of 2000 (against a bare window procedure)",
    .target = 1.5,
    .figure = [] { command(last_button); },
    .baseline = [] { command(bare_button); }}));

}  // namespace
