// A list view as a bare Win32 program makes it: report style, two columns, the sample's stripes
// drawn through custom draw. The baselines of the start and page benchmarks.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "sample_page.hpp"

namespace velmora::bench {

inline void add_bare_columns(HWND list) {
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 99;
  column.pszText = const_cast<char*>("Data");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  column.cx = 54;
  column.pszText = const_cast<char*>("Hora");
  SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
}

/// Fills the list with the rows of a page from `first_record` on.
inline void fill_bare_page(HWND list, int first_record) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const int rows = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  for (int row = 0; row < rows; ++row) {
    std::string date = sample_date_text(first_record + row);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = date.data();
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    item.iSubItem = 1;
    item.pszText = const_cast<char*>(sample_time_text());
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  }
}

/// The stripes: odd rows (204, 226, 204), even rows white. Answers WM_NOTIFY's custom draw.
inline LRESULT bare_stripes(NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      draw.clrTextBk = draw.nmcd.dwItemSpec % 2 == 0 ? RGB(204, 226, 204) : RGB(255, 255, 255);
      return CDRF_NEWFONT;
    default: return CDRF_DODEFAULT;
  }
}

inline HWND make_bare_list(HWND parent) {
  const HWND list = CreateWindowExA(
      WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 10, 10,
      600, 400, parent, reinterpret_cast<HMENU>(1), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  add_bare_columns(list);
  return list;
}

}  // namespace velmora::bench
