// The answers of EVENTS for control types that no definer of this toolkit makes, though an
// application may add such entries: pagers and property grids.
#include <commctrl.h>

#include "core/control_kind.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"

namespace velmora {
namespace {

// A pager asks for its size (its height when it stands vertically, else its width) and for the
// amount of a scroll step.
Answer pager_notify(Control c, NMHDR& header) {
  switch (header.code) {
    case PGN_CALCSIZE: {
      auto& size = reinterpret_cast<NMPGCALCSIZE&>(header);
      const int n = static_cast<int>((c.type_record().as_bool() ? c.height() : c.width()).as_int());
      if (size.dwFlag == PGF_CALCWIDTH) size.iWidth = n;
      if (size.dwFlag == PGF_CALCHEIGHT) size.iHeight = n;
      return 0;
    }
    case PGN_SCROLL:
      reinterpret_cast<NMPGSCROLL&>(header).iScroll = static_cast<int>(c.type_info3().as_int());
      return 0;
    default: return 0;
  }
}

Answer property_grid_notify(Control c, NMHDR& header) {
  switch (header.code) {
    case NM_KILLFOCUS: run_control_event(c.on_lost_focus(), c, ""); break;
    case NM_SETFOCUS: run_control_event(c.on_got_focus(), c, ""); break;
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: run_control_event(c.on_change(), c, "CONTROL_ONCHANGE"); break;
    case NM_DBLCLK: run_control_event(c.on_dbl_click(), c, ""); break;
    case LVN_ENDSCROLL:
      RedrawWindow(first_window(c), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
      break;
    default: break;
  }
  return 0;
}

const ControlKindRegistration pager_kind{ControlKind{.types = {"PAGER"}, .notify = pager_notify}};
const ControlKindRegistration property_grid_kind{
    ControlKind{.types = {"PROPGRID"}, .notify = property_grid_notify}};

}  // namespace
}  // namespace velmora
