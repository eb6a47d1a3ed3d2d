// Printing on a device context: document and page control, the page files of a recorded job,
// and the output primitives in thousandths of an inch from the top-left corner of the sheet.
// Every function does nothing for a null context.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

/// The look of printed text.
struct PrintFont {
  std::string face;               ///< "" for "Arial"; at most 31 characters are used
  int size = 10;                  ///< points
  std::optional<COLORREF> color;  ///< none: black
  bool bold = false, italic = false, underline = false, strike_out = false;
  int angle = 0;  ///< tenths of a degree, counter-clockwise
};

/// StartDoc with the document name; the job id, 0 or less on failure.
int start_document(HDC dc, std::string_view name);
/// The page file of a recorded page: an enhanced metafile whose frame is the printer's sheet,
/// recorded against the printer's context. Null when the file cannot be created.
HDC start_preview_page(HDC printer, const std::string& file);
/// Closes the page file; it stays on disk.
void end_preview_page(HDC metafile);
/// The page file name of page `page` under a page-file prefix.
std::string page_file(std::string_view base, int page);

/// One line of text with its reference point at (row, col); the context's alignment decides
/// which point of the text that is.
void print_text_line(HDC dc, int row, int col, const PrintFont& font, std::string_view text);
/// Text word-wrapped into a rectangle; alignment 6 centres, 2 aligns right, 0 left, any other
/// code gives no format flags.
void print_text_box(HDC dc, RECT box, const PrintFont& font, std::string_view text, int align);
/// A line; pen style 1 to 4 dotted to dash-dot-dot, else solid; width none: 39.
void print_line(HDC dc, POINT from, POINT to, std::optional<int> width,
                std::optional<COLORREF> color, int style);
struct RectangleStyle {
  std::optional<int> pen_width;
  std::optional<COLORREF> color;
  bool filled = false;
  bool no_outline = false;
  bool rounded = false;
};
void print_rectangle(HDC dc, RECT box, const RectangleStyle& style);
/// A picture by resource name or file into the box (row, col, height, width); without
/// `stretch` it keeps its proportions.
void print_picture(HDC dc, std::string_view picture, int row, int col, int height, int width,
                   bool stretch, bool transparent);

/// The character set of the fonts the library creates from now on.
void set_print_charset(int charset) noexcept;

}  // namespace velmora
