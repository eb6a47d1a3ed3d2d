// A coloured form opened and closed 500 times leaves no GDI or USER object, window, entry,
// tracked resource or memory behind. (The system gives no count of GDI objects to 32-bit
// programs under emulation: 64-bit only.)
#include "forms_fixture.hpp"

#include <psapi.h>

#include "core/names_list.hpp"
#include "core/resource_tracker.hpp"
#include "xbase/array.hpp"

namespace velmora {
namespace {

using FormResources = FormsTest;

// Takes counts of GDI and USER objects, windows, entries, tracked resources and memory after 20
// warm-up rounds, then repeats the round 480 times and compares. A round defines a coloured form,
// adds a coloured text box, paints both and releases the form. Main stays open throughout, so only
// the second form comes and goes.
xb::Value rgb(int r, int g, int b) { return xb::Value::array({r, g, b}); }

// The counter's address travels in the LPARAM; answering TRUE keeps the enumeration going.
BOOL CALLBACK count_window(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST_F(FormResources, AColouredFormOpenedAndClosed500TimesLeavesNothingBehind) {
  define_window({.name = "Main", .width = 400, .height = 300, .main = true});
  end_window();
  activate_window({"Main"}, true);
  auto open_and_close = [&] {
    define_window({.name = "Coloured",
                   .title = "Coloured",
                   .col = 450,
                   .row = 20,
                   .width = 300,
                   .height = 200,
                   .back_color = rgb(10, 120, 200)});
    end_window();
    const HWND form = form_window("Coloured");
    const HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "text", WS_CHILD | WS_VISIBLE, 10,
                                      10, 150, 24, form, nullptr, nullptr, nullptr);
    const Control c = Control::allocate();
    c.deleted() = false;
    c.type() = "TEXT";
    c.name() = "Text";
    c.handle() = handle_value(edit);
    c.parent_handle() = handle_value(form);
    names_list_set(control_key("Coloured", "Text"), c.index());
    c.back_color() = rgb(250, 200, 10);
    c.font_color() = rgb(0, 0, 128);
    activate_window({"Coloured"}, true);
    // Paints at once and handles what is waiting, so the colours are in use before the form is
    // released.
    UpdateWindow(form);
    do_events();
    release_window("Coloured");
    // Handles messages until the form's entry is free, so that the next round can define the same
    // name again.
    run_until([] { return !form_named("Coloured").in_use(); });
  };
  // EnumThreadWindows passes over child windows; a text box left behind would show in the USER
  // object count instead.
  auto windows_of_thread = [] {
    int n = 0;
    EnumThreadWindows(GetCurrentThreadId(), count_window, reinterpret_cast<LPARAM>(&n));
    return n;
  };
  // The committed memory in bytes, made signed so that a drop gives a negative difference.
  auto memory = [] {
    PROCESS_MEMORY_COUNTERS counters{sizeof counters};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long long>(counters.PagefileUsage);
  };
  for (int i = 0; i < 20; ++i) open_and_close();  // what is made once is made by now
  const int gdi = test::gdi_object_count();
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  const int windows = windows_of_thread();
  const long long bytes = memory();
  const int forms = Form::count();
  const int controls = Control::count();
  const std::size_t tracked = resource_tracker().size();  // what "checkres.txt" would list
  for (int i = 0; i < 480; ++i) open_and_close();
  EXPECT_EQ(resource_tracker().size(), tracked);
  // One object lost per round would add 480, far beyond the allowance of 2.
  EXPECT_LE(test::gdi_object_count(), gdi + 2);
  EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user + 2);
  EXPECT_EQ(windows_of_thread(), windows);
  // 4 << 20 is 4,194,304 bytes, about 8.7 KB for each of the 480 rounds.
  EXPECT_LT(memory() - bytes, 4 << 20);
  EXPECT_EQ(Form::count(), forms);
  EXPECT_EQ(Control::count(), controls);
}

}  // namespace
}  // namespace velmora
