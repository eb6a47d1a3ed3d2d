#include "nested_input.hpp"

#include <cstddef>
#include <utility>

namespace velmora::test {
namespace {

std::vector<std::function<bool()>> pending;
std::size_t next = 0;
UINT_PTR timer = 0;
bool running = false;

// A step that pumps messages (a wait, a window shown) must not see the next tick run a step.
void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
  if (running || next >= pending.size()) return;
  running = true;
  const bool done = pending[next]();
  running = false;
  if (done) ++next;
  if (next >= pending.size()) {
    KillTimer(nullptr, timer);
    timer = 0;
  }
}

}  // namespace

void run_steps_in_loop(std::vector<std::function<bool()>> steps) {
  pending = std::move(steps);
  next = 0;
  if (!timer) timer = SetTimer(nullptr, 0, 20, tick);
}

bool steps_done() { return next >= pending.size(); }

void send_keys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD k : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = k;
    inputs.push_back(in);
  }
  for (auto it = keys.end(); it != keys.begin();) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = *--it;
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(in);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void send_click(POINT p) {
  SetCursorPos(p.x, p.y);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
}

void send_click(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  send_click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

}  // namespace velmora::test
