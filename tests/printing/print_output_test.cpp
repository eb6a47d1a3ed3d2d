/*
 * Draws through the print commands on the context of a test printer and checks what comes out in
 * three ways: by the records in a page's metafile, by the pixels after playing that metafile into
 * a bitmap, and by the pages that reach the spool file. The fixture makes a fresh printer context
 * for each test, and record() wraps a drawing in the start and end of a preview page. The later
 * tests go through the document functions instead and look at the page files and the shared print
 * state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/file_names.hpp"
#include "core/gdi.hpp"
#include "core/shell.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "printing/print_state.hpp"
#include "test_printer.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"

namespace velmora {
namespace {

// What a page file recorded: its texts, pens, rounded corners and picture copies.
struct Recorded {
  std::vector<std::string> texts;
  std::vector<std::string> faces;
  std::vector<LOGPEN> pens;
  std::vector<EXTLOGPEN> ext_pens;
  std::vector<SIZE> corners;
  std::vector<RECT> stretch_blts;  // left, top, width, height
};

// Called by EnumEnhMetaFile once for each record, with the address of the Recorded to fill as its
// data. The type of the record decides which structure it is read as; other types are passed over.
int CALLBACK record_of(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM data) {
  auto& out = *reinterpret_cast<Recorded*>(data);
  switch (r->iType) {
    case EMR_EXTTEXTOUTA: {
      const auto* t = reinterpret_cast<const EMREXTTEXTOUTA*>(r);
      // The text lies inside the record at an offset counted from the record's start. It is taken
      // by its length, as no terminating zero is promised.
      out.texts.emplace_back(reinterpret_cast<const char*>(r) + t->emrtext.offString,
                             t->emrtext.nChars);
      break;
    }
    case EMR_EXTTEXTOUTW: {
      const auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
      const auto* w =
          reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(r) + t->emrtext.offString);
      std::string s;
      // Narrowing each character is enough for the plain ASCII texts and face names used here.
      for (DWORD i = 0; i < t->emrtext.nChars; ++i) s += static_cast<char>(w[i]);
      out.texts.push_back(s);
      break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      const auto* f = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(r);
      std::string s;
      for (const wchar_t* w = f->elfw.elfLogFont.lfFaceName; *w; ++w) s += static_cast<char>(*w);
      out.faces.push_back(s);
      break;
    }
    case EMR_CREATEPEN: out.pens.push_back(reinterpret_cast<const EMRCREATEPEN*>(r)->lopn); break;
    case EMR_EXTCREATEPEN:
      // Copies the fixed part of the pen only, which holds the style and width that are compared
      // later.
      out.ext_pens.push_back(reinterpret_cast<const EMREXTCREATEPEN*>(r)->elp);
      break;
    case EMR_ROUNDRECT:
      out.corners.push_back(reinterpret_cast<const EMRROUNDRECT*>(r)->szlCorner);
      break;
    case EMR_STRETCHBLT: {
      const auto* b = reinterpret_cast<const EMRSTRETCHBLT*>(r);
      out.stretch_blts.push_back({b->xDest, b->yDest, b->cxDest, b->cyDest});
      break;
    }
    default: break;
  }
  // A value other than zero keeps the enumeration going; zero would end it at this record.
  return 1;
}

Recorded records_of(const std::string& file) {
  Recorded r;
  const HENHMETAFILE emf = GetEnhMetaFileA(file.c_str());
  // EXPECT and not ASSERT, which can't be used in a function that returns a value. A file that
  // doesn't open is reported as a failure and gives an empty result.
  EXPECT_NE(emf, nullptr) << file;
  if (emf) {
    // No device context is needed, because the callback only reads the records and plays none.
    EnumEnhMetaFile(nullptr, emf, record_of, &r, nullptr);
    DeleteEnhMetaFile(emf);
  }
  return r;
}

class PrintOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    printer_ = test::install_test_printer();
    // The 2 asks for landscape; the first test confirms it by the page being wider than high. The
    // first item of the result is the device context, which the fixture keeps and deletes.
    const xb::Value selection = xb::call("_QVL_PRINTER_CONFIGURE", printer_.name, 2);
    dc_ = to_handle<HDC>(xb::Array::of(selection)->item(1));
    ASSERT_NE(dc_, nullptr);
  }
  void TearDown() override {
    // TearDown runs even when SetUp has failed, in which case there may be no context to delete.
    if (dc_) DeleteDC(dc_);
  }
  // A page file recorded with the output of `draw` on its context.
  std::string record(const std::function<void(const xb::Value&)>& draw) {
    // Each call uses the same file name, so a recording must be read before the next one is made.
    const std::string file = (std::filesystem::current_path() / "page.emf").string();
    const xb::Value meta = xb::call("_QVL_PRINTER_STARTPAGE_PREVIEW", handle_value(dc_), file);
    EXPECT_NE(meta.as_int(), 0);
    draw(meta);
    // Ending the page completes the file; only then can it be opened and its records read.
    xb::call("_QVL_PRINTER_ENDPAGE_PREVIEW", meta);
    return file;
  }
  // Keeps position, font and colour fixed, so that only the value and its alignment differ between
  // calls.
  static xb::Value text_args(const xb::Value& dc, const xb::Value& value, const xb::Value& align) {
    return xb::call("_QVL_PRINTER_H_PRINT", dc, 20, 20, "Arial", 12, 0, 0, 0, value, false, false,
                    false, false, false, true, true, align);
  }
  test::TestPrinter printer_;
  HDC dc_ = nullptr;
};

TEST_F(PrintOutputTest, ALandscapeA4PrinterAndItsQueries) {
  EXPECT_EQ(xb::call("_QVL_PRINTER_GETPAGEWIDTH", handle_value(dc_)).as_int(),
            GetDeviceCaps(dc_, HORZSIZE));
  EXPECT_GT(GetDeviceCaps(dc_, HORZSIZE), GetDeviceCaps(dc_, VERTSIZE));  // landscape
  EXPECT_EQ(xb::call("_QVL_PRINTER_GETPRINTABLEAREALOGPIXELSX", handle_value(dc_)).as_int(), 600);
  const int offset = static_cast<int>(
      xb::call("_QVL_PRINTER_GETPRINTABLEAREAPHYSICALOFFSETX", handle_value(dc_)).as_int());
  // 150 units at 600 dpi are 0.25 inch, or 6.35 mm, the margin expected further down.
  EXPECT_EQ(offset, 150);  // a quarter of an inch
  // A null context is answered with 0.
  EXPECT_EQ(xb::call("_QVL_PRINTER_GETPAGEWIDTH", 0).as_int(), 0);
  // Before a context is set, the margins are 0; then they are the offset in millimetres.
  EXPECT_EQ(xb::call("GETPRINTABLEAREAHORIZONTALOFFSET").as_double(), 0);
  // The GETPRINTABLEAREA queries take no context as an argument; they use the one in the shared
  // print state.
  PrintState::current().dc() = handle_value(dc_);
  EXPECT_NEAR(xb::call("GETPRINTABLEAREAHORIZONTALOFFSET").as_double(), 6.35, 1e-9);
  EXPECT_EQ(xb::call("GETPRINTABLEAREAWIDTH").as_int(), GetDeviceCaps(dc_, HORZSIZE));
}

TEST_F(PrintOutputTest, ValuesPrintAsTextByTheirType) {
  const std::string file = record([](const xb::Value& dc) {
    for (const xb::Value& v : {xb::eval("12.5"), xb::Value(true), xb::Value(false),
                               xb::Value("plain"), xb::Value::array({1}), xb::Value()})
      text_args(dc, v, {});
  });
  // Six values go in and four texts come out: the array and the nil value record no text.
  EXPECT_EQ(records_of(file).texts, (std::vector<std::string>{"12.5", "Yes", "No", "plain"}));
}

TEST_F(PrintOutputTest, AlignmentIsSetForTheLineAndLeftAndTopAfterIt) {
  record([](const xb::Value& dc) {
    const HDC h = to_handle<HDC>(dc);
    // TA_LEFT | TA_TOP is 0, the default of a context. Starting from another alignment shows that
    // the command really sets it back, and doesn't merely leave it alone.
    SetTextAlign(h, TA_BASELINE);
    text_args(dc, "x", "center");  // lower case centres
    EXPECT_EQ(GetTextAlign(h), static_cast<UINT>(TA_LEFT | TA_TOP));
    SetTextAlign(h, TA_BASELINE);
    text_args(dc, "x", "Centre");  // another spelling leaves the context as it was
    EXPECT_EQ(GetTextAlign(h), static_cast<UINT>(TA_BASELINE));
    text_args(dc, "x", "RIGHTMOST");  // begins with RIGHT: right-aligned, then reset
    // The context still had TA_BASELINE from the step before, so 0 here shows that this text was
    // aligned and then reset.
    EXPECT_EQ(xb::call("GETTEXTALIGN", dc).as_int(), 0);
    // Setting an alignment answers the previous one, which is 0 after the reset.
    EXPECT_EQ(xb::call("SETTEXTALIGN", dc, TA_CENTER).as_int(), 0);
  });
}

TEST_F(PrintOutputTest, PensCornersPicturesAndALongFaceName) {
  // A 200 x 100 bitmap file.
  {
    // The block closes the stream at its end, so the file is complete on disk before the image
    // command reads it.
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, 100, 1, 24, BI_RGB};
    // A row takes 200 * 3 = 600 bytes, already a multiple of four, so the rows need no padding.
    std::vector<BYTE> bits(200 * 100 * 3, 0x80);
    BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader + bits.size()),
                        0, 0, static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader)};
    std::ofstream out("wide.bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
    out.write(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
    out.write(reinterpret_cast<const char*>(bits.data()),
              static_cast<std::streamsize>(bits.size()));
  }
  // Longer than a LOGFONT can hold: its face name has 32 characters, the terminating zero
  // included.
  const std::string long_face(40, 'F');
  const std::string file = record([&](const xb::Value& dc) {
    const HDC h = to_handle<HDC>(dc);
    // The current pen and brush are noted here, to be compared after the lines and shapes have
    // been drawn.
    const HGDIOBJ pen = GetCurrentObject(h, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(h, OBJ_BRUSH);
    // (hDC, nRow, nCol, nToRow, nToCol, nPenWidth, r, g, b, lPenWidth, lColor, nStyle)
    xb::call("_QVL_PRINTER_H_LINE", dc, 10, 10, 10, 100, xb::Value(), 0, 0, 0, false, false, 2);
    xb::call("_QVL_PRINTER_H_LINE", dc, 20, 10, 20, 100, xb::Value(), 0, 0, 0, false, false);
    xb::call("_QVL_PRINTER_H_LINE", dc, 30, 10, 30, 100, xb::Value(), 0, 0, 0, false, false, 3);
    // 100 mm wide and 50 mm high, the size worked out in the arithmetic tests; its corner must
    // come out as the same 177 units.
    xb::call("_QVL_PRINTER_H_ROUNDRECTANGLE", dc, 40, 10, 90, 110, xb::Value(), 0, 0, 0, false,
             false, false);
    xb::call("_QVL_PRINTER_H_RECTANGLE", dc, 100, 10, 120, 50, xb::Value(), 255, 0, 0, false, true,
             true);
    // The shapes give their pen and brush back before deleting them.
    EXPECT_EQ(GetCurrentObject(h, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(h, OBJ_BRUSH), brush);
    // The picture is twice as wide as high, so in a box of 50 by 50 mm the width sets the scale:
    // 1180 units across and half of that, 590, down.
    xb::call("_QVL_PRINTER_H_IMAGE", dc, "wide.bmp", 130, 10, 50, 50, false, false);
    xb::call("_QVL_PRINTER_H_PRINT", dc, 20, 20, long_face, 12, 0, 0, 0, "face", false, false,
             false, false, false, true, true);
  });
  const Recorded r = records_of(file);
  // The first two lines and the rounded outline; the third line's pen is geometric.
  // Pens in the order made; a geometric pen may be recorded either way.
  std::vector<std::pair<DWORD, long>> pens;
  for (const LOGPEN& p : r.pens) pens.emplace_back(p.lopnStyle, p.lopnWidth.x);
  for (const EXTLOGPEN& p : r.ext_pens)
    pens.emplace_back(p.elpPenStyle, static_cast<long>(p.elpWidth));
  ASSERT_EQ(pens.size(), 4u);                                // three lines and the rounded outline
  EXPECT_EQ(pens[0], (std::pair<DWORD, long>{PS_DASH, 1}));  // 3 thousandths: one unit
  // 39 thousandths at 600 dpi are 23.4 units, of which 23 remain.
  EXPECT_EQ(pens[1], (std::pair<DWORD, long>{PS_SOLID, 23}));  // the 39-thousandths default
  // 10 thousandths: six units, drawn geometric so that the pattern shows.
  EXPECT_EQ(pens[2].first & PS_STYLE_MASK, static_cast<DWORD>(PS_DASHDOT));
  // The dash pattern and the type of a pen share one number, so each is compared through its own
  // mask.
  EXPECT_EQ(pens[2].first & PS_TYPE_MASK, static_cast<DWORD>(PS_GEOMETRIC));
  EXPECT_EQ(pens[2].second, 6);
  ASSERT_EQ(r.corners.size(), 1u);
  EXPECT_EQ(r.corners[0].cx, 177);
  ASSERT_EQ(r.stretch_blts.size(), 1u);
  EXPECT_EQ(r.stretch_blts[0].right, 1180);  // 50 mm wide ...
  EXPECT_EQ(r.stretch_blts[0].bottom, 590);  // ... and 25 mm high
  ASSERT_FALSE(r.faces.empty());
  // The text in the long face is drawn last, so its font is the last one recorded. The name is cut
  // to 31 characters.
  EXPECT_EQ(r.faces.back(), long_face.substr(0, 31));
}

// Plays a page file into a bitmap of `per_mm` pixels a millimetre of its frame.
struct PlayedPage {
  // Members are destroyed in reverse order, so the context goes before the bitmap. A bitmap can't
  // be deleted while it is selected into a context.
  Bitmap bitmap;
  MemoryDc dc;
  int per_mm;
  COLORREF at_mm(double x, double y) const {
    // Millimetres are scaled and cut to whole pixels: at 4 pixels a millimetre, 23.65 mm is pixel
    // 94.
    return GetPixel(dc.get(), static_cast<int>(x * per_mm), static_cast<int>(y * per_mm));
  }
};

TEST_F(PrintOutputTest, EachItemLandsAtItsMillimetrePosition) {
  const std::string file = record([](const xb::Value& dc) {
    // A red box 20 to 40 mm across and 30 to 60 mm down; a blue 1 mm line at row 80 mm.
    xb::call("_QVL_PRINTER_H_RECTANGLE", dc, 30, 20, 60, 40, xb::Value(), 255, 0, 0, false, true,
             true, true);
    xb::call("_QVL_PRINTER_H_LINE", dc, 80, 20, 80, 120, 1, 0, 0, 255, true, true);
  });
  const HENHMETAFILE emf = GetEnhMetaFileA(file.c_str());
  ASSERT_NE(emf, nullptr);
  const int width_mm = GetDeviceCaps(dc_, HORZSIZE), height_mm = GetDeviceCaps(dc_, VERTSIZE);
  // The bitmap measures the printable area at 4 pixels a millimetre, so the played page keeps its
  // proportions and positions can be looked up in millimetres.
  PlayedPage page{Bitmap(), MemoryDc(), 4};
  {
    // The bitmap is made to match the screen, because one made to match a new memory context would
    // be monochrome and lose the red and blue.
    const WindowDc screen(nullptr);
    page.bitmap.reset(CreateCompatibleBitmap(screen.get(), width_mm * 4, height_mm * 4));
  }
  SelectObject(page.dc.get(), page.bitmap.get());
  const RECT all{0, 0, width_mm * 4, height_mm * 4};
  // The metafile draws only its own items, so the paper has to be painted white first.
  FillRect(page.dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  PlayEnhMetaFile(page.dc.get(), emf, &all);
  DeleteEnhMetaFile(emf);
  // The page's origin is the printable area's corner, 6.35 mm into the sheet.
  const double m = 6.35;
  // Positions are given on the sheet, and the margin is taken off to reach the played page. The
  // red points lie in the middle and 1 mm inside two corners; the white ones lie 2 mm outside
  // three edges.
  EXPECT_EQ(page.at_mm(30 - m, 45 - m), RGB(255, 0, 0));
  EXPECT_EQ(page.at_mm(21 - m, 31 - m), RGB(255, 0, 0));
  EXPECT_EQ(page.at_mm(39 - m, 59 - m), RGB(255, 0, 0));
  EXPECT_EQ(page.at_mm(18 - m, 45 - m), RGB(255, 255, 255));
  EXPECT_EQ(page.at_mm(42 - m, 45 - m), RGB(255, 255, 255));
  EXPECT_EQ(page.at_mm(30 - m, 62 - m), RGB(255, 255, 255));
  // The line is 1 mm wide, so a point 0.2 mm off its centre is still blue, while one 3 mm away is
  // white.
  EXPECT_EQ(page.at_mm(70 - m, 80.2 - m), RGB(0, 0, 255));
  EXPECT_EQ(page.at_mm(70 - m, 83 - m), RGB(255, 255, 255));
}

TEST_F(PrintOutputTest, TwoPagesArriveAtThePrinter) {
  const xb::Value dc = handle_value(dc_);
  const xb::Value job = xb::call("_QVL_PRINTER_STARTDOC", dc, "Two pages");
  EXPECT_GT(job.as_int(), 0);
  for (int page = 1; page <= 2; ++page) {
    xb::call("_QVL_PRINTER_STARTPAGE", dc);
    text_args(dc, "Page " + std::to_string(page), {});
    xb::call("_QVL_PRINTER_H_RECTANGLE", dc, 30, 20, 60, 40, xb::Value(), 255, 0, 0, false, true,
             true);
    xb::call("_QVL_PRINTER_ENDPAGE", dc);
  }
  // The job is ended before its pages are counted in the spool file.
  xb::call("_QVL_PRINTER_ENDDOC", dc);
  EXPECT_EQ(test::spooled_pages(printer_), 2);
  // A null context does nothing, and starts no job.
  EXPECT_TRUE(xb::call("_QVL_PRINTER_STARTDOC", 0, "none").is_nil());
}

TEST_F(PrintOutputTest, RecordedPagesAreFilesOfTheJobPrefix) {
  ASSERT_TRUE(select_printer({.printer = printer_.name, .preview = true, .job_prefix = "A"}));
  start_print_document();
  // Twelve pages take the number past one digit: the file name pads it to 0012, while the text
  // printed on the page stays 12.
  for (int page = 1; page <= 12; ++page) {
    start_print_page();
    xb::call("_QVL_PRINTER_H_PRINT", handle_value(current_print_dc()), 20, 20, "Arial", 12, 0, 0, 0,
             page, false, false, false, false, false, true, true);
    end_print_page();
  }
  const PrintState s = PrintState::current();
  // The document is not ended in this test, so the files are checked without the preview opening.
  EXPECT_EQ(s.page_count().as_int(), 12);
  const std::string folder = file_path(temp_directory());
  EXPECT_TRUE(std::filesystem::exists(folder + "\\A_qvl_print_preview_0001.Emf"));
  EXPECT_TRUE(std::filesystem::exists(folder + "\\A_qvl_print_preview_0012.Emf"));
  EXPECT_EQ(records_of(folder + "\\A_qvl_print_preview_0012.Emf").texts,
            std::vector<std::string>{"12"});
  // Another job's pages stay when this one's are cleaned away.
  std::ofstream(folder + "\\B_qvl_print_preview_0001.Emf") << "other";
  // Cleaning goes by the current job's prefix, which is A here, so a file that differs only in its
  // prefix must stay.
  xb::call("_QVL_PRINTER_CLEANPREVIEW");
  EXPECT_FALSE(std::filesystem::exists(folder + "\\A_qvl_print_preview_0001.Emf"));
  EXPECT_TRUE(std::filesystem::exists(folder + "\\B_qvl_print_preview_0001.Emf"));
  release_printer();
}

TEST_F(PrintOutputTest, AJobWithoutAPrefixGetsARandomOne) {
  ASSERT_TRUE(select_printer({.printer = printer_.name, .preview = true}));
  // Kept as a string of its own, because selecting the printer again changes the prefix in the
  // shared state.
  const std::string first = PrintState::current().job_prefix();
  ASSERT_TRUE(select_printer({.printer = printer_.name, .preview = true}));
  EXPECT_FALSE(first.empty());
  EXPECT_NE(PrintState::current().job_prefix(), first);
  release_printer();
}

TEST_F(PrintOutputTest, TextRecordingKeepsTheHandleCountFlat) {
  const std::string file = record([](const xb::Value& dc) {
    // The first lines may create objects that are then kept, so some are printed before the count
    // is taken.
    for (int i = 0; i < 50; ++i) text_args(dc, "warm", {});
    const int before = test::gdi_object_count();
    for (int i = 0; i < 2000; ++i) text_args(dc, "line", {});
    // One object left behind by each line would raise the count by 2000; the margin of 2 allows
    // for unrelated changes only.
    EXPECT_LE(test::gdi_object_count(), before + 2);
  });
}

}  // namespace
}  // namespace velmora
