// The output primitives of the print library, its document and page control and the page files
// of a recorded job. Positions arrive in thousandths of an inch from the sheet's corner; each
// primitive converts them with the capabilities of the context it draws on, which is the
// printer's or the metafile of a recorded page that refers to it.
#include "printing/print_output.hpp"

#include <algorithm>
#include <string>

#include "core/gdi.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "printing/page_order.hpp"
#include "printing/print_geometry.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Turns print calls into GDI output on a given device context. The exported functions unpack the
// xbase arguments and hand them to the primitives. A primitive converts thousandths of an inch to
// device units, makes the pen, brush, font or bitmap it draws with and releases it when it
// returns. Document and page calls wrap StartDoc, StartPage and their ends, or open and close the
// metafile of a preview page. The character set below is the only state kept between calls; it
// applies to fonts created after it is set.
int print_charset = DEFAULT_CHARSET;

// The origin of a printer context is the corner of the printable area, not of the sheet, so a
// position needs the physical offset in its conversion.
int device_x(HDC dc, int thousandths) {
  return thousandths_to_device(thousandths, GetDeviceCaps(dc, LOGPIXELSX),
                               GetDeviceCaps(dc, PHYSICALOFFSETX));
}
int device_y(HDC dc, int thousandths) {
  return thousandths_to_device(thousandths, GetDeviceCaps(dc, LOGPIXELSY),
                               GetDeviceCaps(dc, PHYSICALOFFSETY));
}
// A length carries no offset: the unprintable margin moves positions, but does not change a width
// or height.
int device_width(HDC dc, int thousandths) {
  return thousandths_to_device(thousandths, GetDeviceCaps(dc, LOGPIXELSX));
}
int device_height(HDC dc, int thousandths) {
  return thousandths_to_device(thousandths, GetDeviceCaps(dc, LOGPIXELSY));
}

Font create_print_font(HDC dc, const PrintFont& f) {
  LOGFONTA lf{};
  // The minus sign asks for the height of the characters without the internal leading. 10 points
  // at 600 dots per inch give MulDiv(10, 600, 72) = 83, so lfHeight is -83.
  lf.lfHeight = -MulDiv(f.size, GetDeviceCaps(dc, LOGPIXELSY), 72);
  lf.lfEscapement = f.angle;
  lf.lfOrientation = f.angle;
  lf.lfWeight = f.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = f.italic ? 1 : 0;
  lf.lfUnderline = f.underline ? 1 : 0;
  lf.lfStrikeOut = f.strike_out ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(print_charset);
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // The face has room for 31 characters; a longer name is cut there.
  const std::string& face = f.face.empty() ? std::string("Arial") : f.face;
  // copy writes no terminator; the zeroed structure supplies it, because at most 31 of the 32
  // characters are filled.
  face.copy(lf.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
  return Font(CreateFontIndirectA(&lf));
}

// The text colour and transparent background of printed text, for the lifetime of a scope.
class TextLook {
 public:
  // Setting the colour and mode returns the old values, which the members keep for the destructor.
  // Without a colour the text is black.
  TextLook(HDC dc, std::optional<COLORREF> color)
      : dc_(dc),
        color_(SetTextColor(dc, color.value_or(RGB(0, 0, 0)))),
        mode_(SetBkMode(dc, TRANSPARENT)) {}
  TextLook(const TextLook&) = delete;
  TextLook& operator=(const TextLook&) = delete;
  ~TextLook() {
    SetBkMode(dc_, mode_);
    SetTextColor(dc_, color_);
  }

 private:
  HDC dc_;
  COLORREF color_;
  int mode_;
};

// Styles 1 to 4 pick a pattern, anything else is solid. The default width of 39 thousandths at 600
// dots per inch is 39 * 600 / 1000 = 23 units, so a dashed line of that width takes the geometric
// branch.
Pen create_print_pen(HDC dc, int style, std::optional<int> width, std::optional<COLORREF> color) {
  const int units = device_width(dc, width.value_or(39));
  const COLORREF c = color.value_or(RGB(0, 0, 0));
  static constexpr int patterns[] = {PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT};
  const int pattern = style >= 1 && style <= 4 ? patterns[style] : PS_SOLID;
  if (pattern == PS_SOLID || units <= 1) return Pen(CreatePen(pattern, units, c));
  // A cosmetic pen wider than one unit is drawn solid: a geometric one keeps the pattern.
  const LOGBRUSH brush{BS_SOLID, c, 0};
  // Flat caps end each dash at its exact length; round or square caps would reach into the gaps by
  // half the pen width.
  return Pen(ExtCreatePen(PS_GEOMETRIC | static_cast<DWORD>(pattern) | PS_ENDCAP_FLAT,
                          static_cast<DWORD>(units), &brush, 0, nullptr));
}

// A picture for printing, from the program's bitmaps, a bitmap file or the picture loader.
struct LoadedPicture {
  Bitmap bitmap;
  bool from_loader = false;
};

// Tries the program's resources, then a file, then C_GETRESPICTURE, each only if the step before
// found nothing. The bitmap stays empty if all of them fail, and the caller must test for that.
LoadedPicture load_print_picture(const std::string& name) {
  LoadedPicture p;
  p.bitmap.reset(static_cast<HBITMAP>(
      LoadImageA(resource_module(), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!p.bitmap)
    p.bitmap.reset(static_cast<HBITMAP>(LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
  if (!p.bitmap && xb::function_exists("C_GETRESPICTURE")) {
    const xb::Value h = xb::call("C_GETRESPICTURE", name);
    if (h.as_int() != 0) {
      // The loader reports its bitmaps to the resource tracker; this one is ours to delete.
      if (xb::function_exists("DELETEOBJECT")) {
        // The copy must be made before the call below deletes the original. The tracker then sees
        // its own bitmap released, and the copy belongs to p alone.
        p.bitmap.reset(static_cast<HBITMAP>(
            CopyImage(to_handle<HBITMAP>(h), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        xb::call("DELETEOBJECT", h);
      } else {
        p.bitmap.reset(to_handle<HBITMAP>(h));
      }
      p.from_loader = true;
    }
  }
  return p;
}

}  // namespace

void set_print_charset(int charset) noexcept { print_charset = charset; }

int start_document(HDC dc, std::string_view name) {
  // A string_view need not end in a zero, which StartDocA requires, and the copy must live until
  // that call returns.
  const std::string doc(name);
  DOCINFOA info{};
  info.cbSize = sizeof info;
  info.lpszDocName = doc.c_str();
  return StartDocA(dc, &info);
}

HDC start_preview_page(HDC printer, const std::string& file) {
  // The frame is measured in hundredths of a millimetre: a width of 210 mm becomes 21000.
  const RECT frame{0, 0, GetDeviceCaps(printer, HORZSIZE) * 100,
                   GetDeviceCaps(printer, VERTSIZE) * 100};
  return CreateEnhMetaFileA(printer, file.c_str(), &frame, nullptr);
}

void end_preview_page(HDC metafile) {
  // Closing returns a handle to the finished metafile; deleting it frees the handle and leaves the
  // disk file.
  if (HENHMETAFILE emf = CloseEnhMetaFile(metafile)) DeleteEnhMetaFile(emf);
}

std::string page_file(std::string_view base, int page) {
  return std::string(base) + page_number_text(page) + ".emf";
}

void print_text_line(HDC dc, int row, int col, const PrintFont& font, std::string_view text) {
  if (!dc) return;
  // The order of these locals matters: they are destroyed in reverse, so the old look and font are
  // back in the context before f is deleted.
  Font f = create_print_font(dc, font);
  const Selected selected(dc, f.get());
  const TextLook look(dc, font.color);
  TextOutA(dc, device_x(dc, col), device_y(dc, row), text.data(), static_cast<int>(text.size()));
}

void print_text_box(HDC dc, RECT box, const PrintFont& font, std::string_view text, int align) {
  if (!dc) return;
  PrintFont upright = font;
  upright.angle = 0;
  Font f = create_print_font(dc, upright);
  const Selected selected(dc, f.get());
  const TextLook look(dc, font.color);
  RECT r{device_x(dc, box.left), device_y(dc, box.top), device_x(dc, box.right),
         device_y(dc, box.bottom)};
  UINT format = 0;
  // Code 6 gives word wrap plus DT_CENTER, 2 gives word wrap plus DT_RIGHT, 0 word wrap alone.
  // DT_NOPREFIX prints an ampersand as it is, rather than underlining the next character.
  if (align == 0 || align == 2 || align == 6) {
    format = DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (align == 6) format |= DT_CENTER;
    if (align == 2) format |= DT_RIGHT;
  }
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, format);
}

void print_line(HDC dc, POINT from, POINT to, std::optional<int> width,
                std::optional<COLORREF> color, int style) {
  if (!dc) return;
  Pen pen = create_print_pen(dc, style, width, color);
  const Selected selected(dc, pen.get());
  MoveToEx(dc, device_x(dc, from.x), device_y(dc, from.y), nullptr);
  LineTo(dc, device_x(dc, to.x), device_y(dc, to.y));
}

void print_rectangle(HDC dc, RECT box, const RectangleStyle& style) {
  if (!dc) return;
  RECT r{device_x(dc, box.left), device_y(dc, box.top), device_x(dc, box.right),
         device_y(dc, box.bottom)};
  const int corner = corner_ellipse(r.right - r.left, r.bottom - r.top);
  auto draw = [&] {
    if (style.rounded) {
      RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
    } else {
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
  };
  if (!style.filled) {
    // The outline only brings its pen: the inside takes the context's current brush.
    Pen pen = create_print_pen(dc, 0, style.pen_width, style.color);
    const Selected selected(dc, pen.get());
    draw();
    return;
  }
  Brush brush(CreateSolidBrush(style.color.value_or(RGB(0, 0, 0))));
  // FillRect uses no pen and so leaves no border. The other filled shapes go through draw(), whose
  // border comes from the context's current pen.
  if (style.no_outline && !style.rounded) {
    FillRect(dc, &r, brush.get());
    return;
  }
  const Selected selected(dc, brush.get());
  draw();
}

void print_picture(HDC dc, std::string_view picture, int row, int col, int height, int width,
                   bool stretch, bool transparent) {
  if (!dc) return;
  LoadedPicture p = load_print_picture(std::string(picture));
  if (!p.bitmap) return;
  BITMAP info{};
  GetObjectA(p.bitmap.get(), sizeof info, &info);
  const int x = device_x(dc, col);
  const int y = device_y(dc, row);
  Extent size{device_width(dc, width), device_height(dc, height)};
  if (!stretch) size = keep_aspect(size, {info.bmWidth, info.bmHeight});

  POINT origin{};
  // A clip region is in device units and ignores the viewport origin, while the drawing calls add
  // it; the region therefore has the origin added by hand.
  GetViewportOrgEx(dc, &origin);
  Region clip(CreateRectRgn(x + origin.x, y + origin.y, x + size.width - 1 + origin.x,
                            y + size.height - 1 + origin.y));
  SelectClipRgn(dc, clip.get());
  int old_mode = 0;
  POINT old_brush_origin{};
  if (p.from_loader) {
    // Shrinking with HALFTONE averages pixels, COLORONCOLOR drops them. HALFTONE also needs the
    // brush origin set after the mode, which the next line does.
    old_mode = SetStretchBltMode(dc, stretch ? COLORONCOLOR : HALFTONE);
    if (!stretch) SetBrushOrgEx(dc, 0, 0, &old_brush_origin);
  }
  {
    // This scope ends before p does: the bitmap is deselected, then the memory context goes, and
    // after that the bitmap can be deleted.
    const MemoryDc memory;
    const Selected selected(memory.get(), p.bitmap.get());
    // The top-left pixel gives the colour left out. A picture not from the loader is copied whole,
    // even if transparency is asked for.
    if (transparent && p.from_loader) {
      TransparentBlt(dc, x, y, size.width, size.height, memory.get(), 0, 0, info.bmWidth,
                     info.bmHeight, static_cast<UINT>(GetPixel(memory.get(), 0, 0)));
    } else {
      StretchBlt(dc, x, y, size.width, size.height, memory.get(), 0, 0, info.bmWidth, info.bmHeight,
                 SRCCOPY);
    }
  }
  if (p.from_loader) {
    if (!stretch) SetBrushOrgEx(dc, old_brush_origin.x, old_brush_origin.y, nullptr);
    SetStretchBltMode(dc, old_mode);
  }
  // A null region removes the clip; otherwise later output on the page would be cut to this
  // picture.
  SelectClipRgn(dc, nullptr);
}

namespace {

// Without its flag the colour is none, not the numbers passed, so the primitive falls back to
// black.
std::optional<COLORREF> color_of(xb::Args a, std::size_t red, bool given) {
  if (!given) return std::nullopt;
  return RGB(a[red].as_int(), a[red + 1].as_int(), a[red + 2].as_int());
}

// Called with 3, 9 and 13 it reads the face at 3, the size at 4, the colour at 5 to 7, the four
// styles at 9 to 12 and the flags at 13 to 15. A face or size without its flag keeps the PrintFont
// default.
PrintFont font_of(xb::Args a, std::size_t face, std::size_t bold, std::size_t flags) {
  // flags: lColor, lFont, lSize in a row.
  PrintFont f;
  if (a[flags + 1].as_bool()) f.face = a[face].to_std_string();
  if (a[flags + 2].as_bool()) f.size = static_cast<int>(a[face + 1].as_int());
  f.color = color_of(a, face + 2, a[flags].as_bool());
  f.bold = a[bold].as_bool();
  f.italic = a[bold + 1].as_bool();
  f.underline = a[bold + 2].as_bool();
  f.strike_out = a[bold + 3].as_bool();
  return f;
}

int as_int(const xb::Value& v) { return static_cast<int>(v.as_int()); }

// (hDC, nRow, nCol, cFont, nSize, nRed, nGreen, nBlue, cText, lBold, lItalic, lUnderline,
//  lStrikeout, lColor, lFont, lSize, lAngle, nAngle)
void c_print(xb::Args a) {
  const HDC dc = to_handle<HDC>(a[0]);
  if (!dc) return;
  PrintFont f = font_of(a, 3, 9, 13);
  if (a[16].as_bool()) f.angle = as_int(a[17]);
  print_text_line(dc, as_int(a[1]), as_int(a[2]), f, a[8].as_string());
}

// (hDC, nRow, nCol, cFont, nSize, nRed, nGreen, nBlue, cText, lBold, lItalic, lUnderline,
//  lStrikeout, lColor, lFont, lSize, nToRow, nToCol, nAlign)
void c_multiline_print(xb::Args a) {
  const HDC dc = to_handle<HDC>(a[0]);
  if (!dc) return;
  // RECT takes left, top, right, bottom, while the arguments give the row before the column; hence
  // the swapped indexes.
  const RECT box{as_int(a[2]), as_int(a[1]), as_int(a[17]), as_int(a[16])};
  print_text_box(dc, box, font_of(a, 3, 9, 13), a[8].as_string(), as_int(a[18]));
}

RECT box_of(xb::Args a) { return {as_int(a[2]), as_int(a[1]), as_int(a[4]), as_int(a[3])}; }

// (hDC, nRow, nCol, nToRow, nToCol, nPenWidth, nRed, nGreen, nBlue, lPenWidth, lColor, nStyle)
void c_line(xb::Args a) {
  const HDC dc = to_handle<HDC>(a[0]);
  if (!dc) return;
  print_line(dc, {as_int(a[2]), as_int(a[1])}, {as_int(a[4]), as_int(a[3])},
             a[9].as_bool() ? std::optional<int>(as_int(a[5])) : std::nullopt,
             color_of(a, 6, a[10].as_bool()), as_int(a[11]));
}

// (hDC, nRow, nCol, nToRow, nToCol, nPenWidth, nRed, nGreen, nBlue, lPenWidth, lColor, lFilled,
//  lNoOutline)
void rectangle(xb::Args a, bool rounded) {
  const HDC dc = to_handle<HDC>(a[0]);
  if (!dc) return;
  print_rectangle(dc, box_of(a),
                  {.pen_width = a[9].as_bool() ? std::optional<int>(as_int(a[5])) : std::nullopt,
                   .color = color_of(a, 6, a[10].as_bool()),
                   .filled = a[11].as_bool(),
                   .no_outline = !rounded && a[12].as_bool(),
                   .rounded = rounded});
}

// (hDC, cImage, nRow, nCol, nHeight, nWidth, lStretch, lTransparent)
void c_image(xb::Args a) {
  print_picture(to_handle<HDC>(a[0]), a[1].as_string(), as_int(a[2]), as_int(a[3]), as_int(a[4]),
                as_int(a[5]), a[6].as_bool(), a[7].as_bool());
}

// No context gives an empty value, which a caller can tell from the 0 or less of a failed
// StartDoc.
xb::Value start_doc_export(HDC dc, std::string_view name) {
  if (!dc) return {};
  return start_document(dc, name);
}
void start_page_export(HDC dc) {
  if (dc) StartPage(dc);
}
void end_page_export(HDC dc) {
  if (dc) EndPage(dc);
}
void end_doc_export(HDC dc) {
  if (dc) EndDoc(dc);
}
void abort_doc_export(HDC dc) {
  if (dc) AbortDoc(dc);
}
void delete_dc_export(HDC dc) {
  if (dc) DeleteDC(dc);
}
HDC start_preview_page_export(HDC printer, std::string_view file) {
  if (!printer) return nullptr;
  return start_preview_page(printer, std::string(file));
}
void end_preview_page_export(HDC metafile) {
  if (metafile) end_preview_page(metafile);
}
// Returns the previous alignment, so that a caller can set it again afterwards; 0 for a null
// context.
int set_text_align_export(HDC dc, int align) {
  return dc ? static_cast<int>(SetTextAlign(dc, static_cast<UINT>(align))) : 0;
}
int get_text_align_export(HDC dc) { return dc ? static_cast<int>(GetTextAlign(dc)) : 0; }
void set_charset_export(int charset) { set_print_charset(charset); }

// The capability is a template argument, so each table entry below gets a function that takes
// nothing but the context.
template <int Index>
int caps(HDC dc) {
  return dc ? GetDeviceCaps(dc, Index) : 0;
}

}  // namespace

const xb::Exports print_output_exports{
    xb::function<set_charset_export>("_QVL_PRINTER_SETCHARSET"),
    xb::function<start_doc_export>("_QVL_PRINTER_STARTDOC"),
    xb::function<start_page_export>("_QVL_PRINTER_STARTPAGE"),
    xb::function<end_page_export>("_QVL_PRINTER_ENDPAGE"),
    xb::function<end_doc_export>("_QVL_PRINTER_ENDDOC"),
    xb::function<abort_doc_export>("_QVL_PRINTER_ABORTDOC"),
    xb::function<delete_dc_export>("_QVL_PRINTER_DELETEDC"),
    xb::function<start_preview_page_export>("_QVL_PRINTER_STARTPAGE_PREVIEW"),
    xb::function<end_preview_page_export>("_QVL_PRINTER_ENDPAGE_PREVIEW"),
    xb::raw("_QVL_PRINTER_C_PRINT", [](xb::Args a) { return c_print(a), xb::Value(); }),
    xb::raw("_QVL_PRINTER_C_MULTILINE_PRINT",
            [](xb::Args a) { return c_multiline_print(a), xb::Value(); }),
    xb::raw("_QVL_PRINTER_C_LINE", [](xb::Args a) { return c_line(a), xb::Value(); }),
    xb::raw("_QVL_PRINTER_C_RECTANGLE",
            [](xb::Args a) { return rectangle(a, false), xb::Value(); }),
    xb::raw("_QVL_PRINTER_C_ROUNDRECTANGLE",
            [](xb::Args a) { return rectangle(a, true), xb::Value(); }),
    xb::raw("_QVL_PRINTER_C_IMAGE", [](xb::Args a) { return c_image(a), xb::Value(); }),
    xb::function<set_text_align_export>("SETTEXTALIGN"),
    xb::function<get_text_align_export>("GETTEXTALIGN"),
    xb::function<caps<HORZSIZE>>("_QVL_PRINTER_GETPAGEWIDTH"),
    xb::function<caps<VERTSIZE>>("_QVL_PRINTER_GETPAGEHEIGHT"),
    xb::function<caps<HORZSIZE>>("_QVL_PRINTER_GETPRINTERWIDTH"),
    xb::function<caps<VERTSIZE>>("_QVL_PRINTER_GETPRINTERHEIGHT"),
    xb::function<caps<PHYSICALOFFSETX>>("_QVL_PRINTER_GETPRINTABLEAREAPHYSICALOFFSETX"),
    xb::function<caps<PHYSICALOFFSETY>>("_QVL_PRINTER_GETPRINTABLEAREAPHYSICALOFFSETY"),
    xb::function<caps<LOGPIXELSX>>("_QVL_PRINTER_GETPRINTABLEAREALOGPIXELSX"),
    xb::function<caps<LOGPIXELSY>>("_QVL_PRINTER_GETPRINTABLEAREALOGPIXELSY"),
};

}  // namespace velmora
