/*
 * Registers the window classes of forms and split children, and creates the windows that use them.
 * A class comes first: its brush is made from a colour or bitmap, tracked as a resource and
 * returned, so that the caller can later hand it to delete_class_brush. The create functions then
 * turn option flags into window styles and return the handle, or null after a message box. The
 * functions at the end unpack arguments and are exported by name.
 */
#include "windows/form_class.hpp"

#include "core/last_error.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "windows/window_proc.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {

// Tries the most specific source first: a resource by number, or a resource by name and then a
// file of that name. Each failure falls through, so an unknown name ends at the system's
// application icon.
HICON load_form_icon(const xb::Value& icon) {
  const HINSTANCE module = resource_module();
  if (icon.is_number() && icon.as_int() != 0)
    if (HICON h = LoadIconA(module, MAKEINTRESOURCEA(icon.as_int()))) return h;
  if (icon.is_string() && !icon.as_string().empty()) {
    const std::string name = icon.to_std_string();
    if (HICON h = LoadIconA(module, name.c_str())) return h;
    // A file is loaded without a module. The sizes of 0 together with LR_DEFAULTSIZE give the
    // system's icon size, not the size stored in the file.
    if (auto h = static_cast<HICON>(
            LoadImageA(nullptr, name.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_LOADFROMFILE)))
      return h;
  }
  return LoadIconA(nullptr, IDI_APPLICATION);
}

// Follows the same order as load_form_icon and ends at the arrow. Class registration and
// set_window_cursor both rely on that fallback.
HCURSOR load_form_cursor(const xb::Value& cursor) {
  const HINSTANCE module = resource_module();
  if (cursor.is_number() && cursor.as_int() != 0)
    if (HCURSOR h = LoadCursorA(module, MAKEINTRESOURCEA(cursor.as_int()))) return h;
  if (cursor.is_string() && !cursor.as_string().empty()) {
    const std::string name = cursor.to_std_string();
    if (HCURSOR h = LoadCursorA(module, name.c_str())) return h;
    if (HCURSOR h = LoadCursorFromFileA(name.c_str())) return h;
  }
  return LoadCursorA(nullptr, IDC_ARROW);
}

namespace {

// A class accepts a system colour index plus one in place of a brush; the one is added because
// index 0 would look like no brush. The result is no GDI object, so GetObjectType rejects it and
// the functions below neither track nor delete it.
HBRUSH system_face_brush() { return reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1); }

HBRUSH background_brush(const xb::Value& background) {
  // The colour is tried first, so an array that reaches the next line is one that gives no colour,
  // and it means the system face.
  if (auto color = to_color(background)) return CreateSolidBrush(colorref(*color));
  if (background.is_array()) return system_face_brush();  // {-1, -1, -1}
  HBITMAP bitmap = nullptr;
  const UINT flags = LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT;
  if (background.is_number() && background.as_int() != 0)
    bitmap = static_cast<HBITMAP>(LoadImageA(
        resource_module(), MAKEINTRESOURCEA(background.as_int()), IMAGE_BITMAP, 0, 0, flags));
  if (background.is_string() && !background.as_string().empty()) {
    const std::string name = background.to_std_string();
    bitmap = static_cast<HBITMAP>(
        LoadImageA(resource_module(), name.c_str(), IMAGE_BITMAP, 0, 0, flags));
    // The name is first a resource and only then a file, as for icons and cursors.
    if (!bitmap)
      bitmap = static_cast<HBITMAP>(
          LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, flags | LR_LOADFROMFILE));
  }
  if (!bitmap) return system_face_brush();
  HBRUSH brush = CreatePatternBrush(bitmap);
  // The pattern brush keeps its own copy of the bitmap, so the bitmap is released here at once,
  // whether or not the brush could be made.
  DeleteObject(bitmap);
  return brush ? brush : system_face_brush();
}

}  // namespace

void track_class_brush(HBRUSH brush) {
  // Lets only real brushes into the tracker: null and the system face value are skipped, so
  // callers may pass whatever they registered.
  if (GetObjectType(brush) == OBJ_BRUSH) track_resource_add(handle_value(brush).as_int(), "BRUSH");
}

// The order is fixed: the class lets go of the brush, the tracker forgets it, and only then is it
// deleted. Without a window the first step is left out. Null or a system colour value returns at
// once.
void delete_class_brush(HWND hwnd, HBRUSH brush) {
  if (GetObjectType(brush) != OBJ_BRUSH) return;
  // The class would delete its brush again when the name is registered anew.
  if (hwnd && reinterpret_cast<HBRUSH>(GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND)) == brush)
    SetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND, 0);
  track_resource_delete(handle_value(brush).as_int());
  DeleteObject(brush);
}

// The brush is returned because the caller needs it for delete_class_brush. If registration fails,
// a box is shown and the brush is still tracked and returned.
HBRUSH register_form_class(const xb::Value& icon, const std::string& class_name,
                           const xb::Value& background, const xb::Value& cursor) {
  const HBRUSH brush = background_brush(background);
  WNDCLASSA wc{};
  // CS_OWNDC gives each window a device context of its own that keeps its settings between uses;
  // CS_DBLCLKS is needed for double-click messages to arrive at all.
  wc.style = CS_OWNDC | CS_DBLCLKS;
  wc.lpfnWndProc = form_window_proc;
  wc.hInstance = program_instance();
  wc.hIcon = load_form_icon(icon);
  wc.hCursor = load_form_cursor(cursor);
  wc.hbrBackground = brush;
  wc.lpszClassName = class_name.c_str();
  if (!RegisterClassA(&wc)) show_last_error_box("Window Registration Failed!");
  track_class_brush(brush);
  return brush;
}

void unregister_form_class(const std::string& class_name) {
  // The windows of the class must be destroyed first, since Windows keeps a class that is still in
  // use.
  UnregisterClassA(class_name.c_str(), program_instance());
}

HBRUSH register_split_child_class(const xb::Value& icon, const std::string& class_name,
                                  const xb::Value& color) {
  const auto c = array_to_color(color);
  // Stays null when the value gives no colour. The class then paints with the system face, while
  // the null is what gets returned, so the caller has no brush to delete.
  HBRUSH brush = c ? CreateSolidBrush(colorref(*c)) : nullptr;
  WNDCLASSA wc{};
  // Without CS_DBLCLKS a second quick click in such a window arrives as an ordinary button press.
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = form_window_proc;
  wc.hInstance = program_instance();
  wc.hIcon = load_form_icon(icon);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = brush ? brush : system_face_brush();
  wc.lpszClassName = class_name.c_str();
  if (!RegisterClassA(&wc)) show_last_error_box("Window Registration Failed!");
  track_class_brush(brush);
  return brush;
}

void set_window_cursor(HWND hwnd, const xb::Value& cursor) {
  // NIL and the empty string mean "leave the cursor alone". Other values go through
  // load_form_cursor, so a name that cannot be loaded sets the arrow.
  if (!hwnd || cursor.is_nil() || (cursor.is_string() && cursor.as_string().empty())) return;
  // The cursor belongs to the class, so each window of the same class changes with this one.
  SetClassLongPtrA(hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(load_form_cursor(cursor)));
}

namespace {

void creation_failed() {
  MessageBoxA(nullptr, "Window Creation Failed!", "Error!",
              MB_ICONEXCLAMATION | MB_OK | MB_SYSTEMMODAL);
}

}  // namespace

HWND create_form_window(const std::string& title, int x, int y, int width, int height,
                        const FormWindowStyle& s, const std::string& class_name, HWND parent) {
  // WS_VISIBLE is never added, so the window starts hidden and has to be shown by a later call.
  DWORD style = WS_POPUP;
  DWORD ex_style = 0;
  // Windows does not allow the help button together with the minimize and maximize boxes, so with
  // help_button set the two flags for those boxes are not read.
  if (!s.help_button) {
    if (!s.no_minimize) style |= WS_MINIMIZEBOX;
    if (!s.no_maximize) style |= WS_MAXIMIZEBOX;
  } else {
    ex_style |= WS_EX_CONTEXTHELP;
  }
  if (!s.no_size) style |= WS_THICKFRAME;
  if (!s.no_sys_menu) style |= WS_SYSMENU;
  if (!s.no_caption) style |= WS_CAPTION;
  if (s.vertical_scroll) style |= WS_VSCROLL;
  if (s.horizontal_scroll) style |= WS_HSCROLL;
  if (s.topmost) ex_style |= WS_EX_TOPMOST;
  if (s.palette) ex_style |= WS_EX_PALETTEWINDOW;
  // Has to come last: the assignment drops the style bits gathered so far, so a panel asked for
  // with a caption and a scroll bar ends up with WS_CHILD alone. The extended bits are kept. As a
  // child window it needs a parent.
  if (s.panel) {
    style = WS_CHILD;
    ex_style |= WS_EX_CONTROLPARENT | WS_EX_STATICEDGE;
  }
  HWND hwnd = CreateWindowExA(ex_style, class_name.c_str(), title.c_str(), style, x, y, width,
                              height, parent, nullptr, program_instance(), nullptr);
  if (!hwnd) creation_failed();
  return hwnd;
}

HWND create_modal_window(const std::string& title, int x, int y, int width, int height, HWND owner,
                         const FormWindowStyle& s, const std::string& class_name) {
  // Of the style record only the size, system menu, caption, scroll bar and help flags are read
  // here; minimize, maximize, topmost, palette and panel have no effect on a modal window.
  DWORD style = WS_POPUP;
  DWORD ex_style = s.help_button ? WS_EX_CONTEXTHELP : 0;
  if (!s.no_size) style |= WS_THICKFRAME;
  if (!s.no_sys_menu) style |= WS_SYSMENU;
  if (!s.no_caption) style |= WS_CAPTION;
  if (s.vertical_scroll) style |= WS_VSCROLL;
  if (s.horizontal_scroll) style |= WS_HSCROLL;
  // For a popup window the parent argument is its owner: Windows keeps the modal window above the
  // owner and destroys it along with the owner.
  HWND hwnd = CreateWindowExA(ex_style, class_name.c_str(), title.c_str(), style, x, y, width,
                              height, owner, nullptr, program_instance(), nullptr);
  if (!hwnd) creation_failed();
  return hwnd;
}

HWND create_split_child_window(int width, int height, const std::string& class_name,
                               bool no_caption, const std::string& title, bool vertical_scroll,
                               bool horizontal_scroll) {
  DWORD style = WS_POPUP;
  if (!no_caption) style |= WS_CAPTION;
  if (vertical_scroll) style |= WS_VSCROLL;
  if (horizontal_scroll) style |= WS_HSCROLL;
  // Made at 0, 0 without an owner or parent, and hidden.
  HWND hwnd =
      CreateWindowExA(WS_EX_STATICEDGE | WS_EX_TOOLWINDOW, class_name.c_str(), title.c_str(), style,
                      0, 0, width, height, nullptr, nullptr, program_instance(), nullptr);
  if (!hwnd) creation_failed();
  return hwnd;
}

HWND create_dummy_child(HWND form) {
  // A hidden child of size zero, of the system's own "Static" class, so no class has to be
  // registered before it.
  return CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 0, 0, form, nullptr, program_instance(),
                         nullptr);
}

xb::Value min_max_info_of(HWND hwnd) {
  // The border width depends on the style: a sizable window has the thick frame, others the thin
  // border.
  const bool thick = (GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME) != 0;
  const int fx = GetSystemMetrics(thick ? SM_CXFRAME : SM_CXBORDER);
  const int fy = GetSystemMetrics(thick ? SM_CYFRAME : SM_CYBORDER);
  const int sx = GetSystemMetrics(SM_CXSCREEN);
  const int sy = GetSystemMetrics(SM_CYSCREEN);
  // The maximized window is larger than the screen by its borders and starts outside it by the
  // same amount, so the borders fall off the edge. With a 1920 x 1080 screen and borders of 4 this
  // gives {1928, 1088, -4, -4, 0, 0, 1928, 1088}; write_min_max_info reads the numbers in this
  // order.
  return xb::Value::array({sx + 2 * fx, sy + 2 * fy, -fx, -fy, 0, 0, sx + 2 * fx, sy + 2 * fy});
}

void write_min_max_info(LPARAM info, const xb::Value& record) {
  auto r = xb::Array::of(record);
  auto* mmi = reinterpret_cast<MINMAXINFO*>(info);
  // A record that is no array or has fewer than eight items leaves the structure as Windows filled
  // it, so the system's limits stay in force.
  if (!r || r->size() < 8 || !mmi) return;
  // The index operator counts from 0, while item() counts from 1.
  auto at = [&](std::size_t i) { return static_cast<LONG>((*r)[i].as_int()); };
  mmi->ptMaxSize = {at(0), at(1)};
  mmi->ptMaxPosition = {at(2), at(3)};
  mmi->ptMinTrackSize = {at(4), at(5)};
  mmi->ptMaxTrackSize = {at(6), at(7)};
}

namespace {

HBRUSH register_window(const xb::Value& icon, std::string_view class_name,
                       const xb::Value& background, const xb::Value& cursor) {
  // The copy into a std::string supplies the terminating null that the Windows call needs and a
  // string view does not promise.
  return register_form_class(icon, std::string(class_name), background, cursor);
}

void unregister_window(std::string_view class_name) {
  unregister_form_class(std::string(class_name));
}

HWND init_window(xb::Args a) {
  // The positions are the contract with callers of INITWINDOW: the class name at 11 and the parent
  // at 12 stand between the flags, so the indices jump from 10 to 13.
  const FormWindowStyle style{
      .no_minimize = a[5].as_bool(),
      .no_maximize = a[6].as_bool(),
      .no_size = a[7].as_bool(),
      .no_sys_menu = a[8].as_bool(),
      .no_caption = a[9].as_bool(),
      .topmost = a[10].as_bool(),
      .vertical_scroll = a[13].as_bool(),
      .horizontal_scroll = a[14].as_bool(),
      .help_button = a[15].as_bool(),
      .palette = a[16].as_bool(),
      .panel = a[17].as_bool(),
  };
  return create_form_window(a[0].to_std_string(), static_cast<int>(a[1].as_int()),
                            static_cast<int>(a[2].as_int()), static_cast<int>(a[3].as_int()),
                            static_cast<int>(a[4].as_int()), style, a[11].to_std_string(),
                            to_handle<HWND>(a[12]));
}

int set_min_max_info(LPARAM info, const xb::Value& record) {
  write_min_max_info(info, record);
  return 0;
}

int msc_ver() { return 0; }

HBRUSH register_split_child_window(const xb::Value& icon, std::string_view class_name,
                                   const xb::Value& color) {
  return register_split_child_class(icon, std::string(class_name), color);
}

HWND init_modal_window(xb::Args a) {
  // The owner takes position 5, so the flags begin one place later than in init_window, and the
  // class name stands at 9 in place of 11.
  const FormWindowStyle style{
      .no_size = a[6].as_bool(),
      .no_sys_menu = a[7].as_bool(),
      .no_caption = a[8].as_bool(),
      .vertical_scroll = a[10].as_bool(),
      .horizontal_scroll = a[11].as_bool(),
      .help_button = a[12].as_bool(),
  };
  return create_modal_window(a[0].to_std_string(), static_cast<int>(a[1].as_int()),
                             static_cast<int>(a[2].as_int()), static_cast<int>(a[3].as_int()),
                             static_cast<int>(a[4].as_int()), to_handle<HWND>(a[5]), style,
                             a[9].to_std_string());
}

// The unnamed sixth argument is accepted and ignored; it keeps the two scroll bar flags at the
// positions callers use.
HWND init_split_child_window(int width, int height, std::string_view class_name, bool no_caption,
                             std::string_view title, const xb::Value&, bool vertical_scroll,
                             bool horizontal_scroll) {
  return create_split_child_window(width, height, std::string(class_name), no_caption,
                                   std::string(title), vertical_scroll, horizontal_scroll);
}

}  // namespace

// create_dummy_child and min_max_info_of are exported as they are; the other names lead to the
// adapters above, which convert the arguments.
const xb::Exports form_class_exports{
    xb::function<register_window>("REGISTERWINDOW"),
    xb::function<unregister_window>("UNREGISTERWINDOW"),
    xb::function<init_window>("INITWINDOW"),
    xb::function<create_dummy_child>("INITDUMMY"),
    xb::function<min_max_info_of>("INITMINMAXINFO"),
    xb::function<set_min_max_info>("SETMINMAXINFO"),
    xb::function<msc_ver>("MSC_VER"),
    xb::function<register_split_child_window>("REGISTERSPLITCHILDWINDOW"),
    xb::function<init_modal_window>("INITMODALWINDOW"),
    xb::function<init_split_child_window>("INITSPLITCHILDWINDOW"),
};

}  // namespace velmora
