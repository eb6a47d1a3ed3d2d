// Small natives of edit windows that the get box and others use: key-state bits, text and
// character measures, a character of an edit's buffer, the margins left for buttons inside an
// edit, and the form a control window belongs to.
#include <string>

#include "controls/get_engine.hpp"
#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "windows/events.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// Bit (n - 1) mod 32 of the value as a 32-bit integer: CHECKBIT(GETKEYSTATE(k), 32768) is
// whether the key is down.
bool check_bit(long long value, long long bit) {
  const auto bits = static_cast<std::uint32_t>(value);
  return (bits >> (static_cast<std::uint64_t>(bit - 1) % 32) & 1u) != 0;
}

long long text_height(HDC given, std::string_view text, HFONT font) {
  const HWND active = GetActiveWindow();
  HDC dc = given ? given : GetDC(active);
  const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  if (old) SelectObject(dc, old);
  if (!given) ReleaseDC(active, dc);
  return size.cy;
}

// The character at a 0-based position of an edit's own buffer; "" when the edit has no buffer
// handle (single-line edits may have none) or the position is outside it.
std::string edit_control_char(HWND edit, int position) {
  const auto buffer = reinterpret_cast<HLOCAL>(SendMessageA(edit, EM_GETHANDLE, 0, 0));
  if (!buffer || position < 0) return {};
  const auto* text = static_cast<const char*>(LocalLock(buffer));
  std::string ch;
  if (text && static_cast<std::size_t>(position) < std::char_traits<char>::length(text))
    ch = std::string(1, text[position]);
  LocalUnlock(buffer);
  return ch;
}

long long char_width(HWND window, std::string_view ch) {
  if (ch.empty()) return 0;
  HDC dc = GetDC(window);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0)));
  ABC abc{};
  long long width = 0;
  const auto code = static_cast<unsigned char>(ch[0]);
  if (GetCharABCWidthsA(dc, code, code, &abc)) {
    width = (abc.abcA + abc.abcC) / 2 + static_cast<long long>(abc.abcB);
  } else {
    SIZE size{};
    GetTextExtentPoint32A(dc, ch.data(), 1, &size);
    width = size.cx;
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return width;
}

// The right margin of an edit leaves room for one or two buttons inside it.
void set_button_margin(HWND edit, int button_width, bool button1, bool button2) {
  int right = 2;
  if (button1) {
    const int width =
        button_width < GetSystemMetrics(SM_CYSIZE) ? GetSystemMetrics(SM_CYSIZE) - 1 : button_width;
    right = width * (button2 ? 2 : 1) + 2;
  }
  SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, right));
}

long long parent_of(HWND window) {
  const Control c = control_owning_window(window);
  return c.in_use() ? c.parent_handle().as_int() : 0;
}

bool is_child_of_active_window(HWND window) {
  const long long parent = parent_of(window);
  return parent != 0 && to_handle<HWND>(xb::Value(parent)) == GetActiveWindow();
}

bool is_bad_date(std::string_view buffer, std::string_view functions) {
  return get_buffer_is_bad_date(buffer, functions);
}

}  // namespace

const xb::Exports edit_window_natives_exports{
    xb::function<check_bit>("CHECKBIT"),
    xb::function<text_height>("GETTEXTHEIGHT"),
    xb::function<edit_control_char>("QVL_EDITCONTROLGETCHAR"),
    xb::function<char_width>("QVL_GETCHARWIDTH"),
    xb::function<set_button_margin>("SETTBBTNMARGIN"),
    xb::function<parent_of>("_GETPARENT"),
    xb::function<is_child_of_active_window>("_ISCHILDOFACTIVEWINDOW"),
    xb::function<is_bad_date>("ISBADDATE"),
};

}  // namespace velmora
