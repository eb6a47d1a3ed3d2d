// What start-up and the error handler need from the folders below core (the global listener,
// the stop box and the alert, the release of all windows): those folders fill these hooks when
// they are linked in.
#pragma once

#include <string>

namespace velmora {

struct CoreHooks {
  /// Makes EVENTS the global event listener again (RESETGLOBALLISTENER).
  void (*reset_global_listener)() = nullptr;
  /// MSGSTOP: a stop box with the title, not system-modal.
  void (*message_stop)(const std::string& text, const std::string& title) = nullptr;
  /// The error alert: maroon background, white text, the font "DlgFont" (Verdana 14, defined
  /// when missing), up to 35 lines when `detailed`, ALERTSTOP titled "Program Error" with the
  /// icon "ZZZ_B_STOP64" at 64 pixels, button colour {217, 67, 67}, top-most, and labels
  /// "Say_01" and "Say_02" of "oDlg" yellow and centred unless "Say_01" is an edit box.
  void (*alert_stop)(const std::string& text, bool detailed) = nullptr;
  /// RELEASEALLWINDOWS: releases everything and ends the process.
  void (*release_all_windows)() = nullptr;
};

CoreHooks& core_hooks() noexcept;

/// MSGSTOP through the hook, else the platform's plain box.
void show_stop(const std::string& text, const std::string& title);

}  // namespace velmora
