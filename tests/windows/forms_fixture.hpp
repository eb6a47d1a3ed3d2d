// What the tests of forms share: the toolkit started, waiting while the toolkit's own loop
// handles the messages (dialog keys included), and the text of a fatal error.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "windows/message_loop.hpp"
#include "xbase/error.hpp"

namespace velmora {

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;  // no Insert key toggled at activation
    // A run-time error fails the test with its message instead of ending the program.
    xb::set_error_block(xb::Block([](xb::Args a) {
      ADD_FAILURE() << "run-time error: " << xb::error_message(a[0]);
      xb::break_sequence(a[0]);
      return xb::Value();
    }));
  }

  /// Handles messages as the toolkit's loops do (Tab moves between controls) until the
  /// condition holds; false when the time runs out.
  static bool run_until(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      do_events();
    }
    return true;
  }

  /// The description of the fatal error the body raised, "" when it raised none.
  static std::string fatal_text(const std::function<void()>& body) {
    const xb::Outcome out = xb::catch_errors(body);
    return out.broke ? xb::error_info(out.error).description : std::string();
  }

  static HWND form_window(std::string_view name) {
    return to_handle<HWND>(form_named(name).handle());
  }
  static HWND control_window(std::string_view control, std::string_view form) {
    return first_window(control_named(control, form));
  }
};

/// Input as a user gives it, without dispatching anything here: for steps that run inside the
/// toolkit's own loops.
inline void send_keys(std::initializer_list<WORD> keys) {
  for (WORD k : keys)
    keybd_event(static_cast<BYTE>(k), static_cast<BYTE>(MapVirtualKeyA(k, 0)), 0, 0);
  for (auto k = std::rbegin(keys); k != std::rend(keys); ++k)
    keybd_event(static_cast<BYTE>(*k), static_cast<BYTE>(MapVirtualKeyA(*k, 0)), KEYEVENTF_KEYUP,
                0);
}
inline void send_click_at(POINT p) {
  SetCursorPos(p.x, p.y);
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}
inline void send_click(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  send_click_at({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

/// Steps that run one after the other from a thread timer, inside whatever loop is running
/// (a modal form's, an activation's): each acts once its condition holds. When a step waits
/// too long the script gives up and ends every loop, so that the test fails instead of hanging.
class Script {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  explicit Script(std::vector<Step> steps,
                  std::chrono::milliseconds patience = std::chrono::seconds(10))
      : steps_(std::move(steps)), patience_(patience) {
    current() = this;
    since_ = std::chrono::steady_clock::now();
    timer_ = SetTimer(nullptr, 0, 30, tick);
  }
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;
  ~Script() {
    KillTimer(nullptr, timer_);
    current() = nullptr;
  }
  bool done() const { return next_ == steps_.size(); }
  bool gave_up() const { return gave_up_; }
  std::size_t steps_done() const { return next_; }

 private:
  static Script*& current() {
    static Script* script = nullptr;
    return script;
  }
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    Script* s = current();
    if (!s || s->busy_) return;
    s->busy_ = true;
    s->step();
    s->busy_ = false;
  }
  void step() {
    if (gave_up_) {
      PostQuitMessage(0);
      return;
    }
    if (done()) return;
    if (steps_[next_].ready()) {
      steps_[next_].act();
      ++next_;
      since_ = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - since_ > patience_) {
      gave_up_ = true;
    }
  }
  std::vector<Step> steps_;
  std::chrono::milliseconds patience_;
  std::size_t next_ = 0;
  bool busy_ = false;
  bool gave_up_ = false;
  std::chrono::steady_clock::time_point since_;
  UINT_PTR timer_ = 0;
};

inline bool visible_and_enabled(HWND hwnd) {
  return IsWindow(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}
inline bool in_front(HWND hwnd) { return IsWindow(hwnd) && GetForegroundWindow() == hwnd; }

/// " Program terminated." follows every fatal message.
inline std::string terminated(const std::string& message) {
  return message + " Program terminated.";
}

}  // namespace velmora
