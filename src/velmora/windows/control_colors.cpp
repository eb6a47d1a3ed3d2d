// WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT and WM_CTLCOLORLISTBOX: the brushes that give controls
// their colours, transparent controls on themed tab pages included. A family may answer for its
// controls through ControlKind::color; the rules here serve the others.
//
// Brushes are shared by colour and tab brushes by tab and size: one brush serves every message
// and every control of that colour, and none is made per message.
#include "windows/control_colors.hpp"

#include <array>
#include <map>
#include <string_view>
#include <tuple>

#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "windows/events.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// --- the brush caches ---------------------------------------------------------------------

std::map<COLORREF, HBRUSH>& solid_brushes() {
  static std::map<COLORREF, HBRUSH> brushes;
  return brushes;
}

struct TabBrushKey {
  HWND tab;
  int width, height;
  friend auto operator<=>(const TabBrushKey&, const TabBrushKey&) = default;
};

std::map<TabBrushKey, HBRUSH>& tab_brushes() {
  static std::map<TabBrushKey, HBRUSH> brushes;
  return brushes;
}

// Before a tab's brush is made anew, the brushes of tabs that are gone and its own brush of
// another size are given back.
void forget_tab_brushes_of(HWND tab) {
  auto& brushes = tab_brushes();
  for (auto it = brushes.begin(); it != brushes.end();) {
    if (IsWindow(it->first.tab) && it->first.tab != tab) {
      ++it;
    } else {
      DeleteObject(it->second);
      it = brushes.erase(it);
    }
  }
}

}  // namespace

HBRUSH solid_brush(COLORREF color) {
  auto& brushes = solid_brushes();
  if (const auto it = brushes.find(color); it != brushes.end()) return it->second;
  // The colours of a program are few; a program that makes colours without end is held to a
  // bounded set (the oldest brush is given back).
  if (brushes.size() >= 512) {
    DeleteObject(brushes.begin()->second);
    brushes.erase(brushes.begin());
  }
  HBRUSH brush = CreateSolidBrush(color);
  brushes[color] = brush;
  return brush;
}

HBRUSH tab_brush(HWND tab) {
  RECT r{};
  GetWindowRect(tab, &r);
  const TabBrushKey key{tab, r.right - r.left, r.bottom - r.top};
  auto& brushes = tab_brushes();
  if (const auto it = brushes.find(key); it != brushes.end()) return it->second;
  forget_tab_brushes_of(tab);
  HBRUSH brush = new_tab_brush(tab);
  brushes[key] = brush;
  return brush;
}

HBRUSH new_tab_brush(HWND tab) {
  RECT r{};
  GetWindowRect(tab, &r);
  HDC screen = GetDC(tab);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SendMessageA(tab, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
               PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  SelectObject(memory, old);
  HBRUSH brush = CreatePatternBrush(bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(tab, screen);
  return brush;
}

HBRUSH tabbed_control_brush(HDC dc, HWND control, HWND tab, HBRUSH brush) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT p{r.left, r.top};
  ScreenToClient(tab, &p);
  SetBkMode(dc, TRANSPARENT);
  SetBrushOrgEx(dc, -p.x, -p.y, nullptr);
  return brush;
}

void free_color_brushes() {
  for (auto& [color, brush] : solid_brushes()) DeleteObject(brush);
  solid_brushes().clear();
  for (auto& [key, brush] : tab_brushes()) DeleteObject(brush);
  tab_brushes().clear();
}

namespace {

// --- colours of the registry ----------------------------------------------------------------

// {r, g, b} of three numbers; anything else (a list of colours, {-1, -1, -1} for the system's
// colour) is no colour.
std::optional<Color> rgb_of(const xb::Value& v) {
  const xb::ArrayData* a = v.array_data();
  if (!a || a->items.size() != 3) return std::nullopt;
  for (const xb::Value& e : a->items)
    if (!e.is_number() || e.as_int() < 0) return std::nullopt;
  return array_to_color(v);
}

// A colour slot holds {r, g, b}, or for edit types {normal, read-only, focused}.
std::optional<Color> colour_of(const xb::Value& v, std::size_t element) {
  if (auto c = rgb_of(v)) return c;
  if (auto list = xb::Array::of(v); list && list->size() >= element)
    return rgb_of(list->item(element));
  return std::nullopt;
}

bool is_colour_list(const xb::Value& v) {
  auto list = xb::Array::of(v);
  return list && !list->empty() && list->item(1).is_array();
}

LRESULT answer(HBRUSH brush) { return reinterpret_cast<LRESULT>(brush); }

LRESULT paint_with(HDC dc, Color c) {
  SetBkColor(dc, colorref(c));
  return answer(solid_brush(colorref(c)));
}

LRESULT paint_system(HDC dc, int index) {
  SetBkColor(dc, GetSysColor(index));
  return answer(GetSysColorBrush(index));
}

LRESULT paint_transparent(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  return answer(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
}

template <std::size_t N>
bool one_of(std::string_view type, const std::array<std::string_view, N>& types) {
  for (std::string_view t : types)
    if (t == type) return true;
  return false;
}

// The edit types, with the plain text box the lists leave out (it has colours too).
constexpr std::array<std::string_view, 8> edit_types = {
    "GETBOX", "NUMTEXT", "MASKEDTEXT", "CHARMASKTEXT", "BTNTEXT", "BTNNUMTEXT", "EDIT", "TEXT"};
constexpr std::array<std::string_view, 7> static_types = {
    "LABEL", "HYPERLINK", "CHECKBOX", "FRAME", "SLIDER", "ANIMATEBOX", "CHECKLABEL"};
// The list types likewise with the plain list box and check list.
constexpr std::array<std::string_view, 13> edit_and_list_types = {
    "GETBOX",    "NUMTEXT", "MASKEDTEXT",   "CHARMASKTEXT", "EDIT", "BTNTEXT", "BTNNUMTEXT",
    "MULTILIST", "COMBO",   "MULTICHKLIST", "TEXT",         "LIST", "CHKLIST"};

Form form_of(Control c) { return Form(form_index_of_handle(c.parent_handle())); }

bool form_has_back_colour(Form f) { return rgb_of(f.back_color()).has_value(); }

bool form_holds_images(Form f) {
  const auto h = f.handle().as_int();
  for (int i = 1; i <= Control::count(); ++i)
    if (const Control c(i);
        c.in_use() && c.parent_handle().as_int() == h && c.type().as_string() == "IMAGE")
      return true;
  return false;
}

// The tab a control stands on: its name and form are kept in the control (a slider keeps them
// elsewhere).
Control tab_of(Control c) {
  const bool slider = c.type().as_string() == "SLIDER";
  const xb::Value& tab = slider ? c.font_handle() : c.range_min();
  const xb::Value& form = slider ? c.type_record() : c.range_max();
  if (!tab.is_string() || !form.is_string()) return Control(0);
  return control_named(tab.as_string(), form.as_string());
}

// The dispatcher's flag "a tab brush was made for a framed control".
bool framed_tab_brush = false;

bool themed() {
  static const bool t = slot(Slot::themed).as_bool();
  return t;
}

// --- WM_CTLCOLORSTATIC --------------------------------------------------------------------

LRESULT read_only_edit(Control c, HDC dc) {
  if (!c.enabled().as_bool() || !IsWindowEnabled(first_window(c))) return 0;
  if (auto text = colour_of(c.font_color(), 2)) SetTextColor(dc, colorref(*text));
  if (auto back = colour_of(c.back_color(), 2)) return paint_with(dc, *back);
  return paint_system(dc, COLOR_BTNFACE);
}

struct StaticContext {
  Control c;
  HDC dc;
  bool on_tab;
  Control tab;
  bool has_tab_colour = false;
  Color tab_colour;
  bool pending_tab = false;
  bool transparent = false;
};

LRESULT with_tab_brush(const StaticContext& x) {
  const HWND tab = first_window(x.tab);
  return answer(tabbed_control_brush(x.dc, first_window(x.c), tab, tab_brush(tab)));
}

LRESULT static_control(Control c, HDC dc) {
  const std::string_view type = c.type().as_string();
  const bool on_tab = c.container_row().as_int() != -1 && c.container_col().as_int() != -1 &&
                      !rgb_of(c.back_color());
  const Control tab = on_tab ? tab_of(c) : Control(0);
  StaticContext x{c, dc, on_tab, tab};
  if (const auto colour = tab.in_use() ? rgb_of(tab.back_color()) : std::nullopt) {
    x.has_tab_colour = true;
    x.tab_colour = *colour;
  }
  x.pending_tab = c.on_dbl_click().as_bool();
  x.transparent = c.type_info1().as_bool();
  const bool t = themed();
  const Form f = form_of(c);
  const bool panel = f.type().as_string() == "P";
  // 1. A slider on a themed tab takes the tab's colour or image.
  if (t && type == "SLIDER" && on_tab) {
    if (x.has_tab_colour) {
      c.back_color() = color_to_array(x.tab_colour);
    } else if (!x.pending_tab && !framed_tab_brush && tab.in_use()) {
      return with_tab_brush(x);
    }
  }
  // 2.
  if (auto text = rgb_of(c.font_color())) SetTextColor(dc, colorref(*text));
  // 3. A frame on a themed tab.
  if (t && type == "FRAME" && on_tab) {
    if (x.has_tab_colour && x.transparent) return paint_with(dc, x.tab_colour);
    if (!x.has_tab_colour) {
      if (x.pending_tab) {
        framed_tab_brush = true;
      } else if (tab.in_use()) {
        return with_tab_brush(x);
      }
    }
  }
  // 4. A check box on a themed tab.
  if (t && type == "CHECKBOX" && on_tab) {
    if (x.has_tab_colour && !x.transparent) return paint_with(dc, x.tab_colour);
    if (!x.has_tab_colour && !panel && !x.pending_tab && !(framed_tab_brush && !x.transparent) &&
        tab.in_use())
      return with_tab_brush(x);
  }
  // 5. Transparent over a coloured or pictured form.
  if (x.transparent && (form_has_back_colour(f) || form_holds_images(f)))
    return paint_transparent(dc);
  // 6. A label on a themed tab.
  if (t && type == "LABEL" && on_tab) {
    if (x.has_tab_colour) return paint_with(dc, x.tab_colour);
    if (x.pending_tab) return paint_system(dc, COLOR_BTNFACE);
    if (!panel) {
      if (tab.in_use()) return with_tab_brush(x);
      if (auto colours = xb::Array::of(slot(Slot::tab_colors)))
        if (auto colour = rgb_of(colours->item(1))) return paint_with(dc, *colour);
    }
  }
  // 7.
  if (auto back = rgb_of(c.back_color())) return paint_with(dc, *back);
  return paint_system(dc, COLOR_BTNFACE);
}

// A radio group's buttons share one brush: the group answers for each of them.
LRESULT radio_group_button(Control group, HWND button, HDC dc) {
  if (auto text = rgb_of(group.font_color())) SetTextColor(dc, colorref(*text));
  const bool on_tab = group.container_row().as_int() != -1 && group.container_col().as_int() != -1;
  const bool transparent = group.type_info1().as_bool();
  const Form f = form_of(group);
  const bool t = themed();
  if (t && on_tab) {
    const Control tab = tab_of(group);
    const auto tab_colour = tab.in_use() ? rgb_of(tab.back_color()) : std::nullopt;
    if (tab_colour && transparent) {
      group.back_color() = color_to_array(*tab_colour);
    } else if (!tab_colour && tab.in_use() && f.type().as_string() != "P" &&
               !group.on_dbl_click().as_bool() && !(framed_tab_brush && !transparent) &&
               !rgb_of(group.back_color())) {
      const HWND tab_window = first_window(tab);
      return answer(tabbed_control_brush(dc, button, tab_window, tab_brush(tab_window)));
    }
  }
  if (transparent && !rgb_of(group.back_color())) {
    if (t && rgb_of(f.back_color())) {
      group.back_color() = f.back_color();
    } else {
      return paint_transparent(dc);
    }
  }
  if (auto back = rgb_of(group.back_color())) return paint_with(dc, *back);
  return paint_system(dc, COLOR_BTNFACE);
}

Control radio_group_of(HWND button) {
  const Control c = control_owning_window(button);
  return c.in_use() && c.type().as_string() == "RADIOGROUP" ? c : Control(0);
}

LRESULT ctl_color_static(HWND hwnd, HDC dc) {
  if (const Control c = control_of_window(hwnd); c.in_use()) {
    const std::string_view type = c.type().as_string();
    if (one_of(type, edit_types)) return read_only_edit(c, dc);
    if (one_of(type, static_types)) return static_control(c, dc);
    return 0;
  }
  if (const Control group = radio_group_of(hwnd); group.in_use())
    return radio_group_button(group, hwnd, dc);
  return 0;
}

// --- WM_CTLCOLOREDIT and WM_CTLCOLORLISTBOX -----------------------------------------------

// The colour of an edit or list: element 3 of a colour list while the control has the focus,
// else element 1, or the one colour.
std::optional<Color> live_colour(const xb::Value& v, bool focused) {
  if (auto c = rgb_of(v)) return c;
  if (!is_colour_list(v)) return std::nullopt;
  if (focused)
    if (auto c = colour_of(v, 3)) return c;
  return colour_of(v, 1);
}

LRESULT edit_or_list(Control c, HDC dc, bool focused) {
  const auto text = live_colour(c.font_color(), focused);
  const auto back = live_colour(c.back_color(), focused);
  if (text) SetTextColor(dc, colorref(*text));
  if (back) return paint_with(dc, *back);
  if (text) return paint_system(dc, COLOR_WINDOW);
  return 0;
}

// The part of a spinner or a combo box that asks for its colours: the control answers for it.
LRESULT part_of_control(HWND hwnd, HDC dc) {
  const HWND focus = GetFocus();
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use()) continue;
    const std::string_view type = c.type().as_string();
    bool match = false;
    if (type == "SPINNER") {
      match = first_window(c) == hwnd;
    } else if (type == "COMBO") {
      const HWND edit = to_handle<HWND>(c.range_min());
      const HWND box = first_window(c);
      const bool editable = edit != nullptr;
      match = (editable && (edit == focus || edit == hwnd)) ||
              (box == focus && (box == hwnd || !editable));
    }
    if (!match) continue;
    const auto text = rgb_of(c.font_color());
    const auto back = rgb_of(c.back_color());
    if (text) SetTextColor(dc, colorref(*text));
    if (back) return paint_with(dc, *back);
    if (text) return paint_system(dc, COLOR_WINDOW);
  }
  return 0;
}

LRESULT ctl_color_edit(HWND hwnd, HDC dc) {
  if (const Control c = control_of_window(hwnd); c.in_use()) {
    if (!one_of(c.type().as_string(), edit_and_list_types)) return 0;
    return edit_or_list(c, dc, GetFocus() == hwnd);
  }
  return part_of_control(hwnd, dc);
}

Answer on_ctl_color(const Message& m) {
  const auto hwnd = reinterpret_cast<HWND>(m.lparam);
  const auto dc = reinterpret_cast<HDC>(m.wparam);
  if (const Control c = control_of_window(hwnd); c.in_use())
    if (const ControlKind& kind = kind_of(c); kind.color)
      if (Answer a = kind.color(c, m.message, dc)) return a;
  const LRESULT brush =
      m.message == WM_CTLCOLORSTATIC ? ctl_color_static(hwnd, dc) : ctl_color_edit(hwnd, dc);
  return brush != 0 ? Answer(brush) : std::nullopt;
}

const EventBranch static_branch{WM_CTLCOLORSTATIC, on_ctl_color};
const EventBranch edit_branch{WM_CTLCOLOREDIT, on_ctl_color};
const EventBranch list_branch{WM_CTLCOLORLISTBOX, on_ctl_color};

// The caller owns the brush it is given.
HBRUSH get_tab_brush(HWND tab) {
  HBRUSH brush = new_tab_brush(tab);
  track_resource_add(handle_value(brush).as_int(), "BRUSH");
  return brush;
}
HBRUSH get_tabbed_control_brush(HDC dc, HWND control, HWND tab, HBRUSH brush) {
  return tabbed_control_brush(dc, control, tab, brush);
}

}  // namespace

const xb::Exports control_colors_exports{
    xb::function<get_tab_brush>("GETTABBRUSH"),
    xb::function<get_tabbed_control_brush>("GETTABBEDCONTROLBRUSH"),
};

}  // namespace velmora
