// Driving a window's own message loop from inside it: steps run from a thread timer, and input
// is sent without pumping, so that the loop sees everything, its quit message included.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace velmora::test {

/// Runs the steps one by one from a timer of this thread, in whatever loop runs; a step that
/// answers false runs again at the next tick (it waits for what it expects).
void run_steps_in_loop(std::vector<std::function<bool()>> steps);
/// Whether every step given last has run.
bool steps_done();
/// Presses the keys in order and releases them in reverse, through the input queue, now.
void send_keys(std::initializer_list<WORD> keys);
/// Clicks the left button at a point of the screen (the centre of a window), now.
void send_click(POINT screen_point);
void send_click(HWND window);

}  // namespace velmora::test
