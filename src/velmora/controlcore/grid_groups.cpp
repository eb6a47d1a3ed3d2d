// The list-view groups of a grid: group view on and off, a group's texts and state, the group
// of an item, and the items of a group.
#include "controlcore/grid_groups.hpp"

#include <commctrl.h>

#include <string>

#include "controlcore/control_access.hpp"
#include "core/fatal.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// Finds the grid's window from its name and its form's name. The form comes first here while
// entry_of wants the grid first; the functions exported at the end of the file take grid, then
// form, and swap the two when they call this.
HWND grid_window(const xb::Value& form, const xb::Value& grid) {
  return first_window(entry_of(grid.as_string(), form.as_string()));
}

// {header, header alignment, footer, footer alignment, state}, the list view's own order.
xb::Value group_info(HWND h, int id) {
  // LVGROUP holds wide strings, so the texts are fetched with the W message into 256-character
  // buffers and turned to ANSI afterwards. When the list view answers -1, as for an unknown id,
  // the caller still gets five elements, all nil.
  wchar_t header[256] = {}, footer[256] = {};
  LVGROUP g{};
  g.cbSize = sizeof g;
  g.mask = LVGF_HEADER | LVGF_FOOTER | LVGF_ALIGN | LVGF_STATE;
  g.pszHeader = header;
  g.cchHeader = 256;
  g.pszFooter = footer;
  g.cchFooter = 256;
  g.stateMask = 0xFF;
  if (SendMessageW(h, LVM_GETGROUPINFO, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&g)) ==
      -1)
    return xb::Array{xb::Value{}, xb::Value{}, xb::Value{}, xb::Value{}, xb::Value{}};
  return xb::Array{wide_to_ansi(header), static_cast<long long>(g.uAlign & 0x0F),
                   wide_to_ansi(footer), static_cast<long long>((g.uAlign >> 3) & 0x0F),
                   static_cast<long long>(g.state)};
}

// A value that is not an array changes nothing. The two wide strings must live until the message
// is sent, since g only points into them.
void set_group_info(HWND h, int id, const xb::Value& info) {
  auto values = xb::Array::of(info);
  if (!values) return;
  // A short array is brought to five elements first, so that items 1 to 5 below all exist.
  if (values->size() < 5) values->resize(5);
  std::wstring header = ansi_to_wide(values->item(1).as_string());
  std::wstring footer = ansi_to_wide(values->item(3).as_string());
  LVGROUP g{};
  g.cbSize = sizeof g;
  g.mask = LVGF_HEADER | LVGF_FOOTER | LVGF_ALIGN | LVGF_STATE;
  g.pszHeader = header.data();
  g.pszFooter = footer.data();
  // The footer's alignment flags lie three bits above the header's: a footer value of 2 becomes 2
  // << 3 = 16, LVGA_FOOTER_CENTER.
  g.uAlign = static_cast<UINT>(values->item(2).as_int()) |
             static_cast<UINT>(values->item(4).as_int() << 3);
  // The whole low byte of the state is replaced, not merged: writing 8 (LVGS_COLLAPSIBLE) alone
  // also clears LVGS_COLLAPSED and so opens a collapsed group.
  g.state = static_cast<UINT>(values->item(5).as_int());
  g.stateMask = 0xFF;
  SendMessageW(h, LVM_SETGROUPINFO, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&g));
}

// Rows are counted from 1 on the program's side and from 0 in the list view, so row 1 is iItem 0.
// set_item_group makes the same shift.
int item_group(HWND h, int item) {
  LVITEMA lv{};
  lv.mask = LVIF_GROUPID;
  lv.iItem = item - 1;
  SendMessageA(h, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
  return lv.iGroupId;
}

void set_item_group(HWND h, int item, int id) {
  LVITEMA lv{};
  lv.mask = LVIF_GROUPID;
  lv.iItem = item - 1;
  lv.iGroupId = id;
  SendMessageA(h, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
}

int item_count(HWND h) { return static_cast<int>(SendMessageA(h, LVM_GETITEMCOUNT, 0, 0)); }

// Asks every row for its group and collects the matching row numbers, counted from 1: rows in
// groups 1, 2, 1, 2 give {2, 4} for id 2. A group that does not exist gives an empty array.
xb::Value items_of_group(HWND h, int id) {
  xb::Array items;
  if (!SendMessageA(h, LVM_HASGROUP, static_cast<WPARAM>(id), 0)) return items;
  for (int i = 1; i <= item_count(h); ++i)
    if (item_group(h, i) == id) items.push_back(i);
  return items;
}

}  // namespace

xb::Value set_group_property(xb::Args a) {
  const std::string name = xb::upper(a[2].as_string());
  const HWND h = grid_window(a[0], a[1]);
  const xb::Value& index = a[3];
  // With four arguments the fourth is the value itself, as in (form, grid, "GroupEnabled", .T.);
  // with five it is the index and the value follows.
  const xb::Value& value = a.count() >= 5 ? a[4] : a[3];
  if (name == "GROUPENABLED") {
    if (visual_styles_active())
      SendMessageA(h, LVM_ENABLEGROUPVIEW, value.as_bool() ? TRUE : FALSE, 0);
  } else if (name == "GROUPINFO") {
    // The index is a group id here, but a row number for GROUPITEMID below.
    set_group_info(h, static_cast<int>(index.as_int()), value);
  } else if (name == "GROUPITEMID") {
    set_item_group(h, static_cast<int>(index.as_int()), static_cast<int>(value.as_int()));
  } else if (name == "GROUPCHECKBOXALLITEMS") {
    // Goes by name to the function exported at the end of the file, which takes the grid before
    // the form, hence a[1] ahead of a[0].
    xb::call("GROUPCHECKBOXALLITEMS", a[1], a[0], index, value);
  } else {
    return fatal_error("Grid Group: unrecognized property '" + name + "'.");
  }
  return {};
}

// An unknown name gives nil here, whereas set_group_property and group_method raise a fatal error
// for one.
xb::Value get_group_property(xb::Args a) {
  const std::string name = xb::upper(a[2].as_string());
  const HWND h = grid_window(a[0], a[1]);
  const int index = static_cast<int>(a[3].as_int());
  if (name == "GROUPENABLED") return SendMessageA(h, LVM_ISGROUPVIEWENABLED, 0, 0) != 0;
  if (name == "GROUPINFO") return group_info(h, index);
  if (name == "GROUPITEMID") return item_group(h, index);
  if (name == "GROUPEXIST")
    return SendMessageA(h, LVM_HASGROUP, static_cast<WPARAM>(index), 0) != 0;
  if (name == "GROUPGETALLITEMINDEX") return items_of_group(h, index);
  return {};
}

xb::Value group_method(xb::Args a) {
  const std::string name = xb::upper(a[2].as_string());
  const HWND h = grid_window(a[0], a[1]);
  const int id = static_cast<int>(a[3].as_int());
  auto state = [&](UINT s) {
    LVGROUP g{};
    g.cbSize = sizeof g;
    g.mask = LVGF_STATE;
    g.state = s;
    g.stateMask = LVGS_COLLAPSED | LVGS_NORMAL;
    SendMessageW(h, LVM_SETGROUPINFO, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&g));
  };
  if (name == "GROUPDELETEALL") {
    SendMessageA(h, LVM_REMOVEALLGROUPS, 0, 0);
  } else if (name == "GROUPDELETE") {
    SendMessageA(h, LVM_REMOVEGROUP, static_cast<WPARAM>(id), 0);
  } else if (name == "GROUPADD") {
    std::wstring header;
    LVGROUP g{};
    g.cbSize = sizeof g;
    g.mask = LVGF_GROUPID | LVGF_HEADER;
    g.iGroupId = id;
    g.pszHeader = header.data();
    // Without a numeric position the group is inserted at -1, which the list view takes as the
    // end. The group starts with an empty header; GROUPINFO gives it a text later.
    const int position = a[4].is_number() ? static_cast<int>(a[4].as_int()) : -1;
    SendMessageW(h, LVM_INSERTGROUP, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&g));
  } else if (name == "GROUPEXPAND") {
    state(1);
  } else if (name == "GROUPCOLLAPSED") {
    state(2);
  } else if (name == "GROUPDELETEALLITEMS") {
    xb::call("GROUPDELETEALLITEMS", a[1], a[0], id);
  } else {
    return fatal_error("Grid Group: unrecognized method '" + name + "'.");
  }
  return {};
}

namespace {

xb::Value group_all_items(const xb::Value& grid, const xb::Value& form, int id) {
  return items_of_group(grid_window(form, grid), id);
}

// items_of_group returns an array on both of its paths, so the optional can be dereferenced
// without a test.
void group_check_all(const xb::Value& grid, const xb::Value& form, int id, bool check) {
  auto items = xb::Array::of(group_all_items(grid, form, id));
  for (const xb::Value& item : *items)
    xb::call("SETPROPERTY", form, grid, "CHECKBOXITEM", item, check);
}

// Every item of the group goes, whatever the order in which the rows move up.
void group_delete_all_items(const xb::Value& grid, const xb::Value& form, int id) {
  const HWND h = grid_window(form, grid);
  // Runs from the last row up, because a deletion renumbers only the rows below it. Counting
  // upwards with rows 2 and 3 in the group, deleting row 2 would turn row 3 into row 2 and the
  // loop would pass it by.
  for (int i = item_count(h); i >= 1; --i)
    if (item_group(h, i) == id) xb::call("DOMETHOD", form, grid, "DELETEITEM", i);
}

}  // namespace

const xb::Exports grid_group_exports{
    xb::function<group_all_items>("GROUPGETALLITEMINDEX"),
    xb::function<group_check_all>("GROUPCHECKBOXALLITEMS"),
    xb::function<group_delete_all_items>("GROUPDELETEALLITEMS"),
};

}  // namespace velmora
