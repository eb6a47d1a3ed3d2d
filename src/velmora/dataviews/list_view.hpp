// The list-view layer that the browse and the grid are built on.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

#include "xbase/value.hpp"

namespace velmora {

struct ListViewStyle {
  bool virtual_list = false;
  int item_count = 0;
  bool multi_select = false;
  bool show_headers = true;
  bool no_sort_headers = false;
  bool no_tab_stop = false;
};

/// A report-style list view (INITLISTVIEW).
HWND init_list_view(const ListViewStyle& style, HWND parent, int id, int x, int y, int width,
                    int height);
/// One column per header, with its width and format; a first column that is not left-aligned
/// keeps its format (INITLISTVIEWCOLUMNS).
void init_list_view_columns(HWND list, const xb::Value& headers, const xb::Value& widths,
                            const xb::Value& formats);
/// The first selected row, 1-based; 0 when none (LISTVIEW_GETFIRSTITEM).
int list_view_first_selected(HWND list);
/// Selects and focuses a row, 1-based (LISTVIEW_SETCURSEL).
void list_view_set_cursel(HWND list, int row);
/// Sets every column's text of a row, 1-based (LISTVIEWSETITEM).
void list_view_set_item(HWND list, const xb::Value& texts, int row);
/// Inserts a row, 0-based, at the end by default (ADDLISTVIEWITEMS).
void add_list_view_items(HWND list, const xb::Value& texts, int image, std::optional<int> row);

/// Element n (1-based) of an array value; NIL outside it or when the value is no array.
const xb::Value& element_of(const xb::Value& array, std::size_t n) noexcept;
/// A cell's rectangle in the list (0-based row, 1-based column; column 1 from the row's label).
RECT list_view_cell_rect(HWND list, int row, int col);
/// Scrolls a list so that a cell (0-based row, 1-based column) shows with a margin of 20 pixels
/// on the right, or from its left edge; then answers the cell's rectangle as it is now (column 1
/// from the row's label).
RECT scroll_cell_into_view(HWND list, int row, int col);
/// The selected rows, 1-based (LISTVIEWGETMULTISEL).
xb::Value list_view_multi_sel(HWND list);
/// Deselects every row, then selects and focuses the listed ones (LISTVIEWSETMULTISEL).
void list_view_set_multi_sel(HWND list, const xb::Value& rows);
/// A cell's text, 0-based, however long.
std::string list_view_item_text(HWND list, int item, int sub_item);
/// A row's image index, 1-based row (GETIMAGELISTVIEWITEMS / SETIMAGELISTVIEWITEMS).
int list_view_row_image(HWND list, int row);
void set_list_view_row_image(HWND list, int row, int image);

}  // namespace velmora
