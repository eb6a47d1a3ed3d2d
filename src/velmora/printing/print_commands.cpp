// The print library's millimetre layer: what an application's print commands call. Positions
// are millimetres from the sheet's corner, converted to thousandths of an inch for the
// primitives; values print as text by their type.
#include <optional>
#include <string>

#include "core/win32.hpp"
#include "printing/print_geometry.hpp"
#include "printing/print_output.hpp"
#include "printing/print_state.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

int th(const xb::Value& mm) { return mm_to_thousandths(mm.as_double()); }

// The printed form of a value; nothing for arrays, blocks, objects, hashes, pointers and NIL.
std::optional<std::string> printed_text(const xb::Value& v) {
  if (v.is_string()) return v.to_std_string();
  if (v.is_number()) return xb::call("HB_NTOS", v).to_std_string();
  if (v.is_date()) return xb::call("DTOC", v).to_std_string();
  if (v.is_timestamp())
    return xb::call("DTOC", xb::Value(xb::Date{v.as_timestamp().julian})).to_std_string();
  if (v.is_logical()) return PrintState::current().text(v.as_bool() ? 24 : 25);
  return std::nullopt;
}

// The xBase comparison `upper(cAlign) = word`: with SET EXACT off the text only has to begin
// with the word.
bool alignment_is(const xb::Value& align, std::string_view word) {
  std::string text = align.to_std_string();
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (xb::set_exact()) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text == word;
  }
  return text.starts_with(word);
}

PrintFont font_from(xb::Args a, std::size_t face, std::size_t bold, std::size_t flags) {
  PrintFont f;
  if (a[flags + 1].as_bool()) f.face = a[face].to_std_string();
  if (a[flags + 2].as_bool()) f.size = static_cast<int>(a[face + 1].as_int());
  if (a[flags].as_bool())
    f.color = RGB(a[face + 2].as_int(), a[face + 3].as_int(), a[face + 4].as_int());
  f.bold = a[bold].as_bool();
  f.italic = a[bold + 1].as_bool();
  f.underline = a[bold + 2].as_bool();
  f.strike_out = a[bold + 3].as_bool();
  return f;
}

// (hDC, nRow, nCol, cFont, nSize, nRed, nGreen, nBlue, xValue, lBold, lItalic, lUnderline,
//  lStrikeout, lColor, lFont, lSize, cAlign, lAngle, nAngle)
void h_print(xb::Args a) {
  const std::optional<std::string> text = printed_text(a[8]);
  if (!text) return;
  const HDC dc = to_handle<HDC>(a[0]);
  PrintFont f = font_from(a, 3, 9, 13);
  if (a[17].as_bool()) f.angle = static_cast<int>(a[18].as_double() * 10);
  const bool aligned =
      a[16].is_string() && (alignment_is(a[16], "CENTER") || alignment_is(a[16], "RIGHT"));
  if (aligned && dc) SetTextAlign(dc, alignment_is(a[16], "CENTER") ? TA_CENTER : TA_RIGHT);
  print_text_line(dc, th(a[1]), th(a[2]), f, *text);
  if (aligned && dc) SetTextAlign(dc, TA_LEFT | TA_TOP);
}

// (hDC, nRow, nCol, nToRow, nToCol, cFont, nSize, nRed, nGreen, nBlue, xValue, lBold, lItalic,
//  lUnderline, lStrikeout, lColor, lFont, lSize, cAlign)
void h_multiline_print(xb::Args a) {
  const std::optional<std::string> text = printed_text(a[10]);
  if (!text) return;
  int align = 0;
  if (a[18].is_string()) {
    if (alignment_is(a[18], "CENTER")) {
      align = 6;
    } else if (alignment_is(a[18], "RIGHT")) {
      align = 2;
    }
  }
  print_text_box(to_handle<HDC>(a[0]), RECT{th(a[2]), th(a[1]), th(a[4]), th(a[3])},
                 font_from(a, 5, 11, 15), *text, align);
}

std::optional<COLORREF> color_given(xb::Args a, std::size_t red, std::size_t flag) {
  if (!a[flag].as_bool()) return std::nullopt;
  return RGB(a[red].as_int(), a[red + 1].as_int(), a[red + 2].as_int());
}

// (hDC, nRow, nCol, nToRow, nToCol, nPenWidth, nRed, nGreen, nBlue, lPenWidth, lColor, nStyle)
void h_line(xb::Args a) {
  const int style = a[11].is_number() ? static_cast<int>(a[11].as_int()) : 0;
  std::optional<int> width;
  if (a[9].as_bool() && !a[5].is_nil()) {
    width = th(a[5]);
  } else if (style >= 1 && style <= 4) {
    static constexpr int widths[] = {1, 3, 10, 12};
    width = widths[style - 1];
  }
  print_line(to_handle<HDC>(a[0]), POINT{th(a[2]), th(a[1])}, POINT{th(a[4]), th(a[3])}, width,
             color_given(a, 6, 10), style);
}

void h_rectangle(xb::Args a, bool rounded) {
  print_rectangle(to_handle<HDC>(a[0]), RECT{th(a[2]), th(a[1]), th(a[4]), th(a[3])},
                  {.pen_width = a[9].as_bool() ? std::optional<int>(th(a[5])) : std::nullopt,
                   .color = color_given(a, 6, 10),
                   .filled = a[11].as_bool(),
                   .no_outline = !rounded && a[12].as_bool(),
                   .rounded = rounded});
}

// (hDC, cImage, nRow, nCol, nHeight, nWidth, lStretch, lTransparent)
void h_image(xb::Args a) {
  print_picture(to_handle<HDC>(a[0]), a[1].as_string(), th(a[2]), th(a[3]), th(a[4]), th(a[5]),
                a[6].as_bool(), a[7].as_bool());
}

HDC output_dc() { return to_handle<HDC>(PrintState::current().dc()); }

int printable_width() {
  const HDC dc = output_dc();
  return dc ? GetDeviceCaps(dc, HORZSIZE) : 0;
}
int printable_height() {
  const HDC dc = output_dc();
  return dc ? GetDeviceCaps(dc, VERTSIZE) : 0;
}
// The unprintable margin in millimetres; 0 without a context, whose resolution would be 0.
template <int Offset, int Pixels>
double unprintable_margin() {
  const HDC dc = output_dc();
  const int pixels = dc ? GetDeviceCaps(dc, Pixels) : 0;
  if (pixels == 0) return 0;
  return static_cast<double>(GetDeviceCaps(dc, Offset)) / pixels * 25.4;
}

xb::Value none(void (*f)(xb::Args), xb::Args a) {
  f(a);
  return {};
}

}  // namespace

const xb::Exports print_command_exports{
    xb::raw("_QVL_PRINTER_H_PRINT", [](xb::Args a) { return none(h_print, a); }),
    xb::raw("_QVL_PRINTER_H_MULTILINE_PRINT",
            [](xb::Args a) { return none(h_multiline_print, a); }),
    xb::raw("_QVL_PRINTER_H_LINE", [](xb::Args a) { return none(h_line, a); }),
    xb::raw("_QVL_PRINTER_H_RECTANGLE",
            [](xb::Args a) { return h_rectangle(a, false), xb::Value(); }),
    xb::raw("_QVL_PRINTER_H_ROUNDRECTANGLE",
            [](xb::Args a) { return h_rectangle(a, true), xb::Value(); }),
    xb::raw("_QVL_PRINTER_H_IMAGE", [](xb::Args a) { return none(h_image, a); }),
    xb::function<printable_width>("GETPRINTABLEAREAWIDTH"),
    xb::function<printable_height>("GETPRINTABLEAREAHEIGHT"),
    xb::function<unprintable_margin<PHYSICALOFFSETX, LOGPIXELSX>>(
        "GETPRINTABLEAREAHORIZONTALOFFSET"),
    xb::function<unprintable_margin<PHYSICALOFFSETY, LOGPIXELSY>>("GETPRINTABLEAREAVERTICALOFFSET"),
};

}  // namespace velmora
