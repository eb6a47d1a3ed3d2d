/*
 * Turns a control's registry entry into what the accessors work with: its type string, its
 * windows, its form and its texts. The handle field may hold one window or an array of them, and
 * window_at hides that difference from callers. Functions in other families are reached by their
 * xBase name, so this code needs no link-time dependency on them.
 */
#include "controlcore/control_access.hpp"

#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "xbase/array.hpp"
#include "xbase/symbols.hpp"

namespace velmora {

Control entry_of(std::string_view control, std::string_view form) noexcept {
  return control_named(control, form);
}

std::string_view type_of(Control c) noexcept {
  // Entry 0 stands for no control and yields an empty type, so comparisons with type names simply
  // fail.
  return c.index() > 0 ? c.type().as_string() : std::string_view{};
}

bool type_has(Control c, std::string_view part) noexcept {
  return type_of(c).find(part) != std::string_view::npos;
}

HWND window_at(Control c, std::size_t n) noexcept {
  const xb::Value& h = c.handle();
  if (const xb::ArrayData* a = h.array_data())
    return n >= 1 && n <= a->items.size() ? to_handle<HWND>(a->items[n - 1]) : nullptr;
  return n == 1 ? to_handle<HWND>(h) : nullptr;
}

Form form_of(Control c) noexcept { return Form(form_index_of_handle(c.parent_handle())); }

LRESULT send_to(Control c, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  return SendMessageA(first_window(c), message, wparam, lparam);
}

std::string window_text(HWND hwnd) {
  const int n = GetWindowTextLengthA(hwnd);
  // One extra character takes the terminating zero. The text is then cut to the length actually
  // copied, which can be shorter than the length first reported.
  std::string text(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
  const int got = GetWindowTextA(hwnd, text.data(), n + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

void redraw_in_parent(Control c) noexcept {
  const HWND h = first_window(c);
  const HWND parent = GetParent(h);
  if (!h || !parent) return;
  RECT r;
  GetWindowRect(h, &r);
  // A RECT is mapped as two points, from screen to parent coordinates, because RedrawWindow
  // expects the parent's client coordinates.
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  RedrawWindow(parent, &r, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void theme_off(HWND hwnd) { xb::call("SETWINDOWTHEME", handle_value(hwnd), "", ""); }

bool visual_styles_active() noexcept { return slot(Slot::themed).as_bool(); }

xb::Value typed_mismatch() {
  return fatal_error("Strongly Typed Variable Assignment: Data Type Mismatch.");
}

bool typed_ok(const xb::Value& model, const xb::Value& value) {
  if (model.is_nil()) return true;
  // A memo and a string are both text to a typed variable.
  const bool same = model.type() == value.type() || (model.is_string() && value.is_string());
  if (!same) typed_mismatch();
  return same;
}

xb::Value call_family(std::string_view name, xb::Args args) {
  // Calling a name that is not linked in must be avoided, so its existence is asked first.
  if (!xb::function_exists(name)) return {};
  return xb::call(name, args);
}

std::wstring ansi_to_wide(std::string_view text) {
  // The conversion call fails for a length of zero, so empty text is answered before it.
  if (text.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string wide_to_ansi(std::wstring_view text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n,
                      nullptr, nullptr);
  return narrow;
}

void run_on_change(Control c) { run_control_event(c.on_change(), c, "CONTROL_ONCHANGE"); }

}  // namespace velmora
