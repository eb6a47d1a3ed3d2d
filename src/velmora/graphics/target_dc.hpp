// The device context of a number that is a window or a DC: a window's own DC is taken for the
// call and released after it.
#pragma once

#include <windows.h>

#include "core/win32.hpp"

namespace velmora {

class TargetDc {
 public:
  explicit TargetDc(const xb::Value& window_or_dc) noexcept
      : window_(to_handle<HWND>(window_or_dc)) {
    if (window_or_dc.is_number() && IsWindow(window_)) {
      dc_ = GetDC(window_);
    } else {
      window_ = nullptr;
      dc_ = to_handle<HDC>(window_or_dc);
    }
  }
  TargetDc(const TargetDc&) = delete;
  TargetDc& operator=(const TargetDc&) = delete;
  ~TargetDc() {
    if (window_ && dc_) ReleaseDC(window_, dc_);
  }
  /// The DC, or null when the number is neither a window nor a (screen) DC.
  HDC get() const noexcept { return dc_ && GetObjectType(dc_) == OBJ_DC ? dc_ : nullptr; }
  /// The DC when it is a DC of any kind (memory DCs included).
  HDC any() const noexcept {
    const DWORD t = dc_ ? GetObjectType(dc_) : 0;
    return t == OBJ_DC || t == OBJ_MEMDC ? dc_ : nullptr;
  }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

}  // namespace velmora
