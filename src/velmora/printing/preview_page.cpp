// The page view's painting, its scroll-bar switches and the thumbnails of the pane.
#include <objbase.h>
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "controlcore/control_definition.hpp"
#include "core/control_registry.hpp"
#include "core/gdi.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "printing/preview.hpp"
#include "printing/print_geometry.hpp"
#include "printing/print_state.hpp"
#include "velmora/action.hpp"
#include "windows/activation.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

namespace pf = preview_forms;

// A file that can't be opened and a file of no length both give an empty vector, so callers need
// only one test.
std::vector<char> file_bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The size test has to come first: a file shorter than the header would otherwise be read past its
// end when the signature is looked up.
bool is_enhanced_metafile(const std::vector<char>& bytes) {
  return bytes.size() >= sizeof(ENHMETAHEADER) &&
         reinterpret_cast<const ENHMETAHEADER*>(bytes.data())->dSignature == ENHMETA_SIGNATURE;
}

}  // namespace

// Paints one page file into the page view: white page, the metafile played into it, grey bands
// around it. Drawn off screen first, so that a page of many items shows without flicker.
void show_page(const std::string& file, HWND window, HDC printer, int scale, int zoom, int offset_x,
               int offset_y) {
  if (!window || !printer) return;
  const PaintScope paint(window);
  RECT client{};
  GetClientRect(window, &client);
  // The printer context is only measured here, never drawn on. Its size in millimetres gives the
  // page its proportions, while preview_page_box turns it into screen pixels.
  const Extent mm{GetDeviceCaps(printer, HORZSIZE), GetDeviceCaps(printer, VERTSIZE)};
  const Box b =
      preview_page_box({client.right, client.bottom}, mm, scale, zoom, offset_x, offset_y);
  const MemoryDc memory(paint.dc());
  // The bitmap is made compatible with the window's context, not with the memory one: a new memory
  // context holds a one-pixel monochrome bitmap, and a canvas matching that would have no colours.
  Bitmap canvas(CreateCompatibleBitmap(paint.dc(), client.right, client.bottom));
  const Selected on_canvas(memory.get(), canvas.get());
  const RECT page{b.left, b.top, b.right, b.bottom};
  FillRect(memory.get(), &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // A page file that can't be opened leaves the plain white page standing, and the bands are still
  // drawn.
  if (const HENHMETAFILE emf = GetEnhMetaFileA(file.c_str())) {
    PlayEnhMetaFile(memory.get(), emf, &page);
    DeleteEnhMetaFile(emf);
  }
  // The bands come after the metafile so that they cover whatever it drew beyond the page's edges.
  // A stock brush needs no deletion.
  const auto grey = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  const RECT bands[] = {{b.right, 0, client.right, client.bottom},
                        {0, b.bottom, client.right, client.bottom},
                        {0, 0, client.right, b.top},
                        {0, 0, b.left, client.bottom}};
  // A zoomed or shifted page can reach past the client area, which turns a band inside out. With
  // b.left at -50 the left band would run from 0 to -50, so it is skipped.
  for (const RECT& band : bands)
    if (band.right > band.left && band.bottom > band.top) FillRect(memory.get(), &band, grey);
  // Page and bands together cover the whole client area, so this one copy replaces every pixel and
  // no background has to be erased beforehand.
  BitBlt(paint.dc(), 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
}

// The thumbnail of the current page is scrolled into the pane.
void follow_with_thumbnails(int page) {
  // The page is remembered in thumb_page only once all the tests below have passed. A call that
  // comes while thumb_follow is off leaves the old number, so a later call for the same page can
  // still scroll.
  const PrintState s = PrintState::current();
  const Form pane = form_named(pf::thumbnails);
  if (!pane.in_use()) return;
  const Control thumb = control_named("Image" + std::to_string(page), pf::thumbnails);
  if (!thumb.in_use() || !s.thumb_follow().as_bool() || !s.thumb_scroll().as_bool() ||
      PrintState::number_or(s.thumb_page(), 0) == page)
    return;
  s.thumb_page() = page;
  const HWND h = to_handle<HWND>(pane.handle());
  int low = 0, high = 0;
  GetScrollRange(h, SB_VERT, &low, &high);
  const int row = static_cast<int>(thumb.row().as_int());
  // Thumbnails start at the rows thumbnail_row gives, so row - 9 leaves a narrow strip above the
  // picture. With thumbnails 130 high, page 2 stands at row 150 and the target is 141, or the end
  // of the scroll range if that is smaller.
  int target = row - 9 < high ? row - 9 : high;
  // The last page goes to the very end of the range and the first to its start. The order matters
  // for a document of one page, which is both: the second test wins and the pane stays at 0.
  if (page == preview_page_count()) target = high;
  if (page == 1) target = 0;
  if (GetScrollPos(h, SB_VERT) != target) scroll_virtual_form(pane, SB_VERT, target);
}

namespace {

// --- picture controls showing a page file ------------------------------------------------------

HWND init_emf_file(HWND parent, int id, int col, int row, bool invisible, bool notify) {
  DWORD style = WS_CHILD | SS_BITMAP;
  if (!invisible) style |= WS_VISIBLE;
  if (notify) style |= SS_NOTIFY;
  return CreateWindowExA(0, "Static", "", style, col, row, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

// Renders a picture file (an enhanced metafile, bitmap, JPEG or GIF) into a bitmap of the size,
// fitted and centred; null when the file cannot be read or decoded.
HBITMAP render_picture_file(const std::string& file, int width, int height, bool stretch,
                            bool white_back) {
  const std::vector<char> bytes = file_bytes(file);
  if (bytes.empty() || width <= 0 || height <= 0) return nullptr;
  const WindowDc screen(nullptr);
  // The bitmap is declared before the memory context and the selection, so it is destroyed after
  // them. On return the selection is undone first, and the released handle reaches the caller no
  // longer selected in any context.
  Bitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  const MemoryDc memory(screen.get());
  const Selected selected(memory.get(), bitmap.get());
  const RECT all{0, 0, width, height};
  // The fill shows wherever the fitted picture leaves the box uncovered. The alternative to white
  // is the system's button face colour; neither brush belongs to this code, so neither is deleted.
  FillRect(memory.get(), &all,
           white_back ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                      : GetSysColorBrush(COLOR_BTNFACE));
  // Only the ratio of the two picture sizes counts, so their unit doesn't matter. With stretch
  // set, or a picture that reports no size, the result is the whole box.
  auto fitted = [&](long himetric_w, long himetric_h) {
    RECT r = all;
    if (!stretch && himetric_w > 0 && himetric_h > 0) {
      const Extent e = keep_aspect({width, height},
                                   {static_cast<int>(himetric_w), static_cast<int>(himetric_h)});
      // Keep within the box whichever side the proportions fix.
      Extent fit = e;
      // keep_aspect fixes the picture's longer side to the box, and the other side may then
      // overflow. For a box of 100 by 200 and a picture of 100 by 110 it gives 181 by 200; the
      // height-led attempt here gives the same, so the width is fixed instead and the result is
      // 100 by 110.
      if (fit.width > width || fit.height > height) {
        fit = {static_cast<int>(static_cast<long long>(height) * himetric_w / himetric_h), height};
        if (fit.width > width)
          fit = {width, static_cast<int>(static_cast<long long>(width) * himetric_h / himetric_w)};
      }
      // Half of the spare room goes to each side. In the example above the picture of height 110
      // starts at 45 in the box of 200.
      r.left = (width - fit.width) / 2;
      r.top = (height - fit.height) / 2;
      r.right = r.left + fit.width;
      r.bottom = r.top + fit.height;
    }
    return r;
  };
  // Enhanced metafiles are played directly from the bytes already read; the other formats take the
  // longer way through an OLE picture below.
  if (is_enhanced_metafile(bytes)) {
    const HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()),
                                                reinterpret_cast<const BYTE*>(bytes.data()));
    if (!emf) return nullptr;
    const auto* header = reinterpret_cast<const ENHMETAHEADER*>(bytes.data());
    // The frame rectangle in the header is used for the proportions because it describes the
    // recorded picture's full area, including empty margins.
    const RECT r = fitted(header->rclFrame.right - header->rclFrame.left,
                          header->rclFrame.bottom - header->rclFrame.top);
    PlayEnhMetaFile(memory.get(), emf, &r);
    DeleteEnhMetaFile(emf);
    return bitmap.release();
  }
  // A stream over global memory needs a movable block, hence the lock around the copy.
  HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!global) return nullptr;
  if (void* p = GlobalLock(global)) {
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(p));
    GlobalUnlock(global);
  }
  IStream* stream = nullptr;
  // The TRUE hands the memory block to the stream, which frees it on its last release. Only when
  // no stream was created does the block still belong to this function.
  if (FAILED(CreateStreamOnHGlobal(global, TRUE, &stream))) {
    GlobalFree(global);
    return nullptr;
  }
  IPicture* picture = nullptr;
  const HRESULT loaded = OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE,
                                        IID_IPicture, reinterpret_cast<void**>(&picture));
  // Our reference to the stream is given up before the result is tested, so a failed load leaks
  // neither the stream nor its memory.
  stream->Release();
  if (FAILED(loaded) || !picture) return nullptr;
  OLE_XSIZE_HIMETRIC w = 0;
  OLE_YSIZE_HIMETRIC h = 0;
  picture->get_Width(&w);
  picture->get_Height(&h);
  const RECT r = fitted(w, h);
  // A picture's own coordinates run upwards from the bottom. The source therefore starts at h and
  // has a height of -h; with 0 and h the picture would appear upside down.
  picture->Render(memory.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, 0, h, w, -h,
                  nullptr);
  picture->Release();
  return bitmap.release();
}

// Width and height of 0 together mean the control's present client area. If just one of them is 0
// nothing is rendered, and like any unreadable file this returns null and leaves the control's
// current picture alone.
HBITMAP set_emf_file(HWND target, const std::string& file, int width, int height, bool stretch,
                     bool white_back) {
  if (file.empty()) return nullptr;
  if (width == 0 && height == 0) {
    RECT client{};
    GetClientRect(target, &client);
    width = client.right;
    height = client.bottom;
  }
  const HBITMAP bitmap = render_picture_file(file, width, height, stretch, white_back);
  if (!bitmap) return nullptr;
  // The control hands back the bitmap it showed before and doesn't free it, so it is deleted here.
  // Any copy of that old handle is dead from now on; whoever keeps the handle must store the
  // returned one in its place.
  if (auto old = reinterpret_cast<HBITMAP>(
          SendMessageA(target, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap))))
    DeleteObject(old);
  return bitmap;
}

}  // namespace

/// _DEFINEEMFFILE: a picture control of type "IMAGE" showing a page file.
void define_emf_file(std::string_view name, std::string_view form, int col, int row,
                     const std::string& file, int width, int height, const xb::Value& on_click,
                     int help_id, bool invisible, bool stretch, bool white_back, bool transparent,
                     const std::string& tooltip) {
  auto d = ControlDefinition::begin(CommonRequest{
      .type = "IMAGE", .name = name, .parent = std::string(form), .row = row, .col = col});
  if (!d) return;
  // Only a code block counts as an action. For anything else the entry stores an empty string and
  // the control is created without click notification.
  const bool notify = on_click.is_block();
  const HWND h = init_emf_file(d->parent_window(), 0, d->col(), d->row(), invisible, notify);
  // The entry must be registered before d->entry() is used, as the properties set below are
  // written into it.
  d->register_entry(handle_value(h), width, height, nullptr);
  const Control c = d->entry();
  c.id() = 0;
  c.on_click() = notify ? on_click : xb::Value("");
  c.value() = stretch ? 1 : 0;
  c.type_info1() = transparent ? 1 : 0;
  c.type_info3() = white_back ? 1 : 0;
  c.row() = row;
  c.col() = col;
  c.width() = width;
  c.height() = height;
  c.container_row() = -1;
  c.container_col() = -1;
  c.picture() = file;
  c.visible() = !invisible;
  c.help_id() = help_id;
  c.enabled() = true;
  c.type_record() = 0;
  c.cargo() = "";
  c.tool_tip() = tooltip;
  // The handle is kept with the control's entry. It is null for an empty file name or a picture
  // that couldn't be rendered, and the control still exists, only without an image.
  c.gdi_handle() = handle_value(set_emf_file(h, file, width, height, stretch, white_back));
  d->finish(h, tooltip);
}

namespace {

// --- the thumbnail pane ------------------------------------------------------------------------

Extent printer_page_mm() {
  const HDC dc = to_handle<HDC>(PrintState::current().printer_dc());
  if (!dc) return {};
  return {GetDeviceCaps(dc, HORZSIZE), GetDeviceCaps(dc, VERTSIZE)};
}

void create_thumbnails() {
  // The first picture stands for the whole set: once Image1 exists, the thumbnails are taken as
  // made and the pane is only shown again. The names "Image" plus page number are also what
  // follow_with_thumbnails looks up.
  if (control_named("Image1", pf::thumbnails).in_use()) return;
  const HWND pane = preview_window(pf::thumbnails);
  if (!pane) return;
  show_window(form_named(pf::wait));
  const Extent thumb = thumbnail_size(printer_page_mm());
  const int count = preview_page_count();
  const std::string page_text = PrintState::current().text(1);
  // Hundreds of controls appear at once: the pane is drawn once, when all are there.
  SendMessageA(pane, WM_SETREDRAW, FALSE, 0);
  for (int n = 1; n <= count; ++n) {
    // The page number is captured by value, since the loop is long over when a click comes.
    // Following is switched off during the refresh so that the pane doesn't scroll away under the
    // pointer, and on again afterwards.
    const xb::Value on_click = xb::Block([n] {
                                 const PrintState s = PrintState::current();
                                 s.preview_page() = n;
                                 s.thumb_follow() = false;
                                 preview_refresh();
                                 s.thumb_follow() = true;
                               }).value();
    const std::string name = "Image" + std::to_string(n);
    define_emf_file(name, pf::thumbnails, 10, thumbnail_row(n, thumb.height), preview_page_file(n),
                    thumb.width, thumb.height, on_click, 0, false, false, true, false,
                    page_text + " " + std::to_string(n) + " [Click]");
  }
  // Turning drawing on again doesn't repaint what was missed, so the pane and all its child
  // controls are invalidated explicitly.
  SendMessageA(pane, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  hide_window(form_named(pf::wait));
}

// The sizes are read whenever a Screen is created, so each run of process_thumbnails works with
// the current screen resolution.
struct Screen {
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
};

// The theme question is asked only when the first call says the system is recent enough.
bool themed_frames() {
  return xb::call("OS_ISWINVISTA_OR_LATER").as_bool() && xb::call("ISAPPTHEMED").as_bool();
}

// Brings the layout in line with the thumbnail switch: it sets the scale and shift, moves the page
// view and shows or hides the pane. It reads the switch and never changes it, so it can be run
// again at any time.
void process_thumbnails() {
  const PrintState s = PrintState::current();
  const Screen sc;
  const HWND view = preview_window(pf::page);
  const Extent mm = printer_page_mm();
  // Pixels per millimetre at which the page would be as high as the screen. On a screen 1080 high
  // and a page of 297 mm this is about 3.64; times 0.58 the page takes 58 percent of the screen
  // height, about 626 pixels.
  const double per_mm = mm.height > 0 ? static_cast<double>(sc.height) / mm.height : 0;
  const bool themed = themed_frames();
  RECT r{};
  GetWindowRect(view, &r);
  const int height = r.bottom - r.top;
  if (control_property(pf::navigation, "thumbswitch", "VALUE").as_bool()) {
    create_thumbnails();
    s.thumb_shift() = 90;
    s.preview_scale() = per_mm * 0.58;
    // The view makes room on the left for the pane. On a screen 1920 wide it gets a width of 1742
    // at column 158 with themed frames, or 1772 at column 138 without. The height is passed back
    // unchanged.
    SetWindowPos(view, nullptr, themed ? 158 : 138, r.top, sc.width - (themed ? 178 : 148), height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    preview_refresh();
    show_window(form_named(pf::thumbnails));
  } else {
    // With the pane away the page may be a little larger, 63 percent of the screen height. The
    // thumbnails aren't destroyed, only hidden, so switching back is quick.
    s.thumb_shift() = 0;
    s.preview_scale() = per_mm * 0.63;
    SetWindowPos(view, nullptr, 51, r.top, sc.width - 103, height, SWP_NOZORDER | SWP_NOACTIVATE);
    hide_window(form_named(pf::thumbnails));
    if (const HWND nav = preview_window(pf::navigation)) SetFocus(nav);
  }
  InvalidateRect(view, nullptr, FALSE);
}

// The switch has to be flipped first, because process_thumbnails decides by its value.
void thumbnail_toggle() {
  set_control_property(pf::navigation, "thumbswitch", "VALUE",
                       !control_property(pf::navigation, "thumbswitch", "VALUE").as_bool());
  process_thumbnails();
}

// The arguments arrive by position in the order of define_emf_file's parameters, so that order
// can't change without changing the callers. The tooltip has no position of its own and is passed
// empty.
void define_emf_file_export(xb::Args a) {
  define_emf_file(a[0].as_string(), a[1].as_string(), static_cast<int>(a[2].as_int()),
                  static_cast<int>(a[3].as_int()), a[4].to_std_string(),
                  static_cast<int>(a[5].as_int()), static_cast<int>(a[6].as_int()), a[7],
                  static_cast<int>(a[8].as_int()), a[9].as_bool(), a[10].as_bool(), a[11].as_bool(),
                  a[12].as_bool(), "");
}

HWND init_emf_file_export(HWND parent, int id, int col, int row, bool invisible, bool notify) {
  return init_emf_file(parent, id, col, row, invisible, notify);
}

// The two flags are read differently: any non-zero stretch counts, but the white background needs
// exactly 1, so a 2 gives the button face colour.
HBITMAP set_emf_file_export(HWND target, std::string_view file, int width, int height, int stretch,
                            int white_back) {
  return set_emf_file(target, std::string(file), width, height, stretch != 0, white_back == 1);
}

void enable_scroll_bars_export(HWND h) { EnableScrollBar(h, SB_BOTH, ESB_ENABLE_BOTH); }
// Disabling greys the arrows but doesn't hide the bars, so the client area keeps its size.
void disable_scroll_bars_export(HWND h) { EnableScrollBar(h, SB_BOTH, ESB_DISABLE_BOTH); }
void disable_h_scroll_bar_export(HWND h) { EnableScrollBar(h, SB_HORZ, ESB_DISABLE_BOTH); }

void show_page_export(std::string_view file, HWND window, HDC printer, int scale, int zoom,
                      int offset_x, int offset_y) {
  show_page(std::string(file), window, printer, scale, zoom, offset_x, offset_y);
}

}  // namespace

// The names are what xBase code calls, so they must stay as they are even if the functions behind
// them are renamed.
const xb::Exports preview_page_exports{
    xb::function<show_page_export>("_QVL_PRINTER_SHOWPAGE"),
    xb::function<enable_scroll_bars_export>("_QVL_PRINTER_PREVIEW_ENABLESCROLLBARS"),
    xb::function<disable_scroll_bars_export>("_QVL_PRINTER_PREVIEW_DISABLESCROLLBARS"),
    xb::function<disable_h_scroll_bar_export>("_QVL_PRINTER_PREVIEW_DISABLEHSCROLLBAR"),
    xb::raw("_DEFINEEMFFILE", [](xb::Args a) { return define_emf_file_export(a), xb::Value(); }),
    xb::function<init_emf_file_export>("INITEMFFILE"),
    xb::function<set_emf_file_export>("C_SETEMFFILE"),
    xb::function<create_thumbnails>("CREATETHUMBNAILS"),
    xb::function<process_thumbnails>("_QVL_PRINTER_PROCESSTHUMBNAILS"),
    xb::function<thumbnail_toggle>("_QVL_PRINTER_THUMBNAILTOGGLE"),
};

}  // namespace velmora
