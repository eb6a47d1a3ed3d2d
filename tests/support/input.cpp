// Keys and clicks through the system's input queue.
#include <stdexcept>
#include <string>
#include <vector>

#include "input_queue.hpp"
#include "velmora/test/support.hpp"

namespace velmora::test {
namespace {

// Builds one press or release. The virtual key decides what is typed, as KEYEVENTF_SCANCODE is not
// set; the scan code is filled in for programs that look at it.
INPUT key_input(WORD key, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return input;
}

// A character that the layout has no key for arrives as itself.
INPUT character_input(wchar_t character, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  // With KEYEVENTF_UNICODE the character travels in wScan, and wVk must stay 0, as the
  // initialisation leaves it.
  input.ki.wScan = character;
  input.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
  return input;
}

// One SendInput call keeps the batch together, with no other input mixed in. A smaller count than
// asked for means that events were blocked, and throws.
void send(std::vector<INPUT>& inputs) {
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  if (sent != inputs.size()) throw std::runtime_error("SendInput refused the input");
}

// Releases run backwards so that modifiers stay held around the key: Ctrl and A give Ctrl down, A
// down, A up, Ctrl up.
void add_chord(std::vector<INPUT>& inputs, const std::vector<WORD>& keys) {
  for (WORD key : keys) inputs.push_back(key_input(key, true));
  for (auto key = keys.rbegin(); key != keys.rend(); ++key)
    inputs.push_back(key_input(*key, false));
}

void add_character(std::vector<INPUT>& inputs, char character) {
  const SHORT scan = VkKeyScanA(character);
  if (scan == -1) {
    wchar_t wide = 0;
    MultiByteToWideChar(CP_ACP, 0, &character, 1, &wide, 1);
    inputs.push_back(character_input(wide, true));
    inputs.push_back(character_input(wide, false));
    return;
  }
  std::vector<WORD> chord;
  // The high byte holds the modifiers and the low byte the key. On a US layout 'A' gives 0x0141:
  // state 1 adds Shift, then key 0x41 follows. AltGr characters set bits 2 and 4, so Ctrl and Alt
  // are both pressed.
  const int shift_state = HIBYTE(scan);
  if (shift_state & 1) chord.push_back(VK_SHIFT);
  if (shift_state & 2) chord.push_back(VK_CONTROL);
  if (shift_state & 4) chord.push_back(VK_MENU);
  chord.push_back(LOBYTE(scan));
  add_chord(inputs, chord);
}

INPUT mouse_input(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

}  // namespace

void detail::send_click(POINT screen_point) {
  // The button events carry no position and act where the cursor is, so it must be moved first.
  if (!SetCursorPos(screen_point.x, screen_point.y))
    throw std::runtime_error("SetCursorPos failed");
  std::vector<INPUT> inputs{mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP)};
  send(inputs);
}

bool has_focus(HWND window) {
  // The focus is asked of the window's own thread, since GetFocus knows only the caller's. The
  // focused window may be a child, so its top-level ancestor is compared with the foreground
  // window.
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) &&
         thread.hwndFocus == window && GetForegroundWindow() == GetAncestor(window, GA_ROOT);
}

void press_keys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  add_chord(inputs, keys);
  send(inputs);
  pump_pending();
}

void type_text(std::string_view text) {
  std::vector<INPUT> inputs;
  for (char character : text) add_character(inputs, character);
  // Empty text returns without pumping, so waiting messages stay in the queue.
  if (inputs.empty()) return;
  send(inputs);
  pump_pending();
}

void click(POINT screen_point) {
  detail::send_click(screen_point);
  pump_pending();
}

void click(HWND window) {
  RECT bounds{};
  if (!GetWindowRect(window, &bounds)) throw std::runtime_error("click: no such window");
  click(POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
}

}  // namespace velmora::test
