// Custom draw of list views (the browse's and the grid's cells, the grid's header) and the
// readers of notification records that the data views share.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "core/control_kind.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// The answer to a custom-draw stage (GETDS): 32 at pre-paint and item pre-paint, -1 for a
/// cell (colour it), 0 otherwise. With a list view and a 0-based item, that item's selection
/// is cleared when it is the first selected one, so that the cell colours show.
LRESULT custom_draw_stage(LPARAM lparam, HWND list = nullptr, int item = -1);
/// {row, column} of the cell being drawn, 1-based (GETRC).
std::pair<int, int> custom_draw_cell(LPARAM lparam);
/// The cell's background and text colours (SETBCFC); answers CDRF_NEWFONT.
LRESULT set_cell_colors(LPARAM lparam, COLORREF back, COLORREF text);
/// Black on white (SETBRCCD); answers CDRF_NEWFONT.
LRESULT set_default_cell_colors(LPARAM lparam);
/// Paints a cell from colour caches: the defaults outside `rows` x `columns`, its colours, or
/// 0 (the control's own colours) when a cache does not reach its row.
LRESULT paint_cell_from_caches(LPARAM lparam, const xb::Value& back_cache,
                               const xb::Value& fore_cache, int rows, int columns);
/// A grid's cell from its caches (record elements 22 and 21) (_DOGRIDCUSTOMDRAW).
LRESULT grid_custom_draw(Control grid, int row, int col, LPARAM lparam);

/// A header's custom-draw stage: 32 at pre-paint, -1 for an item, 0 otherwise.
LRESULT header_custom_draw_action(LPARAM lparam);
/// Fills a header item with the back colour, draws its text in the text colour and the font
/// (when given); answers CDRF_NEWFONT.
LRESULT header_set_font(LPARAM lparam, COLORREF back, COLORREF text, HFONT font);
/// A grid's header item from its blocks of back colour, font colour and font (record elements
/// 31 to 33) (DOHEADERCUSTOMDRAW).
LRESULT grid_header_custom_draw(Control grid, LPARAM lparam, int col);

/// The cell of a list view under the cursor, scrolled into view: {row, column, form row, form
/// column, width, height}, all 0 when there is none (_GETGRIDCELLDATA).
xb::Value grid_cell_data(Control grid);

}  // namespace velmora
