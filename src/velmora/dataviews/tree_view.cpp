// Thin functions over the tree-view control, for the tree, the event dispatcher and
// applications. Item handles cross as numbers.
#include "dataviews/tree_view.hpp"

#include <memory>
#include <vector>

#include "core/resource_module.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "dataviews/picture_lists.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// What every item inserted here carries as its lParam; the sort comparison receives it, so it
// names its own item.
struct ItemRecord {
  HTREEITEM handle = nullptr;
  int id = 0;
  bool node = false;
};

LPARAM item_param(HWND tree, HTREEITEM item) {
  TVITEMA it{};
  it.mask = TVIF_PARAM | TVIF_HANDLE;
  it.hItem = item;
  if (!item || !SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it))) return 0;
  return it.lParam;
}

ItemRecord* record_of(HWND tree, HTREEITEM item) {
  return reinterpret_cast<ItemRecord*>(item_param(tree, item));
}

// Takes charge of the records of an item and its descendants; the caller frees them once the
// items are deleted, so that whatever runs while they go (a selection change) still reads live
// records.
void take_records(HWND tree, HTREEITEM item, std::vector<std::unique_ptr<ItemRecord>>& taken) {
  if (ItemRecord* r = record_of(tree, item)) taken.emplace_back(r);
  for (HTREEITEM child = tree_next(tree, item, TVGN_CHILD); child;
       child = tree_next(tree, child, TVGN_NEXT))
    take_records(tree, child, taken);
}

std::vector<std::unique_ptr<ItemRecord>> take_all_records(HWND tree) {
  std::vector<std::unique_ptr<ItemRecord>> taken;
  for (HTREEITEM root = tree_next(tree, nullptr, TVGN_ROOT); root;
       root = tree_next(tree, root, TVGN_NEXT))
    take_records(tree, root, taken);
  return taken;
}

// A tree window that goes frees the records of the items it still holds.
LRESULT tree_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  if (message != WM_DESTROY) return call_next_procedure(hwnd, message, wparam, lparam);
  const auto taken = take_all_records(hwnd);
  const auto images =
      reinterpret_cast<HIMAGELIST>(SendMessageA(hwnd, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
  const LRESULT result = call_next_procedure(hwnd, message, wparam, lparam);
  if (images) ImageList_Destroy(images);
  return result;
}

bool has_child(HWND tree, HTREEITEM item) { return tree_next(tree, item, TVGN_CHILD) != nullptr; }

// Runs a long walk over the tree with its parent window disabled, so that no input reaches it
// in between; the parent is enabled again only when it was enabled before.
template <class F>
void with_parent_disabled(HWND tree, F walk) {
  const HWND parent = GetParent(tree);
  const bool was_enabled = parent && IsWindowEnabled(parent);
  if (parent) EnableWindow(parent, FALSE);
  walk();
  if (was_enabled) EnableWindow(parent, TRUE);
}

void expand_walk(HWND tree, HTREEITEM item, UINT action) {
  if (!has_child(tree, item)) return;
  SendMessageA(tree, TVM_EXPAND, action, reinterpret_cast<LPARAM>(item));
  for (HTREEITEM child = tree_next(tree, item, TVGN_CHILD); child;
       child = tree_next(tree, child, TVGN_NEXT))
    expand_walk(tree, child, action);
}

struct SortRule {
  HWND tree;
  bool case_sensitive;
  bool ascending;
  int node_position;
};

bool is_folder(HWND tree, const ItemRecord* r) {
  return r && (r->node || has_child(tree, r->handle));
}

int CALLBACK compare_items(LPARAM a, LPARAM b, LPARAM rule_param) {
  const auto& rule = *reinterpret_cast<const SortRule*>(rule_param);
  const auto* ra = reinterpret_cast<const ItemRecord*>(a);
  const auto* rb = reinterpret_cast<const ItemRecord*>(b);
  const std::string ta = ra ? tree_item_text(rule.tree, ra->handle) : std::string();
  const std::string tb = rb ? tree_item_text(rule.tree, rb->handle) : std::string();
  const bool fa = is_folder(rule.tree, ra);
  const bool fb = is_folder(rule.tree, rb);
  if (fa != fb && (rule.node_position == 0 || rule.node_position == 1)) {
    const int folder_first = fa ? -1 : 1;
    return rule.node_position == 0 ? folder_first : -folder_first;
  }
  const int c =
      rule.case_sensitive ? lstrcmpA(ta.c_str(), tb.c_str()) : lstrcmpiA(ta.c_str(), tb.c_str());
  return rule.ascending ? c : -c;
}

void sort_once(const SortRule& rule, HTREEITEM item) {
  TVSORTCB sort{};
  sort.hParent = item;
  sort.lpfnCompare = compare_items;
  sort.lParam = reinterpret_cast<LPARAM>(&rule);
  SendMessageA(rule.tree, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

void sort_walk(const SortRule& rule, HTREEITEM item) {
  if (!has_child(rule.tree, item)) return;
  sort_once(rule, item);
  for (HTREEITEM child = tree_next(rule.tree, item, TVGN_CHILD); child;
       child = tree_next(rule.tree, child, TVGN_NEXT))
    sort_walk(rule, child);
}

}  // namespace

HWND init_tree(HWND parent, int col, int row, int width, int height, int id, bool no_root_lines) {
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&classes);
  DWORD style =
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS;
  if (!no_root_lines) style |= TVS_LINESATROOT;
  const HWND tree = CreateWindowExA(
      WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", style, col, row, width, height, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), program_instance(), nullptr);
  if (tree) subclass_window(tree, tree_proc);
  return tree;
}

HTREEITEM add_tree_item(HWND tree, HTREEITEM parent, const std::string& text, int image,
                        int selected_image, int id, bool is_node) {
  auto record = std::make_unique<ItemRecord>(ItemRecord{.id = id, .node = is_node});
  std::string buffer = text.substr(0, 255);
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = buffer.data();
  insert.item.iImage = image;
  insert.item.iSelectedImage = selected_image;
  insert.item.lParam = reinterpret_cast<LPARAM>(record.get());
  const auto item = reinterpret_cast<HTREEITEM>(
      SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
  if (!item) return nullptr;
  record->handle = item;
  (void)record.release();  // the item owns it now
  return item;
}

std::optional<int> tree_item_id(HWND tree, HTREEITEM item) {
  TVITEMA it{};
  it.mask = TVIF_PARAM | TVIF_HANDLE;
  it.hItem = item;
  if (!item || !SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it)))
    return std::nullopt;
  const auto* r = reinterpret_cast<const ItemRecord*>(it.lParam);
  return r ? r->id : 0;
}

bool tree_item_node_flag(HWND tree, HTREEITEM item) {
  const ItemRecord* r = record_of(tree, item);
  return r && r->node;
}

void set_tree_item_node_flag(HWND tree, HTREEITEM item, bool flag) {
  if (ItemRecord* r = record_of(tree, item)) r->node = flag;
}

void tree_delete_item(HWND tree, HTREEITEM item) {
  if (!item) return;
  std::vector<std::unique_ptr<ItemRecord>> taken;
  take_records(tree, item, taken);
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}

void tree_delete_all_items(HWND tree) {
  const auto taken = take_all_records(tree);
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

HTREEITEM tree_next(HWND tree, HTREEITEM item, UINT relation) {
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

std::string tree_item_text(HWND tree, HTREEITEM item) {
  char buffer[256] = {};
  TVITEMA it{};
  it.mask = TVIF_TEXT | TVIF_HANDLE;
  it.hItem = item;
  it.pszText = buffer;
  it.cchTextMax = sizeof buffer;
  if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it))) return {};
  return buffer;
}

void tree_set_item_text(HWND tree, HTREEITEM item, std::string text) {
  if (text.size() > 255) text.resize(255);
  TVITEMA it{};
  it.mask = TVIF_TEXT | TVIF_HANDLE;
  it.hItem = item;
  it.pszText = text.data();
  SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
}

void tree_set_item_image(HWND tree, HTREEITEM item, int image, int selected_image) {
  TVITEMA it{};
  it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  it.hItem = item;
  it.iImage = image;
  it.iSelectedImage = selected_image;
  SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&it));
}

void tree_expand(HWND tree, HTREEITEM item, UINT action, bool recursive) {
  if (!recursive) {
    SendMessageA(tree, TVM_EXPAND, action, reinterpret_cast<LPARAM>(item));
    return;
  }
  with_parent_disabled(tree, [&] { expand_walk(tree, item, action); });
}

void tree_sort_children(HWND tree, HTREEITEM item, bool recursive, bool case_sensitive,
                        bool ascending, int node_position) {
  const SortRule rule{tree, case_sensitive, ascending, node_position};
  if (!recursive) {
    sort_once(rule, item);
    return;
  }
  with_parent_disabled(tree, [&] { sort_walk(rule, item); });
}

int tree_set_bitmaps(HWND tree, const xb::Value& pictures, bool no_transparent) {
  HIMAGELIST list = image_list_of_pictures(pictures, no_transparent);
  if (!list) return 0;
  const auto old = reinterpret_cast<HIMAGELIST>(
      SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list)));
  if (old && old != list) ImageList_Destroy(old);
  return ImageList_GetImageCount(list);
}

int tree_add_bitmap(HWND tree, const std::string& picture, bool no_transparent) {
  const auto list =
      reinterpret_cast<HIMAGELIST>(SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
  if (!list) return 0;
  add_picture_to_list(list, picture, no_transparent);
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
  return ImageList_GetImageCount(list);
}

namespace {

// --- the exported functions --------------------------------------------------------------------

HWND init_tree_export(HWND parent, int col, int row, int width, int height, int id,
                      const xb::Value&, const xb::Value&, int no_root_lines) {
  return init_tree(parent, col, row, width, height, id, no_root_lines == 1);
}

HTREEITEM add_tree_item_export(HWND tree, HTREEITEM parent, std::string_view text, int image,
                               int selected_image, int id, bool is_node) {
  return add_tree_item(tree, parent, std::string(text), image, selected_image, id, is_node);
}

HTREEITEM get_selection(HWND tree) { return tree_next(tree, nullptr, TVGN_CARET); }
void select_item(HWND tree, HTREEITEM item) {
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}
int get_selection_id(HWND tree) {
  const HTREEITEM item = get_selection(tree);
  return item ? tree_item_id(tree, item).value_or(0) : 0;
}
void delete_all_export(HWND tree, const xb::Value&) { tree_delete_all_items(tree); }
int get_count(HWND tree) { return static_cast<int>(SendMessageA(tree, TVM_GETCOUNT, 0, 0)); }
HTREEITEM get_root(HWND tree) { return tree_next(tree, nullptr, TVGN_ROOT); }
HTREEITEM get_child(HWND tree, HTREEITEM item) { return tree_next(tree, item, TVGN_CHILD); }
HTREEITEM get_parent(HWND tree, HTREEITEM item) { return tree_next(tree, item, TVGN_PARENT); }
HTREEITEM get_next_sibling(HWND tree, HTREEITEM item) { return tree_next(tree, item, TVGN_NEXT); }
HTREEITEM get_prev_sibling(HWND tree, HTREEITEM item) {
  return tree_next(tree, item, TVGN_PREVIOUS);
}
std::string get_item(HWND tree, HTREEITEM item) { return tree_item_text(tree, item); }
void set_item(HWND tree, HTREEITEM item, std::string_view text) {
  tree_set_item_text(tree, item, std::string(text));
}
long long get_item_state(HWND tree, HTREEITEM item, long long mask) {
  return static_cast<long long>(
      SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
}
xb::Value get_id(HWND tree, HTREEITEM item) {
  const auto id = tree_item_id(tree, item);
  return id ? xb::Value(*id) : xb::Value();
}
void expand_export(HWND tree, HTREEITEM item, int action, bool recursive) {
  tree_expand(tree, item, action == 1 ? TVE_COLLAPSE : TVE_EXPAND, recursive);
}
void sort_export(HWND tree, HTREEITEM item, bool recursive, bool case_sensitive, bool ascending,
                 int node_position) {
  tree_sort_children(tree, item, recursive, case_sensitive, ascending, node_position);
}
int init_bitmaps_export(HWND tree, const xb::Value& pictures, bool no_transparent) {
  return tree_set_bitmaps(tree, pictures, no_transparent);
}
int add_bitmap_export(HWND tree, std::string_view picture, bool no_transparent) {
  return tree_add_bitmap(tree, std::string(picture), no_transparent);
}

}  // namespace

const xb::Exports tree_view_exports{
    xb::function<init_tree_export>("INITTREE"),
    xb::function<init_bitmaps_export>("INITTREEVIEWBITMAP"),
    xb::function<add_bitmap_export>("ADDTREEVIEWBITMAP"),
    xb::function<add_tree_item_export>("ADDTREEITEM"),
    xb::function<get_selection>("TREEVIEW_GETSELECTION"),
    xb::function<select_item>("TREEVIEW_SELECTITEM"),
    xb::function<get_selection_id>("TREEVIEW_GETSELECTIONID"),
    xb::function<tree_delete_item>("TREEVIEW_DELETEITEM"),
    xb::function<delete_all_export>("TREEVIEW_DELETEALLITEMS"),
    xb::function<get_count>("TREEVIEW_GETCOUNT"),
    xb::function<get_root>("TREEVIEW_GETROOT"),
    xb::function<get_child>("TREEVIEW_GETCHILD"),
    xb::function<get_parent>("TREEVIEW_GETPARENT"),
    xb::function<get_next_sibling>("TREEVIEW_GETNEXTSIBLING"),
    xb::function<get_prev_sibling>("TREEVIEW_GETPREVSIBLING"),
    xb::function<get_item>("TREEVIEW_GETITEM"),
    xb::function<set_item>("TREEVIEW_SETITEM"),
    xb::function<tree_set_item_image>("TREEITEM_SETIMAGEINDEX"),
    xb::function<get_item_state>("TREEVIEW_GETITEMSTATE"),
    xb::function<get_id>("TREEITEM_GETID"),
    xb::function<set_tree_item_node_flag>("TREEITEM_SETNODEFLAG"),
    xb::function<tree_item_node_flag>("TREEITEM_GETNODEFLAG"),
    xb::function<expand_export>("TREEVIEW_EXPANDCHILDRENRECURSIVE"),
    xb::function<sort_export>("TREEVIEW_SORTCHILDRENRECURSIVECB"),
};

}  // namespace velmora
