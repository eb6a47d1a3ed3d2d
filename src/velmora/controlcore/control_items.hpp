// Items of list-type controls: lists, check lists, combo boxes, trees, grids, the status bar.
#pragma once

#include "core/registry.hpp"
#include "xbase/args.hpp"

namespace velmora {

/// AddItem with the arguments after the item's control (text, parent or image ...).
void add_item(Control c, xb::Args args);
void delete_item(Control c, int item);
void delete_all_items(Control c);
void set_item(Control c, int item, const xb::Value& value);
xb::Value get_item(Control c, int item);
int item_count(Control c);
/// Every item, 1 to ItemCount (GetArray).
xb::Value control_array(Control c);
/// Replaces the items; a non-array does nothing (SetArray).
void set_array(Control c, const xb::Value& items);
/// One cell of a grid, or the row image of column 1.
xb::Value set_cell(const xb::Value& form, const xb::Value& grid, const xb::Value& row,
                   const xb::Value& col, const xb::Value& value);
xb::Value get_cell(const xb::Value& form, const xb::Value& grid, const xb::Value& row,
                   const xb::Value& col);

}  // namespace velmora
