// Per-window tables of blocks for single messages, kept in the window properties "ONCE" (an
// entry runs once) and "ON". Form windows take WM_APP to WM_APP + 64; message-only windows take
// every message from 1 to WM_APP + 64.
#pragma once

#include <windows.h>

#include <optional>

#include "xbase/value.hpp"

namespace velmora {

enum class TableVariant { Form, MessageOnly };

/// Installs (or replaces) the block for a message; false when the window is no window, the
/// message is out of range or the table is full.
bool add_message_handler(HWND hwnd, UINT message, const xb::Value& block, bool active, bool once,
                         TableVariant variant = TableVariant::Form);
/// Removes one message's entry (message 0: every entry); true when the window had the table.
bool delete_message_handler(HWND hwnd, UINT message, bool once);
/// Message 0: sets the table's enabled flag (unchanged when `active` is none); else replaces an
/// entry's block (when it is a block) and its active flag.
bool set_message_handler(HWND hwnd, UINT message, const xb::Value& block,
                         std::optional<bool> active, bool once,
                         TableVariant variant = TableVariant::Form);
/// {nMsg, lActive, block or NIL} for each of the 64 entries; {} without a table.
xb::Value message_handlers(HWND hwnd, bool once);
/// {owner, capacity, count, enabled}; {} without a table or window.
xb::Value message_table_info(HWND hwnd, bool once);

/// Runs the "ONCE" table, then the "ON" table; the result of the last one that ran.
LRESULT dispatch_message_tables(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
/// Frees both tables of a window (on WM_DESTROY).
void free_message_tables(HWND hwnd);

}  // namespace velmora
