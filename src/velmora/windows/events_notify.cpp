// WM_NOTIFY: the steps every notification passes (a radio group losing the focus, a grid's
// header, tooltips of tool buttons and tabs, the split box's chevron, the external browse),
// then the sender's family through its ControlKind.
#include "windows/events_notify.hpp"

#include <string>
#include <vector>

#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "windows/custom_draw.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/events_command.hpp"
#include "windows/external_browse.hpp"
#include "windows/form_hooks.hpp"
#include "xbase/array.hpp"

namespace velmora {
namespace {

std::vector<NotifyHandler>& pre_handlers() {
  static std::vector<NotifyHandler> list;
  return list;
}

bool is_grid(Control c) {
  return c.in_use() && c.type().as_string().find("GRID") != std::string_view::npos;
}

xb::Value record_item(Control c, std::size_t n) {
  auto record = xb::Array::of(c.type_record());
  return record ? record->item(n) : xb::Value();
}

// The grid whose header is the window.
Control grid_of_header(HWND header) {
  const auto h = handle_value(header).as_int();
  for (int i = 1; i <= Control::count(); ++i)
    if (const Control c(i); is_grid(c) && c.type_info1().as_int() == h) return c;
  return Control(0);
}

// A header's width limits: a width outside the column's {min, max} is replaced by the bound.
Answer header_changing(Control grid, const NMHEADERA& n) {
  if (!n.pitem || (n.pitem->mask & HDI_WIDTH) == 0 || n.pitem->cxy < 0) return 0;
  auto limits = xb::Array::of(record_item(grid, 25));
  auto limit =
      limits ? xb::Array::of(limits->item(static_cast<std::size_t>(n.iItem) + 1)) : std::nullopt;
  if (!limit || limit->size() < 2) return 0;
  const auto low = limit->item(1).as_int();
  const auto high = limit->item(2).as_int();
  const int width = n.pitem->cxy;
  if (width >= low && width <= high) return 0;
  const auto bound = static_cast<int>(width < low ? low : high);
  SendMessageA(first_window(grid), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(n.iItem), bound);
  return 1;
}

Answer grid_header_notification(Control grid, NMHDR& header) {
  switch (header.code) {
    case HDN_ITEMCHANGINGA:
    case HDN_ITEMCHANGINGW: return header_changing(grid, reinterpret_cast<NMHEADERA&>(header));
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW: run_control_event(record_item(grid, 26), grid, ""); return 0;
    default: return std::nullopt;
  }
}

// The tooltip texts live as long as the tooltip may read them.
std::string tooltip_text;

void set_tooltip_text(NMTTDISPINFOA& info, const xb::Value& text) {
  tooltip_text = text.to_std_string();
  info.lpszText = tooltip_text.data();
}

Answer tooltip_text_request(NMHDR& header) {
  auto& info = reinterpret_cast<NMTTDISPINFOA&>(header);
  const Control button = control_of_id(static_cast<int>(header.idFrom));
  if (button.in_use() && button.type().as_string() == "TOOLBUTTON") {
    if (button.tool_tip().is_string()) set_tooltip_text(info, button.tool_tip());
    const Form f(form_index_of_handle(button.parent_handle()));
    if (auto cargo = xb::Array::of(f.cargo()); cargo && cargo->size() == 2 &&
                                               cargo->item(2).is_string() &&
                                               !cargo->item(2).as_string().empty()) {
      const std::string title = cargo->item(2).to_std_string();
      SendMessageA(header.hwndFrom, TTM_SETTITLEA, static_cast<WPARAM>(cargo->item(1).as_int()),
                   reinterpret_cast<LPARAM>(title.c_str()));
    }
    if (form_hooks().balloon_tooltips && form_hooks().balloon_tooltips()) {
      const LONG_PTR style = GetWindowLongPtrA(header.hwndFrom, GWL_STYLE);
      if ((style & TTS_BALLOON) == 0)
        SetWindowLongPtrA(header.hwndFrom, GWL_STYLE, style | TTS_BALLOON);
    }
    return std::nullopt;
  }
  const DWORD at = GetMessagePos();
  const Control tab = control_of_window(
      WindowFromPoint(POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))}));
  if (tab.in_use() && tab.type().as_string() == "TAB") {
    const xb::Value& tips = tab.tool_tip();
    if (auto list = xb::Array::of(tips)) {
      set_tooltip_text(info, list->item(header.idFrom + 1));
    } else if (tips.is_string()) {
      set_tooltip_text(info, tips);
    }
  }
  return std::nullopt;
}

Answer on_notify(const Message& m) {
  auto* header = reinterpret_cast<NMHDR*>(m.lparam);
  if (!header) return std::nullopt;
  // 1. A radio group whose focus events are per group loses the focus to another control.
  if (!slot(Slot::radio_focus_per_button).as_bool() && focused_radio_group().in_use() &&
      header->code == static_cast<UINT>(NM_SETFOCUS))
    end_radio_group_focus();
  const Control sender = control_of_window(header->hwndFrom);
  // 2. The header of a grid: it is no control of its own.
  if (header->code == static_cast<UINT>(NM_CUSTOMDRAW) && !sender.in_use())
    if (const Control grid = grid_of_header(header->hwndFrom); grid.in_use()) {
      const LRESULT action = header_custom_draw_action(m.lparam);
      if (action != -1) return action;
      return grid_header_custom_draw(
          grid, m.lparam,
          static_cast<int>(reinterpret_cast<NMCUSTOMDRAW*>(m.lparam)->dwItemSpec) + 1);
    }
  // 3. Width limits and the column-resized block of the focused grid's header.
  if (const Control focused = control_owning_window(GetFocus());
      is_grid(focused) && focused.type_info1().as_int() == handle_value(header->hwndFrom).as_int())
    if (Answer a = grid_header_notification(focused, *header)) return a;
  // 4. Tooltips of tool buttons and tab pages.
  if ((header->code == TTN_GETDISPINFOA || header->code == TTN_GETDISPINFOW) &&
      (!form_hooks().tooltips_active || form_hooks().tooltips_active()))
    return tooltip_text_request(*header);
  // 5. The split box's chevron.
  if (header->code == RBN_CHEVRONPUSHED && form_hooks().chevron_pushed)
    return form_hooks().chevron_pushed(m.hwnd, m.wparam, m.lparam);
  for (NotifyHandler handler : pre_handlers())
    if (Answer a = handler(m.hwnd, *header, m.lparam)) return a;
  // 6. The external browse bound to the sender.
  if (auto a = external_browse_event(header->hwndFrom, m.message, m.wparam, m.lparam)) return a;
  // 7. The sender's family.
  if (!sender.in_use()) return 0;
  if (const ControlKind& kind = kind_of(sender); kind.notify) return kind.notify(sender, *header);
  return 0;
}

const EventBranch notify_branch{WM_NOTIFY, on_notify};

}  // namespace

NotifyPreHandler::NotifyPreHandler(NotifyHandler handler) { pre_handlers().push_back(handler); }

}  // namespace velmora
