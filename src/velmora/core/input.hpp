// Waiting for and discarding keyboard and mouse input.
#pragma once

namespace velmora {

/// Waits up to `milliseconds` (0: without limit) for a key press or a mouse click while other
/// messages are dispatched: the virtual-key code, 1002 for a left click (which still takes
/// effect), 1004 for a right one, 0 when the time ran out or a WM_QUIT ended the wait (INKEYGUI;
/// the WM_QUIT is swallowed, as DOEVENTS swallows it).
int inkey_gui(int milliseconds = 10);
/// Removes the pending keyboard messages (QVL_KEYBOARDCLEARBUFFER).
void clear_keyboard_buffer();
/// Removes the pending mouse messages (QVL_MOUSECLEARBUFFER).
void clear_mouse_buffer();

}  // namespace velmora
