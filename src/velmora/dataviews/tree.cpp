// DEFINE TREE ... END TREE: the definition block, the item lists of the control, and the
// functions that turn positions and ids into item handles and back.
#include <commctrl.h>

#include <algorithm>
#include <unordered_map>

#include "controlcore/control_definition.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/win32.hpp"
#include "dataviews/split_band.hpp"
#include "dataviews/tree_view.hpp"
#include "velmora/trees.hpp"
#include "windows/event_info.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// Highest stack level that add_declared reads a parent from; it clamps the current level to 1
// through this.
constexpr int max_depth = 255;

/// A tree's entry, with the reused slots under their true names.
class Tree {
 public:
  explicit Tree(Control c) noexcept : c_(c) {}
  Control control() const noexcept { return c_; }
  HWND window() const noexcept { return to_handle<HWND>(c_.handle()); }
  /// Item handles in definition order (position -> handle).
  xb::Value& handles() const noexcept { return c_.page_map(); }
  /// Item ids, parallel to the handles.
  xb::Value& ids() const noexcept { return c_.picture(); }
  /// Cargo values, parallel to the handles.
  xb::Value& cargo() const noexcept { return c_.type_info2(); }
  // Decides what a program's item values mean: when true they are looked up among the ids, when
  // false they are 1-based positions.
  bool item_ids() const noexcept { return c_.type_info1().as_bool(); }

 private:
  Control c_;
};

bool is_tree(Control c) noexcept { return c.in_use() && c.type().as_string() == "TREE"; }

// A value that holds no array counts as an empty list, so callers need no test of their own.
std::size_t count_of(const xb::Value& list) {
  const xb::ArrayData* a = list.array_data();
  return a ? a->items.size() : 0;
}

// Positions of handles and ids, for lookups that would otherwise walk the lists; each answer
// is checked against the live list, and the index is rebuilt when the list has changed.
class PositionIndex {
 public:
  // Answers the 1-based position of a key, or 0 when it is absent or the value is no array. With
  // the list 40, 70, 40 the backward walk stores 40 at 3 and 70 at 2, then overwrites 40 with 1. A
  // key that is not in the list costs a full rebuild on each call.
  std::size_t find(const xb::Value& list, long long key) {
    const xb::ArrayData* a = list.array_data();
    if (!a) return 0;
    // A remembered position counts only while the live list still holds the key there, because
    // nothing tells the index when a list is replaced.
    if (const auto it = positions_.find(key); it != positions_.end() && valid(a, it->second, key))
      return it->second;
    positions_.clear();
    for (std::size_t i = a->items.size(); i > 0; --i)
      positions_[a->items[i - 1].as_int()] = i;  // the first position wins
    const auto it = positions_.find(key);
    return it != positions_.end() ? it->second : 0;
  }

 private:
  // The bounds are tested before the element is read, since the list may be shorter now than when
  // the position was stored.
  static bool valid(const xb::ArrayData* a, std::size_t pos, long long key) {
    return pos >= 1 && pos <= a->items.size() && a->items[pos - 1].as_int() == key;
  }
  std::unordered_map<long long, std::size_t> positions_;
};

// One index for each list: with a shared one, every rebuild for handles would throw away the
// positions of the ids, and the other way round.
struct TreeIndexes {
  PositionIndex by_handle;
  PositionIndex by_id;
};

// One pair per window handle, created on first use and kept between calls. Windows may give the
// same handle to a later tree; the check in PositionIndex::find then rejects positions that no
// longer fit. The reference stays good when other trees are added, as unordered_map does not move
// its elements.
TreeIndexes& indexes_of(Tree t) {
  static std::unordered_map<HWND, TreeIndexes> all;
  return all[t.window()];
}

// The position (1-based) of an item given as a position or, with ITEMIDS, as an id; 0 when
// unknown.
std::size_t position_of(Tree t, const xb::Value& item) {
  // Text, NIL and other values that are no numbers count as unknown items, not as errors.
  if (!item.is_number()) return 0;
  const long long n = item.as_int();
  // Ids may come in any order, so they are searched for; a position needs only a range check. In a
  // tree of 5 items, 5 gives 5, while 0 and 6 give 0.
  if (t.item_ids()) return indexes_of(t).by_id.find(t.ids(), n);
  return n >= 1 && static_cast<std::size_t>(n) <= count_of(t.handles())
             ? static_cast<std::size_t>(n)
             : 0;
}

// Takes a result of position_of: 0 gives null, and any other position must lie within the handle
// list, as it is not tested again here.
HTREEITEM handle_at(Tree t, std::size_t pos) {
  if (pos == 0) return nullptr;
  return to_handle<HTREEITEM>(t.handles().array_data()->items[pos - 1]);
}

HTREEITEM handle_of(Tree t, const xb::Value& item) { return handle_at(t, position_of(t, item)); }

// The value (position, or id with ITEMIDS) of an item handle; NIL when it is not in the lists.
xb::Value value_of(Tree t, HTREEITEM item) {
  if (!item) return {};
  // With ids the answer is read from the item in the control and does not depend on the stored
  // lists. A position has to be found in the handle list, which is filled by end_tree.
  if (t.item_ids()) {
    if (auto id = tree_item_id(t.window(), item)) return *id;
    return {};
  }
  const std::size_t pos = indexes_of(t).by_handle.find(t.handles(), handle_value(item).as_int());
  return pos ? xb::Value(static_cast<long long>(pos)) : xb::Value();
}

// --- the definition state ------------------------------------------------------------------

xb::Array stack() {
  // The array returned shares its data with the slot; add_declared relies on this when it pushes
  // and overwrites parents without storing the stack back.
  xb::Value& s = slot(Slot::tree_node_stack);
  if (!s.is_array()) s = xb::Value::array();
  return *xb::Array::of(s);
}

int level() { return static_cast<int>(slot(Slot::tree_level).as_int()); }

// Null outside a definition and after a define_tree that returned early; add_declared and end_tree
// then do nothing.
HWND defining_tree() { return to_handle<HWND>(slot(Slot::tree_handle)); }

xb::Array list_slot(Slot s) {
  if (!slot(s).is_array()) slot(s) = xb::Value::array();
  return *xb::Array::of(slot(s));
}

// The cargo values of the tree being defined: the named global "_QVL_aNodeItemCargo", held here
// as well so that each item does not look it up by name.
xb::Value& defining_cargo() {
  static xb::Value held;
  return held;
}

// The same new array goes into the held value and the global. Replacing only one of them would
// part the list that items are pushed to from the one the program sees by name.
void start_cargo_list() {
  defining_cargo() = xb::Value::array();
  global_set("_QVL_aNodeItemCargo", defining_cargo());
}

xb::Value& cargo_list() {
  if (!defining_cargo().is_array()) start_cargo_list();
  return defining_cargo();
}

// The image of an item declared with its own pictures: added to the tree's image list, one
// picture serving for both states; none (-1) when the tree has no image list.
std::pair<int, int> own_images(HWND tree, const std::vector<std::string>& pictures, int normal,
                               int selected) {
  if (pictures.empty()) return {normal, selected};
  const Control c(static_cast<int>(slot(Slot::tree_index).as_int()));
  const xb::ArrayData* record = c.type_record().array_data();
  // Element 4 of the record stored by define_tree is the no-transparent choice; a missing or
  // shorter record counts as transparent.
  const bool opaque = record && record->items.size() >= 4 && record->items[3].as_bool();
  // The result is used as the new number of images, so the index is one less. After four standard
  // pictures the first own picture makes 5 and gets index 4; a second makes 6 and gets index 5.
  int count = tree_add_bitmap(tree, pictures.front(), opaque);
  if (count == 0) return {-1, -1};
  const int first = count - 1;
  int second = first;
  if (pictures.size() > 1) {
    count = tree_add_bitmap(tree, pictures[1], opaque);
    second = count - 1;
  }
  return {first, second};
}

// Appends one node or item under the innermost open node. At level 1 the parent is stack entry 1,
// which is 0, so the item goes to the top level. A node declared there writes its handle to entry
// 2 and raises the level to 2, and what follows becomes its child.
void add_declared(std::string_view caption, const std::vector<std::string>& pictures, int id,
                  const xb::Value& cargo, bool node) {
  const HWND tree = defining_tree();
  if (!tree) return;
  const xb::Array s = stack();
  const int at = std::clamp(level(), 1, max_depth);
  while (s.size() < static_cast<std::size_t>(at)) s.push_back(0);
  const auto parent = to_handle<HTREEITEM>(s.item(static_cast<std::size_t>(at)));
  // The standard indexes follow the order of the four pictures set in define_tree: 0 and 1 for a
  // node, normal and selected, then 2 and 3 for an item.
  const auto [image, selected] = own_images(tree, pictures, node ? 0 : 2, node ? 1 : 3);
  const HTREEITEM item =
      add_tree_item(tree, parent, std::string(caption), image, selected, id, node);
  // The three lists grow together, one element per declaration, even when the cargo is NIL.
  // Lookups by position, by id and of cargo all rest on this equal order.
  list_slot(Slot::tree_item_handles).push_back(handle_value(item));
  list_slot(Slot::tree_item_ids).push_back(id);
  xb::Array::of(cargo_list())->push_back(cargo);
  if (node) {
    const int next = at + 1;
    slot(Slot::tree_level) = next;
    // Deeper than the stack: it grows, so that every END NODE finds its parent again.
    while (s.size() < static_cast<std::size_t>(next)) s.push_back(0);
    // The index counts from 0 here, while item() above counts from 1, so this is entry number
    // next. A later sibling node overwrites it, which is why end_tree_node need not clear it.
    s[static_cast<std::size_t>(next) - 1] = handle_value(item);
  }
}

// --- the kind ----------------------------------------------------------------------------------

Answer tree_notify(Control c, NMHDR& header) {
  // Both selection codes are taken, because a tree sends the ANSI or the wide one according to its
  // parent's notification format. The answer nullopt marks a notification not dealt with here,
  // while 0 means its event has been run.
  switch (header.code) {
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: run_control_event(c.on_change(), c, ""); return 0;
    case NM_DBLCLK: run_control_event(c.on_dbl_click(), c, ""); return 0;
    case NM_SETFOCUS: run_control_event(c.on_got_focus(), c, ""); return 0;
    case NM_KILLFOCUS: run_control_event(c.on_lost_focus(), c, ""); return 0;
    default: return std::nullopt;
  }
}

// Nothing selected gives 0 instead of NIL, and so does a selected item that has no value in the
// lists.
xb::Value tree_get_value(Control c) {
  const Tree t(c);
  const HTREEITEM item = tree_next(t.window(), nullptr, TVGN_CARET);
  const xb::Value v = value_of(t, item);
  return v.is_nil() ? xb::Value(0) : v;
}

// An unknown position is ignored, whereas an unknown id is a fatal error.
void tree_set_value(Control c, const xb::Value& v) {
  const Tree t(c);
  const HTREEITEM item = handle_of(t, v);
  if (!item) {
    if (t.item_ids()) fatal_error("Value Property: Invalid TreeItem Reference.");
    return;
  }
  // When the selection moves, the control sends its selection-changed notification, so the
  // program's change event can run from here just as after a click.
  SendMessageA(t.window(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

const ControlKindRegistration tree_kind{ControlKind{
    .types = {"TREE"},
    .get_value = tree_get_value,
    .set_value = tree_set_value,
    .notify = tree_notify,
}};

}  // namespace

// Opens a definition: resets the shared slots, creates and styles the window, fills the control's
// entry and runs the init event. The slots then carry the state from call to call, as nodes and
// items add to them until end_tree hands the lists to the entry.
void define_tree(const TreeOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINETREE", caller);
  // Cleared before the control is requested: if that fails and the function returns, the nodes,
  // items and end_tree that follow find no window and do nothing.
  slot(Slot::tree_handle) = 0;
  slot(Slot::tree_level) = 1;
  xb::Array nodes;
  // Entry 1 is the null handle, the parent of the top-level items.
  nodes.push_back(0);
  slot(Slot::tree_node_stack) = nodes;
  slot(Slot::tree_item_handles) = xb::Value::array();
  slot(Slot::tree_item_ids) = xb::Value::array();
  slot(Slot::tree_item_ids_enabled) = o.item_ids;
  start_cargo_list();
  auto d = ControlDefinition::begin(CommonRequest{.type = "TREE",
                                                  .name = o.name,
                                                  .parent = o.parent,
                                                  .row = o.row.value_or(0),
                                                  .col = o.col.value_or(0),
                                                  .font_name = o.font_name,
                                                  .font_size = o.font_size,
                                                  .bold = o.bold,
                                                  .italic = o.italic,
                                                  .underline = o.underline,
                                                  .strike_out = o.strike_out});
  if (!d) return;
  // Kept for end_tree, since there is no item to select yet; 0 means no selection.
  slot(Slot::tree_value) = o.value.is_number() ? o.value : xb::Value(0);
  const int width = o.width.value_or(120);
  const int height = o.height.value_or(120);
  const HWND split_box = split_box_of(d->form(), o.row, o.col);
  const HWND tree =
      init_tree(split_box ? split_box : d->parent_window(), split_box ? 0 : d->col(),
                split_box ? 0 : d->row(), width, height, new_command_id(), o.no_root_button);
  if (split_box) add_split_band(tree, split_box, width, o.band_break, "TREE");
  slot(Slot::tree_handle) = handle_value(tree);
  // With a single picture front() and back() are the same, so it serves both states, and items
  // without pictures borrow those of the nodes. The whole set is made only when node pictures are
  // given.
  if (!o.node_pictures.empty()) {
    const std::string& node = o.node_pictures.front();
    const std::string& node_selected = o.node_pictures.back();
    const std::string& item = o.item_pictures.empty() ? node : o.item_pictures.front();
    const std::string& item_selected =
        o.item_pictures.empty() ? node_selected : o.item_pictures.back();
    tree_set_bitmaps(tree, xb::Value::array({node, node_selected, item, item_selected}),
                     o.no_transparent);
  }
  const HFONT font = d->apply_font(tree);
  d->register_entry(handle_value(tree), width, height, font);
  if (auto back = to_color(o.back_color)) SendMessageA(tree, TVM_SETBKCOLOR, 0, colorref(*back));
  if (auto fore = to_color(o.font_color)) SendMessageA(tree, TVM_SETTEXTCOLOR, 0, colorref(*fore));
  if (auto line = to_color(o.line_color)) SendMessageA(tree, TVM_SETLINECOLOR, 0, colorref(*line));
  if (o.indent) SendMessageA(tree, TVM_SETINDENT, static_cast<WPARAM>(*o.indent), 0);
  if (o.item_height) SendMessageA(tree, TVM_SETITEMHEIGHT, static_cast<WPARAM>(*o.item_height), 0);

  const Control c = d->entry();
  c.on_click() = "";
  // The handle, cargo and id lists start empty and are filled by end_tree. Code that runs earlier,
  // such as the init event below, finds no item by position or id.
  c.page_map() = xb::Value::array();
  c.value() = xb::Value();
  c.type_info1() = o.item_ids;
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.on_dbl_click() = o.on_dbl_click.or_empty_text();
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.type_info2() = xb::Value::array();
  c.type_info3() = 0;
  c.picture() = xb::Value::array();
  c.help_id() = o.help_id;
  xb::Array node_pictures;
  for (const auto& p : o.node_pictures) node_pictures.push_back(p);
  xb::Array item_pictures;
  for (const auto& p : o.item_pictures) item_pictures.push_back(p);
  c.type_record() = xb::Value::array({0, node_pictures, item_pictures, o.no_transparent});
  // own_images and end_tree reach the entry through this index, so it must be set before the first
  // node is declared.
  slot(Slot::tree_index) = c.index();
  d->finish(tree, o.tooltip);
  if (o.on_init.given()) run_control_event(o.on_init.value(), c, "");
}

void define_tree_node(std::string_view caption, const std::vector<std::string>& pictures, int id,
                      const xb::Value& cargo) {
  add_declared(caption, pictures, id, cargo, true);
}

// Held at 1 or more, so a surplus END NODE leaves later items at the top level.
void end_tree_node() { slot(Slot::tree_level) = std::max(1, level() - 1); }

void define_tree_item(std::string_view caption, const std::vector<std::string>& pictures, int id,
                      const xb::Value& cargo) {
  add_declared(caption, pictures, id, cargo, false);
}

// Closes the definition and applies the starting value. The window handle is tested besides the
// entry, because a define_tree that returned early leaves tree_index as it was, perhaps naming the
// tree before.
void end_tree() {
  const Control c(static_cast<int>(slot(Slot::tree_index).as_int()));
  if (!is_tree(c) || !defining_tree()) return;
  const Tree t(c);
  // The lists must be in the entry before the selection below, since tree_set_value looks the
  // value up there.
  t.handles() = slot(Slot::tree_item_handles);
  t.ids() = slot(Slot::tree_item_ids);
  // The tree gets an array of its own, apart from the one the global names.
  auto copy = xb::Array::of(cargo_list())->items();
  xb::Array cargo;
  cargo.items() = copy;
  t.cargo() = cargo;
  // In a tree of 5 items the position 7 selects nothing. With ITEMIDS the value 7 goes on to
  // tree_set_value, which raises the fatal error if no item has that id. Values of 0 and below
  // select nothing in either case.
  const xb::Value value = slot(Slot::tree_value);
  // By position only within the items; an unknown id is an error.
  if (value.as_int() > 0 &&
      (t.item_ids() || value.as_int() <= SendMessageA(t.window(), TVM_GETCOUNT, 0, 0)))
    tree_set_value(c, value);
  // A fresh list parts the global from the finished tree, and the zero handle makes stray
  // declarations do nothing until the next definition.
  start_cargo_list();
  slot(Slot::tree_handle) = 0;
}

namespace {

// --- the value functions, (cControl, cForm, ...) --------------------------------------------

std::optional<Tree> tree_named(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  if (!is_tree(c)) return std::nullopt;
  return Tree(c);
}

// Walks from the given item through its later siblings without going down into their children. A
// null start gives NIL, not an empty array.
xb::Value values_of(Tree t, HTREEITEM first) {
  xb::Array values;
  for (HTREEITEM i = first; i; i = tree_next(t.window(), i, TVGN_NEXT))
    values.push_back(value_of(t, i));
  if (values.empty()) return {};
  return values;
}

HTREEITEM get_handle(std::string_view control, std::string_view form, const xb::Value& item) {
  auto t = tree_named(control, form);
  return t ? handle_of(*t, item) : nullptr;
}

xb::Value get_root_value(std::string_view control, std::string_view form) {
  auto t = tree_named(control, form);
  return t ? value_of(*t, tree_next(t->window(), nullptr, TVGN_ROOT)) : xb::Value();
}

// A top-level item has no parent: tree_next then gives null, which value_of turns into NIL.
xb::Value get_parent_value(std::string_view control, std::string_view form, const xb::Value& item) {
  auto t = tree_named(control, form);
  if (!t) return {};
  const HTREEITEM h = handle_of(*t, item);
  return h ? value_of(*t, tree_next(t->window(), h, TVGN_PARENT)) : xb::Value();
}

xb::Value get_all_values(std::string_view control, std::string_view form) {
  auto t = tree_named(control, form);
  if (!t) return {};
  const std::size_t n = count_of(t->handles());
  if (n == 0) return {};
  if (t->item_ids()) {
    // The ids go into a new array, so what the caller does to the result leaves the tree's own
    // list as it is.
    xb::Array ids;
    ids.items() = t->ids().array_data()->items;
    return ids;
  }
  xb::Array all;
  for (std::size_t i = 1; i <= n; ++i) all.push_back(static_cast<long long>(i));
  return all;
}

xb::Value get_child_values(std::string_view control, std::string_view form, const xb::Value& item) {
  auto t = tree_named(control, form);
  if (!t) return {};
  const HTREEITEM h = handle_of(*t, item);
  return h ? values_of(*t, tree_next(t->window(), h, TVGN_CHILD)) : xb::Value();
}

// Siblings are reached through the parent's first child, so the list includes the item itself.
// Without a parent the walk starts at the first top-level item; when that item is the one asked
// about, the answer is NIL.
xb::Value get_sibling_values(std::string_view control, std::string_view form,
                             const xb::Value& item) {
  auto t = tree_named(control, form);
  if (!t) return {};
  const HWND w = t->window();
  const HTREEITEM h = handle_of(*t, item);
  if (!h || h == tree_next(w, nullptr, TVGN_ROOT)) return {};
  const HTREEITEM parent = tree_next(w, h, TVGN_PARENT);
  return values_of(*t,
                   parent ? tree_next(w, parent, TVGN_CHILD) : tree_next(w, nullptr, TVGN_ROOT));
}

// First in definition order, taken from the lists and not from the control.
xb::Value get_first_item_value(std::string_view control, std::string_view form) {
  auto t = tree_named(control, form);
  if (!t || count_of(t->handles()) == 0) return {};
  return t->item_ids() ? t->ids().array_data()->items.front() : xb::Value(1);
}

// Asks the control for a child, whatever the node flag says, so a NODE block with nothing declared
// inside it answers false.
bool is_true_node(std::string_view control, std::string_view form, const xb::Value& item) {
  auto t = tree_named(control, form);
  const HTREEITEM h = t ? handle_of(*t, item) : nullptr;
  return h && tree_next(t->window(), h, TVGN_CHILD) != nullptr;
}

void set_node_flag(std::string_view control, std::string_view form, const xb::Value& item,
                   bool flag) {
  auto t = tree_named(control, form);
  if (const HTREEITEM h = t ? handle_of(*t, item) : nullptr)
    set_tree_item_node_flag(t->window(), h, flag);
}

bool get_node_flag(std::string_view control, std::string_view form, const xb::Value& item) {
  auto t = tree_named(control, form);
  const HTREEITEM h = t ? handle_of(*t, item) : nullptr;
  // The handle is null whenever there is no tree, so testing it first also guards the use of t.
  return h && tree_item_node_flag(t->window(), h);
}

bool is_expanded(std::string_view control, std::string_view form, const xb::Value& item) {
  auto t = tree_named(control, form);
  const HTREEITEM h = t ? handle_of(*t, item) : nullptr;
  return h &&
         (SendMessageA(t->window(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(h), TVIS_EXPANDED) &
          TVIS_EXPANDED) != 0;
}

// Answers the cargo as it was and, given a fourth argument, replaces it in the tree's own list.
// The number of arguments is tested and not the value: passing NIL stores NIL, while leaving the
// argument out only reads.
xb::Value node_item_cargo(xb::Args a) {
  auto t = tree_named(a[0].as_string(), a[1].as_string());
  if (!t) return {};
  const std::size_t pos = position_of(*t, a[2]);
  xb::ArrayData* cargo = t->cargo().array_data();
  if (pos == 0 || !cargo || pos > cargo->items.size()) return {};
  xb::Value old = cargo->items[pos - 1];
  if (a.count() >= 4) cargo->items[pos - 1] = a[3];
  return old;
}

// The common part of _COLLAPSE and _EXPAND; an unknown tree or item is passed over in silence.
void expand_or_collapse(std::string_view control, std::string_view form, const xb::Value& item,
                        bool recursive, UINT action) {
  auto t = tree_named(control, form);
  if (const HTREEITEM h = t ? handle_of(*t, item) : nullptr)
    tree_expand(t->window(), h, action, recursive);
}
void collapse(std::string_view control, std::string_view form, const xb::Value& item,
              bool recursive) {
  expand_or_collapse(control, form, item, recursive, TVE_COLLAPSE);
}
void expand(std::string_view control, std::string_view form, const xb::Value& item,
            bool recursive) {
  expand_or_collapse(control, form, item, recursive, TVE_EXPAND);
}

// A NIL item stands for the first top-level item, while a value that is given but unknown sorts
// nothing. Options left out mean recursive, ascending and node position 2.
void item_sort(std::string_view control, std::string_view form, const xb::Value& item,
               std::optional<bool> recursive, bool case_sensitive, std::optional<bool> ascending,
               std::optional<int> node_position) {
  auto t = tree_named(control, form);
  if (!t) return;
  const HTREEITEM h =
      item.is_nil() ? tree_next(t->window(), nullptr, TVGN_ROOT) : handle_of(*t, item);
  if (!h) return;
  tree_sort_children(t->window(), h, recursive.value_or(true), case_sensitive,
                     ascending.value_or(true), node_position.value_or(2));
}

void define_node_export(std::string_view caption, const std::vector<std::string>& pictures, int id,
                        const xb::Value& cargo) {
  define_tree_node(caption, pictures, id, cargo);
}
void define_item_export(std::string_view caption, const std::vector<std::string>& pictures, int id,
                        const xb::Value& cargo) {
  define_tree_item(caption, pictures, id, cargo);
}

}  // namespace

// The names by which xBase code calls these functions. TREENODEITEMCARGO is registered raw because
// it needs the count of the arguments passed.
const xb::Exports tree_exports{
    definer<define_tree>("_DEFINETREE"),
    xb::function<define_node_export>("_DEFINETREENODE"),
    xb::function<end_tree_node>("_ENDTREENODE"),
    xb::function<define_item_export>("_DEFINETREEITEM"),
    xb::function<end_tree>("_ENDTREE"),
    xb::function<get_handle>("TREEITEMGETHANDLE"),
    xb::function<get_root_value>("TREEITEMGETROOTVALUE"),
    xb::function<get_parent_value>("TREEITEMGETPARENTVALUE"),
    xb::function<get_all_values>("TREEITEMGETALLVALUES"),
    xb::function<get_child_values>("TREEITEMGETCHILDVALUES"),
    xb::function<get_sibling_values>("TREEITEMGETSIBLINGVALUES"),
    xb::function<get_first_item_value>("TREEITEMGETFIRSTITEMVALUE"),
    xb::function<is_true_node>("TREEITEMISTRUENODE"),
    xb::function<set_node_flag>("TREEITEMSETNODEFLAG"),
    xb::function<get_node_flag>("TREEITEMGETNODEFLAG"),
    xb::function<is_expanded>("TREEITEMISEXPAND"),
    xb::raw("TREENODEITEMCARGO", node_item_cargo),
    xb::function<collapse>("_COLLAPSE"),
    xb::function<expand>("_EXPAND"),
    xb::function<item_sort>("TREEITEMSORT"),
};

}  // namespace velmora
