// MDI frames and children: the frame's class with the child class, the frame and client
// windows, the children's definer and the xBase procedure of the children (MDIEVENTS).
#pragma once

#include <windows.h>

#include <string>

#include "windows/form_class.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// Registers the frame class and "MdiChildWndClass" (REGISTERMDIWINDOW); returns the solid
/// brush of the colour, or null for the system colour. A failure ends the process.
HBRUSH register_mdi_window(const xb::Value& icon, const std::string& frame_class,
                           const xb::Value& color);
/// Creates the frame window (INITMDIWINDOW).
HWND create_mdi_frame(const std::string& title, int x, int y, int width, int height,
                      const FormWindowStyle& style, const std::string& class_name, HWND parent);
/// Creates and shows the "mdiclient" window of a frame (INITMDICLIENTWINDOW).
HWND create_mdi_client(HWND frame);
/// END WINDOW of an MDI child: activates it and closes its definition (_ENDMDICHILDWINDOW).
void end_mdi_child_window();
/// Fits the client between `top` and the status bar (SIZECLIENTWINDOW).
void size_mdi_client(HWND frame, HWND status_bar, HWND client, int top);

}  // namespace velmora
