// Win32 values as xBase values: handles are pointer-sized numbers, one handle always the same
// number; colours are {r, g, b} arrays or colour numbers. Parameter and result conversions let
// exported functions take HWND, HDC, HFONT ... and Color directly.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <type_traits>

#include "core/color.hpp"
#include "xbase/exports.hpp"

namespace velmora {

/// The number a handle is known by on the xBase side.
template <class H>
requires std::is_pointer_v<H> xb::Value handle_value(H h)
noexcept { return xb::Value(static_cast<long long>(reinterpret_cast<std::intptr_t>(h))); }

/// The handle a number stands for (NIL, non-numbers and 0 give null).
template <class H = HWND>
requires std::is_pointer_v<H> H to_handle(const xb::Value& v)
noexcept { return reinterpret_cast<H>(static_cast<std::intptr_t>(v.as_int())); }

/// An entry point found with GetProcAddress, as the function type it has.
template <class Fn>
Fn proc_cast(FARPROC p) noexcept {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(p));
}

/// Whether a value is a number naming a live window.
inline bool is_window_value(const xb::Value& v) noexcept {
  return v.is_number() && IsWindow(to_handle<HWND>(v));
}

/// COLORREF of a colour.
constexpr COLORREF colorref(Color c) noexcept { return c.ref; }

}  // namespace velmora

namespace xb {

/// Handle parameters: HWND, HDC, HFONT, HBITMAP, HMENU, HICON, HBRUSH, HANDLE ...
template <class H>
struct Param<H, std::enable_if_t<std::is_pointer_v<H> && !std::is_same_v<H, const char*>>> {
  static H get(Args a, std::size_t i) { return velmora::to_handle<H>(a[i]); }
};
template <class H>
struct Result<H, std::enable_if_t<std::is_pointer_v<H> && !std::is_same_v<H, const char*>>> {
  static Value put(H h) { return velmora::handle_value(h); }
};
/// A colour parameter that may be absent or not set.
template <>
struct Param<std::optional<velmora::Color>> {
  static std::optional<velmora::Color> get(Args a, std::size_t i) {
    return velmora::to_color(a[i]);
  }
};

}  // namespace xb
