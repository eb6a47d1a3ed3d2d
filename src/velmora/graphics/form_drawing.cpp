/*
 * Draws lines, shapes, text, icons and gradients on windows and exports them to xBase in two sets.
 * The form commands look a form up by name, convert their arguments to plain values and append a
 * closure holding those values to the form's graphics list, so that a repaint can run it again.
 * The primitives take a handle, draw once and record nothing. Figures on a window get their DC
 * from FigureDc, which borrows the one published by a live ReplayDc for the same window and
 * otherwise takes and releases its own. That published window and DC pair is the state both
 * classes share.
 */
#include "graphics/form_drawing.hpp"

#include <string>
#include <vector>

#include "core/color.hpp"
#include "core/control_registry.hpp"
#include "core/gdi.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "graphics/fonts.hpp"
#include "graphics/gradients.hpp"
#include "graphics/icons.hpp"
#include "graphics/target_dc.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// The window and DC published by the innermost live ReplayDc; both are null while no replay runs.
struct Replay {
  HWND window = nullptr;
  HDC dc = nullptr;
};
// Returned by reference because ReplayDc overwrites the pair and puts it back, while FigureDc
// reads it.
Replay& replay() {
  static Replay r;
  return r;
}

// The DC a figure draws on: the replay's for its window, else one taken for the figure.
class FigureDc {
 public:
  // A borrowed DC leaves own_ false, so the replay stays its owner. A figure for another window
  // than the replayed one takes its own DC even during a replay. A null or destroyed window leaves
  // get() null, which the drawing code must test.
  explicit FigureDc(HWND window) noexcept : window_(window) {
    if (window && window == replay().window) {
      dc_ = replay().dc;
    } else if (IsWindow(window)) {
      dc_ = GetDC(window);
      own_ = true;
    }
  }
  FigureDc(const FigureDc&) = delete;
  FigureDc& operator=(const FigureDc&) = delete;
  // Only a DC from GetDC is released here. Releasing a borrowed one would take it away from the
  // figures still to be replayed.
  ~FigureDc() {
    if (own_ && dc_) ReleaseDC(window_, dc_);
  }
  HDC get() const noexcept { return dc_; }

 private:
  HWND window_;
  HDC dc_ = nullptr;
  bool own_ = false;
};

// The defaults where a colour argument is no colour: ink for pens and text, paper for fills and
// backgrounds.
constexpr COLORREF ink = RGB(0, 0, 0);
constexpr COLORREF paper = RGB(255, 255, 255);

COLORREF colour_or(const xb::Value& v, COLORREF fallback) {
  const auto c = array_to_color(v);
  return c ? colorref(*c) : fallback;
}

// A solid pen and a solid or hollow brush selected for one figure.
class PenAndBrush {
 public:
  // The members are built in the order of their declaration, so pen and brush exist before they
  // are selected. A figure that is not filled uses the stock hollow brush, which leaves the
  // interior as it was and must not be deleted; own_brush_ remembers the difference.
  PenAndBrush(HDC dc, COLORREF pen, int width, COLORREF fill, bool filled)
      : pen_(CreatePen(PS_SOLID, width, pen)),
        brush_(filled ? CreateSolidBrush(fill) : static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH))),
        own_brush_(filled),
        pen_in_(dc, pen_.get()),
        brush_in_(std::in_place, dc, brush_) {}
  PenAndBrush(const PenAndBrush&) = delete;
  PenAndBrush& operator=(const PenAndBrush&) = delete;
  ~PenAndBrush() {
    // The brush's selection has to end before DeleteObject, since GDI does not delete a brush that
    // is still selected into a DC. The pen needs no such step: pen_in_ is declared after pen_ and
    // so is destroyed before it.
    brush_in_.reset();
    if (own_brush_) DeleteObject(brush_);
  }

 private:
  Pen pen_;
  HBRUSH brush_;
  bool own_brush_;
  Selected pen_in_;
  // Optional only so that the destructor can end this selection early, ahead of the other members.
  std::optional<Selected> brush_in_;
};

// The order is that of the xBase arguments, row before column. A RECT starts with left, so the
// fields must be named one by one when converting and not copied in sequence.
struct Box {
  int top, left, bottom, right;
};

// --- the primitives -------------------------------------------------------------------------

struct TextFigure {
  // Positions are client pixels, with row as y and col as x. An empty fore or back keeps the
  // colour the DC already has; bottom and right close the box that is filled behind the text.
  int row, col;
  std::string text;
  int bottom, right;
  std::optional<COLORREF> fore, back;
  FontSpec font;
  bool transparent;
};

// Draws the text with a font made for this call and puts back each DC setting it changes, because
// the DC may be shared by the other figures of a replay or belong to the caller.
bool text_draw(HDC dc, const TextFigure& t) {
  if (!dc) return false;
  FontSpec spec = t.font;
  // The figure is const, so a copy of its font is changed; a charset that came from a named font
  // is replaced here.
  spec.charset = DEFAULT_CHARSET;
  const Font font(create_scaled_font(spec));
  const Selected font_in(dc, font.get());
  const int old_mode = SetBkMode(dc, t.transparent ? TRANSPARENT : OPAQUE);
  // Both colours are read even if neither is changed below, so that restoring them needs no
  // condition.
  const COLORREF old_back = GetBkColor(dc), old_fore = GetTextColor(dc);
  // Forms keep their DC: what another drawing left there must not move this text.
  const UINT old_align = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  // The result is 0 when the mode could not be set, and the restore below is then skipped.
  const int old_graphics_mode = SetGraphicsMode(dc, GM_COMPATIBLE);
  if (!t.transparent && t.back) SetBkColor(dc, *t.back);
  if (t.fore) SetTextColor(dc, *t.fore);
  // A RECT wants left, top, right, bottom, hence column before row.
  const RECT box{t.col, t.row, t.right, t.bottom};
  // ETO_OPAQUE fills the box with the background colour even in TRANSPARENT mode, which is why
  // draw_text_out passes a box without height for transparent text. ETO_CLIPPED is not set, so
  // text wider than the box is still drawn whole. The length is passed, so a zero byte does not
  // end the text.
  const bool done = ExtTextOutA(dc, t.col, t.row, ETO_OPAQUE, &box, t.text.data(),
                                static_cast<UINT>(t.text.size()), nullptr) != FALSE;
  if (old_graphics_mode) SetGraphicsMode(dc, old_graphics_mode);
  SetTextAlign(dc, old_align);
  SetTextColor(dc, old_fore);
  SetBkColor(dc, old_back);
  SetBkMode(dc, old_mode);
  return done;
}

// LineTo leaves out its end point: with a one-pixel pen, a line from column 10 to column 20 covers
// 10 to 19. The hollow brush is selected but plays no part in a line.
void line_draw(HWND window, int row1, int col1, int row2, int col2, COLORREF colour, int width) {
  const FigureDc dc(window);
  if (!dc.get()) return;
  const PenAndBrush tools(dc.get(), colour, width, paper, false);
  MoveToEx(dc.get(), col1, row1, nullptr);
  LineTo(dc.get(), col2, row2);
}

enum class Shape { Rectangle, Ellipse, RoundRect };

// GDI leaves out the right and bottom edges, so with a one-pixel pen a box from 0,0 to 10,10
// covers pixels 0 to 9. The corner sizes count for RoundRect alone, and fill is ignored unless
// filled is set.
void shape_draw(HWND window, Shape shape, Box b, int corner_w, int corner_h, COLORREF pen,
                int width, COLORREF fill, bool filled) {
  const FigureDc dc(window);
  if (!dc.get()) return;
  const PenAndBrush tools(dc.get(), pen, width, fill, filled);
  switch (shape) {
    case Shape::Rectangle: Rectangle(dc.get(), b.left, b.top, b.right, b.bottom); break;
    case Shape::Ellipse: Ellipse(dc.get(), b.left, b.top, b.right, b.bottom); break;
    case Shape::RoundRect:
      RoundRect(dc.get(), b.left, b.top, b.right, b.bottom, corner_w, corner_h);
      break;
  }
}

// Whether pie_fill holds a colour decides between Pie and Arc, so a pie without a fill cannot be
// asked for here and its callers draw it themselves. The two points need not lie on the ellipse:
// they give the directions from its centre at which the curve starts and ends. Equal points give
// the whole ellipse.
void arc_draw(HWND window, Box b, POINT from, POINT to, COLORREF pen, int width,
              std::optional<COLORREF> pie_fill) {
  const FigureDc dc(window);
  if (!dc.get()) return;
  const PenAndBrush tools(dc.get(), pen, width, pie_fill.value_or(paper), pie_fill.has_value());
  if (pie_fill)
    Pie(dc.get(), b.left, b.top, b.right, b.bottom, from.x, from.y, to.x, to.y);
  else
    Arc(dc.get(), b.left, b.top, b.right, b.bottom, from.x, from.y, to.x, to.y);
}

struct PolyFigure {
  std::vector<POINT> points;
  COLORREF pen;
  int width;
  COLORREF fill;
  bool filled;
};

// An empty point list draws nothing. Polygon joins the last point to the first by itself.
// PolyBezier wants a start point and then three points for each curve, so 4 points make one curve
// and 7 make two.
void poly_draw(HWND window, const PolyFigure& p, bool bezier, bool hollow_pie = false) {
  const FigureDc dc(window);
  if (!dc.get() || p.points.empty()) return;
  const PenAndBrush tools(dc.get(), p.pen, p.width, p.fill, p.filled && !hollow_pie);
  const int n = static_cast<int>(p.points.size());
  if (bezier)
    PolyBezier(dc.get(), p.points.data(), static_cast<DWORD>(n));
  else
    Polygon(dc.get(), p.points.data(), n);
}

// A one-pixel frame: sunken with the shadow pen first, raised with the highlight pen first.
void window_box(HDC dc, Box b, bool raised) {
  if (!dc) return;
  const Pen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
  const Pen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
  {
    // The first pen draws the left and top edges. The inner scope ends its selection before the
    // second pen is selected.
    const Selected in(dc, raised ? light.get() : shadow.get());
    MoveToEx(dc, b.left, b.bottom, nullptr);
    LineTo(dc, b.left, b.top);
    LineTo(dc, b.right, b.top);
  }
  // The second pen draws the bottom and right edges and so also recolours the bottom left corner,
  // where the first stroke began.
  const Selected in(dc, raised ? shadow.get() : light.get());
  MoveToEx(dc, b.left, b.bottom, nullptr);
  LineTo(dc, b.right, b.bottom);
  // One row past the top, because LineTo omits its end point. For a box from 0,0 to 10,10 the
  // right edge thus covers rows 10 to 0, and the frame includes column 10 and row 10, unlike a
  // shape from Rectangle.
  LineTo(dc, b.right, b.top - 1);
}

// --- recording ------------------------------------------------------------------------------

// The window of a form given by name, with its graphics list; nothing for an unknown form.
struct Target {
  // Index 0 stands for no form; form_target tests for it.
  Form form{0};
  HWND window = nullptr;
};
// Anything but the name of a form in use gives nothing, and the commands then return without
// drawing or recording.
std::optional<Target> form_target(const xb::Value& name) {
  if (!name.is_string()) return std::nullopt;
  const Form f = form_named(name.as_string());
  if (f.index() == 0 || !f.in_use()) return std::nullopt;
  return Target{f, to_handle<HWND>(f.handle())};
}

// The block runs at later repaints, when the command's arguments are gone, so draw must hold
// copies and no references. If the form's graphics value is no array, nothing is recorded.
template <class F>
void record(const Target& t, F draw) {
  if (auto list = xb::Array::of(t.form.graphics()))
    list->push_back(xb::Block([draw] { draw(); }).value());
}

// Draws first and records second, and does neither for an unknown form. The window handle is fixed
// at recording time; draw receives it again on each replay and must cope with a window that no
// longer exists.
template <class F>
void draw_and_record(const xb::Value& form, F draw) {
  const auto t = form_target(form);
  if (!t) return;
  draw(t->window);
  const HWND window = t->window;
  record(*t, [draw, window] { draw(window); });
}

// Argument positions count from 0, whereas the items of an xb::Array count from 1.
int int_arg(xb::Args a, std::size_t i, int fallback) {
  return a.has(i) ? static_cast<int>(a[i].as_int()) : fallback;
}

// Takes four arguments in a row from i as top, left, bottom, right. There is no fallback here,
// unlike in int_arg.
Box box_arg(xb::Args a, std::size_t i) {
  return {static_cast<int>(a[i].as_int()), static_cast<int>(a[i + 1].as_int()),
          static_cast<int>(a[i + 2].as_int()), static_cast<int>(a[i + 3].as_int())};
}

// {row, column} pairs as points (x = column); at most the count asked when given.
std::vector<POINT> points_of(const xb::Value& pairs) {
  // Elements that are not arrays of at least two items are skipped, so the result can be shorter
  // than the list: {{10, 20}, 5, {30, 40}} gives the points (20, 10) and (40, 30). A value that is
  // no array gives no points, which poly_draw ignores.
  std::vector<POINT> points;
  if (auto list = xb::Array::of(pairs)) {
    points.reserve(list->size());
    for (const xb::Value& p : *list)
      if (auto pair = xb::Array::of(p); pair && pair->size() >= 2)
        points.push_back(
            {static_cast<LONG>(pair->item(2).as_int()), static_cast<LONG>(pair->item(1).as_int())});
  }
  return points;
}

// x and y arrays as points: as many as the first has, the missing y as 0.
std::vector<POINT> points_of(const xb::Value& xs, const xb::Value& ys) {
  // Without an x array there are no points; without a y array all of them lie at y 0.
  std::vector<POINT> points;
  const auto x = xb::Array::of(xs);
  const auto y = xb::Array::of(ys);
  if (!x) return points;
  points.reserve(x->size());
  for (std::size_t i = 1; i <= x->size(); ++i)
    points.push_back(
        {static_cast<LONG>(x->item(i).as_int()), y ? static_cast<LONG>(y->item(i).as_int()) : 0});
  return points;
}

// --- the commands ---------------------------------------------------------------------------

void draw_text_out(xb::Args a) {
  // The target may be a form's name or a handle. A form is replaced by its window handle, and a
  // string that names no form ends the command. Only a form has a list to record into.
  HWND window = nullptr;
  const auto t = form_target(a[0]);
  xb::Value handle = a[0];
  if (t)
    handle = handle_value(t->window);
  else if (a[0].is_string())
    return;
  // Only tests that the target yields a DC before the figure is built; the drawing below takes its
  // own.
  const TargetDc probe(handle);
  if (!probe.get()) return;
  window = to_handle<HWND>(handle);

  TextFigure f{.row = int_arg(a, 1, 0),
               .col = int_arg(a, 2, 0),
               .text = a[3].is_string() ? a[3].to_std_string() : std::string(),
               .fore = colour_or(a[4], ink),
               .back = colour_or(a[5], paper),
               .font = {},
               .transparent = a[12].as_bool()};
  int angle = int_arg(a, 13, 0);  // tenths of a degree
  // Argument 6 is tried as a named font first. If that has no parameters to give, the same text is
  // taken as a face name.
  HFONT named = a[6].is_string() ? named_font_handle(a[6].as_string()) : nullptr;
  if (named && font_params(named, f.font)) {
    // The angle argument is dropped in this case: a named font at 45 gives 450.
    angle = f.font.escapement * 10;  // a named font keeps its angle in degrees
  } else {
    // An empty or missing face and a missing size come from the default font slots.
    f.font = FontSpec{.face = a[6].is_string() && !a[6].as_string().empty()
                                  ? a[6].to_std_string()
                                  : slot(Slot::default_font_name).to_std_string(),
                      .size = a.has(7) ? static_cast<int>(a[7].as_int())
                                       : static_cast<int>(slot(Slot::default_font_size).as_int()),
                      .bold = a[8].as_bool(),
                      .italic = a[9].as_bool(),
                      .underline = a[10].as_bool(),
                      .strike_out = a[11].as_bool()};
  }
  f.font.escapement = angle;
  const int size = f.font.size;
  // The filled box has a height only for opaque text that is not rotated: row 10 with size 9 gives
  // bottom 23. Otherwise bottom equals row, the box is empty, and no upright rectangle is painted
  // behind slanted or transparent text.
  f.bottom = f.transparent || angle != 0 ? f.row : f.row + size + 4;
  // Estimated from the font size, not measured: 5 characters of size 9 at column 10 give 10 + 4 *
  // 9 = 46.
  f.right = f.col + (static_cast<int>(f.text.size()) - 1) * size;
  {
    const TargetDc dc(handle);
    text_draw(dc.get(), f);
  }
  // Argument 14 set to true draws the text once without recording it. The block uses FigureDc so
  // that a replay's DC is shared, and it holds the font's resolved parameters, so a later change
  // to the named font does not alter this text.
  if (t && !a[14].as_bool()) {
    record(*t, [f, window] {
      const FigureDc dc(window);
      text_draw(dc.get(), f);
    });
  }
}

void draw_line(xb::Args a) {
  const int r1 = int_arg(a, 1, 0), c1 = int_arg(a, 2, 0), r2 = int_arg(a, 3, 0),
            c2 = int_arg(a, 4, 0);
  const COLORREF colour = colour_or(a[5], ink);
  const int width = int_arg(a, 6, 1);
  draw_and_record(a[0], [=](HWND w) { line_draw(w, r1, c1, r2, c2, colour, width); });
}

// A round rectangle has its corner width and height at 5 and 6, which moves pen, line width and
// fill from 5, 6, 7 to 7, 8, 9. The shape is filled only if the fill argument is an array.
void draw_shape(xb::Args a, Shape shape) {
  const Box b = box_arg(a, 1);
  const std::size_t at = shape == Shape::RoundRect ? 7 : 5;
  const int cw = shape == Shape::RoundRect ? int_arg(a, 5, 0) : 0;
  const int ch = shape == Shape::RoundRect ? int_arg(a, 6, 0) : 0;
  const COLORREF pen = colour_or(a[at], ink);
  const int width = int_arg(a, at + 1, 1);
  const bool filled = a[at + 2].is_array();
  const COLORREF fill = colour_or(a[at + 2], paper);
  draw_and_record(a[0], [=](HWND w) { shape_draw(w, shape, b, cw, ch, pen, width, fill, filled); });
}

// The points come as row, column pairs, while POINT takes x first; hence 6 before 5 and 8 before
// 7.
void draw_arc_or_pie(xb::Args a, bool pie) {
  const Box b = box_arg(a, 1);
  const POINT from{int_arg(a, 6, 0), int_arg(a, 5, 0)}, to{int_arg(a, 8, 0), int_arg(a, 7, 0)};
  const COLORREF pen = colour_or(a[9], ink);
  const int width = int_arg(a, 10, 1);
  std::optional<COLORREF> fill;
  if (pie) fill = colour_or(a[11], paper);
  // fill always holds a colour for a pie, so this flag is what tells an outline from a filled pie.
  const bool hollow = pie && !a[11].is_array();
  draw_and_record(a[0], [=](HWND w) {
    if (hollow) {
      // A pie without a fill colour is its outline.
      const FigureDc dc(w);
      if (!dc.get()) return;
      const PenAndBrush tools(dc.get(), pen, width, paper, false);
      Pie(dc.get(), b.left, b.top, b.right, b.bottom, from.x, from.y, to.x, to.y);
    } else {
      arc_draw(w, b, from, to, pen, width, fill);
    }
  });
}

// A Bezier curve is never filled, whatever argument 4 holds.
void draw_poly(xb::Args a, bool bezier) {
  PolyFigure p{.points = points_of(a[1]),
               .pen = colour_or(a[2], ink),
               .width = int_arg(a, 3, 1),
               .fill = colour_or(a[4], paper),
               .filled = !bezier && a[4].is_array()};
  draw_and_record(a[0], [p, bezier](HWND w) { poly_draw(w, p, bezier); });
}

void draw_window_box(xb::Args a, bool raised) {
  const Box b = box_arg(a, 1);
  draw_and_record(a[0], [=](HWND w) {
    const FigureDc dc(w);
    window_box(dc.get(), b, raised);
  });
}

// The back colour of an icon: the form's with lTransparent (an unset {-1, -1, -1} is none),
// else the colour given, else the button face.
COLORREF icon_back_colour(const Target& t, const xb::Value& given, bool transparent) {
  // A form without a usable back colour does not end the search: the colour given is tried next.
  if (transparent)
    if (auto c = array_to_color(t.form.back_color());
        c && !(t.form.back_color().is_array() &&
               xb::Array::of(t.form.back_color())->item(1).as_int() < 0))
      return colorref(*c);
  if (auto c = array_to_color(given)) return colorref(*c);
  return GetSysColor(COLOR_BTNFACE);
}

void draw_form_icon(xb::Args a) {
  const auto t = form_target(a[0]);
  if (!t) return;
  const int row = int_arg(a, 2, 0), col = int_arg(a, 3, 0), w = int_arg(a, 4, 0),
            h = int_arg(a, 5, 0);
  // Resolved once, here. The recorded icon keeps this colour even if the form's or the system's
  // colours change later.
  const COLORREF back = icon_back_colour(*t, a[6], a[7].as_bool());
  const HWND window = t->window;
  if (a[1].is_number()) {
    // The handle is stored as it is, so the icon must live as long as its figure stays in the
    // list. The last argument is false here, for an icon that each replay uses again, and true
    // below, for one loaded for a single draw.
    auto* icon = to_handle<HICON>(a[1]);
    auto draw = [=] { draw_icon_ex(window, col, row, icon, w, h, back, false); };
    draw();
    record(*t, draw);
  } else if (a[1].is_string()) {
    // Copied because the closure outlives the arguments. The icon is loaded again by name at each
    // replay, and nothing is drawn when loading fails.
    const std::string name = a[1].to_std_string();
    auto draw = [=] {
      if (HICON icon = load_icon_by_name(name, w, h))
        draw_icon_ex(window, col, row, icon, w, h, back, true);
    };
    draw();
    record(*t, draw);
  }
}

// The fallback when draw_system_icon is given no file name. The folder is asked of Windows, so it
// does not depend on the drive or directory Windows is installed in.
std::string system_icon_file() {
  char folder[MAX_PATH + 1] = {};
  GetSystemDirectoryA(folder, MAX_PATH);
  return std::string(folder) + "\\imageres.dll";
}

void draw_system_icon(xb::Args a) {
  const auto t = form_target(a[0]);
  if (!t || !a[2].is_number()) return;
  const std::string file =
      a[1].is_string() && !a[1].as_string().empty() ? a[1].to_std_string() : system_icon_file();
  const int index = int_arg(a, 2, 0), row = int_arg(a, 3, 0), col = int_arg(a, 4, 0),
            w = int_arg(a, 5, 0), h = int_arg(a, 6, 0);
  const COLORREF back = icon_back_colour(*t, a[7], a[8].as_bool());
  const HWND window = t->window;
  // Only recorded: the icon shows once the graphics list is run. It is extracted from the file
  // anew on each run.
  record(*t, [=] {
    if (HICON icon = extract_icon(file, index))
      draw_icon_ex(window, col, row, icon, w, h, back, true);
  });
}

void draw_gradient(xb::Args a) {
  // Without gradient support the command leaves the list untouched as well.
  if (!is_gradient_available()) return;
  const Box b = box_arg(a, 1);
  const COLORREF from = colour_or(a[5], ink), to = colour_or(a[6], RGB(255, 0, 0));
  const bool vertical = a[7].as_bool();
  const int border = int_arg(a, 8, 0);
  draw_and_record(a[0], [=](HWND w) {
    const FigureDc dc(w);
    if (!dc.get()) return;
    // Border 2 is a sunken frame and 3 a raised one. The gradient is then inset by one pixel on
    // each side, so that it does not cover the frame drawn before it.
    if (border == 2 || border == 3) {
      window_box(dc.get(), b, border == 3);
      fill_gradient_rect(dc.get(), RECT{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, vertical,
                         from, to);
    } else {
      fill_gradient_rect(dc.get(), RECT{b.left, b.top, b.right, b.bottom}, vertical, from, to);
    }
  });
}

// The list is emptied in place, so the form goes on recording into the same array. This must come
// before the redraw, which would otherwise replay the old figures. The redraw is carried out
// before the call returns.
void erase_window(const xb::Value& name) {
  const auto t = form_target(name);
  if (!t || t->form.deleted().as_bool()) return;
  if (auto list = xb::Array::of(t->form.graphics())) {
    list->resize(0);
    RedrawWindow(t->window, nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASENOW | RDW_UPDATENOW);
  }
}

// --- the primitives for xBase -----------------------------------------------------------------

bool text_draw_export(xb::Args a) {
  // Here the caller gives the box and the angle in tenths of a degree, and a colour that is
  // missing keeps the DC's own instead of ink or paper.
  const TargetDc dc(a[0]);
  if (!dc.get()) return false;
  TextFigure f{.row = int_arg(a, 1, 0),
               .col = int_arg(a, 2, 0),
               .text = a[3].is_string() ? a[3].to_std_string() : std::string(),
               .bottom = int_arg(a, 4, 0),
               .right = int_arg(a, 5, 0),
               .fore = std::nullopt,
               .back = std::nullopt,
               .font = FontSpec{.face = a[8].to_std_string(),
                                .size = int_arg(a, 9, 0),
                                .bold = a[10].as_bool(),
                                .italic = a[11].as_bool(),
                                .underline = a[12].as_bool(),
                                .strike_out = a[13].as_bool(),
                                .escapement = int_arg(a, 15, 0)},
               .transparent = a[14].as_bool()};
  if (auto c = array_to_color(a[6])) f.fore = colorref(*c);
  if (auto c = array_to_color(a[7])) f.back = colorref(*c);
  return text_draw(dc.get(), f);
}

// The positions match draw_shape up to the fill colour, but a separate flag after it decides on
// filling: argument 8, or 10 for a round rectangle.
void shape_export(xb::Args a, Shape shape) {
  const std::size_t at = shape == Shape::RoundRect ? 7 : 5;
  shape_draw(to_handle<HWND>(a[0]), shape, box_arg(a, 1),
             shape == Shape::RoundRect ? int_arg(a, 5, 0) : 0,
             shape == Shape::RoundRect ? int_arg(a, 6, 0) : 0, colour_or(a[at], ink),
             int_arg(a, at + 1, 1), colour_or(a[at + 2], paper), a[at + 3].as_bool());
}

void arc_export(xb::Args a, bool pie) {
  const POINT from{int_arg(a, 6, 0), int_arg(a, 5, 0)}, to{int_arg(a, 8, 0), int_arg(a, 7, 0)};
  const HWND w = to_handle<HWND>(a[0]);
  const Box b = box_arg(a, 1);
  if (!pie) {
    arc_draw(w, b, from, to, colour_or(a[9], ink), int_arg(a, 10, 1), std::nullopt);
    return;
  }
  // Drawn here and not through arc_draw, because argument 12 may ask for a pie without a fill.
  const FigureDc dc(w);
  if (!dc.get()) return;
  const PenAndBrush tools(dc.get(), colour_or(a[9], ink), int_arg(a, 10, 1),
                          colour_or(a[11], paper), a[12].as_bool());
  Pie(dc.get(), b.left, b.top, b.right, b.bottom, from.x, from.y, to.x, to.y);
}

// The x and y values come as two arrays, so the later arguments sit one place further on than in
// draw_poly, and a flag in argument 6 decides on filling.
void poly_export(xb::Args a, bool bezier) {
  PolyFigure p{.points = points_of(a[1], a[2]),
               .pen = colour_or(a[3], ink),
               .width = int_arg(a, 4, 1),
               .fill = colour_or(a[5], paper),
               .filled = !bezier && a[6].as_bool()};
  poly_draw(to_handle<HWND>(a[0]), p, bezier);
}

// Takes a DC and not a window; the caller keeps it and releases it.
void box_export(xb::Args a, bool raised) {
  window_box(to_handle<HDC>(a[0]), box_arg(a, 1), raised);
}

// Turns a command without a result into the form xb::raw takes, returning an empty value. The
// command is a template argument, so each one gets a plain function of its own.
template <void (*F)(xb::Args)>
xb::Value nil_result(xb::Args a) {
  F(a);
  return {};
}

}  // namespace

// Remembers the pair published before it, so replays can nest, for instance when painting one
// window makes another paint. If no DC could be had, nothing is published and an outer replay
// stays in force.
ReplayDc::ReplayDc(HWND window) noexcept
    : window_(window),
      dc_(IsWindow(window) ? GetDC(window) : nullptr),
      outer_window_(replay().window),
      outer_dc_(replay().dc) {
  if (dc_) replay() = {window_, dc_};
}

// The outer pair goes back before the release, so no figure can borrow a DC that is already
// released. Nested objects must end in the reverse order of their creation, as scopes do.
ReplayDc::~ReplayDc() {
  if (!dc_) return;
  replay() = {outer_window_, outer_dc_};
  ReleaseDC(window_, dc_);
}

// The names starting with DRAW take a form and record; those ending in DRAW, and the WNDBOX pair,
// take a handle and do not. In the lambdas the comma operator runs the void call and then yields
// an empty value.
const xb::Exports form_drawing_exports{
    xb::raw("DRAWTEXTOUT", nil_result<draw_text_out>),
    xb::raw("DRAWLINE", nil_result<draw_line>),
    xb::raw("DRAWRECT", [](xb::Args a) { return draw_shape(a, Shape::Rectangle), xb::Value(); }),
    xb::raw("DRAWROUNDRECT",
            [](xb::Args a) { return draw_shape(a, Shape::RoundRect), xb::Value(); }),
    xb::raw("DRAWELLIPSE", [](xb::Args a) { return draw_shape(a, Shape::Ellipse), xb::Value(); }),
    xb::raw("DRAWARC", [](xb::Args a) { return draw_arc_or_pie(a, false), xb::Value(); }),
    xb::raw("DRAWPIE", [](xb::Args a) { return draw_arc_or_pie(a, true), xb::Value(); }),
    xb::raw("DRAWPOLYGON", [](xb::Args a) { return draw_poly(a, false), xb::Value(); }),
    xb::raw("DRAWPOLYBEZIER", [](xb::Args a) { return draw_poly(a, true), xb::Value(); }),
    xb::raw("QVL_DRAWICON", nil_result<draw_form_icon>),
    xb::raw("QVL_DRAWSYSICON", nil_result<draw_system_icon>),
    xb::raw("DRAWWINDOWBOXIN", [](xb::Args a) { return draw_window_box(a, false), xb::Value(); }),
    xb::raw("DRAWWINDOWBOXRAISED",
            [](xb::Args a) { return draw_window_box(a, true), xb::Value(); }),
    xb::raw("DRAWGRADIENT", nil_result<draw_gradient>),
    xb::function<erase_window>("ERASEWINDOW"),
    xb::raw("TEXTDRAW", [](xb::Args a) { return xb::Value(text_draw_export(a)); }),
    xb::raw("LINEDRAW",
            [](xb::Args a) {
              line_draw(to_handle<HWND>(a[0]), int_arg(a, 1, 0), int_arg(a, 2, 0), int_arg(a, 3, 0),
                        int_arg(a, 4, 0), colour_or(a[5], ink), int_arg(a, 6, 1));
              return xb::Value();
            }),
    xb::raw("RECTDRAW", [](xb::Args a) { return shape_export(a, Shape::Rectangle), xb::Value(); }),
    xb::raw("ROUNDRECTDRAW",
            [](xb::Args a) { return shape_export(a, Shape::RoundRect), xb::Value(); }),
    xb::raw("ELLIPSEDRAW", [](xb::Args a) { return shape_export(a, Shape::Ellipse), xb::Value(); }),
    xb::raw("ARCDRAW", [](xb::Args a) { return arc_export(a, false), xb::Value(); }),
    xb::raw("PIEDRAW", [](xb::Args a) { return arc_export(a, true), xb::Value(); }),
    xb::raw("POLYGONDRAW", [](xb::Args a) { return poly_export(a, false), xb::Value(); }),
    xb::raw("POLYBEZIERDRAW", [](xb::Args a) { return poly_export(a, true), xb::Value(); }),
    xb::raw("WNDBOXIN", [](xb::Args a) { return box_export(a, false), xb::Value(); }),
    xb::raw("WNDBOXRAISED", [](xb::Args a) { return box_export(a, true), xb::Value(); }),
};

}  // namespace velmora
