#include "windows/custom_draw.hpp"

#include <vector>

#include "core/color.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "graphics/fonts.hpp"
#include "windows/cell_colors.hpp"
#include "windows/day_state.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

NMLVCUSTOMDRAW& list_draw(LPARAM lparam) { return *reinterpret_cast<NMLVCUSTOMDRAW*>(lparam); }

int as_int(const xb::Value& v) { return static_cast<int>(v.as_int()); }

xb::Value record_item(Control c, std::size_t n) {
  auto record = xb::Array::of(c.type_record());
  return record ? record->item(n) : xb::Value();
}

int list_item_count(HWND list) {
  return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

int list_column_count(HWND list) {
  const auto header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
  return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

}  // namespace

LRESULT custom_draw_stage(LPARAM lparam, HWND list, int item) {
  const DWORD stage = list_draw(lparam).nmcd.dwDrawStage;
  if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (stage == CDDS_ITEMPREPAINT) {
    if (list && item >= 0 &&
        SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == item) {
      LVITEMA state{};
      state.stateMask = LVIS_SELECTED;
      SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item),
                   reinterpret_cast<LPARAM>(&state));
    }
    return CDRF_NOTIFYSUBITEMDRAW;
  }
  if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return -1;
  return 0;
}

std::pair<int, int> custom_draw_cell(LPARAM lparam) {
  const NMLVCUSTOMDRAW& d = list_draw(lparam);
  return {static_cast<int>(d.nmcd.dwItemSpec) + 1, d.iSubItem + 1};
}

LRESULT set_cell_colors(LPARAM lparam, COLORREF back, COLORREF text) {
  list_draw(lparam).clrTextBk = back;
  list_draw(lparam).clrText = text;
  return CDRF_NEWFONT;
}

LRESULT set_default_cell_colors(LPARAM lparam) { return set_cell_colors(lparam, 0xFFFFFF, 0); }

LRESULT paint_cell_from_caches(LPARAM lparam, const xb::Value& back_cache,
                               const xb::Value& fore_cache, int rows, int columns) {
  const auto [row, col] = custom_draw_cell(lparam);
  if (row < 1 || row > rows || col < 1 || col > columns) return set_default_cell_colors(lparam);
  const auto paint = cell_paint(back_cache, fore_cache, static_cast<std::size_t>(row),
                                static_cast<std::size_t>(col));
  if (!paint) return 0;
  if (paint->defaults) return set_default_cell_colors(lparam);
  return set_cell_colors(lparam, paint->back, paint->text);
}

LRESULT grid_custom_draw(Control grid, int row, int col, LPARAM lparam) {
  const HWND list = first_window(grid);
  if (row < 1 || row > list_item_count(list) || col < 1 || col > list_column_count(list))
    return set_default_cell_colors(lparam);
  const auto paint = cell_paint(record_item(grid, 22), record_item(grid, 21),
                                static_cast<std::size_t>(row), static_cast<std::size_t>(col));
  if (!paint) return 0;
  if (paint->defaults) return set_default_cell_colors(lparam);
  return set_cell_colors(lparam, paint->back, paint->text);
}

LRESULT header_custom_draw_action(LPARAM lparam) {
  const DWORD stage = reinterpret_cast<NMCUSTOMDRAW*>(lparam)->dwDrawStage;
  if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (stage == CDDS_ITEMPREPAINT) return -1;
  return 0;
}

LRESULT header_set_font(LPARAM lparam, COLORREF back, COLORREF text, HFONT font) {
  auto& d = *reinterpret_cast<NMCUSTOMDRAW*>(lparam);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(d.hdc, &d.rc, brush);
  DeleteObject(brush);
  SetBkMode(d.hdc, TRANSPARENT);
  SetTextColor(d.hdc, text);
  if (font) SelectObject(d.hdc, font);
  return CDRF_NEWFONT;
}

LRESULT grid_header_custom_draw(Control grid, LPARAM lparam, int col) {
  COLORREF back = GetSysColor(COLOR_BTNFACE);
  COLORREF text = 0;
  HFONT font = to_handle<HFONT>(grid.font_handle());
  slot(Slot::this_cell_row_index) = 0;
  slot(Slot::this_cell_col_index) = col;
  auto record = xb::Array::of(grid.type_record());
  auto block_at = [&](std::size_t element) -> xb::Value {
    if (!record || record->size() < element) return {};
    auto blocks = xb::Array::of(record->item(element));
    if (!blocks) return {};
    if (blocks->size() < static_cast<std::size_t>(col))
      blocks->resize(static_cast<std::size_t>(col));
    auto b = xb::Block::of(blocks->item(static_cast<std::size_t>(col)));
    return b ? b->eval({}) : xb::Value();
  };
  if (auto c = array_to_color(block_at(31))) back = colorref(*c);
  if (auto c = array_to_color(block_at(32))) text = colorref(*c);
  if (const xb::Value name = block_at(33); name.is_string())
    if (HFONT named = named_font_handle(name.as_string())) font = named;
  return header_set_font(lparam, back, text, font);
}

namespace {

// The list view's cell at the cursor.
LVHITTESTINFO hit_test(HWND list) {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT r{};
  GetWindowRect(list, &r);
  LVHITTESTINFO hit{};
  hit.pt = {cursor.x - r.left, cursor.y - r.top};
  SendMessageA(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  return hit;
}

RECT cell_rect(HWND list, const LVHITTESTINFO& hit) {
  RECT rect{};
  rect.top = hit.iSubItem;
  rect.left = hit.iSubItem == 0 ? LVIR_LABEL : LVIR_BOUNDS;
  SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(hit.iItem),
               reinterpret_cast<LPARAM>(&rect));
  return rect;
}

}  // namespace

xb::Value grid_cell_data(Control grid) {
  const HWND list = first_window(grid);
  LVHITTESTINFO hit = hit_test(list);
  if (hit.iItem < 0) return xb::Value::array({0, 0, 0, 0, 0, 0});
  if (hit.iSubItem == 0) {
    SendMessageA(list, LVM_SCROLL, static_cast<WPARAM>(-10000), 0);
  } else {
    const RECT rect = cell_rect(list, hit);
    RECT client{};
    GetClientRect(list, &client);
    const bool more_than_a_page =
        list_item_count(list) > static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
    const int margin = more_than_a_page ? 20 : 0;
    if (rect.right > client.right - margin)
      SendMessageA(list, LVM_SCROLL, static_cast<WPARAM>(rect.right - client.right + margin), 0);
    else if (rect.left < 0)
      SendMessageA(list, LVM_SCROLL, static_cast<WPARAM>(rect.left), 0);
  }
  hit = hit_test(list);
  if (hit.iItem < 0) return xb::Value::array({0, 0, 0, 0, 0, 0});
  const RECT rect = cell_rect(list, hit);
  return xb::Value::array({hit.iItem + 1, hit.iSubItem + 1, as_int(grid.row()) + rect.top,
                           as_int(grid.col()) + rect.left, rect.right - rect.left,
                           rect.bottom - rect.top});
}

namespace {

// RETDAYSTATE: a month calendar's request for the bold days of the months it shows.
void answer_day_state(int control, LPARAM lparam) {
  auto& request = *reinterpret_cast<NMDAYSTATE*>(lparam);
  const Control c(control);
  std::vector<xb::Date> bold;
  if (auto dates = xb::Array::of(c.page_map()))
    for (const xb::Value& d : *dates)
      if (d.is_date()) bold.push_back(d.as_date());
  const xb::Date first =
      xb::make_date(request.stStart.wYear, request.stStart.wMonth, request.stStart.wDay);
  const std::vector<std::uint32_t> masks = day_state_masks(first, request.cDayState, bold);
  if (masks.empty() || !request.prgDayState) return;
  for (std::size_t m = 0; m < masks.size(); ++m) request.prgDayState[m] = masks[m];
}

int get_ds(LPARAM lparam, HWND list, std::optional<int> item) {
  return static_cast<int>(custom_draw_stage(lparam, list, item.value_or(-1)));
}

xb::Value get_rc(LPARAM lparam) {
  const auto [row, col] = custom_draw_cell(lparam);
  return xb::Value::array({row, col});
}

int set_bcfc(LPARAM lparam, std::int64_t back, std::int64_t text) {
  return static_cast<int>(
      set_cell_colors(lparam, static_cast<COLORREF>(back), static_cast<COLORREF>(text)));
}

int set_brccd(LPARAM lparam) { return static_cast<int>(set_default_cell_colors(lparam)); }

int do_grid_custom_draw(int grid, const xb::Value& cell, LPARAM lparam) {
  auto rc = xb::Array::of(cell);
  if (!rc) return 0;
  return static_cast<int>(
      grid_custom_draw(Control(grid), as_int(rc->item(1)), as_int(rc->item(2)), lparam));
}

int do_header_custom_draw(int grid, LPARAM lparam, int col) {
  return static_cast<int>(grid_header_custom_draw(Control(grid), lparam, col));
}

xb::Value get_grid_cell_data(int grid) { return grid_cell_data(Control(grid)); }

}  // namespace

const xb::Exports custom_draw_exports{
    xb::function<get_ds>("GETDS"),
    xb::function<get_rc>("GETRC"),
    xb::function<set_bcfc>("SETBCFC"),
    xb::function<set_brccd>("SETBRCCD"),
    xb::function<do_grid_custom_draw>("_DOGRIDCUSTOMDRAW"),
    xb::function<do_header_custom_draw>("DOHEADERCUSTOMDRAW"),
    xb::function<get_grid_cell_data>("_GETGRIDCELLDATA"),
    xb::function<answer_day_state>("RETDAYSTATE"),
};

}  // namespace velmora
