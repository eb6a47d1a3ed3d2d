// Thin wrappers: the IP-address control, system and wave sounds, the media player window and
// the animation control that plays AVI clips.
#include "controls/media_controls.hpp"

#include <commctrl.h>
#include <mmsystem.h>
#include <vfw.h>

#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {

HWND create_ip_address(HWND parent, int id, int col, int row, int width, int height, bool invisible,
                       bool no_tab_stop) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_INTERNET_CLASSES};
  InitCommonControlsEx(&classes);
  DWORD style = WS_CHILD;
  if (!invisible) style |= WS_VISIBLE;
  if (!no_tab_stop) style |= WS_TABSTOP;
  return CreateWindowExA(WS_EX_CLIENTEDGE, WC_IPADDRESSA, "", style, col, row, width, height,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

bool play_wave(const std::string& sound, bool from_resource, bool, bool no_stop, bool loop,
               bool no_default) {
  DWORD flags = SND_ASYNC | (from_resource ? SND_RESOURCE : SND_FILENAME);
  if (no_stop) flags |= SND_NOSTOP;
  if (loop) flags |= SND_LOOP;
  if (no_default) flags |= SND_NODEFAULT;
  return PlaySoundA(sound.c_str(), from_resource ? resource_module() : nullptr, flags) != FALSE;
}

void stop_wave() { PlaySoundA(nullptr, resource_module(), SND_PURGE); }

HWND create_player(HWND parent, const std::string& file, int col, int row, int width, int height,
                   const PlayerStyle& s) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  const std::pair<bool, DWORD> flags[] = {{s.no_auto_size_window, MCIWNDF_NOAUTOSIZEWINDOW},
                                          {s.no_auto_size_movie, MCIWNDF_NOAUTOSIZEMOVIE},
                                          {s.no_error_dialog, MCIWNDF_NOERRORDLG},
                                          {s.no_menu, MCIWNDF_NOMENU},
                                          {s.no_open, MCIWNDF_NOOPEN},
                                          {s.no_play_bar, MCIWNDF_NOPLAYBAR},
                                          {s.show_all, MCIWNDF_SHOWALL},
                                          {s.show_mode, MCIWNDF_SHOWMODE},
                                          {s.show_name, MCIWNDF_SHOWNAME},
                                          {s.show_position, MCIWNDF_SHOWPOS}};
  for (const auto& [on, flag] : flags)
    if (on) style |= flag;
  const HWND h = MCIWndCreateA(parent, GetModuleHandleA(nullptr), style,
                               file.empty() ? nullptr : file.c_str());
  if (!h) {
    MessageBoxA(nullptr, "Player Creation Failed!", "Error!",
                MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    return nullptr;
  }
  MoveWindow(h, col, row, width, height, TRUE);
  return h;
}

HWND create_animate_box(HWND parent, int col, int row, int width, int height, bool auto_play,
                        bool center, bool transparent, bool border, bool invisible) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_ANIMATE_CLASS};
  InitCommonControlsEx(&classes);
  DWORD style = WS_CHILD;
  if (border) style |= WS_BORDER;
  if (!invisible) style |= WS_VISIBLE;
  if (auto_play) style |= ACS_AUTOPLAY;
  if (center) style |= ACS_CENTER;
  if (transparent) style |= ACS_TRANSPARENT;
  const HWND h = CreateWindowExA(0, ANIMATE_CLASSA, nullptr, style, 0, 0, width, height, parent,
                                 nullptr, resource_module(), nullptr);
  if (!h) {
    MessageBoxA(nullptr, "AnimateBox Creation Failed!", "Error!",
                MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    return nullptr;
  }
  MoveWindow(h, col, row, width, height, TRUE);
  return h;
}

namespace {

// Each field is taken modulo 256, the first one in the top byte.
void set_ip_address(HWND h, int a, int b, int c, int d) {
  SendMessageA(h, IPM_SETADDRESS, 0, MAKEIPADDRESS(a & 255, b & 255, c & 255, d & 255));
}

xb::Value get_ip_address(HWND h) {
  DWORD address = 0;
  SendMessageA(h, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
  return xb::Value::array(
      {static_cast<int>(FIRST_IPADDRESS(address)), static_cast<int>(SECOND_IPADDRESS(address)),
       static_cast<int>(THIRD_IPADDRESS(address)), static_cast<int>(FOURTH_IPADDRESS(address))});
}

bool message_beep(long long type) { return MessageBeep(static_cast<UINT>(type)) != FALSE; }

// MCIFUNC: one command to the player window; an unknown code sends nothing.
long long mci_function(HWND player, int code, const xb::Value& argument) {
  std::string file;
  auto send = [&](UINT message, LPARAM lparam) {
    return static_cast<long long>(SendMessageA(player, message, 0, lparam));
  };
  switch (code) {
    case 1: return send(MCI_PLAY, 0);
    case 2: return send(MCI_STOP, 0);
    case 3: return send(MCI_PAUSE, 0);
    case 4: return send(MCI_CLOSE, 0);
    case 5: send(WM_CLOSE, 0); return 0;
    case 6: return send(MCIWNDM_EJECT, 0);
    case 7: return send(MCI_SEEK, MCIWND_END);
    case 8: return send(MCI_SEEK, MCIWND_START);
    case 9:
      file = argument.to_std_string();
      return send(MCIWNDM_OPENA, reinterpret_cast<LPARAM>(file.c_str()));
    case 10: return send(MCIWNDM_OPENA, -1);
    case 11: return send(MCIWNDM_PLAYREVERSE, 0);
    case 12: return send(MCI_RESUME, 0);
    case 13: send(MCIWNDM_SETREPEAT, argument.as_bool() ? TRUE : FALSE); return 0;
    case 14: return send(MCIWNDM_SETSPEED, static_cast<LPARAM>(argument.as_int()));
    case 15: return send(MCIWNDM_SETVOLUME, static_cast<LPARAM>(argument.as_int()));
    case 16: send(MCIWNDM_SETZOOM, static_cast<LPARAM>(argument.as_int())); return 0;
    case 17: return send(MCIWNDM_GETLENGTH, 0);
    case 18: return send(MCIWNDM_GETPOSITION, 0);
    case 19: return send(MCIWNDM_GETVOLUME, 0);
    case 20: return send(MCI_SEEK, static_cast<LPARAM>(argument.as_int()));
    default: return 0;
  }
}

bool open_animate(HWND h, const xb::Value& clip) {
  if (clip.is_number())
    return SendMessageA(h, ACM_OPENA, 0, static_cast<LPARAM>(clip.as_int())) != 0;
  const std::string name = clip.to_std_string();
  return SendMessageA(h, ACM_OPENA, 0, reinterpret_cast<LPARAM>(name.c_str())) != 0;
}
bool play_animate(HWND h) { return SendMessageA(h, ACM_PLAY, 1, MAKELONG(0, 0xFFFF)) != 0; }
bool seek_animate(HWND h, int frame) {
  return SendMessageA(h, ACM_PLAY, 1, MAKELONG(frame, frame)) != 0;
}
bool stop_animate(HWND h) { return SendMessageA(h, ACM_STOP, 0, 0) != 0; }
bool close_animate(HWND h) { return SendMessageA(h, ACM_OPENA, 0, 0) != 0; }

HWND init_ip_address(HWND parent, int id, int col, int row, int width, int height, bool invisible,
                     bool no_tab_stop) {
  return create_ip_address(parent, id, col, row, width, height, invisible, no_tab_stop);
}

HWND init_player(xb::Args a) {
  auto flag = [&](std::size_t i) { return a[i].as_bool(); };
  return create_player(to_handle<HWND>(a[0]), a[1].to_std_string(), static_cast<int>(a[2].as_int()),
                       static_cast<int>(a[3].as_int()), static_cast<int>(a[4].as_int()),
                       static_cast<int>(a[5].as_int()),
                       PlayerStyle{flag(6), flag(7), flag(8), flag(9), flag(10), flag(11), flag(12),
                                   flag(13), flag(14), flag(15)});
}

HWND init_animate_box(HWND parent, int col, int row, int width, int height, bool auto_play,
                      bool center, bool transparent, bool border, bool invisible) {
  return create_animate_box(parent, col, row, width, height, auto_play, center, transparent, border,
                            invisible);
}

}  // namespace

// The creators have no names of their own in the xBase interface; they are registered under
// the family's INIT names so that an application that fills an entry itself can reach them.
const xb::Exports media_controls_exports{
    xb::function<init_ip_address>("INITIPADDRESS"),
    xb::raw("INITPLAYER", [](xb::Args a) { return handle_value(init_player(a)); }),
    xb::function<init_animate_box>("INITANIMATEBOX"),
    xb::function<set_ip_address>("SETIPADDRESS"),
    xb::function<get_ip_address>("GETIPADDRESS"),
    xb::function<message_beep>("MESSAGEBEEP"),
    xb::function<mci_function>("MCIFUNC"),
    xb::function<open_animate>("OPENANIMATE"),
    xb::function<play_animate>("PLAYANIMATE"),
    xb::function<seek_animate>("SEEKANIMATE"),
    xb::function<stop_animate>("STOPANIMATE"),
    xb::function<close_animate>("CLOSEANIMATE"),
};

}  // namespace velmora
