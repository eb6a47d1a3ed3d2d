// The subclass that text boxes and edit boxes share: overwrite mode while the Insert key is
// off, Ctrl+A, and the context menus attached to the box.
#pragma once

#include <windows.h>

#include <string>

namespace velmora {

/// Installs the shared edit subclass on a text or edit box window.
void subclass_edit_window(HWND hwnd);
/// What the subclass does with a character or a context-menu request (OEDITEVENTS); non-zero
/// when handled.
LRESULT edit_events(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
/// Writes a box's text as the toolkit's own write: its change notification is not taken for
/// the user's, and no later change of any box is skipped.
void write_own_text(HWND hwnd, const std::string& text);

}  // namespace velmora
