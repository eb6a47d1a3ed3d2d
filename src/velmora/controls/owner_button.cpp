// Owner-drawn buttons ("OBUTTON"): the definer, the native creator, hover and leave, the paint
// with its classic and themed backgrounds, solid and gradient fills, and the gradient helpers.
#include <commctrl.h>
#include <shellapi.h>
#include <uxtheme.h>
#include <vsstyle.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "controlcore/control_definition.hpp"
#include "controls/button_pictures.hpp"
#include "controls/family_steps.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "velmora/owner_buttons.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/events_command.hpp"
#include "windows/hot_keys.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

enum StyleBit : int {
  vertical_bit = 1,
  caption_left_bit = 2,
  caption_above_bit = 4,
  hot_light_bit = 8,
  flat_bit = 16,
  no_transparent_bit = 32,
  no_xp_style_bit = 64,
  adjust_bit = 128
};

// --- colours and gradients --------------------------------------------------------------------

COLORREF colour_number(const xb::Value& v) {
  if (const auto c = to_color(v)) return c->ref;
  return 0;
}

xb::Value scaled(const xb::Value& rgb, double percent, bool lighter) {
  const xb::ArrayData* a = rgb.array_data();
  if (!a || a->items.size() < 3) return xb::Value::array();
  xb::Value out = xb::Value::array();
  for (int i = 0; i < 3; ++i) {
    double v = static_cast<double>(a->items[static_cast<std::size_t>(i)].as_int()) * percent / 100;
    if (lighter) v += std::round(255 - percent / 100 * 255);
    xb::Array::of(out)->push_back(static_cast<long long>(std::lround(v)));
  }
  return out;
}

xb::Value swapped_entries(const xb::Value& gradient) {
  xb::Value out = xb::Value::array();
  const xb::ArrayData* a = gradient.array_data();
  if (!a) return out;
  for (const xb::Value& entry : a->items) {
    const xb::ArrayData* e = entry.array_data();
    if (!e) continue;
    std::vector<xb::Value> items = e->items;
    const std::size_t n = items.size();
    if (n >= 2) std::swap(items[n - 2], items[n - 1]);
    xb::Value copy = xb::Value::array();
    for (xb::Value& v : items) xb::Array::of(copy)->push_back(std::move(v));
    xb::Array::of(out)->push_back(copy);
  }
  return out;
}

void colours_to_numbers(const xb::Value& gradient) {
  if (auto a = xb::Array::of(gradient))
    for (xb::Value& entry : *a)
      if (auto e = xb::Array::of(entry))
        for (std::size_t k = e->size() >= 3 ? 1 : 0; k < e->size(); ++k)
          if ((*e)[k].is_array()) (*e)[k] = static_cast<long long>(colour_number((*e)[k]));
}

void fill_two_colours(HDC dc, RECT r, COLORREF from, COLORREF to, bool vertical) {
  TRIVERTEX v[2] = {
      {r.left, r.top, static_cast<COLOR16>(GetRValue(from) << 8),
       static_cast<COLOR16>(GetGValue(from) << 8), static_cast<COLOR16>(GetBValue(from) << 8), 0},
      {r.right, r.bottom, static_cast<COLOR16>(GetRValue(to) << 8),
       static_cast<COLOR16>(GetGValue(to) << 8), static_cast<COLOR16>(GetBValue(to) << 8), 0}};
  GRADIENT_RECT g{0, 1};
  GradientFill(dc, v, 2, &g, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

// Bands of two-colour gradients, each a fraction of the height (or width), overlapping by one
// pixel.
void gradient_fill(HDC dc, int top, int left, int bottom, int right, const xb::Value& bands,
                   bool vertical) {
  const xb::ArrayData* a = bands.array_data();
  if (!a || a->items.empty()) return;
  const int first = vertical ? top : left, last = vertical ? bottom : right;
  const int total = last - first + 1;
  int start = first;
  for (std::size_t k = 0; k < a->items.size() && start <= last; ++k) {
    const xb::ArrayData* band = a->items[k].array_data();
    if (!band || band->items.size() < 3) continue;
    const double fraction = band->items[0].as_double();
    const int end = k + 1 == a->items.size()
                        ? last
                        : std::min(last, static_cast<int>(start + total * fraction - 1));
    const RECT r = vertical ? RECT{left, start, right, end + 1} : RECT{start, top, end + 1, bottom};
    fill_two_colours(dc, r, colour_number(band->items[1]), colour_number(band->items[2]), vertical);
    start = end - 1 + 1 == start ? end + 1 : end - 1;
    if (end >= last) break;
  }
}

// Concentric rectangles from the edge colour to the centre colour, as a pattern brush.
HBRUSH box_gradient_brush(HDC dc, int width, int height, COLORREF from, COLORREF to) {
  HDC memory = CreateCompatibleDC(dc);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(width, 1), std::max(height, 1));
  const HGDIOBJ old = SelectObject(memory, bitmap);
  const int n = static_cast<int>(std::ceil(std::min(width, height) * 0.5));
  RECT r{0, 0, width, height};
  for (int i = 0; i < n; ++i) {
    const auto channel = [&](int f, int t) { return f + i * (t - f) / std::max(n, 1); };
    const HBRUSH b = CreateSolidBrush(RGB(channel(GetRValue(from), GetRValue(to)),
                                          channel(GetGValue(from), GetGValue(to)),
                                          channel(GetBValue(from), GetBValue(to))));
    FillRect(memory, &r, b);
    DeleteObject(b);
    InflateRect(&r, -1, -1);
  }
  SelectObject(memory, old);
  const HBRUSH brush = CreatePatternBrush(bitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return brush;
}

// --- the subclass and hover ------------------------------------------------------------------

struct MouseState {
  int hot = 0;
  bool inside = false;
};

MouseState mouse_state(Control c) {
  const xb::ArrayData* a = c.range_max().array_data();
  if (!a || a->items.size() < 2) return {};
  return {static_cast<int>(a->items[0].as_int()), a->items[1].as_bool()};
}

void set_mouse_state(Control c, MouseState s) {
  c.range_max() = xb::Value::array({s.hot, s.inside});
}

// Buttons clicked with the mouse: only those ask where the pointer is when the click arrives.
std::vector<HWND>& mouse_clicked() {
  static std::vector<HWND> windows;
  return windows;
}

LRESULT button_events(HWND hwnd, UINT message) {
  const Control c = control_of_window(hwnd);
  if (!c.in_use() || c.type().as_string() != "OBUTTON") return 0;
  const int style = static_cast<int>(c.type_info3().as_int());
  const bool tracking = (style & hot_light_bit) != 0 || visual_styles_active();
  MouseState s = mouse_state(c);
  if (message == WM_MOUSEMOVE) {
    if (c.type_info1().as_bool())
      if (HCURSOR hand = LoadCursorA(program_instance(), "VELMORA_FINGER")) SetCursor(hand);
    if (!s.inside) {
      s.inside = true;
      if (tracking) {
        run_control_event(c.on_got_focus(), c, "");
        if (s.hot == 0) {
          s.hot = 1;
          InvalidateRect(hwnd, nullptr, FALSE);
        }
      }
      set_mouse_state(c, s);
    }
  } else if (message == WM_MOUSELEAVE && s.inside) {
    s.inside = false;
    run_control_event(c.on_lost_focus(), c, "");
    if (tracking && s.hot == 1) {
      s.hot = 0;
      InvalidateRect(hwnd, nullptr, FALSE);
    }
    set_mouse_state(c, s);
  }
  return 0;
}

LRESULT owner_button_subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                              std::uintptr_t) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE: {
      if (message == WM_MOUSEMOVE) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
      }
      xb::ReentryGuard guard;
      const LRESULT r = guard.run([&] { return button_events(hwnd, message); }, LRESULT{0});
      return r != 0 ? r : DefWindowProcA(hwnd, message, wparam, lparam);
    }
    case WM_LBUTTONDBLCLK:
      // A quick second click presses the button again.
      SendMessageA(hwnd, WM_LBUTTONDOWN, wparam, lparam);
      break;
    case WM_LBUTTONUP: mouse_clicked().push_back(hwnd); break;
    default: break;
  }
  return call_next_procedure(hwnd, message, wparam, lparam);
}

Answer owner_button_command(Control c, WPARAM wparam, LPARAM lparam) {
  if (HIWORD(wparam) != BN_CLICKED) return default_command(c, wparam);
  const auto h = reinterpret_cast<HWND>(lparam);
  auto& clicked = mouse_clicked();
  const bool by_mouse = std::erase(clicked, h) > 0;
  if (by_mouse && mouse_state(c).hot > 0) {
    POINT p{};
    GetCursorPos(&p);
    RECT r{};
    GetWindowRect(h, &r);
    if (!PtInRect(&r, p)) return 0;
  }
  focus_control(c);
  run_control_event(c.on_click(), c, "");
  return 0;
}

// --- the paint ---------------------------------------------------------------------------------

SIZE picture_size(Control c) {
  const HANDLE picture = to_handle<HANDLE>(c.gdi_handle());
  if (!picture) return {0, 0};
  if (c.type_record().as_int() == 1) {
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(picture), &info)) return {0, 0};
    BITMAP b{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(b), &b);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return {b.bmWidth, info.hbmColor ? b.bmHeight : b.bmHeight / 2};
  }
  BITMAP b{};
  GetObjectA(picture, sizeof(b), &b);
  return {b.bmWidth, b.bmHeight};
}

void draw_picture(HDC dc, Control c, int x, int y, int width, int height, bool disabled,
                  std::optional<COLORREF> transparent) {
  const HANDLE picture = to_handle<HANDLE>(c.gdi_handle());
  if (!picture) return;
  if (c.type_record().as_int() == 1) {
    if (disabled)
      DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(picture), 0, x, y, width, height,
                 DST_ICON | DSS_DISABLED);
    else
      DrawIconEx(dc, x, y, static_cast<HICON>(picture), width, height, 0, nullptr, DI_NORMAL);
    return;
  }
  if (disabled) {
    DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(picture), 0, x, y, width, height,
               DST_BITMAP | DSS_DISABLED);
    return;
  }
  const SIZE own = picture_size(c);
  HDC memory = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(memory, picture);
  const COLORREF key = transparent.value_or(GetPixel(memory, 0, 0));
  TransparentBlt(dc, x, y, width, height, memory, 0, 0, own.cx, own.cy, key);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void draw_classic_frame(HDC dc, RECT r, bool frame, UINT state, int hot, bool flat) {
  if (frame || hot == 1) InflateRect(&r, -1, -1);
  DrawFrameControl(dc, &r, DFC_BUTTON, state | (flat ? DFCS_FLAT : 0));
  if (frame) {
    InflateRect(&r, 1, 1);
    const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, brush);
    SelectObject(dc, pen);
  }
}

bool draw_themed_background(HWND h, HDC dc, RECT r, int state) {
  if (!xb::function_exists("OPENTHEMEDATA")) return false;
  const xb::Value theme = xb::call("OPENTHEMEDATA", handle_value(h), "BUTTON");
  if (theme.as_int() == 0) return false;
  const xb::Value rect = xb::Value::array({r.left, r.top, r.right, r.bottom});
  const xb::Value clip = xb::Value::array({r.left, r.top, r.right + 1, r.bottom + 1});
  xb::call("DRAWTHEMEBACKGROUND", theme, handle_value(dc), 1, state, rect, clip);
  xb::call("CLOSETHEMEDATA", theme);
  return true;
}

void fill_solid(HDC dc, RECT r, COLORREF colour) {
  const HBRUSH b = CreateSolidBrush(colour);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void fill_box_brush(HDC dc, RECT r, COLORREF a, COLORREF b) {
  const HBRUSH brush = box_gradient_brush(dc, r.right - r.left, r.bottom - r.top, a, b);
  SetBrushOrgEx(dc, r.left, r.top, nullptr);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void fill_colours(HDC dc, Control c, RECT r, bool selected, bool focused, int hot, bool flat,
                  bool vertical) {
  const xb::Value gradient = c.value();
  const xb::Value& back = c.back_color();
  const bool has_gradient =
      gradient.is_array() && !xb::Array::of(gradient)->empty() && !xb::is_empty(back);
  const auto [l, t, rr, b] = r;
  if (has_gradient) {
    const xb::ArrayData* entries = gradient.array_data();
    const bool box =
        entries->items[0].array_data() && entries->items[0].array_data()->items.size() == 2;
    if (box) colours_to_numbers(gradient);
    const auto box_from = [&] { return colour_number(entries->items[0].array_data()->items[0]); };
    const auto box_to = [&] { return colour_number(entries->items[0].array_data()->items[1]); };
    if (selected) {
      if (box) {
        fill_box_brush(dc, {l + 2, t + 2, rr - 2, b - 2}, box_to(), box_from());
      } else {
        const xb::Value bands =
            is_rgb(back) ? xb::Value::array({xb::Value::array({1, back, scaled(back, 82, false)})})
                         : back;
        gradient_fill(dc, t + 2, l + 2, b - 2, rr - 2, bands, vertical);
      }
    } else if (hot == 1) {
      if (box)
        fill_box_brush(dc, {l + 1, t + 1, rr - 1, b - 1}, box_to(), box_from());
      else
        gradient_fill(dc, t + 1, l + 1, b - 1, rr - 1,
                      back.is_array() && xb::Array::of(back)->item(1).is_array()
                          ? back
                          : swapped_entries(gradient),
                      vertical);
    } else if (box) {
      fill_box_brush(dc, {l + 1, t + 1, rr - 1, b - 1}, box_from(), box_to());
    } else {
      gradient_fill(dc, t + 1, l + 1, b - 1, rr - 1, gradient, vertical);
    }
    return;
  }
  if (!is_rgb(back)) return;
  const COLORREF colour = colour_number(selected ? scaled(back, 97, false) : back);
  if (flat)
    fill_solid(dc,
               !focused && !selected && hot != 1 ? RECT{l + 1, t + 1, rr - 1, b - 1}
                                                 : RECT{l + 2, t + 2, rr - 2, b - 2},
               colour);
  else
    fill_solid(dc, {l + 2, t + 2, rr - 3, b - 3}, colour);
}

std::vector<std::string> caption_lines(const std::string& caption) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const auto end = caption.find("\r\n", start);
    lines.push_back(caption.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

LRESULT paint_owner_button(const DRAWITEMSTRUCT& d) {
  if (!d.hDC || d.CtlType != ODT_BUTTON ||
      (d.itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS)) == 0)
    return 1;
  const Control c = control_of_window(d.hwndItem);
  if (!c.in_use() || c.type().as_string() != "OBUTTON") return 1;
  const HDC dc = d.hDC;
  const RECT r = d.rcItem;
  const std::string caption = c.caption().to_std_string();
  const auto lines = caption_lines(caption);
  const int line_count = caption.empty() ? 0 : static_cast<int>(lines.size());
  const bool disabled = d.itemState & ODS_DISABLED, selected = d.itemState & ODS_SELECTED,
             focused = d.itemState & ODS_FOCUS, system_hot = d.itemState & ODS_HOTLIGHT;
  const int style = static_cast<int>(c.type_info3().as_int());
  const int hot = mouse_state(c).hot;
  std::optional<COLORREF> transparent;
  if (style & no_transparent_bit)
    transparent =
        is_rgb(c.back_color()) ? colour_number(c.back_color()) : GetSysColor(COLOR_BTNFACE);
  const xb::Value gradient = c.value();
  const bool has_gradient = gradient.is_array() && !xb::is_empty(c.back_color());
  const bool vertical_gradient = !c.range_min().as_bool();
  // The background: the visual style's, or the classic frame.
  bool themed = false;
  if (!(style & no_xp_style_bit) && visual_styles_active() && !has_gradient) {
    int state = PBS_NORMAL;
    if (system_hot || hot == 1)
      state = PBS_HOT;
    else if (focused)
      state = PBS_DEFAULTED;
    if (disabled) state = PBS_DISABLED;
    if (selected) state = PBS_PRESSED;
    themed = draw_themed_background(d.hwndItem, dc, r, state);
  }
  if (!themed)
    draw_classic_frame(dc, r, focused || hot == 1,
                       DFCS_BUTTONPUSH | (selected ? DFCS_PUSHED : 0) |
                           (disabled ? DFCS_INACTIVE : 0) | ((style & flat_bit) ? DFCS_FLAT : 0),
                       (style & hot_light_bit) ? hot : 2, style & flat_bit);
  const HGDIOBJ old_font = SelectObject(dc, to_handle<HFONT>(c.font_handle()));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  COLORREF text_colour = GetSysColor(COLOR_BTNTEXT);
  if (!disabled && is_rgb(c.font_color())) text_colour = colour_number(c.font_color());
  const COLORREF old_colour = SetTextColor(dc, text_colour);
  if (!disabled && !xb::is_empty(c.back_color()) && !themed)
    fill_colours(dc, c, r, selected, focused, hot, style & flat_bit, vertical_gradient);
  // The layout of picture and caption.
  const SIZE pic = picture_size(c);
  const bool has_picture = pic.cx > 0;
  const bool adjust = style & adjust_bit;
  int pic_x = 2, pic_y = 0, text_left = r.left + 2, text_top = 0, text_right = r.right - 2;
  const int text_height = static_cast<int>(tm.tmHeight) * std::max(line_count, 1);
  if (style & vertical_bit) {
    pic_x = static_cast<int>(std::lround(r.right / 2.0 - pic.cx / 2.0));
    const int gap = static_cast<int>(
        std::lround((r.bottom - 4 - ((line_count ? text_height : tm.tmAscent) + pic.cy)) / 3.0));
    text_left = r.left;
    if (line_count && has_picture) {
      if (style & caption_above_bit) {
        text_top = std::max(static_cast<int>(r.top) + gap, 5);
        pic_y = gap + tm.tmHeight * line_count + gap;
      } else {
        pic_y = std::max(static_cast<int>(r.top) + gap, 5);
        text_top = r.top + gap + pic.cy + gap;
      }
    } else if (line_count) {
      text_top = static_cast<int>(std::lround((r.bottom - text_height) / 2.0));
    } else {
      pic_y = adjust ? 1 : static_cast<int>(std::lround(r.bottom / 2.0 - pic.cy / 2.0));
    }
  } else {
    if (has_picture) {
      pic_y = static_cast<int>(std::lround(r.bottom / 2.0 - pic.cy / 2.0));
      if (line_count) {
        const bool wide = r.right > 109 && r.bottom - pic.cy > 16;
        const int shift = pic.cx / 2 - (pic.cx > 24 ? 8 : 0);
        if (style & caption_left_bit) {
          pic_x = r.right - pic.cx - 5 - (wide ? shift : 0);
          text_left = 3;
          text_right = r.right - pic.cx - (wide ? pic.cx / 2 + 5 : 0);
        } else {
          pic_x = 5 + (wide ? shift : 0);
          text_left = r.left + pic_x + pic.cx;
        }
      } else {
        pic_x = (r.right - r.left - pic.cx) / 2;
        text_left = r.left;
      }
    }
    text_top = std::max(static_cast<int>(r.bottom / 2.0 - line_count * tm.tmHeight / 2.0 - 1), 1);
  }
  const int shift = selected && !disabled && !themed ? 1 : 0;
  if (adjust) {
    const RECT fill = selected ? RECT{r.left + 4, r.top + 4, r.right - 6, r.bottom - 6}
                               : RECT{r.left + 3, r.top + 3, r.right - 6, r.bottom - 6};
    draw_picture(dc, c, fill.left, fill.top, fill.right - fill.left, fill.bottom - fill.top,
                 disabled, transparent);
  } else {
    if (has_picture)
      draw_picture(dc, c, pic_x + shift, pic_y + shift, pic.cx, pic.cy, disabled, transparent);
    if (line_count) {
      RECT text{text_left + shift, text_top + shift, text_right + shift, r.bottom};
      if (disabled) {
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        RECT emboss = text;
        OffsetRect(&emboss, 1, 1);
        DrawTextA(dc, caption.c_str(), -1, &emboss, DT_CENTER);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
      }
      DrawTextA(dc, caption.c_str(), -1, &text, DT_CENTER);
    }
  }
  if ((selected || focused) && !disabled && !themed) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
  SelectObject(dc, old_font);
  SetBkMode(dc, old_mode);
  SetTextColor(dc, old_colour);
  return 1;
}

const ControlKindRegistration owner_button_kind{ControlKind{
    .types = {"OBUTTON"},
    .command = owner_button_command,
    .draw_item = [](Control, DRAWITEMSTRUCT& d) -> Answer { return paint_owner_button(d); },
}};

std::string first_name(const xb::Value& names) {
  if (const xb::ArrayData* a = names.array_data())
    return a->items.empty() ? "" : a->items[0].to_std_string();
  return names.is_string() ? names.to_std_string() : std::string();
}

struct OwnerStyle {
  bool flat = false, no_transparent = false, invisible = false, no_tab_stop = false;
};

xb::Value create_owner_button(HWND parent, const std::string& caption, int id, int x, int y,
                              int width, int height, const std::string& picture, bool is_icon,
                              const OwnerStyle& s, int picture_width, int picture_height) {
  DWORD style = WS_CHILD | BS_NOTIFY | BS_OWNERDRAW | (is_icon ? BS_ICON : BS_BITMAP);
  if (s.flat) style |= BS_FLAT;
  if (!s.invisible) style |= WS_VISIBLE;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  const HWND h = CreateWindowExA(0, "Button", caption.c_str(), style, x, y, width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 program_instance(), nullptr);
  subclass_window(h, owner_button_subclass);
  HANDLE object = nullptr;
  if (!picture.empty()) {
    const int w = std::max(picture_width, 0), ht = std::max(picture_height, 0);
    if (is_icon) {
      object = LoadImageA(resource_module(), picture.c_str(), IMAGE_ICON, w, ht, 0);
      if (!object)
        object = LoadImageA(nullptr, picture.c_str(), IMAGE_ICON, w, ht, LR_LOADFROMFILE);
      if (!object) object = ExtractIconA(program_instance(), picture.c_str(), 0);
    } else {
      object =
          set_button_bitmap(h, picture, picture_width, picture_height, !s.no_transparent, false);
    }
  }
  return xb::Value::array({handle_value(h), handle_value(object)});
}

}  // namespace

void define_owner_button(const OwnerButtonOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEOWNERBUTTON", caller);
  if (slot(Slot::tool_bar_defining).as_bool()) return;
  auto d = ControlDefinition::begin(CommonRequest{.type = "OBUTTON",
                                                  .name = o.name,
                                                  .parent = o.parent,
                                                  .row = o.row,
                                                  .col = o.col,
                                                  .font_name = o.font_name,
                                                  .font_size = o.font_size,
                                                  .bold = o.bold,
                                                  .italic = o.italic,
                                                  .underline = o.underline,
                                                  .strike_out = o.strike_out});
  if (!d) return;
  const bool has_picture = !first_name(o.picture).empty(), has_icon = !first_name(o.icon).empty();
  if (has_picture && has_icon) {
    fatal_error("Control: " + o.name + " Of " + d->form_name() +
                ". Either bitmap or icon must be specified.");
    return;
  }
  const std::string caption = o.adjust ? std::string() : o.caption;
  const std::string shown = has_icon ? first_name(o.icon) : first_name(o.picture);
  const int width = o.width.value_or(100), height = o.height.value_or(28);
  const int pw = o.picture_width.value_or(-1), ph = o.picture_height.value_or(-1);
  const int id = new_command_id();
  const xb::Value made = create_owner_button(
      d->parent_window(), caption, id, d->col(), d->row(), width, height, shown, has_icon,
      OwnerStyle{o.flat, o.no_transparent, o.invisible, o.no_tab_stop}, pw, ph);
  const auto pair = xb::Array::of(made);
  const HWND h = to_handle<HWND>(pair->item(1));
  const HFONT font = d->apply_font(h);
  d->register_entry(pair->item(1), width, height, font);
  const Control c = d->entry();
  const auto colour = [](const xb::Value& v) {
    return v.is_number() ? color_to_array(Color{static_cast<std::uint32_t>(v.as_int())}) : v;
  };
  c.id() = 0;
  c.on_click() = o.action.or_empty_text();
  c.page_map() = xb::Value::array();
  c.value() = o.gradient;
  c.type_info1() = o.hand_cursor;
  c.on_lost_focus() = o.on_mouse_leave.or_empty_text();
  c.on_got_focus() = o.on_mouse_hover.or_empty_text();
  c.on_change() = "";
  c.back_color() = colour(o.back_color);
  c.font_color() = colour(o.font_color);
  c.on_dbl_click() = o.default_button;
  c.type_info3() = (o.vertical ? vertical_bit : 0) | (o.caption_left ? caption_left_bit : 0) |
                   (o.caption_above ? caption_above_bit : 0) |
                   (o.no_hot_light ? 0 : hot_light_bit) | (o.flat ? flat_bit : 0) |
                   (o.no_transparent ? no_transparent_bit : 0) |
                   (o.no_xp_style ? no_xp_style_bit : 0) | (o.adjust ? adjust_bit : 0);
  c.picture() = shown;
  c.container_handle() = 0;
  c.tool_tip() = o.tooltip;
  c.range_min() = o.horizontal;
  set_mouse_state(c, {o.no_hot_light ? 2 : 0, false});
  c.caption() = caption;
  c.visible() = !o.invisible;
  c.gdi_handle() = pair->item(2);
  c.type_record() = has_icon ? 1 : 0;
  c.help_id() = o.help_id;
  c.cargo() = "";
  const SIZE real = picture_size(c);
  c.type_info2() =
      pw < 0 && ph < 0 ? xb::Value::array({real.cx, real.cy}) : xb::Value::array({pw, ph});
  d->finish(h, o.tooltip);
  run_on_init(o.on_init, c);
  if (!o.hot_key.empty()) {
    const xb::Value action = c.on_click();
    set_hot_key_by_name(xb::Value(d->form_name()), o.hot_key, action);
  }
}

namespace {

template <class T>
T* record(const xb::Value& v) {
  return reinterpret_cast<T*>(static_cast<std::intptr_t>(v.as_int()));
}

xb::Value draw_item_field(const xb::Value& v, int which) {
  const auto* d = record<DRAWITEMSTRUCT>(v);
  if (!d) return {};
  switch (which) {
    case 0: return static_cast<long long>(d->CtlType);
    case 1: return static_cast<long long>(d->itemID);
    case 2: return static_cast<long long>(d->itemAction);
    case 3: return static_cast<long long>(d->itemState);
    case 4: return handle_value(d->hwndItem);
    case 5: return handle_value(d->hDC);
    default:
      return xb::Value::array({d->rcItem.left, d->rcItem.top, d->rcItem.right, d->rcItem.bottom});
  }
}

std::string to_unicode(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    out += ch;
    out += '\0';
  }
  out += '\0';
  return out;
}

void replace_grad_info(const xb::Value& gradient, int entry, int element) {
  auto a = xb::Array::of(gradient);
  if (!a || entry < 1 || static_cast<std::size_t>(entry) > a->size()) return;
  auto e = xb::Array::of((*a)[static_cast<std::size_t>(entry) - 1]);
  if (!e || element < 1 || static_cast<std::size_t>(element) > e->size()) return;
  xb::Value& v = (*e)[static_cast<std::size_t>(element) - 1];
  if (v.is_array()) v = static_cast<long long>(colour_number(v));
}

xb::Value modify_grad_info(const xb::Value& gradient) {
  colours_to_numbers(gradient);
  return swapped_entries(gradient);
}

long long button_events_export(HWND h, long long message, long long, long long) {
  return static_cast<long long>(button_events(h, static_cast<UINT>(message)));
}

long long create_button_brush(HDC dc, int width, int height, const xb::Value& from,
                              const xb::Value& to) {
  const HBRUSH brush =
      box_gradient_brush(dc, width, height, colour_number(from), colour_number(to));
  track_resource_add(handle_value(brush).as_int(), "BRUSH");
  return handle_value(brush).as_int();
}

}  // namespace

const xb::Exports owner_button_exports{
    definer<define_owner_button>("_DEFINEOWNERBUTTON"),
    xb::raw("INITOWNERBUTTON",
            [](xb::Args a) {
              const std::string icon = a[13].is_string() ? a[13].to_std_string() : "";
              return create_owner_button(
                  to_handle<HWND>(a[0]), a[1].to_std_string(), static_cast<int>(a[2].as_int()),
                  static_cast<int>(a[3].as_int()), static_cast<int>(a[4].as_int()),
                  static_cast<int>(a[5].as_int()), static_cast<int>(a[6].as_int()),
                  icon.empty() ? a[7].to_std_string() : icon, !icon.empty(),
                  OwnerStyle{a[8].as_bool(), a[9].as_bool(), a[10].as_bool(), a[11].as_bool()},
                  a[14].is_nil() ? -1 : static_cast<int>(a[14].as_int()),
                  a[15].is_nil() ? -1 : static_cast<int>(a[15].as_int()));
            }),
    xb::raw("OWNBUTTONPAINT",
            [](xb::Args a) {
              if (const auto* d = record<DRAWITEMSTRUCT>(a[0])) paint_owner_button(*d);
              return xb::Value(1);
            }),
    xb::function<button_events_export>("OBTNEVENTS"),
    xb::raw("DRAWBUTTON",
            [](xb::Args a) {
              const auto* d = record<DRAWITEMSTRUCT>(a[3]);
              if (d)
                draw_classic_frame(to_handle<HDC>(a[0]), d->rcItem, a[1].as_int() == 1,
                                   static_cast<UINT>(a[2].as_int()),
                                   static_cast<int>(a[4].as_int()), a[5].as_int() == 1);
              return xb::Value();
            }),
    xb::function<create_button_brush>("CREATEBUTTONBRUSH"),
    xb::raw("GETOWNBTNCTLTYPE", [](xb::Args a) { return draw_item_field(a[0], 0); }),
    xb::raw("GETOWNBTNITEMID", [](xb::Args a) { return draw_item_field(a[0], 1); }),
    xb::raw("GETOWNBTNITEMACTION", [](xb::Args a) { return draw_item_field(a[0], 2); }),
    xb::raw("GETOWNBTNSTATE", [](xb::Args a) { return draw_item_field(a[0], 3); }),
    xb::raw("GETOWNBTNHANDLE", [](xb::Args a) { return draw_item_field(a[0], 4); }),
    xb::raw("GETOWNBTNDC", [](xb::Args a) { return draw_item_field(a[0], 5); }),
    xb::raw("GETOWNBTNRECT", [](xb::Args a) { return draw_item_field(a[0], 6); }),
    xb::raw("_GRADIENTFILL",
            [](xb::Args a) {
              gradient_fill(to_handle<HDC>(a[0]), static_cast<int>(a[1].as_int()),
                            static_cast<int>(a[2].as_int()), static_cast<int>(a[3].as_int()),
                            static_cast<int>(a[4].as_int()), a[5], a[6].as_bool());
              return xb::Value();
            }),
    xb::raw("DARKER", [](xb::Args a) { return scaled(a[0], a[1].as_double(), false); }),
    xb::raw("LIGHTER", [](xb::Args a) { return scaled(a[0], a[1].as_double(), true); }),
    xb::raw("INVERTGRADINFO", [](xb::Args a) { return swapped_entries(a[0]); }),
    xb::function<modify_grad_info>("MODIFGRADINFO"),
    xb::function<replace_grad_info>("REPLACEGRADINFO"),
    xb::function<to_unicode>("TOUNICODE"),
};

}  // namespace velmora
