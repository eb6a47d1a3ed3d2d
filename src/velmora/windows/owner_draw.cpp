// WM_DRAWITEM and WM_MEASUREITEM: owner-drawn menu items, list items, buttons, tabs and status
// items, each drawn by its family through ControlKind::draw_item and measure_item.
#include <windows.h>

#include <string>

#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "windows/control_colors.hpp"
#include "windows/events.hpp"
#include "windows/form_hooks.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// A form's status bar, whatever its name.
Control status_bar_of(Form f) {
  const auto handle = f.handle().as_int();
  for (int i = 1; i <= Control::count(); ++i)
    if (const Control c(i);
        c.in_use() && c.type().as_string() == "MESSAGEBAR" && c.parent_handle().as_int() == handle)
      return c;
  return Control(0);
}

bool has_status_bar(Form f) { return status_bar_of(f).in_use(); }

// The status item (an "ITEMMESSAGE" control of the form) whose position among them is the
// part: its colours and its caption in the part's rectangle.
void draw_status_item(HWND form, const DRAWITEMSTRUCT& d) {
  const auto h = handle_value(form).as_int();
  UINT position = 0;
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use() || c.parent_handle().as_int() != h || c.type().as_string() != "ITEMMESSAGE")
      continue;
    if (position++ != d.itemID) continue;
    const int mode = SetBkMode(d.hDC, TRANSPARENT);
    if (auto back = array_to_color(c.back_color()))
      FillRect(d.hDC, &d.rcItem, solid_brush(colorref(*back)));
    if (auto text = array_to_color(c.font_color())) SetTextColor(d.hDC, colorref(*text));
    RECT r = d.rcItem;
    r.left += 1;
    r.right -= 1;
    const std::string caption = c.caption().to_std_string();
    DrawTextA(d.hDC, caption.c_str(), -1, &r,
              static_cast<UINT>(c.type_info3().as_int()) | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(d.hDC, mode);
    return;
  }
}

Answer draw_by_kind(Control c, DRAWITEMSTRUCT& d) {
  if (const ControlKind& kind = kind_of(c); c.in_use() && kind.draw_item)
    return kind.draw_item(c, d);
  return std::nullopt;
}

Answer on_draw_item(const Message& m) {
  auto& d = *reinterpret_cast<DRAWITEMSTRUCT*>(m.lparam);
  const Form f = form_of_window(m.hwnd);
  switch (d.CtlType) {
    case ODT_MENU: {
      const Control bar = status_bar_of(f);
      if (bar.in_use() && first_window(bar) == d.hwndItem) {
        draw_status_item(m.hwnd, d);
      } else if (form_hooks().draw_menu_item) {
        form_hooks().draw_menu_item(d);
      } else {
        draw_by_kind(control_of_id(static_cast<int>(d.itemID)), d);
      }
      return 0;
    }
    case ODT_LISTBOX: draw_by_kind(control_of_window(d.hwndItem), d); return 0;
    case ODT_BUTTON:
    case ODT_TAB: return draw_by_kind(control_of_window(d.hwndItem), d);
    default:
      if (f.in_use() && has_status_bar(f)) draw_status_item(m.hwnd, d);
      return 0;
  }
}

Answer on_measure_item(const Message& m) {
  auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(m.lparam);
  if (item.CtlType == ODT_MENU && form_hooks().measure_menu_item) {
    form_hooks().measure_menu_item(m.hwnd, item);
    return TRUE;
  }
  const Control c = item.CtlType == ODT_MENU ? control_of_id(static_cast<int>(item.itemID))
                                             : control_of_id(static_cast<int>(item.CtlID));
  if (const ControlKind& kind = kind_of(c); c.in_use() && kind.measure_item)
    kind.measure_item(c, item);
  return 0;
}

const EventBranch draw_item_branch{WM_DRAWITEM, on_draw_item};
const EventBranch measure_item_branch{WM_MEASUREITEM, on_measure_item};

void on_draw_status_item(HWND form, LPARAM lparam) {
  draw_status_item(form, *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
}

}  // namespace

const xb::Exports owner_draw_exports{
    xb::function<on_draw_status_item>("_ONDRAWSTATUSITEM"),
};

}  // namespace velmora
