// The tree-view layer that the tree is built on. Every item inserted here carries a record of
// its own (handle, id, node flag) as its lParam; the record is freed when the item, or one of
// its ancestors, is deleted through these functions, or when the tree window is destroyed.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

#include "xbase/value.hpp"

namespace velmora {

/// A tree view (INITTREE): buttons, lines, selection always shown; lines at the root unless
/// `no_root_lines`.
HWND init_tree(HWND parent, int col, int row, int width, int height, int id, bool no_root_lines);
/// Inserts an item at the end of the parent's children (a root item for a null parent) and
/// attaches its record (ADDTREEITEM).
HTREEITEM add_tree_item(HWND tree, HTREEITEM parent, const std::string& text, int image,
                        int selected_image, int id, bool is_node);
/// The id of an item's record; none when the item has no record or cannot be read.
std::optional<int> tree_item_id(HWND tree, HTREEITEM item);
bool tree_item_node_flag(HWND tree, HTREEITEM item);
void set_tree_item_node_flag(HWND tree, HTREEITEM item, bool flag);
/// Frees the records of an item and its descendants, then deletes it (TREEVIEW_DELETEITEM).
void tree_delete_item(HWND tree, HTREEITEM item);
/// Deletes every item, freeing each record once the item is gone (TREEVIEW_DELETEALLITEMS).
void tree_delete_all_items(HWND tree);
HTREEITEM tree_next(HWND tree, HTREEITEM item, UINT relation);
std::string tree_item_text(HWND tree, HTREEITEM item);
void tree_set_item_text(HWND tree, HTREEITEM item, std::string text);
void tree_set_item_image(HWND tree, HTREEITEM item, int image, int selected_image);
/// Expands (TVE_EXPAND) or collapses (TVE_COLLAPSE) an item, with all its descendants when
/// `recursive`.
void tree_expand(HWND tree, HTREEITEM item, UINT action, bool recursive);
/// Where folders go in a sort: 0 first, 1 last, anything else mixed with the items.
void tree_sort_children(HWND tree, HTREEITEM item, bool recursive, bool case_sensitive,
                        bool ascending, int node_position);
/// The image list of a tree built from pictures; the number of its images.
int tree_set_bitmaps(HWND tree, const xb::Value& pictures, bool no_transparent);
/// Adds a picture to the tree's image list; the image count, 0 without an image list.
int tree_add_bitmap(HWND tree, const std::string& picture, bool no_transparent);

}  // namespace velmora
