// Native window functions for the xBase side: thin wrappers under their Win32 names, a few
// composite ones (centring, switching to a window, child windows), readers of notification
// records, and window regions.
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/fatal.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "windows/events.hpp"
#include "windows/form_lookup.hpp"
#include "windows/region_scan.hpp"
#include "windows/window_functions.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// The wrappers that check their window: the argument error with the offending arguments.
template <class... A>
bool window_checked(HWND hwnd, int sub_code, std::string_view operation, A&&... args) {
  if (IsWindow(hwnd)) return true;
  native_argument_error(
      sub_code, operation,
      xb::Value::array({handle_value(hwnd), xb::Value(std::forward<A>(args))...}));
  return false;
}

// --- window state, text and position ----------------------------------------------------

void show_window(HWND hwnd, std::optional<int> command) {
  ShowWindow(hwnd, command.value_or(SW_SHOW));
}
HWND get_active_window() { return GetActiveWindow(); }
HWND get_foreground_window() { return GetForegroundWindow(); }
HWND get_focus() { return GetFocus(); }
void post_quit_message(int code) { PostQuitMessage(code); }
void destroy_window(HWND hwnd) { DestroyWindow(hwnd); }
bool is_window_visible(HWND hwnd) { return IsWindowVisible(hwnd) != FALSE; }
bool is_window_enabled(HWND hwnd) { return IsWindowEnabled(hwnd) != FALSE; }
bool is_window_handle(HWND hwnd) { return IsWindow(hwnd) != FALSE; }
void enable_window(HWND hwnd) { EnableWindow(hwnd, TRUE); }
void disable_window(HWND hwnd) { EnableWindow(hwnd, FALSE); }
void set_foreground_window(HWND hwnd) { SetForegroundWindow(hwnd); }
void bring_window_to_top(HWND hwnd) { BringWindowToTop(hwnd); }
void set_window_text(HWND hwnd, std::string_view text) {
  SetWindowTextA(hwnd, std::string(text).c_str());
}

// The bytes are UTF-16 text, terminated or not: they are copied into a terminated buffer.
void set_window_text_w(HWND hwnd, std::string_view bytes) {
  std::wstring text(bytes.size() / 2, L'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  SetWindowTextW(hwnd, text.c_str());
}

std::string get_window_text(HWND hwnd) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)), '\0');
  const int n = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size() + 1));
  text.resize(static_cast<std::size_t>(std::max(0, n)));
  return text;
}

bool set_window_pos(HWND hwnd, HWND after, int x, int y, int cx, int cy, int flags) {
  return SetWindowPos(hwnd, after, x, y, cx, cy, static_cast<UINT>(flags)) != FALSE;
}

bool move_window(HWND hwnd, int x, int y, int width, int height, std::optional<bool> repaint) {
  return MoveWindow(hwnd, x, y, width, height, repaint.value_or(true)) != FALSE;
}

xb::Value rect_array(const RECT& r) { return xb::Value::array({r.left, r.top, r.right, r.bottom}); }

// GETWINDOWRECT(h, n): 1 top, 2 left, 3 width, 4 height; GETWINDOWRECT(h, @aRect) fills it.
xb::Value get_window_rect(xb::Args a) {
  RECT r{};
  GetWindowRect(to_handle<HWND>(a[0]), &r);
  if (a.is_reference(1) || a[1].is_array()) {
    if (a.is_reference(1)) {
      a.assign(1, rect_array(r));
    } else if (auto target = xb::Array::of(a[1])) {
      target->items() = xb::Array::of(rect_array(r))->items();
    }
    return {};
  }
  switch (a[1].as_int()) {
    case 1: return r.top;
    case 2: return r.left;
    case 3: return r.right - r.left;
    case 4: return r.bottom - r.top;
    default: return {};
  }
}

bool get_client_rect(HWND hwnd, xb::Ref rect) {
  RECT r{};
  const bool ok = GetClientRect(hwnd, &r) != FALSE;
  rect.set(rect_array(r));
  return ok;
}

xb::Value get_desktop_area() {
  RECT r{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  return rect_array(r);
}

int get_taskbar_height() {
  RECT r{};
  HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
  return tray && GetWindowRect(tray, &r) ? r.bottom - r.top : 0;
}

int get_system_metrics(int n) { return GetSystemMetrics(n); }

// Without a window {row, column} on the screen; with one {x, y} in its client area.
xb::Value get_cursor_pos(xb::Args a) {
  POINT p{};
  GetCursorPos(&p);
  if (a.count() == 0 || a[0].is_nil()) return xb::Value::array({p.y, p.x});
  ScreenToClient(to_handle<HWND>(a[0]), &p);
  return xb::Value::array({p.x, p.y});
}

xb::Value screen_to_client(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ScreenToClient(hwnd, &p);
  return xb::Value::array({p.x, p.y});
}

bool set_scroll_range(HWND hwnd, int bar, int low, int high, bool redraw) {
  return SetScrollRange(hwnd, bar, low, high, redraw) != FALSE;
}
int get_scroll_pos(HWND hwnd, int bar) { return GetScrollPos(hwnd, bar); }
HWND get_parent(HWND hwnd) { return GetParent(hwnd); }

HWND find_window_ex(HWND parent, HWND after, const xb::Value& window_class,
                    const xb::Value& title) {
  const std::string c = window_class.to_std_string();
  const std::string t = title.to_std_string();
  return FindWindowExA(parent, after, window_class.is_string() ? c.c_str() : nullptr,
                       title.is_string() ? t.c_str() : nullptr);
}

bool lock_window_update(HWND hwnd) { return LockWindowUpdate(hwnd) != FALSE; }

void redraw_window_control_rect(HWND hwnd, int top, int left, int bottom, int right) {
  const RECT r{left, top, right, bottom};
  RedrawWindow(hwnd, &r, nullptr,
               RDW_ERASE | RDW_INVALIDATE | RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool flash_window_ex(HWND hwnd, int flags, int count, int timeout) {
  FLASHWINFO f{sizeof f, hwnd, static_cast<DWORD>(flags), static_cast<UINT>(count),
               static_cast<DWORD>(timeout)};
  return FlashWindowEx(&f) != FALSE;
}

xb::Value set_layered_window_attributes(HWND hwnd, std::int64_t key, int alpha, int flags) {
  if (!window_checked(hwnd, 3012, "SETLAYEREDWINDOWATTRIBUTES", key, alpha, flags)) return false;
  using Fn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
  static const auto fn =
      proc_cast<Fn>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetLayeredWindowAttributes"));
  if (!fn) return false;
  const LONG_PTR ex = GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
  if ((ex & WS_EX_LAYERED) == 0) SetWindowLongPtrA(hwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  return fn(hwnd, static_cast<COLORREF>(key), static_cast<BYTE>(alpha),
            static_cast<DWORD>(flags)) != FALSE;
}

xb::Value send_message(HWND hwnd, UINT message, const xb::Value& wparam, const xb::Value& lparam) {
  if (!window_checked(hwnd, 5001, "SENDMESSAGE", static_cast<long long>(message), wparam, lparam))
    return 0;
  return static_cast<long long>(SendMessageA(hwnd, message, static_cast<WPARAM>(wparam.as_int()),
                                             static_cast<LPARAM>(lparam.as_int())));
}

long long send_message_string(HWND hwnd, UINT message, const xb::Value& wparam,
                              std::string_view text) {
  const std::string terminated(text);
  return static_cast<long long>(SendMessageA(hwnd, message, static_cast<WPARAM>(wparam.as_int()),
                                             reinterpret_cast<LPARAM>(terminated.c_str())));
}

void exit_process(std::optional<int> code) { ExitProcess(static_cast<UINT>(code.value_or(0))); }

// --- classes, styles and class longs -----------------------------------------------------

xb::Value get_class_name(HWND hwnd) {
  if (!window_checked(hwnd, 3012, "GETCLASSNAME")) return "";
  char name[256] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

xb::Value get_window_long(HWND hwnd, int index) {
  if (!window_checked(hwnd, 3012, "GETWINDOWLONG", index)) return 0;
  return static_cast<long long>(GetWindowLongPtrA(hwnd, index));
}

xb::Value set_window_style(HWND hwnd, std::int64_t bits, bool on) {
  if (!window_checked(hwnd, 3012, "SETWINDOWSTYLE", bits, on)) return 0;
  const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
  const LONG_PTR changed =
      on ? style | static_cast<LONG_PTR>(bits) : style & ~static_cast<LONG_PTR>(bits);
  return static_cast<long long>(SetWindowLongPtrA(hwnd, GWL_STYLE, changed));
}

template <int Index>
xb::Value window_has_bits(HWND hwnd, std::int64_t bits) {
  if (!window_checked(hwnd, 3012, Index == GWL_STYLE ? "ISWINDOWHASSTYLE" : "ISWINDOWHASEXSTYLE",
                      bits))
    return false;
  return (GetWindowLongPtrA(hwnd, Index) & static_cast<LONG_PTR>(bits)) != 0;
}

long long set_window_icon(HWND hwnd, HICON icon) {
  return static_cast<long long>(
      SetClassLongPtrA(hwnd, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon)));
}

long long set_window_brush(HWND hwnd, HBRUSH brush) {
  return static_cast<long long>(
      SetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush)));
}

// --- composite functions ------------------------------------------------------------------

}  // namespace

void center_window(HWND hwnd, bool on_parent) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (on_parent) {
    RECT p{};
    GetWindowRect(GetParent(hwnd) ? GetParent(hwnd) : GetWindow(hwnd, GW_OWNER), &p);
    int x = p.left + (p.right - p.left - w) / 2;
    int y = p.top + (p.bottom - p.top - h) / 2;
    x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
    y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
    MoveWindow(hwnd, x, y, w, h, FALSE);
    return;
  }
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  SetWindowPos(hwnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
               (work.bottom - work.top - h) / 2, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE);
}

namespace {

void switch_to_this_window(HWND hwnd, std::optional<bool> alt_tab) {
  SetForegroundWindow(hwnd);
  Sleep(20);
  using Fn = void(WINAPI*)(HWND, BOOL);
  static const auto fn =
      proc_cast<Fn>(GetProcAddress(GetModuleHandleA("user32.dll"), "SwitchToThisWindow"));
  if (!fn) return;
  HWND popup = GetLastActivePopup(hwnd);
  fn(popup && IsWindowVisible(popup) ? popup : hwnd, alt_tab.value_or(true));
}

BOOL CALLBACK collect_child(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

std::vector<HWND> child_windows(HWND hwnd) {
  std::vector<HWND> children;
  EnumChildWindows(hwnd, collect_child, reinterpret_cast<LPARAM>(&children));
  return children;
}

xb::Value c_enum_child_windows(HWND hwnd, const xb::Value& block) {
  auto b = xb::Block::of(block);
  if (!IsWindow(hwnd) || !b) return {};
  // The block runs outside the system's enumeration: nothing of ours unwinds through it.
  for (HWND child : child_windows(hwnd))
    if (!(*b)(handle_value(child)).as_bool()) return false;
  return true;
}

xb::Value enum_child_windows(HWND hwnd, bool details) {
  xb::Array list;
  for (HWND child : child_windows(hwnd)) {
    if (!details) {
      list.push_back(handle_value(child));
      continue;
    }
    char name[256] = {};
    GetClassNameA(child, name, sizeof name);
    list.push_back(xb::Value::array({handle_value(child), name, get_window_text(child)}));
  }
  return list;
}

bool qvl_is_alpha(std::string_view text) { return !text.empty() && IsCharAlphaA(text[0]) != FALSE; }
bool qvl_is_digit(std::string_view text) {
  return !text.empty() && IsCharAlphaNumericA(text[0]) && !IsCharAlphaA(text[0]);
}
std::string qvl_upper(std::string_view text) { return xb::upper(text); }

// --- notification records -----------------------------------------------------------------

template <class T>
T& record(LPARAM lparam) {
  return *reinterpret_cast<T*>(lparam);
}

HWND get_hwnd_from(LPARAM l) { return record<NMHDR>(l).hwndFrom; }
long long get_notify_id(LPARAM l) { return static_cast<long long>(record<NMHDR>(l).idFrom); }
long long get_notify_code(LPARAM l) { return static_cast<int>(record<NMHDR>(l).code); }

long long get_notify_link(LPARAM l, xb::Ref wparam, xb::Ref lparam, xb::Ref cp_min,
                          xb::Ref cp_max) {
  const ENLINK& link = record<ENLINK>(l);
  wparam.set(static_cast<unsigned long long>(link.wParam));
  lparam.set(static_cast<long long>(link.lParam));
  cp_min.set(link.chrg.cpMin);
  cp_max.set(link.chrg.cpMax);
  return link.msg;
}

HWND get_draw_item_handle(LPARAM l) { return record<DRAWITEMSTRUCT>(l).hwndItem; }
int get_grid_column(LPARAM l) { return record<NMLISTVIEW>(l).iSubItem; }
long long get_grid_old_state(LPARAM l) { return record<NMLISTVIEW>(l).uOldState; }
long long get_grid_new_state(LPARAM l) { return record<NMLISTVIEW>(l).uNewState; }
int get_grid_vkey(LPARAM l) { return record<NMLVKEYDOWN>(l).wVKey; }
long long get_item_pos(LPARAM l) { return static_cast<long long>(record<NMMOUSE>(l).dwItemSpec); }
HANDLE get_help_data(LPARAM l) { return record<HELPINFO>(l).hItemHandle; }

xb::Value get_grid_disp_info_index(LPARAM l) {
  const NMLVDISPINFOA& d = record<NMLVDISPINFOA>(l);
  return xb::Value::array({d.item.iItem + 1, d.item.iSubItem + 1});
}

void set_grid_query_data(LPARAM l, std::string_view text) {
  NMLVDISPINFOA& d = record<NMLVDISPINFOA>(l);
  if (!d.item.pszText || d.item.cchTextMax <= 0) return;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(d.item.cchTextMax - 1));
  std::memcpy(d.item.pszText, text.data(), n);
  d.item.pszText[n] = '\0';
}

void set_grid_query_image(LPARAM l, int image) { record<NMLVDISPINFOA>(l).item.iImage = image; }

// --- window regions -----------------------------------------------------------------------

HBITMAP load_dib(const std::string& name) {
  auto bitmap = static_cast<HBITMAP>(
      LoadImageA(resource_module(), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bitmap)
    bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0,
                                             LR_CREATEDIBSECTION | LR_LOADFROMFILE));
  return bitmap;
}

// The region of a bitmap's pixels that are not the key colour (within 16 per channel).
HRGN bitmap_region(const std::string& name, COLORREF key) {
  HBITMAP bitmap = load_dib(name);
  if (!bitmap) return nullptr;
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  const int width = info.bmWidth;
  const int height = info.bmHeight;
  // A top-down 32-bit copy: rows come in the order the scan wants them.
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  HDC dc = CreateCompatibleDC(nullptr);
  const int rows =
      dc ? GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &bi, DIB_RGB_COLORS)
         : 0;
  if (dc) DeleteDC(dc);
  DeleteObject(bitmap);
  if (rows == 0) return nullptr;
  const std::uint32_t key_rgb =
      static_cast<std::uint32_t>(GetRValue(key)) << 16 | GetGValue(key) << 8 | GetBValue(key);
  const std::vector<PixelRun> runs = opaque_runs(pixels.data(), width, height, key_rgb);
  HRGN result = CreateRectRgn(0, 0, 0, 0);
  // In batches of 2000 rectangles: region data of any size is not accepted everywhere.
  for (std::size_t start = 0; start < runs.size(); start += 2000) {
    const std::size_t n = std::min<std::size_t>(2000, runs.size() - start);
    std::vector<char> data(sizeof(RGNDATAHEADER) + n * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    header->rdh = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(n), 0,
                   RECT{width, height, 0, 0}};
    auto* rects = reinterpret_cast<RECT*>(header->Buffer);
    for (std::size_t i = 0; i < n; ++i) {
      const PixelRun& r = runs[start + i];
      rects[i] = {r.left, r.top, r.right, r.bottom};
      header->rdh.rcBound.left = std::min<LONG>(header->rdh.rcBound.left, r.left);
      header->rdh.rcBound.top = std::min<LONG>(header->rdh.rcBound.top, r.top);
      header->rdh.rcBound.right = std::max<LONG>(header->rdh.rcBound.right, r.right);
      header->rdh.rcBound.bottom = std::max<LONG>(header->rdh.rcBound.bottom, r.bottom);
    }
    HRGN part = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), header);
    if (part) {
      CombineRgn(result, result, part, RGN_OR);
      DeleteObject(part);
    }
  }
  return result;
}

// The window owns the region it is given: it gets a copy, and the caller keeps the original.
HRGN apply_region(HWND hwnd, HRGN region) {
  if (!region) return nullptr;
  track_resource_add(handle_value(region).as_int(), "REGION");
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(copy, region, nullptr, RGN_COPY);
  if (!SetWindowRgn(hwnd, copy, TRUE)) DeleteObject(copy);
  return region;
}

xb::Value c_set_window_rgn(HWND hwnd, const xb::Value& a, const xb::Value& b, int c, int d,
                           int type) {
  const int ai = static_cast<int>(a.as_int());
  const int bi = static_cast<int>(b.as_int());
  HRGN region = nullptr;
  switch (type) {
    case 0: SetWindowRgn(hwnd, nullptr, TRUE); return {};
    case 1: region = CreateRectRgn(ai, bi, c, d); break;
    case 2: region = CreateEllipticRgn(ai, bi, c, d); break;
    case 3: region = CreateRoundRectRgn(0, 0, c, d, ai, bi); break;
    case 4: {
      const auto key = array_to_color(b);
      region = bitmap_region(a.to_std_string(), key ? colorref(*key) : 0);
      break;
    }
    default: return {};
  }
  return handle_value(apply_region(hwnd, region));
}

HRGN polygon_region(HWND hwnd, const xb::Array& xs, const xb::Array& ys, int fill_mode) {
  std::vector<POINT> points;
  for (std::size_t i = 0; i < std::min(xs.size(), ys.size()); ++i)
    points.push_back({static_cast<LONG>(xs[i].as_int()), static_cast<LONG>(ys[i].as_int())});
  if (points.empty()) return nullptr;
  HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()),
                                 fill_mode == 1 ? WINDING : ALTERNATE);
  return apply_region(hwnd, region);
}

xb::Value c_set_poly_window_rgn(HWND hwnd, const xb::Value& xs, const xb::Value& ys,
                                int fill_mode) {
  auto x = xb::Array::of(xs);
  auto y = xb::Array::of(ys);
  if (!x || !y) return {};
  return handle_value(polygon_region(hwnd, *x, *y, fill_mode));
}

// The form keeps its region in element 3 of its extra record; a replaced one is deleted.
void keep_form_region(Form f, HRGN region) {
  auto extra = xb::Array::of(f.extra());
  if (!extra) return;
  if (extra->size() < 3) extra->resize(3);
  if (HRGN old = to_handle<HRGN>((*extra)[2]); old && old != region) {
    track_resource_delete(handle_value(old).as_int());
    DeleteObject(old);
  }
  (*extra)[2] = handle_value(region);
}

Form form_for_region(const xb::Value& form) {
  return form_of_window(to_handle<HWND>(form_handle_of(form)));
}

xb::Value set_form_window_rgn(const xb::Value& form, const xb::Value& a, const xb::Value& b, int c,
                              int d, int type) {
  const Form f = form_for_region(form);
  const xb::Value region = c_set_window_rgn(to_handle<HWND>(f.handle()), a, b, c, d, type);
  keep_form_region(f, to_handle<HRGN>(region));
  return region;
}

xb::Value set_form_poly_window_rgn(const xb::Value& form, const xb::Value& points, int fill_mode) {
  const Form f = form_for_region(form);
  xb::Array xs, ys;
  if (auto list = xb::Array::of(points))
    for (const xb::Value& p : *list)
      if (auto point = xb::Array::of(p)) {
        xs.push_back(point->item(1));
        ys.push_back(point->item(2));
      }
  const HRGN region = polygon_region(to_handle<HWND>(f.handle()), xs, ys, fill_mode);
  keep_form_region(f, region);
  return handle_value(region);
}

}  // namespace

const xb::Exports window_functions_exports{
    xb::function<show_window>("SHOWWINDOW"),
    xb::function<get_active_window>("GETACTIVEWINDOW"),
    xb::function<get_foreground_window>("GETFOREGROUNDWINDOW"),
    xb::function<get_focus>("GETFOCUS"),
    xb::function<post_quit_message>("POSTQUITMESSAGE"),
    xb::function<destroy_window>("DESTROYWINDOW"),
    xb::function<is_window_visible>("ISWINDOWVISIBLE"),
    xb::function<is_window_enabled>("ISWINDOWENABLED"),
    xb::function<is_window_handle>("ISWINDOWHANDLE"),
    xb::function<enable_window>("ENABLEWINDOW"),
    xb::function<disable_window>("DISABLEWINDOW"),
    xb::function<set_foreground_window>("SETFOREGROUNDWINDOW"),
    xb::function<bring_window_to_top>("BRINGWINDOWTOTOP"),
    xb::function<set_window_text>("SETWINDOWTEXT"),
    xb::function<set_window_text_w>("SETWINDOWTEXTW"),
    xb::function<get_window_text>("GETWINDOWTEXT"),
    xb::function<set_window_pos>("SETWINDOWPOS"),
    xb::function<move_window>("MOVEWINDOW"),
    xb::raw("GETWINDOWRECT", get_window_rect),
    xb::function<get_client_rect>("GETCLIENTRECT"),
    xb::function<get_desktop_area>("GETDESKTOPAREA"),
    xb::function<get_taskbar_height>("GETTASKBARHEIGHT"),
    xb::function<get_system_metrics>("GETSYSTEMMETRICS"),
    xb::raw("GETCURSORPOS", get_cursor_pos),
    xb::function<screen_to_client>("SCREENTOCLIENT"),
    xb::function<set_scroll_range>("SETSCROLLRANGE"),
    xb::function<get_scroll_pos>("GETSCROLLPOS"),
    xb::function<get_parent>("GETPARENT"),
    xb::function<find_window_ex>("FINDWINDOWEX"),
    xb::function<lock_window_update>("LOCKWINDOWUPDATE"),
    xb::function<redraw_window_control_rect>("REDRAWWINDOWCONTROLRECT"),
    xb::function<flash_window_ex>("FLASHWINDOWEX"),
    xb::function<set_layered_window_attributes>("SETLAYEREDWINDOWATTRIBUTES"),
    xb::function<send_message>("SENDMESSAGE"),
    xb::function<send_message_string>("SENDMESSAGESTRING"),
    xb::function<exit_process>("EXITPROCESS"),
    xb::function<get_class_name>("GETCLASSNAME"),
    xb::function<get_window_long>("GETWINDOWLONG"),
    xb::function<set_window_style>("SETWINDOWSTYLE"),
    xb::function<window_has_bits<GWL_STYLE>>("ISWINDOWHASSTYLE"),
    xb::function<window_has_bits<GWL_EXSTYLE>>("ISWINDOWHASEXSTYLE"),
    xb::function<set_window_icon>("SETWINDOWHICON"),
    xb::function<set_window_brush>("SETWINDOWBRUSH"),
    xb::function<center_window>("C_CENTER"),
    xb::function<switch_to_this_window>("SWITCHTOTHISWINDOW"),
    xb::function<c_enum_child_windows>("C_ENUMCHILDWINDOWS"),
    xb::function<enum_child_windows>("ENUMCHILDWINDOWS"),
    xb::function<qvl_is_alpha>("QVL_ISALPHA"),
    xb::function<qvl_is_digit>("QVL_ISDIGIT"),
    xb::function<qvl_upper>("QVL_UPPER"),
    xb::function<get_hwnd_from>("GETHWNDFROM"),
    xb::function<get_notify_id>("GETNOTIFYID"),
    xb::function<get_notify_code>("GETNOTIFYCODE"),
    xb::function<get_notify_link>("GETNOTIFYLINK"),
    xb::function<get_draw_item_handle>("GETDRAWITEMHANDLE"),
    xb::function<get_grid_column>("GETGRIDCOLUMN"),
    xb::function<get_grid_old_state>("GETGRIDOLDSTATE"),
    xb::function<get_grid_new_state>("GETGRIDNEWSTATE"),
    xb::function<get_grid_vkey>("GETGRIDVKEY"),
    xb::function<get_item_pos>("GETITEMPOS"),
    xb::function<get_help_data>("GETHELPDATA"),
    xb::function<get_grid_disp_info_index>("GETGRIDDISPINFOINDEX"),
    xb::function<set_grid_query_data>("SETGRIDQUERYDATA"),
    xb::function<set_grid_query_image>("SETGRIDQUERYIMAGE"),
    xb::function<c_set_window_rgn>("C_SETWINDOWRGN"),
    xb::function<c_set_poly_window_rgn>("C_SETPOLYWINDOWRGN"),
    xb::function<set_form_window_rgn>("_SETWINDOWRGN"),
    xb::function<set_form_poly_window_rgn>("_SETPOLYWINDOWRGN"),
};

}  // namespace velmora
