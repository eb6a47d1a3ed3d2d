// AddItem, DeleteItem, DeleteAllItems, Item, ItemCount, GetArray and SetArray of trees, list
// boxes, check lists, combo boxes, grids, the status bar and the external browse class. A
// tree's three lists (item handles, ids, node cargo) stay in the tree's display order.
#include "controlcore/control_items.hpp"

#include <commctrl.h>

#include <string>

#include "controlcore/control_access.hpp"
#include "controlcore/control_values.hpp"
#include "controlcore/typed_values.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

xb::Value form_name_of(Control c) { return form_of(c).name(); }

// Item numbers here are 1-based, while direct writes through (*record)[n] are 0-based, so
// record_item(c, 4) reads what set_array stores at [3]. The result is nil when the control keeps
// no record array.
xb::Value record_item(Control c, std::size_t n) {
  auto record = xb::Array::of(c.type_record());
  return record ? record->item(n) : xb::Value{};
}

// Such a grid holds no rows of its own: adding, deleting and setting items return without effect,
// and get_item asks _GETIVIRTUALITEM instead of the window.
bool virtual_grid(Control c) { return record_item(c, 5).as_bool(); }
bool is_grid(Control c) { return type_has(c, "GRID"); }
// IMAGELIST also has LIST in its name and must be kept out, or list-box messages would be sent to
// it. Check lists do count as lists here, so add_item has to test for CHKLIST first.
bool is_list(Control c) { return type_has(c, "LIST") && type_of(c) != "IMAGELIST"; }
// Decides how a tree reference is read: true means an id to be looked up in picture(), false means
// a 1-based position in display order.
bool by_id(Control c) { return c.type_info1().as_bool(); }

// --- list boxes -----------------------------------------------------------------------------

std::string list_text(Control c, const xb::Value& item) {
  // An array is joined into columns only when record item 2 is true; {"A", "B"} then becomes A, a
  // tab, B, which split_at_tabs takes apart again in get_item. Otherwise the whole item goes
  // through display_text.
  auto columns = xb::Array::of(item);
  if (!columns || !record_item(c, 2).as_bool()) return display_text(item);
  std::string text;
  for (std::size_t i = 1; i <= columns->size(); ++i) {
    if (i > 1) text += '\t';
    text += display_text(columns->item(i));
  }
  return text;
}

// Takes a 0-based index, so callers pass item - 1. The length is asked for first, and a negative
// answer, which Windows gives for an index that does not exist, yields an empty text.
std::string list_item_text(HWND h, int index, bool combo) {
  const LRESULT n =
      SendMessageA(h, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n < 0) return "";
  // One byte more than the length, because the control also writes a closing zero; the resize
  // below cuts it off again.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  SendMessageA(h, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// Gives one part more than there are tabs, so empty columns keep their place: A, tab, tab, B gives
// "A", "" and "B", and a text without tabs gives a single part.
xb::Value split_at_tabs(const std::string& text) {
  xb::Array parts;
  std::size_t start = 0;
  for (;;) {
    const auto tab = text.find('\t', start);
    parts.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return parts;
}

// Check-list states keep 2 for checked, 1 for unchecked.
xb::Value check_state(Control c, int item) {
  return call_family("CHKLIST_GETCHECKBOX", handle_value(first_window(c)), item);
}

// --- trees ----------------------------------------------------------------------------------

HTREEITEM tree_item(const xb::Value& v) {
  // Tree handles are kept as integers in xBase arrays; going through intptr_t gives the number
  // pointer width before it becomes a handle again.
  return reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(v.as_int()));
}

// Returns the array kept in the slot, putting a new one there first when the slot holds none.
// Callers change the result without writing it back, so they rely on xb::Array copies sharing
// their contents with the slot.
xb::Array tree_list(xb::Value& slot_value) {
  if (auto a = xb::Array::of(slot_value)) return *a;
  xb::Array a;
  slot_value = a;
  return a;
}

int tree_count(Control c) { return static_cast<int>(send_to(c, TVM_GETCOUNT)); }

// The position (1-based) of an item in the lists: its number, or the position of its id.
int tree_position(Control c, const xb::Value& ref) {
  // The number is passed on without a range check; add_tree_item and checked_tree_position compare
  // it with tree_count.
  if (!by_id(c)) return static_cast<int>(ref.as_int());
  auto ids = xb::Array::of(c.picture());
  if (!ids) return 0;
  // Type, number and string must all agree, so the number 7 and the string "7" are different ids.
  // The first match wins, and 0 means that the id was not found.
  for (std::size_t i = 1; i <= ids->size(); ++i)
    if (ids->item(i).type() == ref.type() && ids->item(i).as_int() == ref.as_int() &&
        ids->item(i).as_string() == ref.as_string())
      return static_cast<int>(i);
  return 0;
}

// Counts the items below this one on every level, without the item itself. With a child that has
// two children and a second child that has none, the result is (1 + 2) + 1 = 4.
int descendants(HWND tree, HTREEITEM item) {
  int n = 0;
  for (HTREEITEM child = TreeView_GetChild(tree, item); child;
       child = TreeView_GetNextSibling(tree, child))
    n += 1 + descendants(tree, child);
  return n;
}

// The function's result is 1-based and the tree's image index 0-based, so a result of 3 becomes
// image 2.
int tree_image(Control c, const xb::Value& name) {
  return static_cast<int>(
      call_family("ADDTREEVIEWBITMAP", handle_value(first_window(c)), name, record_item(c, 4))
          .as_int() -
      1);
}

// Takes text, parent, images and id. Every check comes before the insertion, so a refused item
// leaves the tree and the entries of its lists as they were. After the insertion the three lists
// each get one entry at the same place.
void add_tree_item(Control c, xb::Args a) {
  const HWND tree = first_window(c);
  const xb::Value& text = a[0];
  const xb::Value parent_ref = a[1].is_nil() ? xb::Value(0) : a[1];
  xb::Value images = a[2];
  xb::Value id = a[3].is_nil() ? xb::Value(0) : a[3];
  // A number in the place of the images is taken as the id, which lets a caller leave the images
  // out. It replaces a fourth argument if there is one.
  if (images.is_number()) {
    id = images;
    images = {};
  }
  xb::Array handles = tree_list(c.page_map());
  xb::Array ids = tree_list(c.picture());
  xb::Array cargo = tree_list(c.type_info2());
  int parent = 0;
  // In a tree with ids a string parent is never taken for the root, even when its numeric value is
  // 0; it is looked up as an id. A missing parent was turned into 0 above and so means the root.
  const bool root =
      by_id(c) ? parent_ref.as_int() == 0 && !parent_ref.is_string() : parent_ref.as_int() == 0;
  if (!root) {
    parent = tree_position(c, parent_ref);
    if (parent < 1 || parent > tree_count(c)) {
      fatal_error("AddItem Method: Invalid Parent Value.");
      return;
    }
  } else if (!by_id(c) && parent_ref.as_int() < 0) {
    fatal_error("AddItem Method: Invalid Parent Value.");
    return;
  }
  // A missing id counts as the number 0 and is checked like the others, so a tree with ids accepts
  // only one item without an id.
  if (by_id(c) && tree_position(c, id) > 0) {
    fatal_error(root ? std::string("AddItem Method: Item Id Already In Use.")
                     : "AddItem Method: Item Id " + xb::number_to_string(id) + " Already In Use.");
    return;
  }
  // Without image names, top-level items use images 0 and 1 and child items 2 and 3, for the
  // normal and the selected state. A single name serves both states.
  int normal = root ? 0 : 2, selected = root ? 1 : 3;
  if (auto names = xb::Array::of(images); names && !names->empty()) {
    normal = tree_image(c, names->item(1));
    selected = names->size() >= 2 ? tree_image(c, names->item(2)) : normal;
  }
  const HTREEITEM parent_item =
      root ? TVI_ROOT : tree_item(handles.item(static_cast<std::size_t>(parent)));
  // The new item's place in display order: after its parent and the parent's descendants.
  const int before = root ? tree_count(c) : parent + descendants(tree, parent_item);
  // This copy has to live until the message is sent, since pszText points into it; the structure
  // also wants a writable buffer.
  std::string caption = display_text(text);
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent_item;
  // Makes the item the last of its siblings. The position worked out above depends on this: with
  // any other order the lists would no longer follow the display order.
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = caption.data();
  insert.item.iImage = normal;
  insert.item.iSelectedImage = selected;
  insert.item.lParam = static_cast<LPARAM>(id.as_int());
  // The position in before had to be computed ahead of this call, because afterwards the new item
  // would itself be counted among the descendants.
  const auto item = reinterpret_cast<HTREEITEM>(
      SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
  // The number of items before the insertion. Lists that are shorter are padded up to it, so that
  // the new entry lands at its position and not further forward.
  const auto count = static_cast<std::size_t>(tree_count(c) - 1);
  for (xb::Array* list : {&handles, &ids, &cargo})
    if (list->size() < count) list->resize(count);
  // The count of entries ahead of the new one is also its 0-based index. A parent at position 2
  // with 3 descendants gives 5, so the new item becomes entry 6, right behind the parent's
  // subtree.
  const auto at = static_cast<std::size_t>(before);
  handles.items().insert(
      handles.begin() + static_cast<std::ptrdiff_t>(std::min(at, handles.size())),
      static_cast<long long>(reinterpret_cast<std::intptr_t>(item)));
  // Only a tree with ids keeps ids here; otherwise the same list holds the text the item was added
  // with.
  ids.items().insert(ids.begin() + static_cast<std::ptrdiff_t>(std::min(at, ids.size())),
                     by_id(c) ? id : text);
  cargo.items().insert(cargo.begin() + static_cast<std::ptrdiff_t>(std::min(at, cargo.size())),
                       xb::Value{});
}

// Expects a position already checked by checked_tree_position. Windows deletes the item together
// with its subtree, which is one unbroken run in display order, so the same run is cut from the
// three lists.
void delete_tree_item(Control c, int position) {
  const int before = tree_count(c);
  xb::Array handles = tree_list(c.page_map());
  SendMessageA(first_window(c), TVM_DELETEITEM, 0,
               static_cast<LPARAM>(handles.item(static_cast<std::size_t>(position)).as_int()));
  // The drop in the count tells how many entries to cut. Deleting position 3 with two descendants
  // gives 3, so the loop erases indexes 2 to 4, which are entries 3 to 5.
  const int gone = before - tree_count(c);
  for (xb::Value* slot_value : {&c.page_map(), &c.picture(), &c.type_info2()}) {
    xb::Array list = tree_list(*slot_value);
    auto& items = list.items();
    const auto from = std::min(items.size(), static_cast<std::size_t>(position - 1));
    const auto to = std::min(items.size(), from + static_cast<std::size_t>(gone));
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(from),
                items.begin() + static_cast<std::ptrdiff_t>(to));
    // A list that is still longer than the tree loses its surplus at the end, so that no entry
    // stands for an item that does not exist.
    if (items.size() > static_cast<std::size_t>(tree_count(c)))
      items.resize(static_cast<std::size_t>(tree_count(c)));
  }
}

// A tree item named by number or id; 0 after the fatal message when it does not exist.
int checked_tree_position(Control c, const xb::Value& ref, const char* bad_number,
                          const char* bad_id) {
  const int position = tree_position(c, ref);
  if (position < 1 || position > tree_count(c)) {
    fatal_error(by_id(c) ? bad_id : bad_number);
    return 0;
  }
  return position;
}

// The position must have been checked before, because the handle list is used without testing that
// it exists. The buffer limits the text to 1023 bytes and the closing zero.
std::string tree_text(Control c, int position) {
  char text[1024] = {};
  TVITEMA item{};
  item.mask = TVIF_TEXT;
  item.hItem = tree_item(xb::Array::of(c.page_map())->item(static_cast<std::size_t>(position)));
  item.pszText = text;
  item.cchTextMax = sizeof text;
  send_to(c, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return text;
}

// --- grids ----------------------------------------------------------------------------------

void update_grid_colors(Control c) { call_family("_UPDATEGRIDCOLORS", c.index()); }

}  // namespace

// The branches run from the special to the general type, and an entry that is not in use is
// ignored. The arguments start with the item itself; what follows depends on the type, such as
// parent, images and id for a tree.
void add_item(Control c, xb::Args a) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  const HWND h = first_window(c);
  if (type == "TREE") {
    add_tree_item(c, a);
  } else if (type == "COMBO") {
    // The value 1 in record item 1 marks the kind of combo box that is_combo_extend reports. Its
    // entries consist of two values and go through the COMBO...EX functions instead of plain
    // messages.
    if (record_item(c, 1).as_int() == 1)
      call_family("COMBOADDSTRINGEX", handle_value(h), a[0], a[1]);
    else
      SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(display_text(a[0]).c_str()));
  } else if (type.find("CHKLIST") != std::string_view::npos) {
    // The last argument is the check state, so new entries start unchecked.
    call_family("CHKLISTBOXADDITEM", handle_value(h), a[0], 1);
  } else if (is_list(c)) {
    SendMessageA(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list_text(c, a[0]).c_str()));
  } else if (is_grid(c)) {
    if (virtual_grid(c)) return;
    if (a[1].is_number())
      call_family("_ADDGRIDROW", c.name(), c.index(), a[0], a[1]);
    else
      call_family("_ADDGRIDROW", c.name(), c.index(), a[0]);
    // For grids enabled() serves as the switch for recolouring; set_array turns it off while it
    // adds many rows.
    if (c.enabled().as_bool()) update_grid_colors(c);
  } else if (type == "TBROWSE" && c.id().is_object()) {
    xb::send(c.id(), "ADDITEM", a[0]);
  }
}

// Items are counted from 1 here and from 0 by the Windows messages, hence item - 1. For a tree the
// number is an id or a position, depending on by_id.
void delete_item(Control c, int item) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  const HWND h = first_window(c);
  if (type == "TREE") {
    if (const int position =
            checked_tree_position(c, xb::Value(item), "DeleteItem Method: Invalid Item Specified.",
                                  "DeleteItem Method: Invalid Item Id."))
      delete_tree_item(c, position);
  } else if (is_list(c)) {
    SendMessageA(h, LB_DELETESTRING, static_cast<WPARAM>(item - 1), 0);
  } else if (type == "COMBO") {
    SendMessageA(h, CB_DELETESTRING, static_cast<WPARAM>(item - 1), 0);
    // Selects the entry that moved up into the gap: after deleting item 3 of 5, the former item 4
    // is selected. When the last entry was deleted, none has this index and the selection is
    // cleared.
    SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(item - 1), 0);
  } else if (is_grid(c)) {
    if (virtual_grid(c)) return;
    SendMessageA(h, LVM_DELETEITEM, static_cast<WPARAM>(item - 1), 0);
    // Record item 1 keeps the focused row, which may have changed with the deletion. The message
    // answers with a 0-based row or -1, so adding 1 gives the row number, or 0 when no row has the
    // focus.
    if (type == "GRID" && c.font_color().as_bool())
      if (auto record = xb::Array::of(c.type_record()))
        (*record)[0] = static_cast<long long>(
            SendMessageA(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED) + 1);
    update_grid_colors(c);
  } else if (type == "TBROWSE" && c.id().is_object()) {
    // The item number is not passed on; the browse object itself determines the row.
    xb::send(c.id(), "DELETEROW");
  }
}

void delete_all_items(Control c) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  const HWND h = first_window(c);
  if (type == "TREE") {
    SendMessageA(h, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    // The lists are replaced together with the tree's contents. Old entries left in them would
    // shift the positions of items added later and keep handles that are no longer valid.
    c.page_map() = xb::Array{};
    c.picture() = xb::Array{};
    c.type_info2() = xb::Array{};
  } else if (is_list(c)) {
    SendMessageA(h, LB_RESETCONTENT, 0, 0);
  } else if (type == "COMBO") {
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
  } else if (is_grid(c)) {
    if (virtual_grid(c)) return;
    SendMessageA(h, LVM_DELETEALLITEMS, 0, 0);
    // Item 1 is the focused row that delete_item keeps up to date. It is reset together with item
    // 17, and only when the record is long enough to hold both.
    if (type == "GRID" && c.font_color().as_bool())
      if (auto record = xb::Array::of(c.type_record()); record && record->size() >= 17) {
        (*record)[0] = 0;
        (*record)[16] = 0;
      }
  } else if (type == "TBROWSE" && c.id().is_object()) {
    // The object is asked first, and its rows are deleted only when it answers LISARRAY with true.
    if (xb::send(c.id(), "LISARRAY").as_bool()) xb::send(c.id(), "DELETEROW", true);
  }
}

// Trees and status bars change the text in place, while list and combo boxes have no message for
// that and get the entry deleted and inserted again at the same index.
void set_item(Control c, int item, const xb::Value& value) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  const HWND h = first_window(c);
  const auto index = static_cast<WPARAM>(item - 1);
  if (type == "TREE") {
    const int position =
        checked_tree_position(c, xb::Value(item), "Item Property: Invalid Item Reference.",
                              "Item Property: Invalid Item Id.");
    if (position == 0) return;
    std::string text = display_text(value);
    TVITEMA tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = tree_item(xb::Array::of(c.page_map())->item(static_cast<std::size_t>(position)));
    tv.pszText = text.data();
    SendMessageA(h, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  } else if (is_list(c)) {
    const bool multi = type.rfind("MULTI", 0) == 0;
    const bool check = type.find("CHKLIST") != std::string_view::npos;
    // The selection and the check state must be read before the entry is deleted, because both are
    // lost with it.
    const xb::Value selection = multi ? get_value(c) : xb::Value{};
    const xb::Value state = check ? check_state(c, item) : xb::Value{};
    SendMessageA(h, LB_DELETESTRING, index, 0);
    if (check)
      call_family("CHKLISTBOXINSERTITEM", handle_value(h), value, item, state);
    else
      SendMessageA(h, LB_INSERTSTRING, index,
                   reinterpret_cast<LPARAM>(list_text(c, value).c_str()));
    if (multi) {
      // Index -1 addresses all entries, so the selection is cleared first and then rebuilt from
      // the saved 1-based numbers; a saved 3 selects index 2.
      SendMessageA(h, LB_SETSEL, FALSE, -1);
      if (auto items = xb::Array::of(selection))
        for (const xb::Value& i : *items)
          SendMessageA(h, LB_SETSEL, TRUE, static_cast<LPARAM>(i.as_int() - 1));
    } else {
      // A list with single selection ends up with the changed item selected, whichever one was
      // selected before.
      SendMessageA(h, LB_SETCURSEL, index, 0);
    }
  } else if (type == "COMBO") {
    SendMessageA(h, CB_DELETESTRING, index, 0);
    if (record_item(c, 1).as_int() == 1) {
      // The array has its two values in the opposite order to add_item: the second element goes
      // where add_item passes its first argument. A value that is no array is passed with 0 as its
      // companion.
      auto pair = xb::Array::of(value);
      call_family("COMBOINSERTSTRINGEX", handle_value(h), pair ? pair->item(2) : value,
                  pair ? pair->item(1) : xb::Value(0), item);
    } else {
      SendMessageA(h, CB_INSERTSTRING, index,
                   reinterpret_cast<LPARAM>(display_text(value).c_str()));
    }
  } else if (is_grid(c)) {
    if (virtual_grid(c)) return;
    call_family("_SETGRIDITEM", c.index(), item, value);
    update_grid_colors(c);
  } else if (type == "MESSAGEBAR") {
    // With true as the last argument the function is given the new value; get_item uses the same
    // function with false to read it. Only when it does not answer true is the text set by
    // message.
    if (call_family("_ISOWNERDRAWSTATUSBARITEM", handle_value(h), item, value, true).as_bool()) {
      RECT r{};
      GetWindowRect(h, &r);
      // Position, size and stacking order are all left alone; the call is made only for
      // SWP_FRAMECHANGED, which has Windows work out the window's frame again.
      SetWindowPos(h, nullptr, 0, 0, 0, 0,
                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
    } else {
      SendMessageA(h, SB_SETTEXTA, index, reinterpret_cast<LPARAM>(display_text(value).c_str()));
    }
  }
}

// Gives nil for an entry that is not in use and for types without a branch here. A list whose
// record item 2 is true returns an array of columns instead of a string.
xb::Value get_item(Control c, int item) {
  if (!c.in_use()) return {};
  const std::string_view type = type_of(c);
  const HWND h = first_window(c);
  if (type == "TREE") {
    const int position =
        checked_tree_position(c, xb::Value(item), "Item Property: Invalid Item Reference.",
                              "Item Property: Invalid Item Id.");
    return position ? xb::Value(tree_text(c, position)) : xb::Value{};
  }
  if (is_list(c)) {
    const std::string text = list_item_text(h, item - 1, false);
    return record_item(c, 2).as_bool() ? split_at_tabs(text) : xb::Value(text);
  }
  if (type == "COMBO") return list_item_text(h, item - 1, true);
  if (is_grid(c)) {
    // The two functions take their arguments in opposite order: item and then control here,
    // control and then item in the next call.
    if (virtual_grid(c)) return call_family("_GETIVIRTUALITEM", item, c.index());
    return call_family("_GETGRIDITEM", c.index(), item);
  }
  if (type == "MESSAGEBAR") {
    // A string is the text of an owner-drawn part and is returned as it is; any other result means
    // that the status bar itself holds the text.
    const xb::Value owner =
        call_family("_ISOWNERDRAWSTATUSBARITEM", handle_value(h), item, xb::Value{}, false);
    if (owner.is_string()) return owner;
    // The low word of the answer is the length; the high word tells how the part is drawn and must
    // not get into the size.
    const auto n = LOWORD(SendMessageA(h, SB_GETTEXTLENGTHA, static_cast<WPARAM>(item - 1), 0));
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    SendMessageA(h, SB_GETTEXTA, static_cast<WPARAM>(item - 1),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(n);
    return text;
  }
  return {};
}

// Tabs are counted here although get_item has no branch for them, so control_array gives one nil
// for each page of a tab. Types without a branch count as 0.
int item_count(Control c) {
  if (!c.in_use()) return 0;
  const std::string_view type = type_of(c);
  if (type == "TREE") return tree_count(c);
  if (is_list(c)) return static_cast<int>(send_to(c, LB_GETCOUNT));
  if (type == "COMBO") return static_cast<int>(send_to(c, CB_GETCOUNT));
  if (is_grid(c)) return static_cast<int>(send_to(c, LVM_GETITEMCOUNT));
  if (type == "TAB") return static_cast<int>(send_to(c, TCM_GETITEMCOUNT));
  return 0;
}

xb::Value control_array(Control c) {
  xb::Array items;
  const int n = item_count(c);
  for (int i = 1; i <= n; ++i) items.push_back(get_item(c, i));
  return items;
}

// Replaces the whole contents. Anything but an array is ignored, and so is a control that is not
// in use.
void set_array(Control c, const xb::Value& items) {
  auto list = xb::Array::of(items);
  if (!c.in_use() || !list) return;
  const std::string_view type = type_of(c);
  if (is_list(c)) {
    c.range_min() = items;
    // Emptying the list loses the selection, so the value is read before and set again once the
    // new items are in.
    const xb::Value value = get_value(c);
    delete_all_items(c);
    for (const xb::Value& item : *list) add_item(c, xb::Args(const_cast<xb::Value*>(&item), 1));
    set_value(c, value);
  } else if (type == "COMBO") {
    // Two kinds of combo box are left unchanged: those with a text in type_info3(), and those
    // whose record item 1 is 1.
    if (c.type_info3().is_string() && !c.type_info3().as_string().empty()) return;
    auto record = xb::Array::of(c.type_record());
    if (!record || record->item(1).as_int() == 1) return;
    // The items are only stored, as record item 4; nothing is added here, and refresh_control is
    // what follows up on them.
    if (record->size() < 4) record->resize(4);
    (*record)[3] = items;
    refresh_control(c);
  } else if (is_grid(c)) {
    // The live column count: AddColumn and DeleteColumn keep the header up to date, not the
    // widths kept at definition.
    const HWND header = reinterpret_cast<HWND>(send_to(c, LVM_GETHEADER));
    const auto columns = static_cast<std::size_t>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    // Only the first row is measured against the columns. An empty array passes the check and
    // simply clears the grid.
    auto first = list->empty() ? std::nullopt : xb::Array::of(list->item(1));
    if (!list->empty() && (!first || first->size() != columns)) {
      fatal_error("Grid: ITEMS length mismatch.");
      return;
    }
    if (auto record = xb::Array::of(c.type_record())) {
      if (record->size() < 4) record->resize(4);
      (*record)[3] = items;
    }
    // add_item recolours the grid after a row whenever this flag is true, so 500 rows would mean
    // 500 passes. The old value is put back before the single pass at the end, which a disabled
    // grid skips.
    const bool redraw = c.enabled().as_bool();
    c.enabled() = false;  // colours once, after the last row
    delete_all_items(c);
    for (const xb::Value& item : *list) add_item(c, xb::Args(const_cast<xb::Value*>(&item), 1));
    c.enabled() = redraw;
    if (redraw) update_grid_colors(c);
  } else if (type == "TBROWSE" && c.id().is_object()) {
    xb::send(c.id(), "SETITEMS", items);
  }
}

// The control is verified before its entry is looked up. When back_color() holds a non-empty
// array, column 1 is written by the image function and not as an ordinary cell; get_cell makes the
// same distinction, and the two must stay alike.
xb::Value set_cell(const xb::Value& form, const xb::Value& grid, const xb::Value& row,
                   const xb::Value& col, const xb::Value& value) {
  verify_control_defined(form.as_string(), grid.as_string());
  const Control c = entry_of(grid.as_string(), form.as_string());
  auto images = xb::Array::of(c.back_color());
  if (images && !images->empty() && col.as_int() == 1)
    return xb::call("SETIMAGELISTVIEWITEMS", handle_value(first_window(c)), row, value);
  return call_family("_SETGRIDCELLVALUE", grid, form, row, col, value);
}

xb::Value get_cell(const xb::Value& form, const xb::Value& grid, const xb::Value& row,
                   const xb::Value& col) {
  verify_control_defined(form.as_string(), grid.as_string());
  const Control c = entry_of(grid.as_string(), form.as_string());
  auto images = xb::Array::of(c.back_color());
  if (images && !images->empty() && col.as_int() == 1)
    return xb::call("GETIMAGELISTVIEWITEMS", handle_value(first_window(c)), row);
  return call_family("_GETGRIDCELLVALUE", grid, form, row, col);
}

namespace {

Control named(const xb::Value& control, const xb::Value& form) {
  return entry_of(control.as_string(), form.as_string());
}

xb::Value add_item_export(xb::Args a) {
  // Drops the two names, so that add_item finds the item itself in a[0].
  add_item(named(a[0], a[1]), a.from(2));
  return {};
}
void delete_item_export(const xb::Value& control, const xb::Value& form, int item) {
  delete_item(named(control, form), item);
}
void delete_all_export(const xb::Value& control, const xb::Value& form) {
  delete_all_items(named(control, form));
}
xb::Value set_item_export(xb::Args a) {
  // A fifth argument is the control's index and replaces the lookup by name; get_item_export takes
  // it as its fourth.
  const Control c = a.count() >= 5 ? Control(static_cast<int>(a[4].as_int())) : named(a[0], a[1]);
  set_item(c, static_cast<int>(a[2].as_int()), a[3]);
  return {};
}
xb::Value get_item_export(xb::Args a) {
  const Control c = a.count() >= 4 ? Control(static_cast<int>(a[3].as_int())) : named(a[0], a[1]);
  return get_item(c, static_cast<int>(a[2].as_int()));
}
int item_count_export(const xb::Value& control, const xb::Value& form) {
  return item_count(named(control, form));
}
xb::Value control_array_export(const xb::Value& control, const xb::Value& form) {
  return control_array(named(control, form));
}
void set_array_export(const xb::Value& control, const xb::Value& form, const xb::Value& items) {
  set_array(named(control, form), items);
}
bool is_combo_extend(const xb::Value& control, const xb::Value& form) {
  const Control c = named(control, form);
  return type_of(c) == "COMBO" && record_item(c, 1).as_int() == 1;
}

// Gives up without a change when the image array is empty or not an array, when the tree has no
// handle list, or when no positive handle is found. A single image name serves both the normal and
// the selected state.
void tree_item_change_image(const xb::Value& tree, const xb::Value& form, int item,
                            const xb::Value& images) {
  const Control c = named(tree, form);
  auto names = xb::Array::of(images);
  auto handles = xb::Array::of(c.page_map());
  if (!names || names->empty() || !handles) return;
  const xb::Value handle = handles->item(static_cast<std::size_t>(tree_position(c, item)));
  if (handle.as_int() <= 0) return;
  TVITEMA tv{};
  tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  tv.hItem = tree_item(handle);
  tv.iImage = tree_image(c, names->item(1));
  tv.iSelectedImage = names->size() >= 2 ? tree_image(c, names->item(2)) : tv.iImage;
  send_to(c, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
}

// Reads the state when the fourth argument is not logical, and sets it otherwise. A wrong control
// type or an item outside 1 to item_count gives false in both cases.
xb::Value chk_list_item_state(xb::Args a) {
  const Control c = named(a[0], a[1]);
  const int item = static_cast<int>(a[2].as_int());
  if (!type_has(c, "CHKLIST") || item < 1 || item > item_count(c)) return false;
  const HWND h = first_window(c);
  if (!a[3].is_logical()) return check_state(c, item).as_int() == 2;
  // Saved before the box is changed and put back afterwards, so that setting a check mark leaves
  // the selection as it was.
  const xb::Value selection = get_value(c);
  call_family("CHKLIST_SETCHECKBOX", handle_value(h), item, a[3].as_bool() ? 2 : 1);
  if (type_of(c) == "MULTICHKLIST") {
    SendMessageA(h, LB_SETSEL, FALSE, -1);
    if (auto items = xb::Array::of(selection))
      for (const xb::Value& i : *items)
        SendMessageA(h, LB_SETSEL, TRUE, static_cast<LPARAM>(i.as_int() - 1));
  } else {
    // The saved value counts from 1, so 3 selects index 2, and 0 becomes -1, which clears the
    // selection.
    SendMessageA(h, LB_SETCURSEL, static_cast<WPARAM>(selection.as_int() - 1), 0);
  }
  return a[3];
}

xb::Value check_box_item_state(xb::Args a) {
  const Control c = named(a[0], a[1]);
  // Answers only for a grid whose record item 18 is true; otherwise the result is false and
  // nothing is set.
  if (!is_grid(c) || !record_item(c, 18).as_bool()) return false;
  const auto index = static_cast<WPARAM>(a[2].as_int() - 1);
  if (a[3].is_logical()) {
    ListView_SetCheckState(first_window(c), static_cast<int>(index), a[3].as_bool() ? TRUE : FALSE);
    return a[3];
  }
  return ListView_GetCheckState(first_window(c), static_cast<int>(index)) != 0;
}

xb::Value column_head_click(xb::Args a) {
  const Control c = named(a[0], a[1]);
  const HWND header = reinterpret_cast<HWND>(send_to(c, LVM_GETHEADER));
  const auto columns = static_cast<std::size_t>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  // The slot that holds the node cargo of a tree holds one code block per column for a grid. The
  // array is created on first use and grows with the header, but is never shortened here.
  if (!c.type_info2().is_array()) c.type_info2() = xb::Array{};
  xb::Array blocks = *xb::Array::of(c.type_info2());
  if (blocks.size() < columns) blocks.resize(columns);
  const long long column = a[2].as_int();
  if (column < 1 || static_cast<std::size_t>(column) > blocks.size())
    return fatal_error("Grid: Invalid Column Index.");
  // Only a code block is stored; any other fourth argument, or none, makes this a read of the
  // current one.
  if (a[3].is_block()) {
    blocks[static_cast<std::size_t>(column) - 1] = a[3];
    return {};
  }
  return blocks.item(static_cast<std::size_t>(column));
}

// Element i of the result is the 0-based column shown at the 0-based place i. A grid without
// columns gives an empty vector.
std::vector<int> column_order(Control c) {
  const HWND header = reinterpret_cast<HWND>(send_to(c, LVM_GETHEADER));
  const int n = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  std::vector<int> order(static_cast<std::size_t>(std::max(n, 0)));
  if (n > 0)
    send_to(c, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(n),
            reinterpret_cast<LPARAM>(order.data()));
  return order;
}

// Looks for the column's index in the order and returns its place, both counted from 1. With the
// order {2, 0, 1}, column 1 is index 0, found at i = 1, so the result is 2; an unknown column
// gives 0.
int column_display_position(const xb::Value& control, const xb::Value& form, int column) {
  const auto order = column_order(named(control, form));
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == column - 1) return static_cast<int>(i + 1);
  return 0;
}

int set_column_display_position(const xb::Value& control, const xb::Value& form, int column,
                                int position) {
  const Control c = named(control, form);
  auto order = column_order(c);
  const int old = column_display_position(control, form, column);
  // Returns early when the column is unknown, is already in place, or the target lies outside the
  // grid. In every case the caller gets the position from before the call.
  if (old == 0 || old == position || position < 1 ||
      static_cast<std::size_t>(position) > order.size())
    return old;
  // The column is taken out first, so the target index counts in the shortened list. Moving column
  // 1 to position 3 in {0, 1, 2, 3} gives {1, 2, 3} and then {1, 2, 0, 3}, where it stands third.
  order.erase(order.begin() + old - 1);
  order.insert(order.begin() + position - 1, column - 1);
  send_to(c, LVM_SETCOLUMNORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
  RedrawWindow(first_window(c), nullptr, nullptr, RDW_INVALIDATE);
  return old;
}

// Reads or writes one column's entry in the per-column array kept as the given record item. Fewer
// than five arguments mean a read, which gives true when no such array exists; a write returns
// nil.
xb::Value grid_property(xb::Args a) {
  const Control c = named(a[0], a[1]);
  const auto element = static_cast<std::size_t>(a[2].as_int());
  if (!a[3].is_number()) return typed_mismatch();
  const HWND header = reinterpret_cast<HWND>(send_to(c, LVM_GETHEADER));
  const auto columns = static_cast<std::size_t>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  const long long column = a[3].as_int();
  // A column outside the grid is no error: the answer is true and nothing is stored.
  if (column < 1 || static_cast<std::size_t>(column) > columns) return true;
  auto record = xb::Array::of(c.type_record());
  if (!record) return true;
  if (a.count() < 5) {
    auto list = xb::Array::of(record->item(element));
    return list ? list->item(static_cast<std::size_t>(column)) : xb::Value(true);
  }
  // The record and the column array are created or enlarged as needed before the value is stored,
  // so a property that was never defined can still be set.
  if (record->size() < element) record->resize(element);
  if (!(*record)[element - 1].is_array()) (*record)[element - 1] = xb::Array{};
  xb::Array list = *xb::Array::of((*record)[element - 1]);
  if (list.size() < columns) list.resize(columns);
  list[static_cast<std::size_t>(column) - 1] = a[4];
  // This property also lives in the window, which counts columns from 0, so it has to be passed on
  // as well as stored.
  if (element == 3)
    xb::call("SETGRIDCOLUMNJUSTIFY", handle_value(first_window(c)), column - 1, a[4]);
  // Reads each row and writes it back, so that the existing cells pass through _SETGRIDITEM again
  // with the new value already in the record.
  if (element == 13) {
    for (int row = 1; row <= item_count(c); ++row) set_item(c, row, get_item(c, row));
  }
  if (element == 31 && visual_styles_active()) theme_off(header);
  if (element == 31 || element == 32 || element == 33) SetFocus(first_window(c));
  xb::call("DOMETHOD", form_name_of(c), c.name(), "REFRESH");
  return {};
}

void column_width_limits(const xb::Value& control, const xb::Value& form, const xb::Value& limits) {
  const Control c = named(control, form);
  if (!is_grid(c)) return;
  auto list = xb::Array::of(limits);
  const HWND header = reinterpret_cast<HWND>(send_to(c, LVM_GETHEADER));
  const auto columns = static_cast<std::size_t>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  if (!list || list->size() != columns) return;
  // The pairs are all checked before anything is stored, so one malformed pair leaves the old
  // limits and the widths untouched.
  for (const xb::Value& pair : *list) {
    auto p = xb::Array::of(pair);
    if (!p || p->size() != 2 || !p->item(1).is_number() || !p->item(2).is_number()) return;
  }
  auto record = xb::Array::of(c.type_record());
  if (!record) return;
  if (record->size() < 25) record->resize(25);
  (*record)[24] = limits;
  for (std::size_t i = 0; i < columns; ++i) {
    auto p = xb::Array::of(list->item(i + 1));
    // Brings the present width within the new limits at once. With the pair {50, 200} a width of
    // 30 becomes 50, 250 becomes 200, and 120 stays. The message counts columns from 0, the array
    // from 1.
    const auto width = static_cast<long long>(send_to(c, LVM_GETCOLUMNWIDTH, i));
    const long long low = p->item(1).as_int(), high = p->item(2).as_int();
    if (width < low)
      send_to(c, LVM_SETCOLUMNWIDTH, i, static_cast<LPARAM>(low));
    else if (width > high)
      send_to(c, LVM_SETCOLUMNWIDTH, i, static_cast<LPARAM>(high));
  }
}

}  // namespace

// The raw entries receive the whole argument list, because they look at the number or type of
// arguments or pass part of them on. The others have a fixed parameter list that xb::function
// fills.
const xb::Exports control_item_exports{
    xb::raw("_ADDITEM", add_item_export),
    xb::function<delete_item_export>("_DELETEITEM"),
    xb::function<delete_all_export>("_DELETEALLITEMS"),
    xb::raw("_SETITEM", set_item_export),
    xb::raw("_GETITEM", get_item_export),
    xb::function<item_count_export>("_GETITEMCOUNT"),
    xb::function<control_array_export>("_GETCONTROLARRAY"),
    xb::function<set_array_export>("_SETARRAYTOCONTROL"),
    xb::function<tree_item_change_image>("TREEITEMCHANGEIMAGE"),
    xb::function<is_combo_extend>("_ISCOMBOEXTEND"),
    xb::raw("_SETGETCHKLISTITEMSTATE", chk_list_item_state),
    xb::raw("_SETGETCHECKBOXITEMSTATE", check_box_item_state),
    xb::raw("_SETGETCOLUMNHEADCLICK", column_head_click),
    xb::function<column_display_position>("_GETCOLUMNDISPLAYPOSITION"),
    xb::function<set_column_display_position>("_SETCOLUMNDISPLAYPOSITION"),
    xb::raw("_SETGETGRIDPROPERTY", grid_property),
    xb::function<column_width_limits>("_SETGRIDCOLUMNWIDTHLIMITS"),
};

}  // namespace velmora
