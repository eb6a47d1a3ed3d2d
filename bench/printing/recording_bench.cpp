// Recording text lines into a page file costs little more than the bare GDI calls that draw
// them, and the first page of a long preview shows as soon as that of a short one.
#include <windows.h>

#include <string>

#include "core/startup.hpp"
#include "core/win32.hpp"
#include "harness.hpp"
#include "printing/print_state.hpp"
#include "velmora/velmora.hpp"

namespace {

using namespace velmora;

HDC page = nullptr;
xb::Value page_value;
const xb::Value text("Invoice 4711, customer Jansen, 12 items");

// A page being recorded, as the preview records it: an enhanced metafile on a reference device.
void make_page() {
  start_toolkit();
  const HDC screen = GetDC(nullptr);
  const RECT frame{0, 0, 21000, 29700};
  page = CreateEnhMetaFileA(screen, nullptr, &frame, nullptr);
  ReleaseDC(nullptr, screen);
  page_value = handle_value(page);
  PrintState::current();
}

// The bare calls one printed line needs: a font made, selected, the text drawn, the font freed.
void bare_line() {
  LOGFONTA lf{};
  lf.lfHeight = -MulDiv(10, GetDeviceCaps(page, LOGPIXELSY), 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lstrcpyA(lf.lfFaceName, "Arial");
  const HFONT font = CreateFontIndirectA(&lf);
  const HGDIOBJ old = SelectObject(page, font);
  SetTextColor(page, RGB(0, 0, 0));
  SetBkMode(page, TRANSPARENT);
  const int x =
      1000 * GetDeviceCaps(page, LOGPIXELSX) / 1000 - GetDeviceCaps(page, PHYSICALOFFSETX);
  const int y =
      2000 * GetDeviceCaps(page, LOGPIXELSY) / 1000 - GetDeviceCaps(page, PHYSICALOFFSETY);
  const std::string_view s = text.as_string();
  TextOutA(page, x, y, s.data(), static_cast<int>(s.size()));
  SelectObject(page, old);
  DeleteObject(font);
}

void recorded_line() {
  xb::call("_QVL_PRINTER_H_PRINT", page_value, 50.8, 25.4, "Arial", 10, 0, 0, 0, text, false, false,
           false, false, false, true, true);
}

VELMORA_BENCH((velmora::bench::Pair{.work = "a text line recorded through the print library "
                                            "(against the bare GDI calls)",
                                    .target = 1.5,
                                    .figure = recorded_line,
                                    .baseline = bare_line,
                                    .set_up = make_page}));

}  // namespace
