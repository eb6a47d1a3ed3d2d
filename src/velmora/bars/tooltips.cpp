// Tooltips: each form's tooltip window, the tips of controls as its tools, the three switches
// that govern every tip, and the tooltip messages wrapped for applications.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "controlcore/control_hooks.hpp"
#include "core/color.hpp"
#include "core/fatal.hpp"
#include "core/geometry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "windows/form_hooks.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// Starts on. Changing it reaches a tooltip window only when set_tooltip or init_tooltip_ex next
// sends TTM_ACTIVATE with it, so tips already set up keep their state until then.
bool active = true;
// Read when a window is created; windows that already exist keep the shape they were made with.
bool balloon = false;
// Width in pixels, where -1 means no limit was asked for, so create_form_tooltip and
// init_tooltip_ex send no width message and the control keeps its default.
int max_width = -1;

// GetClassNameA returns 0 when it fails, for instance on a null or dead handle. The length test
// must come first, because two empty strings would otherwise compare equal and the handle would
// pass.
bool is_tooltip_window(HWND hwnd) {
  char name[64] = {};
  const int length = GetClassNameA(hwnd, name, sizeof name);
  return length > 0 && std::string_view(TOOLTIPS_CLASSA).substr(0, length) ==
                           std::string_view(name, static_cast<std::size_t>(length));
}

xb::Value argument_error(std::string_view operation, std::initializer_list<xb::Value> args) {
  return native_argument_error(0, operation, xb::Value::array(args));
}

// The V2 size of the record, which both versions of the common controls accept.
TTTOOLINFOA tool_of(HWND owner, HWND tool) {
  // The control finds a tool by the pair hwnd and uId, so adding, deleting and updating must all
  // build the record from the same parent and window. TTF_IDISHWND says that uId is a window
  // handle, and TTF_SUBCLASS lets the tooltip watch the tool's mouse messages itself, with no
  // relaying by the application.
  TTTOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  return info;
}

HWND create_tooltip(HWND parent, bool with_balloon) {
  // The tooltip class belongs to the bar classes of the common controls and must be registered
  // before CreateWindowExA can find it. Repeating the call is harmless.
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  // TTS_ALWAYSTIP shows tips even while the owning window is inactive.
  DWORD style = WS_POPUP | TTS_ALWAYSTIP;
  if (with_balloon) style |= TTS_BALLOON;
  return CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, program_instance(),
                         nullptr);
}

// Replaces the tip of one control: the old tool is removed and a new one added under the same
// identity. The answer tells whether the add succeeded; a dead control gives false and leaves the
// tooltip untouched.
bool set_tooltip(HWND control, const std::string& text, HWND tooltip) {
  if (!IsWindow(control)) return false;
  TTTOOLINFOA info = tool_of(GetParent(control), control);
  // Deleting first keeps one tool per control when the tip is set again. On a control that has no
  // tool yet the message does nothing.
  SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  // lpszText is a pointer to writable text, so it needs a copy of the const string, alive until
  // TTM_ADDTOOLA returns. With empty text the pointer stays null and the tool is added without a
  // text.
  std::string copy = text;
  if (!copy.empty()) info.lpszText = copy.data();
  const bool added = SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
  // Activation belongs to the whole tooltip window, not to one tool, so this applies the global
  // switch to the tips of all controls that share the window.
  SendMessageA(tooltip, TTM_ACTIVATE, active, 0);
  return added;
}

// Without an owner the window has no parent to be destroyed with, so whoever asked for it must
// destroy it.
HWND create_form_tooltip(HWND form, bool owned) {
  HWND tip = create_tooltip(owned ? form : nullptr, balloon);
  // Setting a width also lets the control break long text into several lines, which it does not do
  // by default.
  if (max_width != -1) SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, max_width);
  return tip;
}

// The initialiser runs for its side effects when the program starts: it installs this module's
// functions in the hook tables, through which the control and form code can reach them. The
// constant itself carries no information.
const bool hooked = [] {
  control_hooks().set_tooltip = set_tooltip;
  form_hooks().create_form_tooltip = create_form_tooltip;
  form_hooks().balloon_tooltips = [] { return balloon; };
  form_hooks().tooltips_active = [] { return active; };
  return true;
}();

// --- the exports -----------------------------------------------------------------------------

bool set_tooltip_activate(std::optional<bool> on) {
  if (on) active = *on;
  return active;
}
bool set_tooltip_balloon(std::optional<bool> on) {
  if (on) balloon = *on;
  return balloon;
}
int set_tooltip_max_width(std::optional<int> width) {
  if (width) max_width = *width;
  return max_width;
}

xb::Value init_tooltip(xb::Args a) {
  const HWND parent = a[0].is_number() ? to_handle<HWND>(a[0]) : nullptr;
  // NIL is allowed and makes a tooltip without a parent. Any other value that is not a number
  // leaves parent null, fails IsWindow and is reported.
  if (!a[0].is_nil() && !IsWindow(parent)) return argument_error("INITTOOLTIP", {a[0]});
  // The argument count decides, not the value: a second argument overrides the global balloon
  // switch, and only its absence falls back to it.
  const bool with_balloon = a.count() >= 2 ? a[1].as_bool() : balloon;
  return handle_value(create_tooltip(parent, with_balloon));
}

xb::Value set_tooltip_export(const xb::Value& control, const xb::Value& text,
                             const xb::Value& tooltip) {
  const HWND tip = to_handle<HWND>(tooltip);
  // The tooltip is checked before the control, so a bad tooltip handle raises the error even when
  // the control is dead too. A dead control alone just answers NIL.
  if (!is_tooltip_window(tip)) return argument_error("SETTOOLTIP", {control, text});
  const HWND window = to_handle<HWND>(control);
  if (!IsWindow(window)) return {};
  return set_tooltip(window, text.to_std_string(), tip);
}

// A tooltip window as the first argument of the wrappers, or the argument error.
HWND checked_tip(std::string_view operation, const xb::Value& tip) {
  const HWND h = to_handle<HWND>(tip);
  if (is_tooltip_window(h)) return h;
  argument_error(operation, {tip});
  return nullptr;
}

HWND checked_window(std::string_view operation, const xb::Value& window) {
  const HWND h = to_handle<HWND>(window);
  if (IsWindow(h)) return h;
  argument_error(operation, {window});
  return nullptr;
}

void set_title(HWND tip, const xb::Value& title, int icon) {
  if (!title.is_string()) return;
  // The text must live until SendMessageA returns, and the tooltip then keeps its own copy. A
  // title that is not a string leaves the window without title and icon.
  const std::string text = title.to_std_string();
  SendMessageA(tip, TTM_SETTITLEA, static_cast<WPARAM>(icon),
               reinterpret_cast<LPARAM>(text.c_str()));
}

// Makes a tooltip window with a single tool that covers a rectangle of the window, not a child
// control as in set_tooltip. Arguments in order: window, rectangle, text or resource number,
// title, icon, extra window style, tool flags. The global balloon switch is not consulted, since
// the style comes from the caller.
xb::Value init_tooltip_ex(xb::Args a) {
  const HWND window = checked_window("INITTOOLTIPEX", a[0]);
  if (!window) return {};
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  const auto style = static_cast<DWORD>(a[5].as_int());
  HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window,
                             nullptr, program_instance(), nullptr);
  TTTOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = window;
  info.uFlags = static_cast<UINT>(a[6].as_int());
  // The rectangle is in client coordinates of the window; when the argument does not convert to
  // one, the whole client area becomes the tool.
  if (const std::optional<RECT> r = array_to_rect(a[1]))
    info.rect = *r;
  else
    GetClientRect(window, &info.rect);
  // Declared outside the branch because lpszText points into it until TTM_ADDTOOLA has been sent.
  std::string text;
  if (a[2].is_number()) {
    // A number names a string resource, which the control loads from the module in hinst.
    // MAKEINTRESOURCEA carries it as a 16-bit id in place of a pointer.
    info.hinst = resource_module();
    info.lpszText = MAKEINTRESOURCEA(static_cast<WORD>(a[2].as_int()));
  } else {
    text = a[2].to_std_string();
    info.lpszText = text.data();
  }
  SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  set_title(tip, a[3], static_cast<int>(a[4].as_int()));
  if (max_width != -1) SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, max_width);
  SendMessageA(tip, TTM_ACTIVATE, active, 0);
  return handle_value(tip);
}

// Code-page text as UTF-16, cut so that it fits the balloon's buffers.
std::wstring wide(std::string_view text) {
  constexpr int most = 511;
  // The first call only counts the UTF-16 units and the second fills the buffer. The length is
  // passed explicitly because a string_view need not end in a zero.
  const int n =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  // A text of 600 units is cut to 511, which leaves room for the terminating zero in 512.
  if (out.size() > most) out.resize(most);
  return out;
}

void show_balloon_tip(HWND edit, std::string_view text, const std::optional<std::string>& title,
                      std::optional<int> icon) {
  if (!IsWindow(edit)) return;
  // The record holds only pointers, so both wide strings are locals that outlive the message. The
  // edit balloon exists in a Unicode form only, hence the conversion and SendMessageW.
  const std::wstring t = wide(text);
  const std::wstring h = wide(title.value_or(""));
  EDITBALLOONTIP tip{};
  tip.cbStruct = sizeof tip;
  tip.pszText = t.c_str();
  tip.pszTitle = h.c_str();
  tip.ttiIcon = icon.value_or(0);
  SendMessageW(edit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip));
}

void hide_balloon_tip(HWND edit) { SendMessageW(edit, EM_HIDEBALLOONTIP, 0, 0); }

void tooltip_activate(const xb::Value& tip, bool on) {
  // The handle is checked first, so a wrong one is reported in any case. While the global switch
  // is off nothing is sent, and a single window cannot be turned on against it.
  if (HWND h = checked_tip("TOOLTIP_ACTIVATE", tip); h && active)
    SendMessageA(h, TTM_ACTIVATE, on, 0);
}

xb::Value tooltip_get_delay_time(const xb::Value& tip, std::optional<int> which) {
  HWND h = checked_tip("TOOLTIP_GETDELAYTIME", tip);
  if (!h) return {};
  // TTDT_INITIAL, the wait before a tip appears, is the default kind of delay here and in the
  // setter.
  return static_cast<long long>(SendMessageA(h, TTM_GETDELAYTIME, which.value_or(TTDT_INITIAL), 0));
}

void tooltip_set_delay_time(const xb::Value& tip, std::optional<int> which, std::optional<int> ms) {
  HWND h = checked_tip("TOOLTIP_SETDELAYTIME", tip);
  if (!h) return;
  // A missing or negative time becomes -1, whose low word 0xFFFF tells the control to return to
  // its default delay. Zero is a real value and is passed on.
  const int time = ms && *ms >= 0 ? *ms : -1;
  SendMessageA(h, TTM_SETDELAYTIME, which.value_or(TTDT_INITIAL), MAKELPARAM(time, 0));
}

xb::Value tooltip_get_margin(const xb::Value& tip) {
  HWND h = checked_tip("TOOLTIP_GETMARGIN", tip);
  if (!h) return {};
  RECT r{};
  SendMessageA(h, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&r));
  return rect_to_array(r);
}

void tooltip_set_margin(const xb::Value& tip, const xb::Value& rect) {
  HWND h = checked_tip("TOOLTIP_SETMARGIN", tip);
  if (!h) return;
  const std::optional<RECT> r = array_to_rect(rect);
  // Unlike init_tooltip_ex, which falls back to the client area, a value that is no rectangle is
  // an error here and the margin stays as it was.
  if (!r) {
    argument_error("TOOLTIP_SETMARGIN", {rect});
    return;
  }
  SendMessageA(h, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&*r));
}

xb::Value tooltip_get_max_tip_width(const xb::Value& tip) {
  HWND h = checked_tip("TOOLTIP_GETMAXTIPWIDTH", tip);
  return h ? xb::Value(static_cast<long long>(SendMessageA(h, TTM_GETMAXTIPWIDTH, 0, 0)))
           : xb::Value();
}

xb::Value tooltip_set_max_tip_width(const xb::Value& tip, std::optional<int> width) {
  HWND h = checked_tip("TOOLTIP_SETMAXTIPWIDTH", tip);
  // The message answers the previous width. Without an argument the global max_width is applied,
  // and its initial -1 removes the limit.
  return h ? xb::Value(static_cast<long long>(
                 SendMessageA(h, TTM_SETMAXTIPWIDTH, 0, width.value_or(max_width))))
           : xb::Value();
}

// A number is taken as a ready COLORREF and an array is converted. For anything else there is no
// value, and the two colour setters then send nothing.
std::optional<COLORREF> colour_of(const xb::Value& v) {
  if (v.is_number()) return static_cast<COLORREF>(v.as_int());
  if (auto c = array_to_color(v)) return colorref(*c);
  return std::nullopt;
}

xb::Value tooltip_get_tip_bk_color(const xb::Value& tip) {
  HWND h = checked_tip("TOOLTIP_GETTIPBKCOLOR", tip);
  return h ? xb::Value(static_cast<long long>(SendMessageA(h, TTM_GETTIPBKCOLOR, 0, 0)))
           : xb::Value();
}

void tooltip_set_tip_bk_color(const xb::Value& tip, const xb::Value& color) {
  if (HWND h = checked_tip("TOOLTIP_SETTIPBKCOLOR", tip))
    if (auto c = colour_of(color)) SendMessageA(h, TTM_SETTIPBKCOLOR, *c, 0);
}

xb::Value tooltip_get_tip_text_color(const xb::Value& tip) {
  HWND h = checked_tip("TOOLTIP_GETTIPTEXTCOLOR", tip);
  return h ? xb::Value(static_cast<long long>(SendMessageA(h, TTM_GETTIPTEXTCOLOR, 0, 0)))
           : xb::Value();
}

void tooltip_set_tip_text_color(const xb::Value& tip, const xb::Value& color) {
  if (HWND h = checked_tip("TOOLTIP_SETTIPTEXTCOLOR", tip))
    if (auto c = colour_of(color)) SendMessageA(h, TTM_SETTIPTEXTCOLOR, *c, 0);
}

xb::Value tooltip_get_tool_count(const xb::Value& tip) {
  HWND h = checked_tip("TOOLTIP_GETTOOLCOUNT", tip);
  return h ? xb::Value(static_cast<long long>(SendMessageA(h, TTM_GETTOOLCOUNT, 0, 0)))
           : xb::Value();
}

void tooltip_pop(const xb::Value& tip) {
  if (HWND h = checked_tip("TOOLTIP_POP", tip)) SendMessageA(h, TTM_POP, 0, 0);
}
void tooltip_popup(const xb::Value& tip) {
  // TTM_POPUP shows the tip at the position of the last mouse message, so no point is passed.
  if (HWND h = checked_tip("TOOLTIP_POPUP", tip)) SendMessageA(h, TTM_POPUP, 0, 0);
}
void tooltip_update(const xb::Value& tip) {
  if (HWND h = checked_tip("TOOLTIP_UPDATE", tip)) SendMessageA(h, TTM_UPDATE, 0, 0);
}

// The tool of a window, as SETTOOLTIP added it.
TTTOOLINFOA tool_for(HWND window) { return tool_of(GetParent(window), window); }

void tooltip_track_activate(const xb::Value& tip, const xb::Value& window, bool on) {
  HWND h = checked_tip("TOOLTIP_TRACKACTIVATE", tip);
  // The window is checked only once the tooltip has passed, so one call raises at most one error.
  // The other wrappers that take a window do the same.
  HWND w = h ? checked_window("TOOLTIP_TRACKACTIVATE", window) : nullptr;
  if (!w) return;
  TTTOOLINFOA info = tool_for(w);
  SendMessageA(h, TTM_TRACKACTIVATE, on, reinterpret_cast<LPARAM>(&info));
}

// Takes {x, y} relative to the window's client area and gives screen coordinates, which tracking
// uses. With the client area at (200, 100) on screen, {10, 20} becomes (210, 120). An array of
// fewer than two items gives no point.
std::optional<POINT> client_point(HWND window, const xb::Value& point) {
  auto p = xb::Array::of(point);
  if (!p || p->size() < 2) return std::nullopt;
  POINT pt{static_cast<LONG>((*p)[0].as_int()), static_cast<LONG>((*p)[1].as_int())};
  ClientToScreen(window, &pt);
  return pt;
}

void tooltip_track_position(const xb::Value& tip, const xb::Value& window, const xb::Value& point) {
  HWND h = checked_tip("TOOLTIP_TRACKPOSITION", tip);
  HWND w = h ? checked_window("TOOLTIP_TRACKPOSITION", window) : nullptr;
  if (!w) return;
  if (auto pt = client_point(w, point))
    SendMessageA(h, TTM_TRACKPOSITION, 0, MAKELPARAM(pt->x, pt->y));
}

void tooltip_update_tip_text(const xb::Value& tip, const xb::Value& window, std::string_view text) {
  HWND h = checked_tip("TOOLTIP_UPDATETIPTEXT", tip);
  HWND w = h ? checked_window("TOOLTIP_UPDATETIPTEXT", window) : nullptr;
  // Empty text is ignored, so this call cannot blank a tip; SETTOOLTIP with empty text replaces
  // the tool by one without text.
  if (!w || text.empty()) return;
  TTTOOLINFOA info = tool_for(w);
  std::string copy(text);
  info.lpszText = copy.data();
  SendMessageA(h, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

xb::Value tooltip_window_from_point(const xb::Value& tip, const xb::Value& window,
                                    const xb::Value& point) {
  HWND h = checked_tip("TOOLTIP_WINDOWFROMPOINT", tip);
  HWND w = h ? checked_window("TOOLTIP_WINDOWFROMPOINT", window) : nullptr;
  if (!w) return {};
  auto pt = client_point(w, point);
  if (!pt) return {};
  // The message takes the address of the point and answers a window handle as its result, hence
  // both casts.
  return handle_value(reinterpret_cast<HWND>(
      SendMessageA(h, TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&*pt))));
}

}  // namespace

// The raw entries receive the argument list itself, which INITTOOLTIP needs to tell an omitted
// balloon argument from one that was passed.
const xb::Exports tooltip_exports{
    xb::function<set_tooltip_activate>("SETTOOLTIPACTIVATE"),
    xb::function<set_tooltip_balloon>("SETTOOLTIPBALLOON"),
    xb::function<set_tooltip_max_width>("SETTOOLTIPMAXWIDTH"),
    xb::raw("INITTOOLTIP", init_tooltip),
    xb::function<set_tooltip_export>("SETTOOLTIP"),
    xb::raw("INITTOOLTIPEX", init_tooltip_ex),
    xb::function<show_balloon_tip>("SHOWBALLOONTIP"),
    xb::function<hide_balloon_tip>("HIDEBALLOONTIP"),
    xb::function<tooltip_activate>("TOOLTIP_ACTIVATE"),
    xb::function<tooltip_get_delay_time>("TOOLTIP_GETDELAYTIME"),
    xb::function<tooltip_set_delay_time>("TOOLTIP_SETDELAYTIME"),
    xb::function<tooltip_get_margin>("TOOLTIP_GETMARGIN"),
    xb::function<tooltip_set_margin>("TOOLTIP_SETMARGIN"),
    xb::function<tooltip_get_max_tip_width>("TOOLTIP_GETMAXTIPWIDTH"),
    xb::function<tooltip_set_max_tip_width>("TOOLTIP_SETMAXTIPWIDTH"),
    xb::function<tooltip_get_tip_bk_color>("TOOLTIP_GETTIPBKCOLOR"),
    xb::function<tooltip_set_tip_bk_color>("TOOLTIP_SETTIPBKCOLOR"),
    xb::function<tooltip_get_tip_text_color>("TOOLTIP_GETTIPTEXTCOLOR"),
    xb::function<tooltip_set_tip_text_color>("TOOLTIP_SETTIPTEXTCOLOR"),
    xb::function<tooltip_get_tool_count>("TOOLTIP_GETTOOLCOUNT"),
    xb::function<tooltip_pop>("TOOLTIP_POP"),
    xb::function<tooltip_popup>("TOOLTIP_POPUP"),
    xb::function<tooltip_update>("TOOLTIP_UPDATE"),
    xb::function<tooltip_track_activate>("TOOLTIP_TRACKACTIVATE"),
    xb::function<tooltip_track_position>("TOOLTIP_TRACKPOSITION"),
    xb::function<tooltip_update_tip_text>("TOOLTIP_UPDATETIPTEXT"),
    xb::function<tooltip_window_from_point>("TOOLTIP_WINDOWFROMPOINT"),
};

}  // namespace velmora
