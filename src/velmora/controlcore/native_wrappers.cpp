// Thin native services for the xBase layer: packing numbers, deleting GDI objects with the
// resource tracker told, scroll bars, focus, synthesised keys, text measurement, carets, style
// changes, the layout of a text box with buttons, cue banners, UTF-16 messages and cursors.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controlcore/control_access.hpp"
#include "core/fatal.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

long long make_long(long long low, long long high) {
  return static_cast<long long>(static_cast<std::uint32_t>(high << 16) |
                                static_cast<std::uint32_t>(low & 0xFFFF));
}

bool enable_scroll_bars(HWND hwnd, int bars, int arrows) {
  return EnableScrollBar(hwnd, static_cast<UINT>(bars), static_cast<UINT>(arrows)) != FALSE;
}

bool delete_object(const xb::Value& handle) {
  if (!handle.is_number() || handle.as_int() == 0) return false;
  track_resource_delete(handle.as_int());
  return DeleteObject(to_handle<HGDIOBJ>(handle)) != FALSE;
}

bool image_list_destroy(const xb::Value& handle) {
  track_resource_delete(handle.as_int());
  return ImageList_Destroy(to_handle<HIMAGELIST>(handle)) != FALSE;
}

xb::Value set_focus(HWND hwnd) { return handle_value(SetFocus(hwnd)); }

void key(BYTE vk, DWORD flags) {
  keybd_event(vk, static_cast<BYTE>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)), flags, 0);
}

void insert_shift_tab() {
  key(VK_SHIFT, 0);
  key(VK_TAB, 0);
  key(VK_SHIFT, KEYEVENTF_KEYUP);
}

// Windows writes into the buffer for the "get" actions: it gets a private copy, zero-padded,
// never the caller's string.
bool system_parameters_info(int action, int param, std::optional<std::string> text, int win_ini) {
  std::vector<char> buffer(std::max<std::size_t>(text ? text->size() + 1 : 0, 4096), '\0');
  if (text) std::copy(text->begin(), text->end(), buffer.begin());
  return SystemParametersInfoA(static_cast<UINT>(action), static_cast<UINT>(param), buffer.data(),
                               static_cast<UINT>(win_ini)) != FALSE;
}

int text_width(const xb::Value& dc, std::string_view text, const xb::Value& font) {
  HWND window = nullptr;
  HDC hdc = to_handle<HDC>(dc);
  if (!hdc) {
    window = GetActiveWindow();
    hdc = GetDC(window);
  }
  HGDIOBJ old = nullptr;
  if (HFONT f = to_handle<HFONT>(font)) old = SelectObject(hdc, f);
  SIZE size{};
  GetTextExtentPoint32A(hdc, text.data(), static_cast<int>(text.size()), &size);
  if (old) SelectObject(hdc, old);
  if (!to_handle<HDC>(dc)) ReleaseDC(window, hdc);
  return size.cx;
}

void keybd_event_export(int vk, bool key_up) {
  key(static_cast<BYTE>(vk), key_up ? KEYEVENTF_KEYUP : 0);
}

void insert_vkey(int vk) { keybd_event(static_cast<BYTE>(vk), 0, 0, 0); }

template <UINT Message>
void set_scroll_value(HWND hwnd, int position) {
  SendMessageA(hwnd, Message, MAKEWPARAM(SB_THUMBPOSITION, position), 0);
}

bool show_caret(HWND hwnd) { return ShowCaret(hwnd) != FALSE; }
bool hide_caret(HWND hwnd) { return HideCaret(hwnd) != FALSE; }
bool destroy_caret() { return DestroyCaret() != FALSE; }
bool create_caret(HWND hwnd, const xb::Value& bitmap, int width, int height) {
  return CreateCaret(hwnd, to_handle<HBITMAP>(bitmap), width, height) != FALSE;
}

long long change_style(HWND hwnd, long long add, long long remove, bool ex_style) {
  const int which = ex_style ? GWL_EXSTYLE : GWL_STYLE;
  const auto old = static_cast<std::uint32_t>(GetWindowLongPtrA(hwnd, which));
  const std::uint32_t now =
      static_cast<std::uint32_t>(add) | (old & ~static_cast<std::uint32_t>(remove));
  SetWindowLongPtrA(hwnd, which, static_cast<LONG_PTR>(static_cast<LONG>(now)));
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return static_cast<long long>(old);
}

}  // namespace

/// Sizes a text box and lays its one or two buttons inside it, at its right edge.
void move_button_text_box(HWND edit, HWND button1, HWND button2, bool two_buttons, int button_width,
                          int width, int height) {
  int first = std::max(button_width, GetSystemMetrics(SM_CYSIZE) - 1);
  if (!button1) first = 0;
  const int second = two_buttons ? first : 0;
  SetWindowPos(edit, nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (!button1) return;
  SetWindowPos(button1, nullptr, width - first - 4, -1, first, height - 2,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (two_buttons && button2)
    SetWindowPos(button2, nullptr, width - first - second - 4, -1, second, height - 2,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

void move_button_text_box_export(HWND edit, const xb::Value& button1, HWND button2,
                                 bool two_buttons, int button_width, int width, int height) {
  move_button_text_box(edit, button1.as_int() > 0 ? to_handle<HWND>(button1) : nullptr, button2,
                       two_buttons, button_width, width, height);
}

xb::Value not_a_window(std::string_view operation, xb::Args args) {
  xb::Value list = xb::Value::array();
  for (const xb::Value& a : args.span()) xb::Array::of(list)->push_back(a);
  return native_argument_error(0, operation, list);
}

xb::Value cue_banner_text(xb::Args args) {
  const HWND hwnd = to_handle<HWND>(args[0]);
  if (!IsWindow(hwnd)) return not_a_window("GETCUEBANNERTEXT", args);
  wchar_t text[256] = {};
  if (!SendMessageW(hwnd, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(text), 256)) return "";
  return wide_to_ansi(text);
}

xb::Value send_message_string_w(xb::Args args) {
  const HWND hwnd = to_handle<HWND>(args[0]);
  if (!IsWindow(hwnd)) return not_a_window("SENDMESSAGESTRINGW", args);
  std::wstring text;
  const bool given = args[3].is_string();
  if (given) text = ansi_to_wide(args[3].as_string());
  return static_cast<long long>(SendMessageW(hwnd, static_cast<UINT>(args[1].as_int()),
                                             args[2].as_bool() ? 1 : 0,
                                             given ? reinterpret_cast<LPARAM>(text.c_str()) : 0));
}

HCURSOR load_named_cursor(HINSTANCE instance, const xb::Value& name) {
  if (name.is_number())
    return LoadCursorA(instance, MAKEINTRESOURCEA(static_cast<WORD>(name.as_int())));
  return LoadCursorA(instance, name.to_std_string().c_str());
}

xb::Value load_cursor(const xb::Value& instance, const xb::Value& name) {
  return handle_value(load_named_cursor(to_handle<HINSTANCE>(instance), name));
}

xb::Value load_cursor_file(std::string_view file) {
  return handle_value(LoadCursorFromFileA(std::string(file).c_str()));
}

xb::Value set_res_cursor(const xb::Value& cursor) {
  return handle_value(SetCursor(to_handle<HCURSOR>(cursor)));
}

xb::Value set_cursor_file(std::string_view file) {
  return handle_value(SetCursor(LoadCursorFromFileA(std::string(file).c_str())));
}

xb::Value set_hand_cursor() { return handle_value(SetCursor(LoadCursorA(nullptr, IDC_HAND))); }

// A window's class gets the cursor named by a resource of the current module, a file, or a
// system cursor number; the class's previous cursor is answered, NIL when none was found.
xb::Value set_class_cursor(HWND hwnd, const xb::Value& name) {
  HCURSOR cursor = nullptr;
  if (name.is_number()) {
    cursor = load_named_cursor(nullptr, name);
  } else if (name.is_string()) {
    cursor = load_named_cursor(resource_module(), name);
    if (!cursor) cursor = LoadCursorFromFileA(name.to_std_string().c_str());
  }
  if (!cursor) return {};
  return static_cast<long long>(
      SetClassLongPtrA(hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor)));
}

xb::Value set_window_hand_cursor(HWND hwnd) {
  return static_cast<long long>(SetClassLongPtrA(
      hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursorA(nullptr, IDC_HAND))));
}

}  // namespace

const xb::Exports native_wrapper_exports{
    xb::function<make_long>("MAKELONG"),
    xb::function<enable_scroll_bars>("_ENABLESCROLLBARS"),
    xb::function<delete_object>("DELETEOBJECT"),
    xb::function<image_list_destroy>("IMAGELIST_DESTROY"),
    xb::function<set_focus>("SETFOCUS"),
    xb::function<insert_shift_tab>("INSERTSHIFTTAB"),
    xb::function<system_parameters_info>("SYSTEMPARAMETERSINFO"),
    xb::function<text_width>("GETTEXTWIDTH"),
    xb::function<keybd_event_export>("KEYBD_EVENT"),
    xb::function<insert_vkey>("INSERTVKEY"),
    xb::function<set_scroll_value<WM_VSCROLL>>("_QVL_SETVSCROLLVALUE"),
    xb::function<set_scroll_value<WM_HSCROLL>>("_QVL_SETHSCROLLVALUE"),
    xb::function<show_caret>("SHOWCARET"),
    xb::function<hide_caret>("HIDECARET"),
    xb::function<destroy_caret>("DESTROYCARET"),
    xb::function<create_caret>("CREATECARET"),
    xb::function<change_style>("CHANGESTYLE"),
    xb::function<move_button_text_box_export>("MOVEBTNTEXTBOX"),
    xb::raw("GETCUEBANNERTEXT", cue_banner_text),
    xb::raw("SENDMESSAGESTRINGW", send_message_string_w),
    xb::function<load_cursor>("LOADCURSOR"),
    xb::function<load_cursor_file>("LOADCURSORFILE"),
    xb::function<set_res_cursor>("SETRESCURSOR"),
    xb::function<set_cursor_file>("SETCURSORFILE"),
    xb::function<set_hand_cursor>("SETHANDCURSOR"),
    xb::function<set_class_cursor>("SETWINDOWCURSOR"),
    xb::function<set_window_hand_cursor>("SETWINDOWHANDCURSOR"),
};

}  // namespace velmora
