// The tree: nodes and items declared in a block, addressed by position or by id.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "velmora/action.hpp"

namespace velmora {

/// DEFINE TREE: the options in the order of their positions (row comes before column).
struct TreeOptions {
  std::string name;
  std::optional<std::string> parent;  ///< none: the form being defined
  std::optional<int> row;             ///< none (or no column): a band of the form's split box
  std::optional<int> col;
  std::optional<int> width;   ///< 120 when none
  std::optional<int> height;  ///< 120 when none
  Action on_change;
  std::string tooltip;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  Action on_got_focus;
  Action on_lost_focus;
  Action on_dbl_click;
  bool band_break = false;
  xb::Value value;  ///< the position (or id with item_ids) selected at the end; 0 = none
  int help_id = 0;
  std::vector<std::string> node_pictures;  ///< {node, selected node}
  std::vector<std::string> item_pictures;  ///< {item, selected item}
  bool no_root_button = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  bool item_ids = false;  ///< items are addressed by the ids given at definition
  xb::Value back_color;   ///< {r, g, b}
  xb::Value font_color;
  xb::Value line_color;
  std::optional<int> indent;
  std::optional<int> item_height;
  int dialog_id = 0;
  Action on_init;
  bool no_transparent = false;
};

/// DEFINE TREE: opens the tree's block.
void define_tree(const TreeOptions& options, Caller caller = {});
/// DEFINE NODE: opens a node under the current one; `pictures` are {normal[, selected]}.
void define_tree_node(std::string_view caption, const std::vector<std::string>& pictures = {},
                      int id = 0, const xb::Value& cargo = {});
/// END NODE.
void end_tree_node();
/// TREEITEM: a leaf under the current node.
void define_tree_item(std::string_view caption, const std::vector<std::string>& pictures = {},
                      int id = 0, const xb::Value& cargo = {});
/// END TREE: stores the items into the control and selects its value.
void end_tree();

}  // namespace velmora
