// Answers to modal windows, given from inside their modal loops: a hook on this thread answers a
// message box, a timer a menu.
#include <stdexcept>
#include <string>
#include <utility>

#include "input_queue.hpp"
#include "velmora/test/support.hpp"

namespace velmora::test {
namespace {

// The text of a message box is the static control with this identifier.
constexpr int message_box_text_id = 0xFFFF;

thread_local MessageBoxAnswer* pending_box = nullptr;
thread_local HHOOK box_hook = nullptr;
thread_local HWND box_window = nullptr;
thread_local UINT_PTR box_timer = 0;
thread_local MenuAnswer* pending_menu = nullptr;
thread_local UINT_PTR menu_timer = 0;

std::string class_of(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

HHOOK install(int kind, HOOKPROC procedure) {
  HHOOK hook = SetWindowsHookExA(kind, procedure, nullptr, GetCurrentThreadId());
  if (!hook) throw std::runtime_error("SetWindowsHookEx failed");
  return hook;
}

// The menu window of this thread that shows the command, and the command's position in it.
bool find_menu_item(UINT command, HMENU& menu, int& position) {
  for (HWND window = FindWindowExA(nullptr, nullptr, "#32768", nullptr); window;
       window = FindWindowExA(nullptr, window, "#32768", nullptr)) {
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) continue;
    menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    const int count = GetMenuItemCount(menu);
    for (position = 0; position < count; ++position) {
      if (GetMenuItemID(menu, position) == command) return true;
    }
  }
  return false;
}

}  // namespace

struct ModalHooks {
  // The box is activated while it sets itself up (some systems make a system-modal box top-most
  // before its text is in place): its caption and text are read, and its button clicked, from a
  // timer that its own modal loop dispatches once it runs.
  static LRESULT CALLBACK on_cbt(int code, WPARAM wparam, LPARAM lparam) {
    const auto window = reinterpret_cast<HWND>(wparam);
    if (code == HCBT_ACTIVATE && pending_box && !box_window && class_of(window) == "#32770") {
      box_window = window;
      box_timer = SetTimer(nullptr, 0, 1, on_box_timer);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  static void CALLBACK on_box_timer(HWND, UINT, UINT_PTR, DWORD) {
    KillTimer(nullptr, box_timer);
    box_timer = 0;
    const HWND window = std::exchange(box_window, nullptr);
    if (!pending_box || !IsWindow(window)) return;
    MessageBoxAnswer& answer = *pending_box;
    pending_box = nullptr;
    answer.caption_ = window_text(window);
    answer.text_ = window_text(GetDlgItem(window, message_box_text_id));
    answer.answered_ = true;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(answer.button_, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, answer.button_)));
  }

  // A menu's modal loop dispatches timer messages, and calls this until the menu is on the
  // screen (it sends nothing to a hook while it waits for input).
  static void CALLBACK on_menu_timer(HWND, UINT, UINT_PTR, DWORD) {
    HMENU menu = nullptr;
    int position = 0;
    RECT item{};
    if (!pending_menu || !find_menu_item(pending_menu->command_, menu, position) ||
        !GetMenuItemRect(nullptr, menu, position, &item)) {
      return;
    }
    MenuAnswer& answer = *pending_menu;
    pending_menu = nullptr;
    answer.answered_ = true;
    detail::send_click(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  }
};

MessageBoxAnswer::MessageBoxAnswer(int button) : button_(button) {
  if (box_hook) throw std::logic_error("a message box answer is already waiting");
  box_hook = install(WH_CBT, ModalHooks::on_cbt);
  pending_box = this;
}

MessageBoxAnswer::~MessageBoxAnswer() {
  UnhookWindowsHookEx(box_hook);
  box_hook = nullptr;
  pending_box = nullptr;
  if (box_timer) KillTimer(nullptr, box_timer);
  box_timer = 0;
  box_window = nullptr;
}

MenuAnswer::MenuAnswer(UINT command) : command_(command) {
  if (menu_timer) throw std::logic_error("a menu answer is already waiting");
  menu_timer = SetTimer(nullptr, 0, 20, ModalHooks::on_menu_timer);
  if (!menu_timer) throw std::runtime_error("SetTimer failed");
  pending_menu = this;
}

MenuAnswer::~MenuAnswer() {
  KillTimer(nullptr, menu_timer);
  menu_timer = 0;
  pending_menu = nullptr;
}

}  // namespace velmora::test
