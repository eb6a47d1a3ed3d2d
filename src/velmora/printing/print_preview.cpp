// The preview: the page view with zoom and scrolling, the navigation bar, the go-to-page and wait
// windows, run as one waiting activation. Its state lives in the print state and its forms.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/control_registry.hpp"
#include "core/file_names.hpp"
#include "core/native_init.hpp"
#include "core/registry.hpp"
#include "core/shell.hpp"
#include "core/win32.hpp"
#include "dialogs/family_calls.hpp"
#include "printing/page_order.hpp"
#include "printing/preview.hpp"
#include "printing/print_geometry.hpp"
#include "printing/print_state.hpp"
#include "velmora/buttons.hpp"
#include "velmora/forms.hpp"
#include "windows/activation.hpp"
#include "windows/hot_keys.hpp"
#include "windows/window_functions.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

namespace pf = preview_forms;

// Set at each preview start: a themed Windows Vista or later, whose frames take other sizes.
bool themed = false;

// Reads the system metrics when it is made. show_preview passes one Screen to the definitions that
// need it, so that they are laid out from the same numbers; other callers make a fresh one.
struct Screen {
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  int caption = GetSystemMetrics(SM_CYCAPTION);
  int frame = GetSystemMetrics(SM_CYFRAME);
};

// The printer's page in millimetres.
Extent page_mm() {
  const HDC dc = to_handle<HDC>(PrintState::current().printer_dc());
  // Without a printer context the page is 0 by 0; scale_for then gives 0 instead of dividing by
  // it, and portrait_page gives false.
  if (!dc) return {};
  return {GetDeviceCaps(dc, HORZSIZE), GetDeviceCaps(dc, VERTSIZE)};
}

bool portrait_page() {
  const Extent p = page_mm();
  return p.height > p.width;
}

// Pixels per millimetre at which the page's height fills the given share of the screen. A 1080
// pixel screen, a 297 mm page and 0.63 give 1080 / 297 * 0.63 = 2.29.
double scale_for(double share) {
  const Extent p = page_mm();
  return p.height > 0 ? static_cast<double>(Screen{}.height) / p.height * share : 0;
}

int current_page() {
  return static_cast<int>(PrintState::number_or(PrintState::current().preview_page(), 1));
}
void set_page(int page) { PrintState::current().preview_page() = page; }

HWND page_view() { return preview_window(pf::page); }

// Zoomed means the exact value that zoom_in writes, 1000 plus the bias: 1000 or, for a page over
// 370 mm, 750. The two formulas must stay the same, or the toggles would not find their way back.
bool zoomed() {
  const PrintState s = PrintState::current();
  return PrintState::number_or(s.zoom(), 0) != 0 &&
         PrintState::number_or(s.zoom(), 0) == 1000 + PrintState::number_or(s.zoom_bias(), 0);
}

void set_scroll_positions(int vertical, int horizontal) {
  const HWND h = page_view();
  SetScrollPos(h, SB_VERT, vertical, TRUE);
  SetScrollPos(h, SB_HORZ, horizontal, TRUE);
}

void enable_scroll_bars(HWND h, bool enabled) {
  EnableScrollBar(h, SB_BOTH, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

// Position 50 is the middle of both scroll bars and stands for offset 0, so the offsets and the
// bars are reset together. The caller repaints.
void unzoom() {
  const PrintState s = PrintState::current();
  s.zoom() = 0;
  s.offset_x() = 0;
  s.offset_y() = 0;
  set_scroll_positions(50, 50);
  enable_scroll_bars(page_view(), false);
}

void zoom_in(const ZoomStart& z) {
  const PrintState s = PrintState::current();
  s.zoom() = 1000 + PrintState::number_or(s.zoom_bias(), 0);
  s.offset_x() = z.offset_x;
  s.offset_y() = z.offset_y;
  // The bars are moved to match the starting offsets, because scroll_box later computes an offset
  // from a bar's position alone.
  set_scroll_positions(z.vertical_position, z.horizontal_position);
  enable_scroll_bars(page_view(), true);
}

void zoom_toggle() {
  if (zoomed()) {
    unzoom();
  } else {
    zoom_in(zoom_start(portrait_page(), true, true));
  }
  preview_refresh();
}

void mouse_zoom() {
  if (zoomed()) {
    unzoom();
  } else {
    const Screen s;
    const int shift =
        static_cast<int>(PrintState::number_or(PrintState::current().thumb_shift(), 0));
    // The middle of the screen divides the quarters, moved left by the thumbnail shift and up by
    // 45 plus caption and frame. On 1920 by 1080, with no shift, a caption of 23 and a frame of 4,
    // the limits are column 960 and row 540 - 72 = 468; a click on the limit counts as left or
    // top.
    const bool left = slot(Slot::mouse_col).as_int() <= s.width / 2 - shift;
    const bool top = slot(Slot::mouse_row).as_int() <= s.height / 2 - (45 + s.caption + s.frame);
    zoom_in(zoom_start(portrait_page(), left, top));
  }
  preview_refresh();
}

void flip_zoom_button() {
  set_control_property(pf::navigation, "b5", "VALUE",
                       !control_property(pf::navigation, "b5", "VALUE").as_bool());
}

// The click or key did not touch the zoom button, so its check mark is flipped first to agree with
// the new state.
void mouse_zoom_command() {
  flip_zoom_button();
  mouse_zoom();
}

// The offset refers to the value in the print state, so the assignment is what keeps the move.
// With a step of 10, scroll_left raises the offset by 10 and scroll_right lowers it by 10; at the
// limit of -500 or 500 it beeps.
void step(xb::Value& offset, int direction) {
  const int by = static_cast<int>(PrintState::number_or(PrintState::current().scroll_step(), 10));
  const OffsetStep moved =
      step_offset(static_cast<int>(PrintState::number_or(offset, 0)), direction * by);
  offset = moved.offset;
  if (moved.at_limit) simple_beep();
  preview_refresh();
}
void scroll_left() { step(PrintState::current().offset_x(), 1); }
void scroll_right() { step(PrintState::current().offset_x(), -1); }
void scroll_up() { step(PrintState::current().offset_y(), 1); }
void scroll_down() { step(PrintState::current().offset_y(), -1); }

void scroll_box(int bar) {
  // The bar runs from 0 to 100 and the offset from 500 down to -500: position 50 gives 0, 70 gives
  // -(70 - 50) * 10 = -200, and 100 gives -500, the same limits that step_offset keeps.
  const int position = GetScrollPos(page_view(), bar);
  const PrintState s = PrintState::current();
  (bar == SB_HORZ ? s.offset_x() : s.offset_y()) = -(position - 50) * 10;
  preview_refresh();
}
void h_scroll_box() { scroll_box(SB_HORZ); }
void v_scroll_box() { scroll_box(SB_VERT); }

// No range test here: previous_page on page 1 passes 0, and preview_refresh sets 1 again and
// beeps.
void go_page(int page) {
  set_page(page);
  preview_refresh();
}
void first_page() { go_page(1); }
void previous_page() { go_page(current_page() - 1); }
void next_page() { go_page(current_page() + 1); }
void last_page() { go_page(preview_page_count()); }

// --- go to page ---------------------------------------------------------------------------------

void open_go_to_page() {
  // The preview's windows are disabled while this one is open, and close_go_to_page enables them
  // on both of its ways out. The spinner is set each time, as its window is made once per preview.
  enable_preview_forms(false);
  set_control_property(pf::go_to, "Spinner_1", "VALUE", current_page());
  show_window(form_named(pf::go_to));
}

void close_go_to_page(bool accept) {
  if (accept)
    set_page(static_cast<int>(control_property(pf::go_to, "Spinner_1", "VALUE").as_int()));
  hide_window(form_named(pf::go_to));
  // The other windows must be enabled before focus_page_view, since a disabled window cannot take
  // the keyboard focus.
  enable_preview_forms(true);
  if (accept) preview_refresh();
  focus_page_view();
}

// --- save and close -----------------------------------------------------------------------------

std::string temp_folder() { return file_path(temp_directory()); }

void save_pages() {
  const xb::Value chosen =
      xb::call("PUTFILE", xb::Value::array({xb::Value::array({"Images", "*.emf"})}), "",
               current_folder(), true);
  const std::string file = chosen.to_std_string();
  if (file.empty()) return;
  const std::vector<int> failed = save_preview_pages(file);
  if (failed.empty()) return;
  std::string pages;
  for (int page : failed) pages += (pages.empty() ? "" : ", ") + std::to_string(page);
  MessageBoxA(page_view(), ("These pages could not be saved: " + pages).c_str(),
              PrintState::current().text(27).c_str(), MB_OK | MB_ICONWARNING);
}

void release_if_defined(const char* form) {
  if (form_named(form).in_use()) release_window(form, Caller{.from_xbase = true});
}

}  // namespace

// Copies pages 1 to the page count by number: a stale file of an earlier, longer job is never
// taken for a page of this one.
std::vector<int> save_preview_pages(const std::string& chosen) {
  const FileNameParts parts = split_file_name(chosen);
  // The chosen name serves as a stem: with report.emf chosen, each page goes to report_, its page
  // number text and .emf in that folder.
  const std::string base = file_path(chosen) + "\\" + std::string(parts.name);
  std::vector<int> failed;
  for (int page = 1; page <= preview_page_count(); ++page) {
    const std::string target = base + "_" + page_number_text(page) + ".emf";
    // FALSE lets a copy replace an existing file. A failure is noted and the loop goes on, so one
    // bad page does not stop the rest.
    if (!CopyFileA(preview_page_file(page).c_str(), target.c_str(), FALSE)) failed.push_back(page);
  }
  return failed;
}

void clean_preview() {
  const std::string pattern = PrintState::current().job_prefix() + "_qvl_print_preview_";
  WIN32_FIND_DATAA found{};
  const std::string folder = temp_folder() + "\\";
  // The pattern starts with this job's prefix, so files with another prefix in the temporary
  // folder stay. Pages beyond the page count match as well.
  const HANDLE h = FindFirstFileA((folder + pattern + "*.Emf").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> files;
  do {
    files.push_back(folder + found.cFileName);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  // Deleting waits until the search is closed, so that the folder does not change while it is
  // being listed.
  for (const std::string& f : files) DeleteFileA(f.c_str());
}

// Deletes the recorded pages first: what is to be kept must have been saved before closing.
// Releasing the page view then runs preview_released, which puts back the printer's context and a
// parked modal window.
void close_preview() {
  clean_preview();
  for (const char* form :
       {pf::wait, pf::thumbnails, pf::page, pf::go_to, pf::print, pf::navigation})
    release_if_defined(form);
}

void simple_beep() { MessageBeep(0xFFFFFFFF); }

HWND preview_window(std::string_view form) {
  const Form f = form_named(form);
  return f.in_use() ? to_handle<HWND>(f.handle()) : nullptr;
}

xb::Value control_property(std::string_view form, std::string_view control, std::string_view name) {
  return xb::call("GETPROPERTY", form, control, name);
}
void set_control_property(std::string_view form, std::string_view control, std::string_view name,
                          const xb::Value& value) {
  xb::call("SETPROPERTY", form, control, name, value);
}
void enable_control(std::string_view form, std::string_view control, bool enabled) {
  set_control_property(form, control, "ENABLED", enabled);
}

void enable_preview_forms(bool enabled) {
  for (const char* form : {pf::navigation, pf::thumbnails, pf::page})
    if (const HWND h = preview_window(form)) EnableWindow(h, enabled);
}

void focus_page_view() {
  if (const HWND h = page_view()) SetFocus(h);
}

int preview_page_count() {
  return static_cast<int>(PrintState::number_or(PrintState::current().page_count(), 0));
}

// Must name the file that start_print_page recorded: same folder, prefix and page number text. The
// extension is written .Emf there, which is the same file on Windows.
std::string preview_page_file(int page) {
  return PrintState::current().page_file_base().to_std_string() + page_number_text(page) + ".emf";
}

void show_page(const std::string& file, HWND window, HDC printer, int scale, int zoom, int offset_x,
               int offset_y);
void follow_with_thumbnails(int page);

void preview_refresh() {
  const PrintState s = PrintState::current();
  const int count = preview_page_count();
  if (count < 1) return;  // no pages: nothing to clamp to
  const int page = current_page();
  follow_with_thumbnails(page);
  // Out of range, the page number is put back and the view keeps what it shows. With 5 pages,
  // next_page on page 5 sets 6; here it becomes 5 again with a beep.
  if (page < 1 || page > count) {
    set_page(page < 1 ? 1 : count);
    simple_beep();
    return;
  }
  const HWND view = page_view();
  if (!view) return;
  InvalidateRect(view, nullptr, FALSE);
  show_page(preview_page_file(page), view, to_handle<HDC>(s.printer_dc()),
            static_cast<int>(s.preview_scale().as_double() * 10000),
            static_cast<int>(PrintState::number_or(s.zoom(), 0)),
            static_cast<int>(PrintState::number_or(s.offset_x(), 0)),
            static_cast<int>(PrintState::number_or(s.offset_y(), 0)));
  const std::string title =
      s.text(1) + " [" + std::to_string(page) + "/" + std::to_string(count) + "]";
  SetWindowTextA(view, title.c_str());
}

// Hot keys belong to one form, so show_preview calls this for the page view, the thumbnails and
// the navigation bar; the keys work whichever of them is active. The go-to-page window sets its
// own Escape and Return.
void set_preview_keys(std::string_view form) {
  const xb::Value f(form);
  auto key = [&](int modifiers, int vk, void (*command)()) {
    define_hot_key(f, modifiers, vk, xb::Block([command] { command(); }).value());
  };
  key(0, VK_HOME, first_page);
  key(0, VK_PRIOR, previous_page);
  key(0, VK_NEXT, next_page);
  key(0, VK_END, last_page);
  key(MOD_CONTROL, 'P', open_print_window);
  key(MOD_CONTROL, 'G', open_go_to_page);
  key(0, VK_ESCAPE, close_preview);
  key(0, VK_MULTIPLY, mouse_zoom_command);
  key(MOD_CONTROL, 'C', close_preview);
  key(MOD_ALT, VK_F4, close_preview);
  key(MOD_CONTROL, 'S', save_pages);
  key(MOD_CONTROL, 'T', [] { xb::call("_QVL_PRINTER_THUMBNAILTOGGLE"); });
}

namespace {

// --- the forms ----------------------------------------------------------------------------------

xb::Value command_block(void (*command)()) {
  return xb::Block([command] { command(); }).value();
}

void define_label(const char* name, const char* form, int row, int col, int width, int height,
                  const std::string& text, bool centred) {
  // Each pair is an argument position and its value, in a call of 36 arguments. Position 3 is the
  // column and 4 the row, the reverse of this function's parameters.
  call_with_positions("_DEFINELABEL", 36,
                      {{1, name},
                       {2, form},
                       {3, col},
                       {4, row},
                       {5, text},
                       {6, width},
                       {7, height},
                       {8, "Arial"},
                       {9, 9},
                       {27, centred}});
}

void define_wait_window(const PrintState& s) {
  define_window({.name = pf::wait,
                 .width = 310,
                 .height = 85,
                 .no_size = true,
                 .no_sys_menu = true,
                 .no_caption = true,
                 .no_show = true,
                 .child = true},
                Caller{.from_xbase = true});
  define_label("label_1", pf::wait, 30, 5, 300, 30, s.text(29), true);
  end_window(Caller{.from_xbase = true});
  center_window(preview_window(pf::wait), false);
}

void define_page_view(const PrintState& s, const Screen& sc, HWND parked, int close_mode) {
  const int shrink = themed ? 25 : 0;
  const int count = preview_page_count();
  // The window is 103 pixels smaller than the screen each way, and 25 more when themed. Its
  // virtual size is twice the unthemed one: on a 1080 pixel screen, 977 high and 1954 virtual.
  define_window({.name = pf::page,
                 .title = s.text(1) + " [" + std::to_string(current_page()) + "/" +
                          std::to_string(count) + "]",
                 .width = sc.width - 103 - shrink,
                 .height = sc.height - 103 - shrink,
                 .no_minimize = true,
                 .no_maximize = true,
                 .no_size = true,
                 .no_sys_menu = true,
                 .on_release =
                     [parked, close_mode] {
                       // Both values are captured by copy at definition, so the release can put
                       // back the modal window and the close mode that show_preview set aside.
                       xb::call("_QVL_PRINTER_ONRELEASE", handle_value(parked), close_mode);
                     },
                 .on_mouse_click = [] { mouse_zoom_command(); },
                 .back_color = xb::Value::array({128, 128, 128}),
                 .on_paint = [] { preview_refresh(); },
                 .child = true,
                 .virtual_height = 2 * (sc.height - 103),
                 .virtual_width = 2 * (sc.width - 103),
                 .on_scroll_left = [] { scroll_left(); },
                 .on_scroll_right = [] { scroll_right(); },
                 .on_scroll_up = [] { scroll_up(); },
                 .on_scroll_down = [] { scroll_down(); },
                 .on_h_scroll_box = [] { h_scroll_box(); },
                 .on_v_scroll_box = [] { v_scroll_box(); },
                 .cursor = "VQ_GLASS"},
                Caller{.from_xbase = true});
  end_window(Caller{.from_xbase = true});
}

void define_go_to_page_window(const PrintState& s, const Screen& sc) {
  define_window({.name = pf::go_to,
                 .title = s.text(7),
                 .width = 195,
                 .height = 90 + sc.caption,
                 .no_size = true,
                 .no_sys_menu = true,
                 .no_show = true,
                 .child = true},
                Caller{.from_xbase = true});
  define_label("Label_1", pf::go_to, 13, 10, 94, 25, s.text(10) + ":", false);
  // Positions 9 and 10 are the spinner's limits, 1 and the page count; the count is raised to 1 so
  // that the range is not reversed for an empty job.
  call_with_positions("_DEFINESPINNER", 30,
                      {{1, "Spinner_1"},
                       {2, pf::go_to},
                       {3, 105},
                       {4, 10},
                       {5, 75},
                       {6, current_page()},
                       {7, "Arial"},
                       {8, 9},
                       {9, 1},
                       {10, std::max(1, preview_page_count())}});
  define_button({.name = "Ok",
                 .parent = pf::go_to,
                 .col = 10,
                 .row = 48,
                 .caption = s.text(11),
                 .action = [] { close_go_to_page(true); },
                 .width = 80,
                 .height = 25,
                 .font_name = "Arial",
                 .font_size = 9},
                Caller{.from_xbase = true});
  define_button({.name = "Cancel",
                 .parent = pf::go_to,
                 .col = 100,
                 .row = 48,
                 .caption = s.text(12),
                 .action = [] { close_go_to_page(false); },
                 .width = 80,
                 .height = 25,
                 .font_name = "Arial",
                 .font_size = 9},
                Caller{.from_xbase = true});
  end_window(Caller{.from_xbase = true});
  center_window(preview_window(pf::go_to), false);
  // Escape and Return do the same as the two buttons, so both keys pass through close_go_to_page
  // and enable the preview again.
  define_hot_key(xb::Value(pf::go_to), 0, VK_ESCAPE,
                 xb::Block([] { close_go_to_page(false); }).value());
  define_hot_key(xb::Value(pf::go_to), 0, VK_RETURN,
                 xb::Block([] { close_go_to_page(true); }).value());
}

// With 1080 pixels the limit is 977: a need of 1500 is used as it is and the pane scrolls, a need
// of 600 gives 978 and no scrolling. In both cases the virtual height is larger than the pane
// itself.
int thumbnail_pane_virtual_height(const Screen& sc, bool* scrolls) {
  const Extent thumb = thumbnail_size(page_mm());
  const int needed = thumbnail_pane_height(preview_page_count(), thumb.height,
                                           GetSystemMetrics(SM_CYHSCROLL), sc.caption, sc.frame);
  *scrolls = needed > sc.height - 103;
  return *scrolls ? needed : sc.height - 102;
}

void define_thumbnail_pane(const PrintState& s, const Screen& sc) {
  bool scrolls = false;
  const int virtual_height = thumbnail_pane_virtual_height(sc, &scrolls);
  s.thumb_scroll() = scrolls;
  const int shrink = themed ? 25 : 0;
  define_window({.name = pf::thumbnails,
                 .title = s.text(28),
                 .col = 5,
                 .width = 130,
                 .height = sc.height - 103 - shrink,
                 .no_minimize = true,
                 .no_maximize = true,
                 .no_size = true,
                 .no_sys_menu = true,
                 .back_color = xb::Value::array({128, 128, 128}),
                 .no_show = true,
                 .child = true,
                 .virtual_height = virtual_height,
                 .virtual_width = 131},
                Caller{.from_xbase = true});
  end_window(Caller{.from_xbase = true});
  const HWND pane = preview_window(pf::thumbnails);
  if (!scrolls) xb::call("_QVL_PRINTER_PREVIEW_DISABLESCROLLBARS", handle_value(pane));
  xb::call("_QVL_PRINTER_PREVIEW_DISABLEHSCROLLBAR", handle_value(pane));
}

// One button of the bar. text is the number of its message in the print state, keys the shortcut
// added to the tooltip. action may be null only for a check button, which then calls the thumbnail
// handler; a push button would call the null pointer.
struct NavButton {
  const char* name;
  int col;
  bool check;
  const char* picture;
  int text;
  const char* keys;
  void (*action)();
};

void define_navigation_bar(const PrintState& s, const Screen& sc) {
  const int frame_x = GetSystemMetrics(SM_CXFRAME);
  int height = 35 + sc.caption;
  if (slot(Slot::win_xp).as_bool()) height -= sc.frame;
  // Placed from the right edge: on a 1920 pixel screen with a frame of 4, the unthemed bar starts
  // at 1600 and is 316 wide, so it ends at 1916.
  define_window({.name = pf::navigation,
                 .title = " " + s.text(2),
                 .col = sc.width - (themed ? 325 : 320),
                 .row = themed ? 4 : 1,
                 .width = 312 + frame_x,
                 .height = height,
                 .no_minimize = true,
                 .no_maximize = true,
                 .no_size = true,
                 .no_sys_menu = true,
                 .topmost = true,
                 .palette = true},
                Caller{.from_xbase = true});
  static constexpr NavButton buttons[] = {
      {"b1", 2, false, "VQ_TOP", 3, "", first_page},
      {"b2", 32, false, "VQ_BACK", 4, "", previous_page},
      {"b3", 62, false, "VQ_NEXT", 5, "", next_page},
      {"b4", 92, false, "VQ_END", 6, "", last_page},
      {"thumbswitch", 126, true, "VQ_THUMBNAIL", 28, " [Ctrl+T]", nullptr},
      {"GoToPage", 156, false, "VQ_GOPAGE", 7, " [Ctrl+G]", open_go_to_page},
      {"b5", 186, true, "VQ_ZOOM", 8, " [*]", zoom_toggle},
      {"b12", 216, false, "VQ_PRINT", 9, " [Ctrl+P]", open_print_window},
      {"b7", 246, false, "VQ_SAVE", 27, " [Ctrl+S]", save_pages},
      {"b6", 280, false, "VQ_CLOSE", 26, " [Ctrl+C]", close_preview},
  };
  for (const NavButton& b : buttons) {
    const std::string tip = s.text(b.text) + b.keys;
    if (b.check) {
      const xb::Value on_change =
          b.action ? command_block(b.action)
                   : xb::Block([] { xb::call("_QVL_PRINTER_PROCESSTHUMBNAILS"); }).value();
      call_with_positions("_DEFINEIMAGECHECKBUTTON", 19,
                          {{1, b.name},
                           {2, pf::navigation},
                           {3, b.col},
                           {4, 2},
                           {5, b.picture},
                           {6, false},
                           {9, tip},
                           {10, on_change},
                           {11, 30},
                           {12, 30}});
    } else {
      call_with_positions("_DEFINEOWNERBUTTON", 40,
                          {{1, b.name},
                           {2, pf::navigation},
                           {3, b.col},
                           {4, 2},
                           {5, ""},
                           {6, command_block(b.action)},
                           {7, 30},
                           {8, 30},
                           {9, b.picture},
                           {10, tip}});
    }
  }
  end_window(Caller{.from_xbase = true});
  if (xb::call("HB_OSISWIN10").as_bool()) {
    const HWND nav = preview_window(pf::navigation);
    RECT r{};
    GetWindowRect(nav, &r);
    // Only the height changes, by half a frame: SWP_NOMOVE makes the two zeros for the position
    // count for nothing.
    SetWindowPos(nav, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + sc.frame / 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The page view's scroll bars run 0 to 100 around 50 and stay disabled until a zoom.
void place_page_view_and_pane(const Screen& sc) {
  const HWND view = page_view();
  for (int bar : {SB_HORZ, SB_VERT}) {
    SetScrollRange(view, bar, 0, 100, FALSE);
    SetScrollPos(view, bar, 50, TRUE);
  }
  enable_scroll_bars(view, false);
  center_window(view, false);
  RECT r{};
  GetWindowRect(view, &r);
  // The row is worked out before r is reused for the pane. Both windows get this same top, so that
  // they line up, while each keeps its own left edge.
  const int row = r.top + (themed ? sc.frame : sc.caption);
  SetWindowPos(view, nullptr, r.left, row, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const HWND pane = preview_window(pf::thumbnails);
  GetWindowRect(pane, &r);
  SetWindowPos(pane, nullptr, r.left, row, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs before the forms are defined, as define_page_view and the go-to-page window already read
// the current page.
void reset_preview_state(const PrintState& s) {
  s.page_file_base() = temp_folder() + "\\" + s.job_prefix() + "_qvl_print_preview_";
  s.preview_page() = 1;
  s.offset_x() = 0;
  s.offset_y() = 0;
  s.zoom() = 0;
  s.scroll_step() = 10;
  s.thumb_shift() = 0;
  s.thumb_follow() = true;
  s.thumb_page() = 0;
  s.collate() = 0;
}

}  // namespace

void show_preview() {
  const PrintState s = PrintState::current();
  // Nothing opens without a printer context or while a page view still exists, so a second call
  // leaves the running preview alone.
  if (PrintState::number_or(s.printer_dc(), 0) == 0 || form_named(pf::page).in_use()) return;
  themed = xb::call("OS_ISWINVISTA_OR_LATER").as_bool() && is_app_themed();
  reset_preview_state(s);

  HWND parked = nullptr;
  // While a modal window is active, its handle is parked, the modal state cleared and the window
  // disabled; preview_released undoes this through the page view's release.
  if (slot(Slot::modal_active).as_bool()) {
    parked = to_handle<HWND>(slot(Slot::active_modal));
    slot(Slot::modal_active) = false;
    slot(Slot::active_modal) = 0;
    EnableWindow(parked, FALSE);
  }
  const int close_mode = static_cast<int>(slot(Slot::interactive_close).as_int());
  // The old close mode travels to preview_released and is restored there; until then it is 0.
  slot(Slot::interactive_close) = 0;

  // Both values must be set before the forms exist, because painting the page view reads the
  // scale. A 420 mm page gets the bias -250, so its zoom is 750.
  s.preview_scale() = scale_for(0.63);
  s.zoom_bias() = page_mm().height > 370 ? -250 : 0;

  const Screen sc;
  define_wait_window(s);
  define_page_view(s, sc, parked, close_mode);
  define_print_window(preview_page_count());
  define_go_to_page_window(s, sc);
  define_thumbnail_pane(s, sc);
  define_navigation_bar(s, sc);
  for (const char* form : {pf::page, pf::thumbnails, pf::navigation}) set_preview_keys(form);
  place_page_view_and_pane(sc);
  activate_window({pf::wait, pf::page, pf::print, pf::go_to, pf::thumbnails, pf::navigation});
}

// The page view's ON RELEASE: the output context is the printer's again, and a modal window
// parked by the preview gets the focus back.
void preview_released(HWND parked, int close_mode) {
  const PrintState s = PrintState::current();
  s.dc() = s.printer_dc();
  // The parked window may have been destroyed while the preview ran; then the modal state is left
  // as it is, and the close mode is still restored.
  if (parked && IsWindow(parked)) {
    // First the other forms in use, except type X, are disabled; then the parked window and the
    // forms of type P that have it as parent are enabled. The reverse order would disable those
    // forms again.
    for (int i = 1; i <= Form::count(); ++i) {
      const Form f(i);
      if (!f.in_use() || f.type().as_string() == "X") continue;
      const HWND h = to_handle<HWND>(f.handle());
      if (h != parked) EnableWindow(h, FALSE);
    }
    EnableWindow(parked, TRUE);
    for (int i = 1; i <= Form::count(); ++i) {
      const Form f(i);
      if (f.in_use() && f.type().as_string() == "P" && to_handle<HWND>(f.parent_handle()) == parked)
        EnableWindow(to_handle<HWND>(f.handle()), TRUE);
    }
    SetFocus(parked);
    slot(Slot::modal_active) = true;
    slot(Slot::active_modal) = handle_value(parked);
  }
  slot(Slot::interactive_close) = close_mode;
}

namespace {
void on_release_export(const xb::Value& parked, int close_mode) {
  preview_released(to_handle<HWND>(parked), close_mode);
}
}  // namespace

// These names are looked up at run time as well: the release block in define_page_view calls
// _QVL_PRINTER_ONRELEASE by its string, so a renamed entry has to be changed there too.
const xb::Exports preview_exports{
    xb::function<show_preview>("_QVL_PRINTER_SHOWPREVIEW"),
    xb::function<preview_refresh>("_QVL_PRINTER_PREVIEWREFRESH"),
    xb::function<scroll_left>("_QVL_PRINTER_SCROLLLEFT"),
    xb::function<scroll_right>("_QVL_PRINTER_SCROLLRIGHT"),
    xb::function<scroll_up>("_QVL_PRINTER_SCROLLUP"),
    xb::function<scroll_down>("_QVL_PRINTER_SCROLLDOWN"),
    xb::function<h_scroll_box>("_QVL_PRINTER_HSCROLLBOXPROCESS"),
    xb::function<v_scroll_box>("_QVL_PRINTER_VSCROLLBOXPROCESS"),
    xb::function<mouse_zoom>("_QVL_PRINTER_MOUSEZOOM"),
    xb::function<zoom_toggle>("_QVL_PRINTER_ZOOM"),
    xb::function<open_go_to_page>("_QVL_PRINTER_GO_TO_PAGE"),
    xb::function<save_pages>("_QVL_PRINTER_SAVEPAGES"),
    xb::function<close_preview>("_QVL_PRINTER_PREVIEWCLOSE"),
    xb::function<clean_preview>("_QVL_PRINTER_CLEANPREVIEW"),
    xb::raw("_QVL_PRINTER_SETKEYS",
            [](xb::Args a) { return set_preview_keys(a[0].as_string()), xb::Value(); }),
    xb::function<on_release_export>("_QVL_PRINTER_ONRELEASE"),
};

}  // namespace velmora
