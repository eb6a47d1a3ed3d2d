// Drawing on a form's client area that survives repaints: each command draws at once and
// appends a block to the form's graphics list, which a repaint runs in order.
#pragma once

#include <windows.h>

namespace velmora {

/// While it lives, the drawings of one window share a single DC of that window instead of
/// taking and releasing one each: a repaint that replays many figures holds one.
class ReplayDc {
 public:
  explicit ReplayDc(HWND window) noexcept;
  ReplayDc(const ReplayDc&) = delete;
  ReplayDc& operator=(const ReplayDc&) = delete;
  ~ReplayDc();

 private:
  HWND window_;
  HDC dc_;
  HWND outer_window_;
  HDC outer_dc_;
};

}  // namespace velmora
