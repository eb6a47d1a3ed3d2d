// Progress wheels ("PROGRESSWHEEL"): a disc in the remaining colour with a done sector (solid,
// by position, or an angular gradient), an inner disc and a text, drawn into a bitmap that the
// wheel's picture window shows, and drawn again on each repaint of the form.
#include <windows.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "controlcore/control_definition.hpp"
#include "controls/wheel_geometry.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/names_list.hpp"
#include "core/registry.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "velmora/progress_wheel.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// Falls back when to_color finds no colour in the value, which lets callers hand over omitted
// options unchecked.
std::uint32_t color_number(const xb::Value& v, std::uint32_t fallback) {
  if (const auto c = to_color(v)) return c->ref;
  return fallback;
}

// Pixels of the gradient bitmap per pixel of the wheel. A BufScale that is missing, not a number,
// or not positive gives 3.
int buffer_scale() {
  const xb::Value s = global_get("BufScale");
  return s.is_number() && s.as_int() > 0 ? static_cast<int>(s.as_int()) : 3;
}

// --- drawing primitives ---------------------------------------------------------------------

// Arc (0), chord (1) or pie (2) through two radial points; the brush given, else a solid one,
// is deleted afterwards (and leaves the tracker).
void draw_arc(HDC dc, RECT r, POINT p1, POINT p2, COLORREF pen_color, int pen_width,
              COLORREF brush_color, int type, HBRUSH given) {
  const HPEN pen = CreatePen(PS_SOLID, pen_width, pen_color);
  const HBRUSH brush = given ? given : CreateSolidBrush(brush_color);
  // SaveDC and RestoreDC put the former pen and brush back into the DC. GDI does not delete an
  // object that is still selected, so the restore has to come before both DeleteObject calls.
  const int saved = SaveDC(dc);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  if (type == 0) Arc(dc, r.left, r.top, r.right, r.bottom, p1.x, p1.y, p2.x, p2.y);
  if (type == 1) Chord(dc, r.left, r.top, r.right, r.bottom, p1.x, p1.y, p2.x, p2.y);
  if (type == 2) Pie(dc, r.left, r.top, r.right, r.bottom, p1.x, p1.y, p2.x, p2.y);
  RestoreDC(dc, saved);
  DeleteObject(pen);
  // A brush handed in belongs to this function from here on: its handle leaves the tracker, where
  // create_pattern_brush enters the brushes it makes, and the brush itself is deleted below.
  // Callers must not use it again.
  if (given) track_resource_delete(handle_value(given).as_int());
  DeleteObject(brush);
}

// Takes the row before the column, while Ellipse wants left, top, right and bottom. Row 10, col
// 20, width 30 and height 40 become the box (20, 10, 50, 50).
void draw_ellipse(HDC dc, int row, int col, int width, int height, COLORREF border,
                  int border_width, COLORREF fill) {
  const HPEN pen = CreatePen(PS_SOLID, border_width, border);
  const HBRUSH brush = CreateSolidBrush(fill);
  const int saved = SaveDC(dc);
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  Ellipse(dc, col, row, col + width, row + height);
  RestoreDC(dc, saved);
  DeleteObject(pen);
  DeleteObject(brush);
}

void draw_text(HDC dc, int row, int col, const std::string& text, const std::string& face, int size,
               COLORREF color) {
  // The size is in points, 72 to the inch, and the minus sign asks for character height rather
  // than cell height. Size 9 at 96 pixels per inch gives -12.
  const HFONT font = CreateFontA(-MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0,
                                 FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
  const int saved = SaveDC(dc);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  // With TA_CENTER the column passed to TextOutA is the middle of the text, not its left edge.
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  TextOutA(dc, col, row, text.c_str(), static_cast<int>(text.size()));
  RestoreDC(dc, saved);
  DeleteObject(font);
}

// --- one wheel ------------------------------------------------------------------------------

struct WheelState {
  // The field order matters: state_of and progress_wheel_paint fill this struct by position, so a
  // field moved here must be moved in both.
  int width, height;
  double position, min, max;
  // The mode picks the fill of the done sector: 1 is done_max, 2 a colour between done_min and
  // done_max by position, 3 the angular gradient.
  int start_angle, inner_size, mode;
  bool show_text;
  // A code block that makes the text. A value that is no block means the percentage is shown.
  xb::Value text_block;
  COLORREF done_min, done_max, remain, inner;
};

// Translates the general fields of a control entry into wheel terms. Back colour holds the pair
// remain and inner, font colour the pair done minimum and done maximum; type_info1 is the start
// angle, type_info3 the inner size, picture the gradient mode, on_dbl_click the show-text flag and
// caption the text block. The setters and define_progress_wheel write by the same scheme. A colour
// pair that is no array reads as 0, which is black.
WheelState state_of(Control c) {
  const auto colors_a = xb::Array::of(c.back_color());
  const auto colors_b = xb::Array::of(c.font_color());
  return WheelState{static_cast<int>(c.width().as_int()),
                    static_cast<int>(c.height().as_int()),
                    c.value().as_double(),
                    c.range_min().as_double(),
                    c.range_max().as_double(),
                    static_cast<int>(c.type_info1().as_int()),
                    static_cast<int>(c.type_info3().as_int()),
                    static_cast<int>(c.picture().as_int()),
                    c.on_dbl_click().as_bool(),
                    c.caption(),
                    colors_b ? static_cast<COLORREF>(colors_b->item(1).as_int()) : 0,
                    colors_b ? static_cast<COLORREF>(colors_b->item(2).as_int()) : 0,
                    colors_a ? static_cast<COLORREF>(colors_a->item(1).as_int()) : 0,
                    colors_a ? static_cast<COLORREF>(colors_a->item(2).as_int()) : 0};
}

// Each wheel has its own angular-gradient bitmap, rebuilt only when what it shows changes.
struct Gradient {
  // Owned by the map entry: update_gradient and erase_wheel delete it before they replace or drop
  // the entry.
  HBITMAP bitmap = nullptr;
  // Size in wheel pixels, not in the enlarged pixels of the bitmap. Together with the start angle
  // and the two colours it tells whether the bitmap still fits the wheel.
  int width = 0, height = 0, start = 0;
  COLORREF from = 0, to = 0;
};
// Keyed by the control's index. An entry has to go when its wheel is erased, or a later control
// with that index would find it.
std::unordered_map<int, Gradient>& gradients() {
  static std::unordered_map<int, Gradient> g;
  return g;
}

// Paints a pie of 100 slices running from one colour to the other. The caller owns the bitmap
// returned.
HBITMAP build_gradient(int width, int height, int start_angle, COLORREF from, COLORREF to) {
  const int scale = buffer_scale();
  // At least one pixel each way, so a wheel of width 0 still gets a bitmap. A wheel of 100 by 50
  // at scale 3 gives 300 by 150.
  const int w = std::max(1, width * scale), h = std::max(1, height * scale);
  const HDC screen = GetDC(nullptr);
  // Made compatible with the screen and not with the memory DC, because a fresh memory DC holds a
  // monochrome bitmap and would yield another of that kind.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  const HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  // Slice i spans the angles of values i and i + 1 on a range of 0 to 100 and has the colour of
  // value i. Slice 25 thus lies between the points for 25 and 26.
  for (int i = 0; i < 100; ++i) {
    const WheelPoint a = angle_position(start_angle, 0, 0, w, h, 0, 100, i);
    const WheelPoint b = angle_position(start_angle, 0, 0, w, h, 0, 100, i + 1);
    const COLORREF c = gradient_color(from, to, 0, 100, i);
    // Pie draws counter-clockwise from its first point: the later point comes first.
    draw_arc(dc, all, {b.col, b.row}, {a.col, a.row}, c, 1, c, 2, nullptr);
  }
  // The bitmap must leave the DC before it is used elsewhere, since a bitmap can be selected into
  // one DC at a time.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

// Brings the cached gradient of a wheel in line with its state. It has to run before the cache is
// read for painting, as repaint_wheel does.
void update_gradient(int wheel, const WheelState& s) {
  auto& map = gradients();
  // Outside mode 3 the wheel needs no gradient, so the bitmap is freed and the entry removed. The
  // later lookup then finds nothing and passes a null gradient.
  if (s.mode != 3) {
    if (auto it = map.find(wheel); it != map.end()) {
      DeleteObject(it->second.bitmap);
      map.erase(it);
    }
    return;
  }
  // The first use inserts an empty entry, whose null bitmap fails the test below and so leads to a
  // build.
  Gradient& g = map[wheel];
  // Position, range and text are left out of the comparison because the gradient doesn't depend on
  // them. Moving a wheel from 10 to 20 reuses the bitmap.
  if (g.bitmap && g.width == s.width && g.height == s.height && g.start == s.start_angle &&
      g.from == s.done_min && g.to == s.done_max)
    return;
  if (g.bitmap) DeleteObject(g.bitmap);
  g = Gradient{build_gradient(s.width, s.height, s.start_angle, s.done_min, s.done_max),
               s.width,
               s.height,
               s.start_angle,
               s.done_min,
               s.done_max};
}

// Draws a complete wheel from the state and the gradient alone, without looking at a control. That
// lets progress_wheel_paint use it with values of its own. The caller owns the result; the
// gradient stays with the cache.
HBITMAP paint_wheel(const WheelState& s, HBITMAP gradient) {
  const int w = std::max(1, s.width), h = std::max(1, s.height);
  const HDC screen = GetDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  const HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  // The disc is round whatever the window's shape: a wheel of 150 by 100 gets a disc of 100 at the
  // top left, and the rest keeps the button-face colour.
  const int side = std::min(w, h);
  const RECT square{0, 0, side, side};
  // Turns a value of the range into a point on the edge of the square. WheelPoint has row and
  // column, POINT wants x first, hence the swap.
  auto point = [&](double value) {
    const WheelPoint p = angle_position(s.start_angle, 0, 0, side, side, s.min, s.max, value);
    return POINT{p.col, p.row};
  };
  // The whole disc, then the done sector from the position's point back to the minimum's.
  draw_arc(dc, square, point(s.max), point(s.min), s.remain, 1, s.remain, 2, nullptr);
  // None leaves the disc as just drawn, Full covers it with an ellipse, and otherwise a pie is
  // drawn between two radial points.
  const Sector sector = done_sector(s.start_angle, side, s.min, s.max, s.position);
  if (sector != Sector::None) {
    // Stays in force for an unknown mode, or for mode 3 without a gradient: the done sector then
    // looks like the rest of the disc.
    COLORREF color = s.remain;
    HBRUSH brush = nullptr;
    if (s.mode == 1) color = s.done_max;
    if (s.mode == 2) color = gradient_color(s.done_min, s.done_max, s.min, s.max, s.position);
    if (s.mode == 3 && gradient) {
      // Deleting a pattern brush leaves its bitmap alone, so the brush can be thrown away after
      // this painting while the cached gradient lives on.
      brush = CreatePatternBrush(gradient);
      const int scale = buffer_scale();
      // Set before the brush is selected further down, because GDI applies a new origin to the
      // next brush selected into the DC.
      SetBrushOrgEx(dc, (w * scale - scale) / 2, (h * scale - scale) / 2, nullptr);
    }
    // In modes 1 and 2 the outline has the colour of the fill and doesn't show; the gradient has
    // no single colour, so its outline takes the remaining colour.
    const COLORREF pen = s.mode == 3 ? s.remain : color;
    if (sector == Sector::Full) {
      const HPEN p = CreatePen(PS_SOLID, 1, pen);
      // Either brush is owned here and deleted below, since this branch does not pass through
      // draw_arc.
      const HBRUSH b = brush ? brush : CreateSolidBrush(color);
      const int saved = SaveDC(dc);
      SelectObject(dc, p);
      SelectObject(dc, b);
      Ellipse(dc, 0, 0, side, side);
      RestoreDC(dc, saved);
      DeleteObject(p);
      DeleteObject(b);
    } else {
      // The position comes first because Pie runs counter-clockwise from its first point. A null
      // brush makes draw_arc create a solid one of the colour; a pattern brush is deleted there.
      draw_arc(dc, square, point(s.position), point(s.min), pen, 1, color, 2, brush);
    }
  }
  // These values stand when there is no inner disc. The text row below multiplies the width by an
  // inner size of 0, so they do not move the text then.
  int inner_w = w, inner_h = h;
  if (s.inner_size > 0) {
    // Half of what the inner disc leaves free, in whole pixels. Side 100 and inner size 75 give 25
    // * 100 / 200 = 12, and so an inner disc of 100 - 24 = 76.
    const int inset = (100 - s.inner_size) * side / 200;
    inner_w = inner_h = side - 2 * inset;
    draw_ellipse(dc, inset + 1, inset + 1, inner_w, inner_h, s.inner, 1, s.inner);
  }
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  if (s.show_text) {
    std::string text;
    // The block receives the position and the maximum, and its result is turned into text. It runs
    // on each painting, so it should be quick and must not repaint the same wheel.
    if (xb::Block::of(s.text_block))
      text =
          xb::eval_value(
              s.text_block,
              xb::Args(std::array<xb::Value, 2>{xb::Value(s.position), xb::Value(s.max)}.data(), 2))
              .to_std_string();
    else
      text = percent_text(s.min, s.max, s.position);
    // Top of the text, a little above the middle. Side 300 with inner size 75 has an inner width
    // of 226, and 75 * 226 / 6000 is 2 in whole numbers, so the row is 150 - 2 - 6 = 142.
    const int row = side / 2 - s.inner_size * inner_w / 6000 - 6;
    // Uses the default font of the program, centred on the disc. The text is white on an inner
    // colour of exactly 0 (black) and black on every other.
    draw_text(dc, row, side / 2, text, slot(Slot::default_font_name).to_std_string(),
              static_cast<int>(slot(Slot::default_font_size).as_int()),
              s.inner == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
  }
  // Takes the bitmap out of the DC so that the picture window can select it for its own drawing.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

HWND picture_window(Control c) { return to_handle<HWND>(c.handle()); }

// Draws the wheel from its entry as it stands, into its picture window.
void repaint_wheel(Control c) {
  const WheelState s = state_of(c);
  // Refreshes the cache before the lookup, so the iterator never points at an outdated bitmap;
  // outside mode 3 there is no entry and the gradient passed is null.
  update_gradient(c.index(), s);
  const auto it = gradients().find(c.index());
  const HBITMAP bitmap = paint_wheel(s, it == gradients().end() ? nullptr : it->second.bitmap);
  // STM_SETIMAGE hands back the image shown until now. The window does not free it, so without the
  // delete below each repaint would leak a bitmap.
  const auto old = reinterpret_cast<HBITMAP>(SendMessageA(
      picture_window(c), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  if (old && old != bitmap) DeleteObject(old);
}

// Guards the setters and getters against a control of another kind, whose fields mean something
// else. Callers test in_use() on the result and do nothing when it fails.
Control wheel_named(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  return c.in_use() && c.type().as_string() == "PROGRESSWHEEL" ? c : Control(0);
}

// The wheel's paint block, kept in its form's graphics list at the position in the type
// record; another figure released or the list erased moves it, and it is found or appended
// again.
std::unordered_map<int, xb::Value>& paint_blocks() {
  // Keyed by the control's index. The stored value is the same block as in the graphics list,
  // which is what lets identical() recognise it there.
  static std::unordered_map<int, xb::Value> blocks;
  return blocks;
}

void keep_paint_block(Control c) {
  const Form form(form_index_of_handle(c.parent_handle()));
  auto list = xb::Array::of(form.graphics());
  const auto it = paint_blocks().find(c.index());
  // Without a graphics list, or before the block has been made, there is nothing to keep.
  if (!list || it == paint_blocks().end()) return;
  const auto at = static_cast<std::size_t>(c.type_record().as_int());
  // The position in the type record counts from 1 and may be out of date, so it is checked against
  // the list's size before use.
  if (at >= 1 && at <= list->size() && (*list)[at - 1].identical(it->second)) return;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].identical(it->second)) {
      // If the record says 3 and an earlier figure was released, the block is found at i = 1 and
      // the record becomes 2.
      c.type_record() = static_cast<long long>(i + 1);
      return;
    }
  // The list was erased, so the block goes back in at the end; otherwise the form's next repaint
  // would pass the wheel by.
  list->push_back(it->second);
  c.type_record() = static_cast<long long>(list->size());
}

// Common end of the setters, called once the entry holds the new value. The block is put back into
// the list first, then the bitmap is renewed, and then the form is told to repaint the wheel's
// area.
void changed(Control c, bool erase) {
  keep_paint_block(c);
  repaint_wheel(c);
  RECT r{};
  GetWindowRect(picture_window(c), &r);
  const HWND form = to_handle<HWND>(c.parent_handle());
  // Converts the window's rectangle from screen to form coordinates. A RECT is two points in a
  // row, hence the count of 2.
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  InvalidateRect(form, &r, erase);
}

// Releases what the wheel holds outside its entry: the gradient, the image shown and the paint
// block. It needs the entry's index, handle and parent, so these must still be valid when it runs.
void erase_wheel(Control c) {
  if (auto it = gradients().find(c.index()); it != gradients().end()) {
    DeleteObject(it->second.bitmap);
    gradients().erase(it);
  }
  // Setting a null image detaches the present one and returns it, so it can be deleted without the
  // window still showing it.
  const auto old =
      reinterpret_cast<HBITMAP>(SendMessageA(picture_window(c), STM_SETIMAGE, IMAGE_BITMAP, 0));
  if (old) DeleteObject(old);
  if (auto it = paint_blocks().find(c.index()); it != paint_blocks().end()) {
    const Form form(form_index_of_handle(c.parent_handle()));
    if (auto list = xb::Array::of(form.graphics())) {
      auto& items = list->items();
      // Later figures move down by one here. Other wheels then have an outdated position, which
      // keep_paint_block corrects at their next change.
      items.erase(std::remove_if(items.begin(), items.end(),
                                 [&](const xb::Value& v) { return v.identical(it->second); }),
                  items.end());
    }
    // Comes last because the comparison above still reads the block through this iterator.
    paint_blocks().erase(it);
  }
}

const ControlKindRegistration wheel_kind{ControlKind{
    .types = {"PROGRESSWHEEL"},
    .erase = erase_wheel,
}};

// --- getters and setters --------------------------------------------------------------------

xb::Value color_item(std::string_view control, std::string_view form, bool done, int n) {
  const Control c = wheel_named(control, form);
  if (!c.in_use()) return {};
  // The flag chooses the pair of colours and n the item in it, counted from 1.
  const auto colors = xb::Array::of(done ? c.font_color() : c.back_color());
  return colors ? color_to_array(Color{static_cast<std::uint32_t>(colors->item(n).as_int())})
                : xb::Value();
}
xb::Value get_done_min(std::string_view c, std::string_view f) { return color_item(c, f, true, 1); }
xb::Value get_done_max(std::string_view c, std::string_view f) { return color_item(c, f, true, 2); }
xb::Value get_remain(std::string_view c, std::string_view f) { return color_item(c, f, false, 1); }
xb::Value get_inner(std::string_view c, std::string_view f) { return color_item(c, f, false, 2); }

// A colour setter invalidates only when called with three arguments or asked to erase.
xb::Value set_color_item(xb::Args a, bool done, int n) {
  const Control c = wheel_named(a[0].as_string(), a[1].as_string());
  if (!c.in_use()) return {};
  auto colors = xb::Array::of(done ? c.font_color() : c.back_color());
  // A value that is not a colour is stored as 0, which is black.
  const auto value = static_cast<long long>(color_number(a[2], 0));
  // item() counts from 1 and the index operator from 0, hence n - 1. The write goes into the
  // entry's own array, so the repaint below reads the new colour.
  if (colors && colors->item(n).as_int() != value) (*colors)[n - 1] = value;
  if (a.count() == 3 || a[3].as_bool())
    changed(c, a[3].as_bool());
  else {
    // The picture window still gets its new bitmap here; just the form's area is not invalidated.
    keep_paint_block(c);
    repaint_wheel(c);
  }
  return {};
}

// Shared course of the plain setters: arguments are control, form, value and the erase flag. The
// given function changes the entry, and the redraw follows it because painting reads the entry.
template <class Apply>
xb::Value set_with(xb::Args a, Apply apply) {
  const Control c = wheel_named(a[0].as_string(), a[1].as_string());
  if (!c.in_use()) return {};
  apply(c, a[2]);
  changed(c, a[3].as_bool());
  return {};
}

WheelRange range_of(Control c) {
  return {c.range_min().as_double(), c.range_max().as_double(), c.value().as_double()};
}
// Writes back all three values, because a new minimum or maximum is worked out for the range and
// position together.
void put_range(Control c, const WheelRange& r) {
  c.range_min() = r.min;
  c.range_max() = r.max;
  c.value() = r.position;
}

const xb::Exports wheel_setter_exports{
    xb::function<get_done_min>("PW_GETCOLORDONEMIN"),
    xb::function<get_done_max>("PW_GETCOLORDONEMAX"),
    xb::function<get_remain>("PW_GETCOLORREMAIN"),
    xb::function<get_inner>("PW_GETCOLORINNER"),
    xb::raw("PW_SETCOLORDONEMIN", [](xb::Args a) { return set_color_item(a, true, 1); }),
    xb::raw("PW_SETCOLORDONEMAX", [](xb::Args a) { return set_color_item(a, true, 2); }),
    xb::raw("PW_SETCOLORREMAIN", [](xb::Args a) { return set_color_item(a, false, 1); }),
    xb::raw("PW_SETCOLORINNER", [](xb::Args a) { return set_color_item(a, false, 2); }),
    xb::raw("PW_SETSTARTANGLE",
            [](xb::Args a) {
              return set_with(a, [](Control c, const xb::Value& v) {
                c.type_info1() = clamp_angle(static_cast<int>(v.as_int()));
              });
            }),
    xb::raw("PW_SETMIN",
            [](xb::Args a) {
              return set_with(a, [](Control c, const xb::Value& v) {
                put_range(c, with_minimum(range_of(c), v.as_double()));
              });
            }),
    xb::raw("PW_SETMAX",
            [](xb::Args a) {
              return set_with(a, [](Control c, const xb::Value& v) {
                put_range(c, with_maximum(range_of(c), v.as_double()));
              });
            }),
    xb::raw("PW_SETPOSITION",
            [](xb::Args a) {
              return set_with(a, [](Control c, const xb::Value& v) {
                c.value() = clamp_position(range_of(c), v.as_double());
              });
            }),
    xb::raw("PW_SETINNERSIZE",
            [](xb::Args a) {
              return set_with(a, [](Control c, const xb::Value& v) {
                c.type_info3() = clamp_inner_size(static_cast<int>(v.as_int()));
              });
            }),
    xb::raw("PW_SETGRADIENTMODE",
            [](xb::Args a) {
              // Stored as given, without a range check; paint_wheel gives an unknown mode the
              // remaining colour.
              return set_with(a, [](Control c, const xb::Value& v) { c.picture() = v; });
            }),
    xb::raw("PW_SETSHOWTEXT",
            [](xb::Args a) {
              // Takes a text block and leaves the present one when the argument is something else.
              // The wheel is redrawn either way, without erasing.
              const Control c = wheel_named(a[0].as_string(), a[1].as_string());
              if (!c.in_use()) return xb::Value();
              if (xb::Block::of(a[2])) c.caption() = a[2];
              changed(c, false);
              return xb::Value();
            }),
};

}  // namespace

void define_progress_wheel(const ProgressWheelOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEPROGRESSWHEEL", caller);
  auto d = ControlDefinition::begin(CommonRequest{
      .type = "PROGRESSWHEEL", .name = o.name, .parent = o.parent, .row = o.row, .col = o.col});
  if (!d) return;
  // Gives the program a BufScale it can read and change, but leaves a number that it has already
  // set.
  if (!global_get("BufScale").is_number()) global_set("BufScale", 3);
  const int width = o.width.value_or(100), height = o.height.value_or(100);
  const int id = random_control_id();
  const HWND h =
      CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_BITMAP, d->col(), d->row(), width,
                      height, d->parent_window(), nullptr, GetModuleHandleA(nullptr), nullptr);
  d->register_entry(handle_value(h), width, height, nullptr);
  const Control c = d->entry();
  // Minimum equal to maximum: the range is taken as empty.
  const double min = o.minimum.value_or(0), max = o.maximum.value_or(100);
  c.parent_handle() = handle_value(d->parent_window());
  c.id() = id;
  // Holds the picture name, the control's name followed by its id, by which progress_wheel_paint
  // finds the wheel.
  c.on_click() = o.name + std::to_string(id);
  // The bounds are sorted first because std::clamp needs the lower one first. A range from 100 to
  // 0 with position 130 is clamped to 100.
  c.value() = std::clamp(o.position.value_or(0), std::min(min, max), std::max(min, max));
  c.type_info1() = clamp_angle(o.start_angle.value_or(0));
  c.back_color() =
      xb::Value::array({static_cast<long long>(color_number(o.remain_color, RGB(192, 192, 192))),
                        static_cast<long long>(color_number(o.inner_color, RGB(255, 255, 255)))});
  c.font_color() =
      xb::Value::array({static_cast<long long>(color_number(o.done_min_color, RGB(128, 0, 0))),
                        static_cast<long long>(color_number(o.done_max_color, RGB(255, 0, 0)))});
  c.on_dbl_click() = o.show_text.value_or(true);
  c.type_info3() = clamp_inner_size(o.inner_size.value_or(75));
  c.picture() = o.gradient_mode.value_or(1);
  c.range_min() = min;
  c.range_max() = max;
  // An empty text is no block, so the wheel shows its percentage until PW_SETSHOWTEXT stores a
  // block.
  c.caption() = "";
  c.container_row() = -1;
  c.container_col() = -1;
  d->finish(h, "");
  // Copies for the block, which outlives the options. It looks the wheel up by name at each run,
  // so after the wheel is gone it does nothing.
  const std::string name = o.name, form_name = d->form_name();
  const xb::Value block = xb::Block([name, form_name] {
                            if (const Control w = wheel_named(name, form_name); w.in_use())
                              repaint_wheel(w);
                          }).value();
  // Remembered before the list is touched, so that keep_paint_block can append it later even if
  // the form has no list yet.
  paint_blocks()[c.index()] = block;
  repaint_wheel(c);
  if (auto list = xb::Array::of(d->form().graphics())) {
    list->push_back(block);
    c.type_record() = static_cast<long long>(list->size());
  }
}

namespace {

// --- the exported drawing functions ---------------------------------------------------------

void progress_wheel_paint(xb::Args a) {
  // The arguments come in another order than the fields: minimum and maximum are 10 and 11, the
  // text block is 8. The entry is not changed, so the wheel's next own repaint shows the entry's
  // values again.
  WheelState s{static_cast<int>(a[2].as_int()),
               static_cast<int>(a[3].as_int()),
               a[4].as_double(),
               a[10].as_double(),
               a[11].as_double(),
               static_cast<int>(a[5].as_int()),
               static_cast<int>(a[6].as_int()),
               static_cast<int>(a[7].as_int()),
               a[9].as_bool(),
               a[8],
               static_cast<COLORREF>(a[12].as_int()),
               static_cast<COLORREF>(a[13].as_int()),
               static_cast<COLORREF>(a[14].as_int()),
               static_cast<COLORREF>(a[15].as_int())};
  // The image is found by its name on the form: the wheel whose picture name it is.
  for (int i = 1; i <= Control::count(); ++i) {
    const Control w(i);
    if (w.in_use() && w.type().as_string() == "PROGRESSWHEEL" &&
        w.on_click().as_string() == a[1].as_string()) {
      // The gradient is the one cached for the wheel itself, not one built from the colours passed
      // in.
      const auto it = gradients().find(w.index());
      const HBITMAP bitmap = paint_wheel(s, it == gradients().end() ? nullptr : it->second.bitmap);
      const auto old = reinterpret_cast<HBITMAP>(SendMessageA(
          picture_window(w), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
      if (old && old != bitmap) DeleteObject(old);
      return;
    }
  }
}

// The process-wide angular gradient of the exported function (the wheels keep their own).
HBITMAP shared_gradient = nullptr;
void update_angle_gradient_brush(int mode, int width, int height, int start, long long from,
                                 long long to) {
  // Rebuilt on each call without comparing, and freed without a replacement when the mode is not
  // 3.
  if (shared_gradient) DeleteObject(shared_gradient);
  shared_gradient = mode == 3 ? build_gradient(width, height, start, static_cast<COLORREF>(from),
                                               static_cast<COLORREF>(to))
                              : nullptr;
}

long long gradient_color_export(long long from, long long to, double min, double max,
                                double value) {
  return gradient_color(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to), min, max,
                        value);
}

xb::Value angle_position_export(double start, const xb::Value& rect, double min, double max,
                                double value) {
  const auto r = xb::Array::of(rect);
  if (!r) return {};
  auto n = [&](std::size_t i) { return static_cast<int>(r->item(i).as_int()); };
  const WheelPoint p = angle_position(start, n(1), n(2), n(3), n(4), min, max, value);
  // Row first, then column, the reverse of x and y.
  return xb::Value::array({p.row, p.col});
}

void draw_hdc_arc(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                  long long pen_color, int pen_width, long long brush_color, int type,
                  HBRUSH brush) {
  // A brush passed in is deleted by draw_arc, so the calling program must make a new one for each
  // call.
  draw_arc(dc, {left, top, right, bottom}, {x1, y1}, {x2, y2}, static_cast<COLORREF>(pen_color),
           pen_width, static_cast<COLORREF>(brush_color), type, brush);
}

// Rows and columns passed as y and x.
xb::Value draw_pie(xb::Args a, bool defaults) {
  auto n = [&](std::size_t i) { return static_cast<int>(a[i].as_int()); };
  // An unreadable pen colour is black in both variants; an unreadable fill is white for
  // DRAWPIEINBITMAP and black for QX_DRAWPIEEX.
  const COLORREF pen = color_number(a[9], defaults ? RGB(0, 0, 0) : 0);
  const COLORREF fill = color_number(a[11], defaults ? RGB(255, 255, 255) : 0);
  const int width = a.has(10) ? n(10) : 1;
  // Each pair is swapped, as the arguments give row before column. The brush in argument 12 is
  // used up by the call.
  draw_arc(to_handle<HDC>(a[0]), {n(2), n(1), n(4), n(3)}, {n(6), n(5)}, {n(8), n(7)}, pen, width,
           fill, 2, to_handle<HBRUSH>(a[12]));
  return {};
}

void draw_ellipse_in_bitmap(HDC dc, int row, int col, int width, int height,
                            const xb::Value& border, std::optional<int> border_width,
                            const xb::Value& fill) {
  draw_ellipse(dc, row, col, width, height, color_number(border, RGB(0, 0, 0)),
               border_width.value_or(1), color_number(fill, RGB(255, 255, 255)));
}

void draw_text_in_bitmap(HDC dc, int row, int col, std::string_view text, std::string_view face,
                         int size, const xb::Value& color, int) {
  draw_text(dc, row, col, std::string(text), std::string(face), size, color_number(color, 0));
}

bool set_brush_org(HDC dc, int x, int y) { return SetBrushOrgEx(dc, x, y, nullptr) != FALSE; }
int set_stretch_blt_mode(HDC dc, int mode) { return SetStretchBltMode(dc, mode); }
HBRUSH create_pattern_brush(HBITMAP bitmap) {
  const HBRUSH brush = CreatePatternBrush(bitmap);
  // Tracked because the program holds the brush from now on; draw_arc removes the record when it
  // deletes the brush.
  if (brush) track_resource_add(handle_value(brush).as_int(), "BRUSH");
  return brush;
}

}  // namespace

const xb::Exports progress_wheel_exports{
    definer<define_progress_wheel>("_DEFINEPROGRESSWHEEL"),
    xb::raw("PROGRESSWHEELPAINT",
            [](xb::Args a) {
              progress_wheel_paint(a);
              return xb::Value();
            }),
    xb::function<update_angle_gradient_brush>("UPDATEANGLEGRADIENTBRUSH"),
    xb::function<gradient_color_export>("GRADIENTCOLOR"),
    xb::function<angle_position_export>("ANGLEPOSITION"),
    xb::raw("QX_DRAWPIEEX", [](xb::Args a) { return draw_pie(a, false); }),
    xb::raw("DRAWPIEINBITMAP", [](xb::Args a) { return draw_pie(a, true); }),
    xb::function<draw_ellipse_in_bitmap>("DRAWELLIPSEINBITMAP"),
    xb::function<draw_text_in_bitmap>("DRAWTEXTINBITMAP"),
    xb::function<draw_hdc_arc>("QX_DRAW_HDC_ARCX_EX"),
    xb::function<set_brush_org>("SETBRUSHORG"),
    xb::function<set_stretch_blt_mode>("SETSTRETCHBLTMODE"),
    xb::function<create_pattern_brush>("CREATEPATTERNHBRUSH"),
};

}  // namespace velmora
