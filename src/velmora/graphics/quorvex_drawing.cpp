// The bitmap library's device contexts, screen queries and drawing on a DC. Its xBase layer
// takes rows before columns and {r, g, b} colours; its native layer x before y and colour
// numbers. Nothing here is told to the resource tracker: the caller owns what it gets.
#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/color.hpp"
#include "core/control_registry.hpp"
#include "core/gdi.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "graphics/gradients.hpp"
#include "graphics/pixel_work.hpp"
#include "graphics/quorvex.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora::quorvex {

// Lets callers name a window either by its form name or by a handle. A string goes through the
// form registry, where an index of 0 counts as not found and yields null; anything else is taken
// as a handle as it stands.
HWND window_of(const xb::Value& window) {
  if (window.is_string()) {
    const Form f = form_named(window.as_string());
    return f.index() ? to_handle<HWND>(f.handle()) : nullptr;
  }
  return to_handle<HWND>(window);
}

// Falls back when array_to_color gives no colour. The fallback is an ordinary argument, so a
// caller's expression for it, such as the GetPixel calls below, runs even when a colour was given.
COLORREF colour_of(const xb::Value& colour, COLORREF fallback) {
  if (auto c = array_to_color(colour)) return colorref(*c);
  return fallback;
}

xb::Value colour_array(COLORREF c) {
  return xb::Value::array({GetRValue(c), GetGValue(c), GetBValue(c)});
}

// The fallback applies when has() denies the argument. An explicit 0 therefore stays 0 and is not
// replaced.
int int_at(xb::Args a, std::size_t i, int fallback) {
  return a.has(i) ? static_cast<int>(a[i].as_int()) : fallback;
}

// Copies with the library's fitting: the destination keeps its corner.
bool copy_between(HDC to, RECT box, HDC from, RECT source, int mode, CopyKind kind, COLORREF key,
                  int alpha) {
  // Both RECTs hold x and y in left and top but a width and a height in right and bottom, not
  // edges. {10, 20, 100, 50} means 100 by 50 pixels at (10, 20), so callers must not pass a RECT
  // filled by Windows without converting it.
  int w = box.right, h = box.bottom, sw = source.right, sh = source.bottom;
  // All four sizes may change here to suit the mode, while the two corners stay. When this fails
  // the function returns before it has touched the destination DC.
  if (!scale_size_by_mode(w, h, sw, sh, mode)) return false;
  POINT origin{};
  // The brush origin is read before the stretch mode changes and put back after the copy, so
  // pattern brushes used later on this DC keep their alignment. The HALFTONE mode itself stays
  // set.
  GetBrushOrgEx(to, &origin);
  SetStretchBltMode(to, HALFTONE);
  bool done = false;
  switch (kind) {
    case CopyKind::plain:
      done = StretchBlt(to, box.left, box.top, w, h, from, source.left, source.top, sw, sh,
                        SRCCOPY) != FALSE;
      break;
    case CopyKind::transparent:
      done = TransparentBlt(to, box.left, box.top, w, h, from, source.left, source.top, sw, sh,
                            key) != FALSE;
      break;
    case CopyKind::alpha: {
      // One constant alpha covers the whole picture: 255 is opaque and 128 about half. The last
      // field is 0, so alpha values stored in the source pixels are ignored. The cast keeps the
      // low eight bits, so the useful range is 0 to 255.
      const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0};
      done = AlphaBlend(to, box.left, box.top, w, h, from, source.left, source.top, sw, sh,
                        blend) != FALSE;
      break;
    }
  }
  SetBrushOrgEx(to, origin.x, origin.y, nullptr);
  return done;
}

namespace {

// --- device-context descriptors -------------------------------------------------------------

constexpr std::size_t descriptor_size = 50;

// Type 1 takes the desktop's DC, 2 a whole window's, 3 a client area's, 4 a paint DC and 5 a
// memory DC. The result is an array that carries all that dc_delete needs to undo the call;
// another type gives an empty value.
xb::Value dc_create(int type, const xb::Value& target) {
  if (type < 1 || type > 5) return {};
  // Slots 0 to 42 are filled below and the rest stay spare. Indexing with [] counts from 0 while
  // item() counts from 1, so d[2] written here is item(3) when read.
  xb::Array d(descriptor_size);
  // For type 5 the target is a bitmap and not a window, so the window slot holds null.
  HWND window = type == 1 ? GetDesktopWindow() : type == 5 ? nullptr : to_handle<HWND>(target);
  HDC dc = nullptr;
  PAINTSTRUCT ps{};
  switch (type) {
    case 1:
    case 3: dc = GetDC(window); break;
    case 2: dc = GetWindowDC(window); break;
    // BeginPaint is the one call here that fills ps. For the other types the paint slots below
    // hold the zeros it started with.
    case 4: dc = BeginPaint(window, &ps); break;
    case 5:
      dc = CreateCompatibleDC(nullptr);
      // The bitmap stays the caller's: dc_delete later removes the DC alone. While it is selected
      // here it can't be selected into a second DC.
      if (dc) SelectObject(dc, to_handle<HBITMAP>(target));
      break;
    default: break;
  }
  // The type goes first because dc_delete picks the matching release call by it. Changing the
  // order of these slots means changing the item() numbers in dc_delete and create_dc too.
  d[0] = type;
  d[1] = handle_value(window);
  d[2] = handle_value(dc);
  d[3] = handle_value(ps.hdc);
  d[4] = static_cast<bool>(ps.fErase);
  d[5] = ps.rcPaint.left;
  d[6] = ps.rcPaint.top;
  d[7] = ps.rcPaint.right;
  d[8] = ps.rcPaint.bottom;
  d[9] = static_cast<bool>(ps.fRestore);
  d[10] = static_cast<bool>(ps.fIncUpdate);
  // The 32 reserved bytes are kept so that EndPaint can be handed the same structure that
  // BeginPaint filled. They take slots 11 to 42.
  for (std::size_t i = 0; i < 32; ++i) d[11 + i] = ps.rgbReserved[i];
  return d;
}

// Undoes dc_create from the descriptor alone. True means that the type was known and its release
// call was made; the results of the Windows calls are not looked at.
bool dc_delete(const xb::Value& descriptor) {
  const auto d = xb::Array::of(descriptor);
  // 43 is the highest item read below: 12 + 31, the last reserved byte. A shorter array is refused
  // before anything is released.
  if (!d || d->size() < 43) return false;
  const auto type = static_cast<int>(d->item(1).as_int());
  HWND window = to_handle<HWND>(d->item(2));
  HDC dc = to_handle<HDC>(d->item(3));
  switch (type) {
    case 1:
    case 2:
    // DCs from GetDC and GetWindowDC both go back through ReleaseDC, which has to run on the
    // thread that obtained them.
    case 3: ReleaseDC(window, dc); return true;
    case 4: {
      PAINTSTRUCT ps{};
      // Rebuilds the PAINTSTRUCT field by field from the slots that dc_create wrote, each one
      // number higher because item() counts from 1.
      ps.hdc = to_handle<HDC>(d->item(4));
      ps.fErase = d->item(5).as_bool();
      ps.rcPaint = {static_cast<LONG>(d->item(6).as_int()), static_cast<LONG>(d->item(7).as_int()),
                    static_cast<LONG>(d->item(8).as_int()), static_cast<LONG>(d->item(9).as_int())};
      ps.fRestore = d->item(10).as_bool();
      ps.fIncUpdate = d->item(11).as_bool();
      for (std::size_t i = 0; i < 32; ++i)
        ps.rgbReserved[i] = static_cast<BYTE>(d->item(12 + i).as_int());
      EndPaint(window, &ps);
      return true;
    }
    // A memory DC was created and not borrowed, so it is deleted and not released.
    case 5: DeleteDC(dc); return true;
    default: return false;
  }
}

// Walks up the xBase call stack from the given level until PROCNAME returns an empty name, which
// ends the loop. Each level adds a line such as "Called from:MAIN(12)", nearest caller first.
std::string called_functions(int level) {
  std::string lines;
  for (int i = level;; ++i) {
    const std::string name = xb::call("PROCNAME", i).to_std_string();
    if (name.empty()) break;
    lines +=
        "Called from:" + name + "(" + std::to_string(xb::call("PROCLINE", i).as_int()) + ")\r\n";
  }
  return lines;
}

// Gives the caller two things: the DC as the result, and through the reference the descriptor that
// must be kept for delete_dc.
xb::Value create_dc(const xb::Value& target, int type, xb::Ref descriptor) {
  xb::Value t = target;
  // Type 1 ignores its target and type 5 takes a bitmap, so neither may be resolved as a window.
  // The other types go through window_of, which lets the caller pass a form name.
  if (type != 1 && type != 5) t = handle_value(window_of(target));
  const xb::Value d = dc_create(type, t);
  // The reference is set even when dc_create refused the type; the caller then finds an empty
  // value in it and gets 0 as the result.
  descriptor.set(d);
  // Item 3 is the DC handle, stored as d[2] in dc_create.
  if (auto array = xb::Array::of(d)) return array->item(3);
  return xb::Value(0);
}

xb::Value delete_dc(const xb::Value& descriptor) {
  const auto d = xb::Array::of(descriptor);
  // Stricter than dc_delete: the array must have exactly the 50 slots that dc_create allots.
  // Anything else is treated as a fatal error of the program, with a message, a call trace and the
  // release of all windows.
  if (!d || d->size() != descriptor_size) {
    // PROCNAME is asked for level 1 to name the procedure in the message, and the trace goes on
    // from level 2 so that this name is not listed twice.
    const std::string text = "Error in call to " + xb::call("PROCNAME", 1).to_std_string() +
                             (d ? ": The second parameter is an corrupted array "
                                : ": The second parameter is not an array") +
                             "\r\n" + called_functions(2);
    MessageBoxA(nullptr, text.c_str(), "QX Fatal Error", MB_OK | MB_ICONSTOP);
    xb::call("RELEASEALLWINDOWS");
    return xb::Value(false);
  }
  return xb::Value(dc_delete(descriptor));
}

// --- screen and window queries ----------------------------------------------------------------

int screen_info(HWND window, int what, int part) {
  // Starting from zeros makes the size 0 when Windows can't fill the rectangle, for instance for a
  // null window.
  RECT r{};
  switch (what) {
    // The screen size needs no window, which is why the desktop exports can pass null. Part 0 is
    // the width and any other part the height.
    case 0: return part == 0 ? GetSystemMetrics(SM_CXSCREEN) : GetSystemMetrics(SM_CYSCREEN);
    case 1: GetWindowRect(window, &r); break;
    case 2: GetClientRect(window, &r); break;
    default: return 0;
  }
  return part == 0 ? r.right - r.left : r.bottom - r.top;
}

// An empty rect means the whole client area. Otherwise it must be an array of exactly four
// numbers, left, top, right and bottom; with any other value nothing is invalidated and the result
// is false.
bool invalidate(HWND window, const xb::Value& rect, bool erase) {
  if (rect.is_nil()) return InvalidateRect(window, nullptr, erase) != FALSE;
  const auto r = xb::Array::of(rect);
  if (!r || r->size() != 4) return false;
  const RECT box{static_cast<LONG>(r->item(1).as_int()), static_cast<LONG>(r->item(2).as_int()),
                 static_cast<LONG>(r->item(3).as_int()), static_cast<LONG>(r->item(4).as_int())};
  return InvalidateRect(window, &box, erase) != FALSE;
}

int window_size(const xb::Value& w, int what, int part) {
  return screen_info(window_of(w), what, part);
}

// Looks up the control registered as StatusBar on the named form. Only a form name works here, not
// a handle; a miss gives null, which size_of turns into 0.
HWND status_bar(const xb::Value& form) {
  if (!form.is_string()) return nullptr;
  const Control c = control_named("StatusBar", form.as_string());
  if (!c.in_use()) return nullptr;
  // Some controls store an array of handles; the first one is used then.
  return to_handle<HWND>(c.handle().is_array() ? xb::Array::of(c.handle())->item(1) : c.handle());
}

// The last toolbar entry of the window whose style is (bottom) or is not (top) CCS_BOTTOM.
HWND toolbar(const xb::Value& w, bool bottom) {
  // Resolved once before the loop, so that a form name and a handle lead to the same comparison
  // with each control's parent.
  const xb::Value parent = handle_value(window_of(w));
  HWND found = nullptr;
  // Registry entries count from 1 to count() inclusive, and entries no longer in use are skipped
  // before their handle is read.
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use() || c.type().as_string() != "TOOLBAR" ||
        c.parent_handle().as_int() != parent.as_int())
      continue;
    HWND h =
        to_handle<HWND>(c.handle().is_array() ? xb::Array::of(c.handle())->item(1) : c.handle());
    // CCS_BOTTOM is 3 and shares its low bit with CCS_TOP, which is 1, so both bits must be set. A
    // style ending in 1 gives 1, not 3, and counts as top, as does one with neither bit.
    const bool is_bottom = (GetWindowLongA(h, GWL_STYLE) & 3) == 3;
    // There is no break, so a later match replaces an earlier one.
    if (is_bottom == bottom) found = h;
  }
  return found;
}

// A missing bar is measured as 0, so layout code can subtract the result without checking for the
// bar first.
int size_of(HWND h, int part) {
  RECT r{};
  if (!h || !GetWindowRect(h, &r)) return 0;
  return part == 0 ? r.right - r.left : r.bottom - r.top;
}

// --- drawing ----------------------------------------------------------------------------------

// A solid pen and solid brush selected for one drawing.
class Tools {
 public:
  // Both tools are always created, also for shapes that use one of them: lines and open arcs pass
  // 0 as the fill, and no brush shows.
  Tools(HDC dc, COLORREF pen, int width, COLORREF fill)
      : pen_(CreatePen(PS_SOLID, width, pen)),
        brush_(CreateSolidBrush(fill)),
        pen_in_(dc, pen_.get()),
        brush_in_(dc, brush_.get()) {}

 private:
  // The order of these members matters. They are built from the top down and destroyed from the
  // bottom up, so the selections end before the pen and brush they refer to are destroyed.
  Pen pen_;
  Brush brush_;
  Selected pen_in_, brush_in_;
};

// Action 0 reads the pixel, 1 sets it, and any other just converts the given number to an array.
// SetPixel returns the colour really set, which can differ from the one asked for. Outside the
// clipping region the call returns CLR_INVALID, which comes back as {255, 255, 255}.
xb::Value pixel(HDC dc, int x, int y, int action, long long colour) {
  COLORREF c = static_cast<COLORREF>(colour);
  if (action == 0)
    c = GetPixel(dc, x, y);
  else if (action == 1)
    c = SetPixel(dc, x, y, c);
  return colour_array(c);
}

// Points beyond this number are left out without an error.
constexpr std::size_t max_points = 2048;

// Draws from two parallel arrays, one of x and one of y values. It returns false only when there
// is nothing to draw, that is, when either value is no array or an array is empty; the drawing
// call's own result is not passed on.
bool poly(HDC dc, const xb::Value& xs, const xb::Value& ys, long long pen, int width,
          long long fill, int type) {
  const auto x = xb::Array::of(xs), y = xb::Array::of(ys);
  if (!x || !y) return false;
  // The shorter array decides: five x values and three y values give three points.
  const std::size_t n = std::min({x->size(), y->size(), max_points});
  if (n == 0) return false;
  std::vector<POINT> points(n);
  for (std::size_t i = 0; i < n; ++i)
    points[i] = {static_cast<LONG>(x->item(i + 1).as_int()),
                 static_cast<LONG>(y->item(i + 1).as_int())};
  const Tools tools(dc, static_cast<COLORREF>(pen), width, static_cast<COLORREF>(fill));
  // Type 1 closes and fills the shape, 2 draws Bezier curves and the rest an open line. A Bezier
  // needs one point to start and three more for each curve, so 4, 7 or 10 points.
  if (type == 1)
    Polygon(dc, points.data(), static_cast<int>(n));
  else if (type == 2)
    PolyBezier(dc, points.data(), static_cast<DWORD>(n));
  else
    Polyline(dc, points.data(), static_cast<int>(n));
  return true;
}

// Arguments 1 to 4 are the edges of the bounding box, 5 to 8 the two points whose rays from the
// centre cut the curve, 9 to 11 the pen colour, pen width and fill colour, and 12 the shape.
// arc_family builds the same list.
void arcx(xb::Args a) {
  HDC dc = to_handle<HDC>(a[0]);
  const Tools tools(dc, static_cast<COLORREF>(a[9].as_int()), int_at(a, 10, 1),
                    static_cast<COLORREF>(a[11].as_int()));
  const int v[8] = {int_at(a, 1, 0), int_at(a, 2, 0), int_at(a, 3, 0), int_at(a, 4, 0),
                    int_at(a, 5, 0), int_at(a, 6, 0), int_at(a, 7, 0), int_at(a, 8, 0)};
  switch (int_at(a, 12, 0)) {
    case 1: Chord(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
    case 2: Pie(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
    default: Arc(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
  }
}

// Position and size come in and are turned into edges for GDI here. Only type 3 uses the corner
// sizes; type 4 uses neither size.
void filled_object(HDC dc, int x, int y, int w, int h, long long fill, long long line, int width,
                   int type, int corner_w, int corner_h) {
  const Tools tools(dc, static_cast<COLORREF>(line), width, static_cast<COLORREF>(fill));
  switch (type) {
    // In the compatible graphics mode GDI leaves out the right and bottom edges, so x = 10 with w
    // = 5 covers columns 10 to 14.
    case 1: Rectangle(dc, x, y, x + w, y + h); break;
    case 2: Ellipse(dc, x, y, x + w, y + h); break;
    case 3: RoundRect(dc, x, y, x + w, y + h, corner_w, corner_h); break;
    // Fills outward from the point as long as pixels have the colour found there, using the brush.
    // The pen plays no part.
    case 4: ExtFloodFill(dc, x, y, GetPixel(dc, x, y), FLOODFILLSURFACE); break;
    default: break;
  }
}

// Unlike copy_between, this hands on a RECT with true edges, so the width and height are added to
// the corner first. Mode 1 is the vertical gradient and any other the horizontal one.
void gradient(HDC dc, int x, int y, int w, int h, long long from, long long to, int mode) {
  fill_gradient_rect(dc, RECT{x, y, x + w, y + h}, mode == 1, static_cast<COLORREF>(from),
                     static_cast<COLORREF>(to));
}

// A font of the library for one call, selected into a DC in the advanced graphics mode.
class TextFont {
 public:
  TextFont(HDC dc, const std::string& face, int size, int type, double orientation) : dc_(dc) {
    // An angle of more than a full turn either way is replaced by 0, not wrapped round.
    if (orientation < -360 || orientation > 360) orientation = 0;
    SetGraphicsMode(dc, GM_ADVANCED);
    // Turns points into pixels. Size 10 at 96 pixels per inch gives -(960) / 72 = -13, the
    // fraction being dropped. The minus sign asks for the height of the characters and not of the
    // whole cell.
    const int height = -(size * GetDeviceCaps(dc, LOGPIXELSY)) / 72;
    // CreateFont wants tenths of a degree, so 45 becomes 450. The same angle serves for the line
    // of text and for its characters.
    const int angle = static_cast<int>(orientation * 10);
    // In type, bit 2 is bold, 4 italic, 8 underline and 16 strikeout, so 6 is bold italic. Bit 1
    // does not concern the font; text_colours reads it.
    font_.reset(CreateFontA(height, 0, angle, angle, (type & 2) ? FW_BOLD : FW_NORMAL,
                            (type & 4) != 0, (type & 8) != 0, (type & 16) != 0, DEFAULT_CHARSET,
                            OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                            face.c_str()));
    // The font does not exist until the body of the constructor has run, so the selection can't be
    // made in the initialiser list. That is why in_ is optional.
    in_.emplace(dc, font_.get());
  }

 private:
  HDC dc_;
  Font font_;
  // Declared after font_ so that it is destroyed first, ending the selection before the font is
  // deleted.
  std::optional<Selected> in_;
};

void text_colours(HDC dc, long long text, long long back, int type) {
  // Bit 1 of the type leaves the background untouched behind the letters; the background colour is
  // set all the same but does not show then. These settings stay on the DC.
  SetBkMode(dc, (type & 1) ? TRANSPARENT : OPAQUE);
  SetBkColor(dc, static_cast<COLORREF>(back));
  SetTextColor(dc, static_cast<COLORREF>(text));
}

void text_out(xb::Args a) {
  HDC dc = to_handle<HDC>(a[0]);
  const std::string text = a[3].to_std_string();
  // The font must be a named object, since it stays selected only as long as it lives. The angle
  // is cut to whole degrees here, 12.9 to 12, whereas draw_text keeps tenths.
  const TextFont font(dc, a[4].to_std_string(), int_at(a, 5, 10), int_at(a, 8, 0),
                      std::trunc(a[10].as_double()));
  text_colours(dc, a[6].as_int(), a[7].as_int(), int_at(a, 8, 0));
  // The alignment flags decide which point of the text lands on x and y; with 0 it is the top left
  // corner.
  SetTextAlign(dc, static_cast<UINT>(int_at(a, 9, 0)));
  TextOutA(dc, int_at(a, 1, 0), int_at(a, 2, 0), text.data(), static_cast<int>(text.size()));
}

void draw_text(xb::Args a) {
  HDC dc = to_handle<HDC>(a[0]);
  std::string text = a[5].to_std_string();
  const TextFont font(dc, a[6].to_std_string(), int_at(a, 7, 10), int_at(a, 10, 0),
                      a[12].as_double());
  text_colours(dc, a[8].as_int(), a[9].as_int(), int_at(a, 10, 0));
  const int x = int_at(a, 1, 0), y = int_at(a, 2, 0);
  // The box comes in as a size and DrawText wants edges, so the width and height are added to the
  // corner.
  RECT r{x, y, x + int_at(a, 3, 0), y + int_at(a, 4, 0)};
  // DT_NOPREFIX is always added, so an ampersand prints as itself instead of underlining the next
  // character.
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r,
            static_cast<UINT>(int_at(a, 11, 0)) | DT_NOPREFIX);
}

// Returns six numbers: the width and height of the text, then for its first character the full
// advance width and its three parts, the space before, the glyph and the space after. The font has
// to be selected before either is measured.
xb::Value text_size(HDC dc, const std::string& text, const std::string& face, int size, int type) {
  const TextFont font(dc, face, size, type, 0);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent);
  ABCFLOAT abc{};
  // Empty text has no first character, so its last four numbers stay 0.
  if (!text.empty()) {
    // A plain char may be negative for codes above 127; going through unsigned char turns byte
    // 0xE9 into 233 and not into a huge unsigned number.
    const auto first = static_cast<unsigned char>(text[0]);
    GetCharABCWidthsFloatA(dc, first, first, &abc);
  }
  return xb::Value::array({extent.cx, extent.cy,
                           static_cast<double>(abc.abcfA + abc.abcfB + abc.abcfC),
                           static_cast<double>(abc.abcfA), static_cast<double>(abc.abcfB),
                           static_cast<double>(abc.abcfC)});
}

// Copies from a bitmap (selected into a memory DC for the call) or another DC.
bool copy_native(xb::Args a, bool from_bitmap, CopyKind plain_or_key_by_action) {
  // Argument 5 is the source, a bitmap or a DC depending on from_bitmap. Arguments 1 to 4 and 6 to
  // 9 are position and size, in the form copy_between expects.
  HDC to = to_handle<HDC>(a[0]);
  const RECT box{int_at(a, 1, 0), int_at(a, 2, 0), int_at(a, 3, 0), int_at(a, 4, 0)};
  const RECT source{int_at(a, 6, 0), int_at(a, 7, 0), int_at(a, 8, 0), int_at(a, 9, 0)};
  CopyKind kind = plain_or_key_by_action;
  int alpha = 255, mode = 0;
  COLORREF key = 0;
  // The tail of the list differs by kind. A blend has the alpha at 10 and the mode at 11; the
  // others have the mode at 10, the action at 11 and the key colour at 12.
  if (kind == CopyKind::alpha) {
    alpha = int_at(a, 10, 255);
    mode = int_at(a, 11, 0);
  } else {
    mode = int_at(a, 10, 0);
    const int action = int_at(a, 11, 0);
    // Action 0 copies everything and 1 leaves out the key colour. Any other value is refused
    // before a DC is created.
    if (action != 0 && action != 1) return false;
    kind = action == 1 ? CopyKind::transparent : CopyKind::plain;
    key = static_cast<COLORREF>(a[12].as_int());
  }
  if (!from_bitmap)
    return copy_between(to, box, to_handle<HDC>(a[5]), source, mode, kind, key, alpha);
  // The memory DC is declared before the selection, so on return the selection ends first and the
  // DC goes after it.
  const MemoryDc from;
  const Selected in(from.get(), to_handle<HBITMAP>(a[5]));
  return copy_between(to, box, from.get(), source, mode, kind, key, alpha);
}

bool edge(HDC dc, int top, int left, int right, int bottom, int kind, int flags) {
  // The parameters come top first while RECT starts with left, so the first two are swapped here.
  RECT r{left, top, right, bottom};
  return DrawEdge(dc, &r, static_cast<UINT>(kind), static_cast<UINT>(flags)) != FALSE;
}

double milliseconds() { return static_cast<double>(GetTickCount64()); }

// Returns the time that really passed, which can exceed the request because the tick count moves
// in steps of several milliseconds and handlers may run on. A request of 0 or less does not enter
// the loop.
double wait_ms(double ms, bool pumped) {
  const double start = milliseconds();
  while (milliseconds() - start < ms) {
    // Without pumping, the loop spins and the thread's messages wait until the time is up.
    if (!pumped) continue;
    MSG msg;
    // Empties the queue before looking at the clock again. The handlers run inside this call, so
    // windows and program state may have changed when it returns.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return milliseconds() - start;
}

bool fit_size(xb::Args a) {
  // All four sizes are written back, so each must have been passed by reference. This is checked
  // first, so a refusal changes none of them.
  for (std::size_t i = 0; i < 4; ++i)
    if (!a.is_reference(i)) return false;
  int w = int_at(a, 0, 0), h = int_at(a, 1, 0), sw = int_at(a, 2, 0), sh = int_at(a, 3, 0);
  scale_size_by_mode(w, h, sw, sh, int_at(a, 4, 0));
  a.assign(0, w);
  a.assign(1, h);
  a.assign(2, sw);
  a.assign(3, sh);
  return true;
}

xb::Value text_extent(HWND window, const std::string& text, const std::string& face, int size,
                      int type) {
  // Borrows a DC of the window just for measuring, so the caller needs none.
  const WindowDc dc(window);
  // text_size gives its six numbers in every case; the first two are the width and height wanted
  // here.
  const auto s = xb::Array::of(text_size(dc.get(), text, face, size, type));
  return xb::Value::array({s->item(1), s->item(2)});
}

// --- the xBase layer ----------------------------------------------------------------------------

void fill_if_nil(xb::Args a) {
  // Each of the first four arguments takes its default from the one four places on: 0 from 4, up
  // to 3 from 7. A value of 0 is kept, since only nil is replaced.
  for (std::size_t i = 0; i < 4; ++i)
    if (a[i].is_nil()) a.assign(i, a[4 + i]);
}

// Trims a rectangle at the right and bottom limits. With col 50, width 100 and max_width 120 the
// width becomes 70; one that fits is left as it is, and the corner never moves.
void adjust_width_height(int row, int col, xb::Ref width, xb::Ref height, int max_width,
                         int max_height) {
  if (col + width.get().as_int() > max_width) width.set(max_width - col);
  if (row + height.get().as_int() > max_height) height.set(max_height - row);
}

long long colour_number(const xb::Value& v, COLORREF fallback) {
  return static_cast<long long>(colour_of(v, fallback));
}

// The defaults for colours the caller leaves out: black for lines and text, white for fills and
// backgrounds.
constexpr COLORREF ink = RGB(0, 0, 0);
constexpr COLORREF paper = RGB(255, 255, 255);

xb::Value qx(xb::Args a, int which) {
  HDC dc = to_handle<HDC>(a[0]);
  const auto i = [&](std::size_t n, int d = 0) { return int_at(a, n, d); };
  switch (which) {
    case 0: return pixel(dc, i(2), i(1), 0, 0);
    case 1: return pixel(dc, i(2), i(1), 1, colour_number(a[3], ink));
    case 2: {  // line
      // Row and column trade places here: columns from arguments 2 and 4 become the x values, rows
      // from 1 and 3 the y values.
      const xb::Value xs = xb::Value::array({i(2), i(4)}), ys = xb::Value::array({i(1), i(3)});
      poly(dc, xs, ys, colour_number(a[5], ink), i(6, 1), 0, 0);
      return {};
    }
    case 3: {  // rectangle outline
      // The fifth point repeats the first to close the open line. The far corner is itself drawn,
      // so with c = 10 and w = 5 a thin outline spans columns 10 to 15, one more than the filled
      // rectangle.
      const int r = i(1), c = i(2), w = i(3), h = i(4);
      poly(dc, xb::Value::array({c, c + w, c + w, c, c}), xb::Value::array({r, r, r + h, r + h, r}),
           colour_number(a[5], ink), i(6, 1), 0, 0);
      return {};
    }
    default: return {};
  }
}

xb::Value arc_family(xb::Args a, int type) {
  // Only chords and pies have a fill. The list that draw_ellipse_outline passes ends at index 10,
  // so argument 11 must not be read for type 0.
  const bool filled = type != 0;
  xb::Value args[13] = {a[0],
                        xb::Value(int_at(a, 2, 0)),
                        xb::Value(int_at(a, 1, 0)),
                        xb::Value(int_at(a, 4, 0)),
                        xb::Value(int_at(a, 3, 0)),
                        xb::Value(int_at(a, 6, 0)),
                        xb::Value(int_at(a, 5, 0)),
                        xb::Value(int_at(a, 8, 0)),
                        xb::Value(int_at(a, 7, 0)),
                        xb::Value(colour_number(a[9], ink)),
                        xb::Value(int_at(a, 10, 1)),
                        xb::Value(filled ? colour_number(a[11], paper) : 0LL),
                        xb::Value(type)};
  arcx(xb::Args(args, 13));
  return {};
}

// Gives Arc the same point for its start and its end, for which GDI draws the whole ellipse. The
// size is turned into edges here because arc_family expects edges.
xb::Value draw_ellipse_outline(xb::Args a) {
  const int r = int_at(a, 1, 0), c = int_at(a, 2, 0), w = int_at(a, 3, 0), h = int_at(a, 4, 0);
  xb::Value args[11] = {
      a[0],         xb::Value(r), xb::Value(c), xb::Value(r + h), xb::Value(c + w),
      xb::Value(r), xb::Value(c), xb::Value(r), xb::Value(c),     a[5],
      a[6]};
  return arc_family(xb::Args(args, 11), 0);
}

xb::Value filled_family(xb::Args a, int type) {
  HDC dc = to_handle<HDC>(a[0]);
  const bool round = type == 3;
  // A rounded rectangle carries its corner sizes at 5 and 6, which moves the fill colour from 5 to
  // 7. The line colour and width follow directly after it.
  const std::size_t at = round ? 7 : 5;
  const long long fill = colour_number(a[at], paper);
  // The line width decides whether there is an outline. When it is nil, a given line colour is
  // ignored and a one-pixel border is drawn in the fill colour, so the shape keeps its size and
  // shows no edge.
  const bool no_line = a[at + 2].is_nil();
  const long long line = no_line ? fill : colour_number(a[at + 1], ink);
  filled_object(dc, int_at(a, 2, 0), int_at(a, 1, 0), int_at(a, 3, 0), int_at(a, 4, 0), fill, line,
                no_line ? 1 : int_at(a, at + 2, 1), type, round ? int_at(a, 5, 0) : 0,
                round ? int_at(a, 6, 0) : 0);
  return {};
}

// Gives 0 for a handle that is not a bitmap. The sign of a height tells the row order and not the
// size, so it is dropped.
int bitmap_dimension(HBITMAP b, bool height) {
  BITMAP info{};
  if (!GetObjectA(b, sizeof info, &info)) return 0;
  return height ? std::abs(info.bmHeight) : info.bmWidth;
}

xb::Value draw_bitmap(xb::Args a, CopyKind kind) {
  HDC dc = to_handle<HDC>(a[0]);
  const bool alpha = kind == CopyKind::alpha;
  // A blend has an extra alpha at 5, which moves the mode to 6 and the bitmap to 7; the other
  // kinds have them at 5 and 6.
  HBITMAP b = to_handle<HBITMAP>(a[alpha ? 7 : 6]);
  const int bw = bitmap_dimension(b, false), bh = bitmap_dimension(b, true);
  // Width and height default to the bitmap's own, so leaving them out asks for its natural size.
  const RECT box{int_at(a, 2, 0), int_at(a, 1, 0), int_at(a, 3, bw), int_at(a, 4, bh)};
  const MemoryDc from;
  const Selected in(from.get(), b);
  COLORREF key = 0;
  // Without a key colour the bitmap's top left pixel is taken as the background. It can be read
  // only once the bitmap is selected, so this has to follow the selection.
  if (kind == CopyKind::transparent) key = colour_of(a[7], GetPixel(from.get(), 0, 0));
  copy_between(dc, box, from.get(), RECT{0, 0, bw, bh}, int_at(a, alpha ? 6 : 5, 0), kind, key,
               alpha ? int_at(a, 5, 255) : 255);
  return {};
}

xb::Value draw_dc_to_dc(xb::Args a, CopyKind kind) {
  const bool alpha = kind == CopyKind::alpha;
  // The source handle, its row, column, width and height lie in a row from here, shifted by one
  // for a blend because of the alpha at 5. For the transparent copy they fill 6 to 10, leaving 11
  // for the key.
  const std::size_t s = alpha ? 7 : 6;
  HDC from = to_handle<HDC>(a[s]);
  const RECT box{int_at(a, 2, 0), int_at(a, 1, 0), int_at(a, 3, 0), int_at(a, 4, 0)};
  const RECT source{int_at(a, s + 2, 0), int_at(a, s + 1, 0), int_at(a, s + 3, 0),
                    int_at(a, s + 4, 0)};
  COLORREF key = 0;
  // The fallback is the pixel at the origin of the source DC, not at the corner of the source
  // rectangle.
  if (kind == CopyKind::transparent) key = colour_of(a[11], GetPixel(from, 0, 0));
  copy_between(to_handle<HDC>(a[0]), box, from, source, int_at(a, alpha ? 6 : 5, 0), kind, key,
               alpha ? int_at(a, 5, 255) : 255);
  return {};
}

xb::Value info_name() { return xb::Value("Quorvex"); }
xb::Value info_version() { return xb::Value("1.0.5"); }
xb::Value info_author() { return xb::Value("The Velmora developers"); }
xb::Value win_handle(const xb::Value& w) { return handle_value(window_of(w)); }

// Fixes the two selectors at compile time, so that each exported query takes nothing but the
// window.
template <int What, int Part>
int window_query(const xb::Value& w) {
  return window_size(w, What, Part);
}

}  // namespace

// Binds the functions above to the names xBase programs call. Entries made with function have
// their arguments converted to the parameter types; raw entries get the list itself, so the index
// numbers in them are part of the interface.
const xb::Exports quorvex_drawing_exports{
    xb::function<info_name>("QX_INFONAME"),
    xb::function<info_version>("QX_INFOVERSION"),
    xb::function<info_author>("QX_INFOAUTHOR"),
    xb::function<win_handle>("QX_WINHANDLE"),
    xb::raw("QX_FILLRECTISNIL", [](xb::Args a) { return fill_if_nil(a), xb::Value(); }),
    xb::function<adjust_width_height>("QX_ADJUSTWIDTHHEIGHTRECT"),
    xb::raw("QX_LISTCALLEDFUNCTIONS",
            [](xb::Args a) { return xb::Value(called_functions(int_at(a, 0, 1) + 1)); }),
    xb::function<create_dc>("QX_CREATEDC"),
    xb::function<delete_dc>("QX_DELETEDC"),
    xb::function<dc_create>("QX_DC_CREATE"),
    xb::function<dc_delete>("QX_DC_DELETE"),
    xb::raw("QX_GETDESKTOPHANDLE", [](xb::Args) { return handle_value(GetDesktopWindow()); }),
    xb::raw("QX_SCR_GETDESKTOPHANDLE", [](xb::Args) { return handle_value(GetDesktopWindow()); }),
    xb::function<screen_info>("QX_SCR_GETINFO"),
    xb::function<invalidate>("QX_SCR_INVALIDATERECT"),
    xb::raw("QX_DESKTOPWIDTH", [](xb::Args) { return xb::Value(screen_info(nullptr, 0, 0)); }),
    xb::raw("QX_DESKTOPHEIGHT", [](xb::Args) { return xb::Value(screen_info(nullptr, 0, 1)); }),
    xb::function<window_query<1, 0>>("QX_WINDOWWIDTH"),
    xb::function<window_query<1, 1>>("QX_WINDOWHEIGHT"),
    xb::function<window_query<2, 0>>("QX_CLIENTAREAWIDTH"),
    xb::function<window_query<2, 1>>("QX_CLIENTAREAHEIGHT"),
    xb::raw("QX_STATUSBARHANDLE", [](xb::Args a) { return handle_value(status_bar(a[0])); }),
    xb::raw("QX_STATUSBARWIDTH",
            [](xb::Args a) { return xb::Value(size_of(status_bar(a[0]), 0)); }),
    xb::raw("QX_STATUSBARHEIGHT",
            [](xb::Args a) { return xb::Value(size_of(status_bar(a[0]), 1)); }),
    xb::raw("QX_TOOLBARBOTTOMHANDLE", [](xb::Args a) { return handle_value(toolbar(a[0], true)); }),
    xb::raw("QX_TOOLBARTOPHANDLE", [](xb::Args a) { return handle_value(toolbar(a[0], false)); }),
    xb::raw("QX_TOOLBARBOTTOMWIDTH",
            [](xb::Args a) { return xb::Value(size_of(toolbar(a[0], true), 0)); }),
    xb::raw("QX_TOOLBARBOTTOMHEIGHT",
            [](xb::Args a) { return xb::Value(size_of(toolbar(a[0], true), 1)); }),
    xb::raw("QX_TOOLBARTOPWIDTH",
            [](xb::Args a) { return xb::Value(size_of(toolbar(a[0], false), 0)); }),
    xb::raw("QX_TOOLBARTOPHEIGHT",
            [](xb::Args a) { return xb::Value(size_of(toolbar(a[0], false), 1)); }),
    xb::raw("QX_CLIENTAREAINVALIDATEALL",
            [](xb::Args a) {
              // The empty value in place of a rectangle selects the whole client area.
              return xb::Value(invalidate(window_of(a[0]), xb::Value(), a[1].as_bool()));
            }),
    xb::raw("QX_CLIENTAREAINVALIDATERECT",
            [](xb::Args a) {
              HWND w = window_of(a[0]);
              const int r = int_at(a, 1, 0), c = int_at(a, 2, 0);
              // The defaults are the full client size, not what remains from the corner: column 20
              // in a client area 300 wide gives a right edge of 320, and Windows clips the excess.
              const int width = int_at(a, 3, screen_info(w, 2, 0));
              const int height = int_at(a, 4, screen_info(w, 2, 1));
              return xb::Value(
                  invalidate(w, xb::Value::array({c, r, c + width, r + height}), a[5].as_bool()));
            }),
    xb::raw("QX_DRAWGETPIXEL", [](xb::Args a) { return qx(a, 0); }),
    xb::raw("QX_DRAWSETPIXEL", [](xb::Args a) { return qx(a, 1); }),
    xb::raw("QX_DRAWLINE", [](xb::Args a) { return qx(a, 2); }),
    xb::raw("QX_DRAWRECTANGLE", [](xb::Args a) { return qx(a, 3); }),
    xb::raw("QX_DRAWELLIPSE", draw_ellipse_outline),
    xb::raw("QX_DRAWPOLYLINE",
            [](xb::Args a) {
              // The row array comes first in the xBase call, so the two arrays are swapped to give
              // poly its x values first.
              poly(to_handle<HDC>(a[0]), a[2], a[1], colour_number(a[3], ink), int_at(a, 4, 1), 0,
                   0);
              return xb::Value();
            }),
    xb::raw("QX_DRAWPOLYGON",
            [](xb::Args a) {
              poly(to_handle<HDC>(a[0]), a[2], a[1], colour_number(a[3], ink), int_at(a, 4, 1),
                   colour_number(a[5], paper), 1);
              return xb::Value();
            }),
    xb::raw("QX_DRAWPOLYBEZIER",
            [](xb::Args a) {
              poly(to_handle<HDC>(a[0]), a[2], a[1], colour_number(a[3], ink), int_at(a, 4, 1), 0,
                   2);
              return xb::Value();
            }),
    xb::raw("QX_DRAWARC", [](xb::Args a) { return arc_family(a, 0); }),
    xb::raw("QX_DRAWCHORD", [](xb::Args a) { return arc_family(a, 1); }),
    xb::raw("QX_DRAWPIE", [](xb::Args a) { return arc_family(a, 2); }),
    xb::raw("QX_DRAWFILLRECTANGLE", [](xb::Args a) { return filled_family(a, 1); }),
    xb::raw("QX_DRAWFILLELLIPSE", [](xb::Args a) { return filled_family(a, 2); }),
    xb::raw("QX_DRAWFILLROUNDRECT", [](xb::Args a) { return filled_family(a, 3); }),
    xb::raw("QX_DRAWFILLFLOOD",
            [](xb::Args a) {
              // The fill colour also serves as the pen, which a flood fill does not use. The zeros
              // stand for the sizes and corners that type 4 ignores.
              const long long fill = colour_number(a[3], paper);
              filled_object(to_handle<HDC>(a[0]), int_at(a, 2, 0), int_at(a, 1, 0), 0, 0, fill,
                            fill, 1, 4, 0, 0);
              return xb::Value();
            }),
    xb::raw("QX_DRAWGRADIENTFILLHORIZONTAL",
            [](xb::Args a) {
              gradient(to_handle<HDC>(a[0]), int_at(a, 2, 0), int_at(a, 1, 0), int_at(a, 3, 0),
                       int_at(a, 4, 0), colour_number(a[5], ink), colour_number(a[6], paper), 0);
              return xb::Value();
            }),
    xb::raw("QX_DRAWGRADIENTFILLVERTICAL",
            [](xb::Args a) {
              // The default colours run the other way from the horizontal gradient: white to black
              // here, black to white there.
              gradient(to_handle<HDC>(a[0]), int_at(a, 2, 0), int_at(a, 1, 0), int_at(a, 3, 0),
                       int_at(a, 4, 0), colour_number(a[5], paper), colour_number(a[6], ink), 1);
              return xb::Value();
            }),
    xb::raw("QX_DRAWTEXT",
            [](xb::Args a) {
              // Builds the argument list of text_out, with row and column swapped and colours
              // turned into numbers. Face and size pass through untouched, so the default size of
              // 10 is applied there.
              xb::Value args[11] = {a[0],
                                    xb::Value(int_at(a, 2, 0)),
                                    xb::Value(int_at(a, 1, 0)),
                                    a[3],
                                    a[4],
                                    a[5],
                                    xb::Value(colour_number(a[6], ink)),
                                    xb::Value(colour_number(a[7], paper)),
                                    xb::Value(int_at(a, 8, 0)),
                                    xb::Value(int_at(a, 9, 0)),
                                    xb::Value(a[10].as_double())};
              text_out(xb::Args(args, 11));
              return xb::Value();
            }),
    xb::raw("QX_DRAWTEXTEX",
            [](xb::Args a) {
              // As for the plain text, but the flags get a default here: lines wrap at words and
              // are not clipped to the box. The native call without flags uses 0 instead.
              xb::Value args[13] = {a[0],
                                    xb::Value(int_at(a, 2, 0)),
                                    xb::Value(int_at(a, 1, 0)),
                                    xb::Value(int_at(a, 3, 0)),
                                    xb::Value(int_at(a, 4, 0)),
                                    a[5],
                                    a[6],
                                    a[7],
                                    xb::Value(colour_number(a[8], ink)),
                                    xb::Value(colour_number(a[9], paper)),
                                    xb::Value(int_at(a, 10, 0)),
                                    xb::Value(int_at(a, 11, DT_WORDBREAK | DT_NOCLIP)),
                                    xb::Value(a[12].as_double())};
              draw_text(xb::Args(args, 13));
              return xb::Value();
            }),
    xb::raw("QX_DRAWTEXTSIZE",
            [](xb::Args a) {
              return text_size(to_handle<HDC>(a[0]), a[1].to_std_string(), a[2].to_std_string(),
                               int_at(a, 3, 10), int_at(a, 4, 0));
            }),
    xb::raw("QX_DRAWBITMAP", [](xb::Args a) { return draw_bitmap(a, CopyKind::plain); }),
    xb::raw("QX_DRAWBITMAPTRANSPARENT",
            [](xb::Args a) { return draw_bitmap(a, CopyKind::transparent); }),
    xb::raw("QX_DRAWBITMAPALPHABLEND", [](xb::Args a) { return draw_bitmap(a, CopyKind::alpha); }),
    xb::raw("QX_DRAWDCTODC", [](xb::Args a) { return draw_dc_to_dc(a, CopyKind::plain); }),
    xb::raw("QX_DRAWDCTODCTRANSPARENT",
            [](xb::Args a) { return draw_dc_to_dc(a, CopyKind::transparent); }),
    xb::raw("QX_DRAWDCTODCALPHABLEND",
            [](xb::Args a) { return draw_dc_to_dc(a, CopyKind::alpha); }),
    xb::raw("QX_DRAW_HDC_PIXEL",
            [](xb::Args a) {
              return pixel(to_handle<HDC>(a[0]), int_at(a, 1, 0), int_at(a, 2, 0), int_at(a, 3, 0),
                           a[4].as_int());
            }),
    xb::raw("QX_DRAW_HDC_POLY",
            [](xb::Args a) {
              // Type defaults to 0, an open line, for which the fill colour has no effect.
              return xb::Value(poly(to_handle<HDC>(a[0]), a[1], a[2], a[3].as_int(),
                                    int_at(a, 4, 1), a[5].as_int(), int_at(a, 6, 0)));
            }),
    xb::raw("QX_DRAW_HDC_ARCX", [](xb::Args a) { return arcx(a), xb::Value(); }),
    xb::raw("QX_DRAW_HDC_FILLEDOBJECT",
            [](xb::Args a) {
              filled_object(to_handle<HDC>(a[0]), int_at(a, 1, 0), int_at(a, 2, 0), int_at(a, 3, 0),
                            int_at(a, 4, 0), a[5].as_int(), a[6].as_int(), int_at(a, 7, 1),
                            int_at(a, 8, 0), int_at(a, 9, 0), int_at(a, 10, 0));
              return xb::Value();
            }),
    xb::raw("QX_DRAW_HDC_GRADIENTFILL",
            [](xb::Args a) {
              gradient(to_handle<HDC>(a[0]), int_at(a, 1, 0), int_at(a, 2, 0), int_at(a, 3, 0),
                       int_at(a, 4, 0), a[5].as_int(), a[6].as_int(), int_at(a, 7, 0));
              return xb::Value();
            }),
    xb::raw("QX_DRAW_HDC_TEXTOUT", [](xb::Args a) { return text_out(a), xb::Value(); }),
    xb::raw("QX_DRAW_HDC_DRAWTEXT", [](xb::Args a) { return draw_text(a), xb::Value(); }),
    xb::raw("QX_DRAW_HDC_TEXTSIZE",
            [](xb::Args a) {
              return text_size(to_handle<HDC>(a[0]), a[1].to_std_string(), a[2].to_std_string(),
                               int_at(a, 3, 10), int_at(a, 4, 0));
            }),
    xb::raw("QX_DRAW_HDC_BITMAP",
            [](xb::Args a) { return xb::Value(copy_native(a, true, CopyKind::plain)); }),
    xb::raw("QX_DRAW_HDC_BITMAPALPHABLEND",
            [](xb::Args a) { return xb::Value(copy_native(a, true, CopyKind::alpha)); }),
    xb::raw("QX_DRAW_HDC_TO_HDC",
            [](xb::Args a) { return xb::Value(copy_native(a, false, CopyKind::plain)); }),
    xb::raw("QX_DRAW_HDC_TO_HDC_ALPHABLEND",
            [](xb::Args a) { return xb::Value(copy_native(a, false, CopyKind::alpha)); }),
    xb::function<edge>("QX_DRAW_HDC_EDGE"),
    xb::raw("QX_WAIT_MS", [](xb::Args a) { return xb::Value(wait_ms(a[0].as_double(), false)); }),
    xb::raw("QX_WAIT_MS_PUMPED",
            [](xb::Args a) { return xb::Value(wait_ms(a[0].as_double(), true)); }),
    xb::raw("QX_SHOW_CURSOR", [](xb::Args a) { return xb::Value(ShowCursor(a[0].as_bool())); }),
    xb::raw("QX_FIT_SIZE", [](xb::Args a) { return xb::Value(fit_size(a)); }),
    xb::function<text_extent>("QX_TEXT_EXTENT"),
};

}  // namespace velmora::quorvex
