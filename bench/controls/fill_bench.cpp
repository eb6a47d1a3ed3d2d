// Filling combo boxes and list boxes with 50,000 items, from an array or from a table, against
// the bare Win32 calls that add the same texts one by one.
#include <windows.h>

#include <filesystem>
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

constexpr int count = 50000;
// The one source of the texts: the array, the table and the bare fills all take theirs from here.
std::vector<std::string> texts;
HWND bare_combo = nullptr, bare_list = nullptr;

Control entry(const char* name) { return control_named(name, "Fill"); }
HWND window_of(const char* name) { return to_handle<HWND>(entry(name).handle()); }

void make_forms() {
  start_toolkit();
  slot(Slot::extended_navigation) = false;
  xb::Value items = xb::Value::array();
  for (int i = 1; i <= count; ++i) {
    texts.push_back("Item number " + std::to_string(i));
    // Array::of reaches the array held in the value, so the text is added to `items` itself.
    xb::Array::of(items)->push_back(texts.back());
  }
  const auto table = (std::filesystem::temp_directory_path() / "fill_bench").string();
  // Leaves the new table open under the alias ITEMS, so rows can be appended straight away. The
  // longest text, "Item number 50000", has 17 characters and fits the 20 of the field.
  xb::db_create(table, xb::Value::array({xb::Value::array({"NAME", "C", 20, 0})}), "", true,
                "ITEMS");
  for (const std::string& text : texts) {
    xb::db_append();
    xb::field_put("ITEMS", "NAME", text);
  }
  define_window({.name = "Fill", .width = 600, .height = 400, .main = true});
  define_combo_box({.name = "FromArray", .col = 10, .row = 10, .items = items});
  // Reads through the alias, so the ITEMS area has to stay open for as long as this box is
  // refilled.
  define_combo_box({.name = "FromTable", .col = 10, .row = 50, .item_source = "ITEMS->NAME"});
  define_list_box({.name = "List", .col = 200, .row = 10, .items = items});
  end_window();
  activate_window({"Fill"}, true);
  const HWND form = to_handle<HWND>(form_named("Fill").handle());
  // Neither bare control has a sort style, so each text is added at the end without a search for
  // its place. Neither is visible either.
  bare_combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 10, 100,
                               120, 150, form, nullptr, GetModuleHandleA(nullptr), nullptr);
  bare_list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VSCROLL | LBS_NOTIFY, 200, 200, 120,
                              120, form, nullptr, GetModuleHandleA(nullptr), nullptr);
  do_events();
}

// Empties the box with the bare message, as bare_fill does, and then calls the toolkit's
// initialiser by name with the form, the window handle and the control's index.
void refill(const char* name, const char* initialiser, UINT reset) {
  const HWND h = window_of(name);
  SendMessageA(h, reset, 0, 0);
  xb::call(initialiser, "Fill", handle_value(h), entry(name).index());
}

// The two messages are parameters because combo boxes and list boxes use different numbers for the
// same operations.
void bare_fill(HWND h, UINT reset, UINT add) {
  SendMessageA(h, reset, 0, 0);
  for (const std::string& text : texts)
    SendMessageA(h, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Walks the work area that is current, which must be the one holding NAME; it selects none itself.
void bare_fill_from_table(HWND h) {
  SendMessageA(h, CB_RESETCONTENT, 0, 0);
  xb::db_go_top();
  // The position is looked up once, so the loop reads the field by number instead of searching its
  // name 50,000 times.
  const int field = xb::field_pos("NAME");
  // The temporary string lives until the whole SendMessageA statement ends, and that call returns
  // only after the box has taken the text.
  for (; !xb::eof(); xb::db_skip(1))
    SendMessageA(h, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(xb::field_get(field).to_std_string().c_str()));
}

// Its set_up makes the table, the form and the bare controls that the two pairs below use as well.
VELMORA_BENCH((velmora::bench::Pair{
    .work = "combo box filled from an array of 50000 texts",
    .target = 1.5,
    .figure = [] { refill("FromArray", "INITDIALOGCOMBOBOX", CB_RESETCONTENT); },
    .baseline = [] { bare_fill(bare_combo, CB_RESETCONTENT, CB_ADDSTRING); },
    .set_up = make_forms}));

VELMORA_BENCH((velmora::bench::Pair{
    .work = "combo box filled from a table of 50000 records",
    .target = 1.5,
    .figure = [] { xb::call("_DATACOMBOREFRESH", entry("FromTable").index()); },
    .baseline = [] { bare_fill_from_table(bare_combo); }}));

VELMORA_BENCH((velmora::bench::Pair{
    .work = "list box filled from an array of 50000 texts",
    .target = 1.5,
    .figure = [] { refill("List", "INITDIALOGLISTBOX", LB_RESETCONTENT); },
    .baseline = [] { bare_fill(bare_list, LB_RESETCONTENT, LB_ADDSTRING); }}));

}  // namespace
