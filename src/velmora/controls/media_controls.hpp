// The IP-address control, sounds, the media player window and the animation control: what C++
// callers (and the generic property and method dispatch) use beyond the exported functions.
#pragma once

#include <windows.h>

#include <string>

namespace velmora {

/// Creates an IP-address control (WS_EX_CLIENTEDGE).
HWND create_ip_address(HWND parent, int id, int col, int row, int width, int height, bool invisible,
                       bool no_tab_stop);

/// Plays a wave sound asynchronously, from a file or from a resource of the current resource
/// module; `ignored` has no effect.
bool play_wave(const std::string& sound, bool from_resource, bool ignored, bool no_stop, bool loop,
               bool no_default);
/// Stops the wave sound that is playing.
void stop_wave();

/// What the player window shows and allows.
struct PlayerStyle {
  bool no_auto_size_window = false, no_auto_size_movie = false, no_error_dialog = false,
       no_menu = false, no_open = false, no_play_bar = false, show_all = false, show_mode = false,
       show_name = false, show_position = false;
};
/// Creates a media player window for the file (a warning box and null when it fails).
HWND create_player(HWND parent, const std::string& file, int col, int row, int width, int height,
                   const PlayerStyle& style);

/// Creates an animation control whose clips may be resources of the current resource module
/// (a warning box and null when it fails).
HWND create_animate_box(HWND parent, int col, int row, int width, int height, bool auto_play,
                        bool center, bool transparent, bool border, bool invisible);

}  // namespace velmora
