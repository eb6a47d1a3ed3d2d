// Properties by name: GETPROPERTY of a stored value costs the same with 10 or 2,000 controls,
// and defining 2,000 buttons costs little more than creating their windows and fonts bare.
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
#include "xbase/symbols.hpp"

namespace {

using namespace velmora;

// The buttons go to the window being defined, so this must be called between define_window and
// end_window.
void define_buttons(const std::string& form, int count) {
  // Twenty positions to a row: button 45 stands at column 5 * 25 = 125 and row 2 * 3 = 6. Rows are
  // 3 apart and buttons 20 high, so they overlap; button 2000 still starts at row 300, within the
  // 400 of the larger form.
  for (int i = 1; i <= count; ++i)
    define_button({.name = "B" + std::to_string(i),
                   .col = (i % 20) * 25,
                   .row = (i / 20) * 3,
                   .caption = "b",
                   .width = 20,
                   .height = 20});
  (void)form;
}

// Two forms: one with 10 buttons, one with 2,000.
void make_forms() {
  start_toolkit();
  slot(Slot::extended_navigation) = false;
  define_window({.name = "Few", .width = 300, .height = 200, .main = true});
  define_buttons("Few", 10);
  end_window();
  define_window({.name = "Many", .width = 600, .height = 400});
  define_buttons("Many", 2000);
  end_window();
  // The last control of each form gets a stored value, which is the one that GETPROPERTY reads in
  // the benchmarks.
  control_named("B10", "Few").value() = 1;
  control_named("B2000", "Many").value() = 1;
}

// The arguments as an application's literals hold them: made once, passed by name each time.
struct Call {
  xb::Value args[3];
  // Hands over the same three values on each call, so no argument is built within the measured
  // call.
  xb::Value run() { return xb::call("GETPROPERTY", xb::Args(args, 3)); }
};

// A local static is made on the first call and then kept, so the strings are built once, in the
// first run that needs them.
Call& many() {
  static Call c{{"Many", "B2000", "VALUE"}};
  return c;
}
Call& few() {
  static Call c{{"Few", "B10", "VALUE"}};
  return c;
}

// Chooses by the first letter of the form alone: "Many" goes to many(), anything else to few().
// The control's name is there for the reader, since the argument lists already hold it.
xb::Value value_of(const char* form, const char*) {
  return form[0] == 'M' ? many().run() : few().run();
}

VELMORA_BENCH((velmora::bench::Pair{
    .work = "GETPROPERTY of a stored value, control 2000 of 2000 (against 10 of 10)",
    .target = 1.2,
    .figure =
        [] {
          const xb::Value v = value_of("Many", "B2000");
          velmora::bench::keep(&v);
        },
    .baseline =
        [] {
          const xb::Value v = value_of("Few", "B10");
          velmora::bench::keep(&v);
        },
    .set_up = make_forms}));

// The same value read straight from the entry, the names looked up as GETPROPERTY does.
VELMORA_BENCH((velmora::bench::Pair{
    .work = "GETPROPERTY of a stored value, 10 controls (against the entry read in C++)",
    .target = 4.0,
    .figure =
        [] {
          const xb::Value v = value_of("Few", "B10");
          velmora::bench::keep(&v);
        },
    .baseline =
        [] {
          const xb::Value v = control_named("B10", "Few").value();
          velmora::bench::keep(&v);
        }}));

// --- definition ---------------------------------------------------------------------------

void define_and_destroy() {
  define_window({.name = "Defs", .width = 600, .height = 400});
  define_buttons("Defs", 2000);
  end_window();
  // Each run defines "Defs" again, so the form is taken down, and the messages this leaves are
  // processed, before the run ends.
  DestroyWindow(to_handle<HWND>(form_named("Defs").handle()));
  do_events();
}

LRESULT CALLBACK bare_procedure(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProcA(h, m, w, l);
}

// The same windows and fonts made bare: a popup window, 2,000 buttons each with its own font.
void create_and_destroy_bare() {
  // The class is registered on the first run only, as registering the same name a second time
  // would fail.
  static const ATOM registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = bare_procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BareDefinitions";
    return RegisterClassA(&wc);
  }();
  (void)registered;
  // Without WS_VISIBLE the form stays hidden, and so do its buttons although they carry the style;
  // no painting enters the figure.
  const HWND form = CreateWindowExA(0, "BareDefinitions", "bare", WS_POPUP | WS_CAPTION, 0, 0, 600,
                                    400, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  std::vector<HFONT> fonts;
  fonts.reserve(2000);
  for (int i = 1; i <= 2000; ++i) {
    // For a child window the menu argument is its control id, here 101 to 2100. Positions and
    // sizes repeat those of define_buttons.
    const HWND b = CreateWindowExA(0, "Button", "b", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                   (i % 20) * 25, (i / 20) * 3, 20, 20, form,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 100)),
                                   GetModuleHandleA(nullptr), nullptr);
    // A negative height asks for the height of the characters, not of the whole cell. The font is
    // the same each time but is made anew for each button.
    const HFONT f = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH, "Arial");
    // WM_SETFONT does not hand over ownership of the font, so the handles are kept for deletion.
    SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
    fonts.push_back(f);
  }
  // Destroying the form destroys its buttons too. The fonts go after that, when no control uses
  // them any more.
  DestroyWindow(form);
  for (HFONT f : fonts) DeleteObject(f);
  do_events();
}

// Relies on make_forms, the set_up of the first pair, to have started the toolkit.
VELMORA_BENCH((velmora::bench::Pair{
    .work = "defining 2000 buttons (against bare windows and fonts)",
    .target = 1.5,
    .figure = define_and_destroy,
    .baseline = create_and_destroy_bare}));

}  // namespace
