// The data views: a browse key costs the same on a million records as on a thousand; filling,
// sorting and opening grids and trees stay near the bare controls.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "harness.hpp"
#include "velmora/velmora.hpp"
#include "windows/event_info.hpp"
#include "windows/message_loop.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace {

using namespace velmora;

// A table of NAME C(10), QTY N(5), written in one block as another program would.
void write_table(const std::string& file, int records) {
  // The header takes 32 bytes, each of the two field descriptors 32, and the end mark 1: 97 in
  // all. Bytes not set below stay zero.
  std::string bytes(32 + 2 * 32 + 1, '\0');
  bytes[0] = 0x03;
  bytes[1] = 126;
  bytes[2] = 12;
  bytes[3] = 29;
  // The record count is stored low byte first: 1,000 is 0x3E8 and becomes E8 03 00 00.
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((records >> (8 * i)) & 0xFF);
  const int header = static_cast<int>(bytes.size());
  // One byte for the deletion mark, then the widths of NAME and QTY: 16 bytes a record. It has to
  // agree with the format string below.
  const int length = 1 + 10 + 5;
  // Header size and record length are stored low byte first too; the 97 fits in the low byte, and
  // the high one is zero.
  bytes[8] = static_cast<char>(header & 0xFF);
  bytes[9] = static_cast<char>(header >> 8);
  bytes[10] = static_cast<char>(length);
  // Fills one descriptor: the name in its first 11 bytes with the closing zero, the type at offset
  // 11 and the width at 16. For NAME at 32, these are bytes 43 and 48.
  auto field = [&](int at, const char* name, char type, int width) {
    std::snprintf(&bytes[static_cast<std::size_t>(at)], 11, "%s", name);
    bytes[static_cast<std::size_t>(at) + 11] = type;
    bytes[static_cast<std::size_t>(at) + 16] = static_cast<char>(width);
  };
  field(32, "NAME", 'C', 10);
  field(64, "QTY", 'N', 5);
  // Marks the end of the descriptors. It sits right after the second one, 32 + 2 * 32 = 96, and is
  // the last byte of the header.
  bytes[96] = 0x0D;
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The records in blocks of a few thousand.
  std::string block;
  // Larger than the 16 characters of a record and the closing zero that snprintf adds.
  char record[32];
  for (int i = 0; i < records; ++i) {
    // The leading blank marks the record as not deleted. 7919 shares no factor with 1,000 or
    // 1,000,000, so each name occurs once but out of order: with 1,000 records, i = 1 gives N919
    // and i = 2 gives N838. The product needs long long, since 999,999 * 7919 is over seven
    // thousand million.
    std::snprintf(record, sizeof record, " %-10.10s%5d",
                  ("N" + std::to_string((static_cast<long long>(i) * 7919) % records)).c_str(),
                  i % 1000);
    block.append(record, static_cast<std::size_t>(length));
    // At 16 bytes a record, a block is written after every 4,096 records.
    if (block.size() >= 64 * 1024) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  }
  // The end-of-file mark goes out with whatever records are left, so this last write has something
  // to write even if the block was just emptied.
  block += '\x1A';
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

// The blocks are made once the run time has started.
xb::Value stripe() {
  static const xb::Value block =
      xb::Block([]() -> xb::Value {
        // 13427404 is 0xCCE2CC, the light green RGB(204, 226, 204) as one number.
        return xb::ord_key_no() % 2 == 0 ? xb::Value(0xFFFFFF) : xb::Value(13427404);
      }).value();
  return block;
}

HWND browse_list(const char* name) {
  return to_handle<HWND>(control_named(name, "Bench").handle());
}

// Two striped browses on indexed tables: a million records and a thousand.
void make_browses() {
  start_toolkit();
  slot(Slot::extended_navigation) = false;
  write_table("BIG.DBF", 1000000);
  write_table("SMALL.DBF", 1000);
  for (const char* alias : {"BIG", "SMALL"}) {
    xb::db_use_area({.new_area = true, .file = std::string(alias) + ".DBF", .alias = alias});
    // The names are scattered over the records, so moving along this index jumps about in the
    // table instead of reading it in sequence.
    xb::ord_create({.name = "NAME", .key = "NAME"});
    xb::db_go_top();
  }
  // The browses name BIG and SMALL as their work areas, which are open by now.
  define_window({.name = "Bench", .width = 900, .height = 500, .main = true});
  define_browse({.name = "Big",
                 .col = 10,
                 .row = 10,
                 .width = 420,
                 .height = 400,
                 .fields = {"NAME", "QTY"},
                 .work_area = "BIG",
                 .dynamic_back_color = {stripe(), stripe()}});
  define_browse({.name = "Small",
                 .col = 450,
                 .row = 10,
                 .width = 420,
                 .height = 400,
                 .fields = {"NAME", "QTY"},
                 .work_area = "SMALL",
                 .dynamic_back_color = {stripe(), stripe()}});
  end_window();
  activate_window({"Bench"}, true);
  do_events();
}

// Sends the key straight to the list's window. The call returns once the key is handled, and the
// window needs no focus.
void key(const char* browse, WORD vk) { SendMessageA(browse_list(browse), WM_KEYDOWN, vk, 0); }

// A page down and back: each reloads the page.
void pages(const char* browse) {
  // Two pages down are matched by two up, so repeated runs do not drift towards the end of the
  // table.
  key(browse, VK_NEXT);
  key(browse, VK_NEXT);
  key(browse, VK_PRIOR);
  key(browse, VK_PRIOR);
}

void row_keys(const char* browse) {
  // The row keys are tried at both ends of the table: up and down after End, then down and up
  // after Home.
  key(browse, VK_END);
  key(browse, VK_UP);
  key(browse, VK_DOWN);
  key(browse, VK_HOME);
  key(browse, VK_DOWN);
  key(browse, VK_UP);
}

void thumb(const char* browse, int position) {
  const Control c = control_named(browse, "Bench");
  // For a browse, id() holds the window handle of its scroll bar.
  const HWND bar = to_handle<HWND>(c.id());
  // A scroll bar control reports to its parent, with its own handle in the last argument; the
  // position travels in the high word beside the code. This sends what dropping the thumb there
  // would send.
  SendMessageA(GetParent(bar), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position),
               reinterpret_cast<LPARAM>(bar));
}

VELMORA_BENCH((velmora::bench::Pair{
    .work = "browse page keys, 1,000,000 indexed records with stripes (against 1,000)",
    .target = 1.5,
    .figure = [] { pages("Big"); },
    .baseline = [] { pages("Small"); },
    .set_up = make_browses}));

VELMORA_BENCH((velmora::bench::Pair{
    .work = "browse Home, End and row keys, 1,000,000 indexed records (against 1,000)",
    .target = 1.5,
    .figure = [] { row_keys("Big"); },
    .baseline = [] { row_keys("Small"); }}));

VELMORA_BENCH((velmora::bench::Pair{
    .work = "browse thumb drops, 1,000,000 indexed records (against 1,000)",
    .target = 1.5,
    .figure =
        [] {
          // Two positions are used, so that each drop asks for a place other than the one before
          // it, also from one run to the next.
          thumb("Big", 30);
          thumb("Big", 70);
        },
    .baseline =
        [] {
          thumb("Small", 30);
          thumb("Small", 70);
        }}));

// --- grids ----------------------------------------------------------------------------------

xb::Value rows_of(int count) {
  xb::Array rows;
  // Spreads the names as write_table does: each occurs once and out of order, which gives the sort
  // something to do. At 10,000 rows the product stays below 80 million, so int is enough.
  for (int i = 0; i < count; ++i)
    rows.push_back(xb::Value::array({"N" + std::to_string((i * 7919) % count), i % 97, "x"}));
  return rows;
}

// One block serves all columns and grids. Unlike stripe(), it answers with an array of red, green
// and blue instead of one number.
xb::Value cell_colour() {
  static const xb::Value block = xb::Block([](xb::Args a) -> xb::Value {
                                   return a[1].as_int() % 2 == 0
                                              ? xb::Value::array({255, 255, 255})
                                              : xb::Value::array({204, 226, 204});
                                 }).value();
  return block;
}

// Filled by make_rows, the set_up of the first grid pair; the bare fill and the sort grids need
// them too.
xb::Value rows_1000, rows_10000;

void grid_form(const xb::Value& rows, bool colours) {
  define_window({.name = "G", .width = 600, .height = 400});
  GridOptions o{.name = "Grid",
                .col = 0,
                .row = 0,
                .width = 580,
                .height = 380,
                .headers = {"Name", "N", "X"},
                .widths = {100, 60, 60},
                .items = rows,
                .column_sort = xb::Value::array()};
  // One block for each of the three columns.
  if (colours) o.dynamic_back_color = xb::Array{cell_colour(), cell_colour(), cell_colour()};
  define_grid(o);
  end_window();
}

void drop_form(const char* name) { DestroyWindow(to_handle<HWND>(form_named(name).handle())); }

void fill_grid(const xb::Value& rows) {
  grid_form(rows, true);
  drop_form("G");
}

// The same rows put into a bare list view.
void fill_bare(const xb::Value& rows) {
  // A popup without WS_VISIBLE needs no parent form and stays hidden, so only the filling is
  // measured.
  const HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | LVS_REPORT, 0, 0, 580, 380,
                                    nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  for (int c = 0; c < 3; ++c) {
    // The mask names the width alone, so the columns get no heading text.
    LVCOLUMNA col{LVCF_WIDTH, 0, 80};
    SendMessageA(list, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
  }
  const auto r = xb::Array::of(rows);
  int at = 0;
  for (const xb::Value& row : *r) {
    const auto cells = xb::Array::of(row);
    // Cells are counted from 1. The second holds a number and has to be turned into text first.
    // The three strings stay in this array so that the pointers given to the list view remain
    // valid during the calls.
    std::string texts[3] = {cells->item(1).to_std_string(), xb::value_to_string(cells->item(2)),
                            cells->item(3).to_std_string()};
    LVITEMA item{LVIF_TEXT, at};
    item.pszText = texts[0].data();
    // The list view returns the index it gave the row, and the other cells are set by that index.
    const int i =
        static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    for (int c = 1; c < 3; ++c) {
      // LVM_SETITEMTEXTA takes the row as its message argument and reads just the column and the
      // text from the structure, so no mask is set.
      LVITEMA sub{};
      sub.iSubItem = c;
      sub.pszText = texts[c].data();
      SendMessageA(list, LVM_SETITEMTEXTA, i, reinterpret_cast<LPARAM>(&sub));
    }
    ++at;
  }
  DestroyWindow(list);
}

void make_rows() {
  rows_1000 = rows_of(1000);
  rows_10000 = rows_of(10000);
}

// Ten times the rows may take twelve times as long, which leaves a fifth for costs that grow
// faster than the row count.
VELMORA_BENCH((velmora::bench::Pair{
    .work = "grid fill with colour blocks, 10,000 rows (against 1,000; target 12)",
    .target = 12,
    .figure = [] { fill_grid(rows_10000); },
    .baseline = [] { fill_grid(rows_1000); },
    .set_up = make_rows}));

VELMORA_BENCH((velmora::bench::Pair{
    .work = "grid fill with colour blocks, 10,000 rows (against a bare list view)",
    .target = 2,
    .figure = [] { fill_grid(rows_10000); },
    .baseline = [] { fill_bare(rows_10000); }}));

void sort_twice(const char* form) {
  // QVL_SORTCOLUMN receives only a column number, so the form and the grid are named through the
  // slots, as they would be inside an event. The push and pop enclose these changes and must stay
  // paired.
  push_event_info();
  slot(Slot::this_form_name) = form;
  slot(Slot::this_control_name) = "Grid";
  xb::call("QVL_SORTCOLUMN", 1);
  xb::call("QVL_SORTCOLUMN", 1);
  pop_event_info();
}

// Both forms call their grid "Grid", so sort_twice tells them apart by the form's name. They are
// kept from run to run, which leaves the filling out of the sort's figure. make_rows must have run
// before.
void make_sort_grids() {
  define_window({.name = "S10", .width = 600, .height = 400});
  define_grid({.name = "Grid",
               .col = 0,
               .row = 0,
               .width = 580,
               .height = 380,
               .headers = {"Name", "N", "X"},
               .widths = {100, 60, 60},
               .items = rows_10000,
               .dynamic_back_color = xb::Array{cell_colour(), cell_colour(), cell_colour()},
               .column_sort = xb::Value::array()});
  end_window();
  define_window({.name = "S1", .width = 600, .height = 400});
  define_grid({.name = "Grid",
               .col = 0,
               .row = 0,
               .width = 580,
               .height = 380,
               .headers = {"Name", "N", "X"},
               .widths = {100, 60, 60},
               .items = rows_1000,
               .dynamic_back_color = xb::Array{cell_colour(), cell_colour(), cell_colour()},
               .column_sort = xb::Value::array()});
  end_window();
}

VELMORA_BENCH((velmora::bench::Pair{
    .work = "grid sort with colour blocks, 10,000 rows (against 1,000; target 12)",
    .target = 12,
    .figure = [] { sort_twice("S10"); },
    .baseline = [] { sort_twice("S1"); },
    .set_up = make_sort_grids}));

void open_virtual(int rows) {
  define_window({.name = "V", .width = 600, .height = 400});
  // The grid is given a row count and no items. It gets its cells from the query block, which
  // answers with the index of the row asked for.
  define_grid(
      {.name = "Grid",
       .col = 0,
       .row = 0,
       .width = 580,
       .height = 380,
       .headers = {"Row", "Twice"},
       .widths = {100, 100},
       .virtual_grid = true,
       .on_query_data = [] { slot(Slot::this_query_data) = slot(Slot::this_query_row_index); },
       .item_count = rows});
  end_window();
  drop_form("V");
}

// The target allows a fifth more time for 10,000 times as many rows, which holds only if opening
// does no work for each row.
VELMORA_BENCH((velmora::bench::Pair{.work = "virtual grid opened, 1,000,000 rows (against 100)",
                                    .target = 1.2,
                                    .figure = [] { open_virtual(1000000); },
                                    .baseline = [] { open_virtual(100); }}));

// --- trees ----------------------------------------------------------------------------------

void fill_tree() {
  define_window({.name = "T", .width = 300, .height = 400});
  define_tree({.name = "Tree", .row = 0, .col = 0, .width = 280, .height = 380, .item_ids = true});
  for (int n = 0; n < 100; ++n) {
    // Each node has a block of a thousand ids: node 3 is 3001 and its items are 3002 to 3100, so
    // no id occurs twice. A hundred nodes with 99 items each make the 10,000 entries.
    define_tree_node("Node " + std::to_string(n), {}, n * 1000 + 1);
    for (int i = 0; i < 99; ++i)
      define_tree_item("Item " + std::to_string(i), {}, n * 1000 + i + 2);
    end_tree_node();
  }
  end_tree();
  end_window();
  drop_form("T");
}

void fill_bare_tree() {
  const HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_POPUP | TVS_HASLINES, 0, 0, 280, 380,
                                    nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  for (int n = 0; n < 100; ++n) {
    std::string text = "Node " + std::to_string(n);
    TVINSERTSTRUCTA node{};
    node.hParent = TVI_ROOT;
    // Adds each entry after the last one, which keeps the order of the loop.
    node.hInsertAfter = TVI_LAST;
    node.item.mask = TVIF_TEXT;
    node.item.pszText = text.data();
    // The returned handle is what ties the items below to this node.
    const auto parent = reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&node)));
    for (int i = 0; i < 99; ++i) {
      std::string item_text = "Item " + std::to_string(i);
      // Copies the node's settings, so the mask and the insert position carry over; only the
      // parent and the text change.
      TVINSERTSTRUCTA item = node;
      item.hParent = parent;
      item.item.pszText = item_text.data();
      SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  DestroyWindow(tree);
}

VELMORA_BENCH((velmora::bench::Pair{
    .work = "tree of 10,000 items filled (against a bare tree view)",
    .target = 2,
    .figure = fill_tree,
    .baseline = fill_bare_tree}));

}  // namespace
