// Whether a popup menu is open, for the hot keys and the menus.
#include "windows/events.hpp"
#include "windows/hot_keys.hpp"

namespace velmora {
namespace {

bool popup_open = false;

Answer on_init_menu_popup(const Message&) {
  popup_open = true;
  return std::nullopt;
}

Answer on_uninit_menu_popup(const Message&) {
  popup_open = false;
  return std::nullopt;
}

const EventBranch init_popup_branch{WM_INITMENUPOPUP, on_init_menu_popup};
const EventBranch uninit_popup_branch{WM_UNINITMENUPOPUP, on_uninit_menu_popup};

}  // namespace

bool popup_menu_open() noexcept { return popup_open; }

}  // namespace velmora
