#include "core/subclass.hpp"

#include <unordered_map>
#include <vector>

namespace velmora {
namespace {

struct Link {
  SubclassProcedure procedure = nullptr;  // null once removed
  std::uintptr_t data = 0;
};

struct Subclassed {
  WNDPROC original = nullptr;
  std::vector<Link> chain;  // oldest first; the newest runs first
  int depth = 0;            // messages of this window being dispatched
  bool forgotten = false;   // removed or destroyed while dispatching
};

// One table per process; subclassed windows belong to the thread that made them, and all of a
// program's windows live on its one user-interface thread.
std::unordered_map<HWND, Subclassed>& table() {
  static std::unordered_map<HWND, Subclassed> windows;
  return windows;
}

// The level of the procedure running for a window, so that call_next_procedure knows where to
// go on. One frame a dispatch, linked through nested messages.
struct Frame {
  HWND hwnd;
  std::size_t level;
  const Frame* outer;
};
thread_local const Frame* running = nullptr;

LRESULT CALLBACK subclassed_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// Runs the procedures below `level`, then the window's own.
LRESULT dispatch(HWND hwnd, Subclassed& s, std::size_t level, UINT message, WPARAM wparam,
                 LPARAM lparam) {
  if (level > s.chain.size()) level = s.chain.size();
  while (level > 0) {
    --level;
    const Link link = s.chain[level];
    if (!link.procedure) continue;
    const Frame frame{hwnd, level, running};
    running = &frame;
    const LRESULT result = link.procedure(hwnd, message, wparam, lparam, link.data);
    running = frame.outer;
    return result;
  }
  return CallWindowProcA(s.original, hwnd, message, wparam, lparam);
}

bool live(const Subclassed& s) {
  for (const Link& link : s.chain)
    if (link.procedure) return true;
  return false;
}

// Gives the window its own procedure back once no procedure of ours is left.
void forget_when_idle(HWND hwnd, Subclassed& s) {
  if (s.depth > 0) {
    s.forgotten = true;
    return;
  }
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) == subclassed_window_proc)
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s.original));
  table().erase(hwnd);
}

LRESULT CALLBACK subclassed_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto it = table().find(hwnd);
  if (it == table().end()) return DefWindowProcA(hwnd, message, wparam, lparam);
  Subclassed& s = it->second;  // nodes of the table stay put while others come and go
  ++s.depth;
  const LRESULT result = dispatch(hwnd, s, s.chain.size(), message, wparam, lparam);
  --s.depth;
  if (message == WM_NCDESTROY)
    for (Link& link : s.chain) link.procedure = nullptr;
  if ((message == WM_NCDESTROY || s.forgotten) && !live(s)) forget_when_idle(hwnd, s);
  return result;
}

Link* find_link(HWND hwnd, SubclassProcedure procedure) noexcept {
  auto it = table().find(hwnd);
  if (it == table().end()) return nullptr;
  for (Link& link : it->second.chain)
    if (link.procedure == procedure) return &link;
  return nullptr;
}

}  // namespace

bool subclass_window(HWND hwnd, SubclassProcedure procedure, std::uintptr_t data) {
  DWORD process = 0;
  if (!procedure || !GetWindowThreadProcessId(hwnd, &process) || process != GetCurrentProcessId())
    return false;
  if (Link* link = find_link(hwnd, procedure)) {
    link->data = data;
    return true;
  }
  auto [it, added] = table().try_emplace(hwnd);
  Subclassed& s = it->second;
  if (added)
    s.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassed_window_proc)));
  s.forgotten = false;
  s.chain.push_back(Link{procedure, data});
  return true;
}

void remove_subclass(HWND hwnd, SubclassProcedure procedure) noexcept {
  Link* link = find_link(hwnd, procedure);
  if (!link) return;
  link->procedure = nullptr;
  Subclassed& s = table().find(hwnd)->second;
  if (!live(s)) forget_when_idle(hwnd, s);
}

bool is_subclassed(HWND hwnd, SubclassProcedure procedure) noexcept {
  return find_link(hwnd, procedure) != nullptr;
}

std::uintptr_t subclass_data(HWND hwnd, SubclassProcedure procedure) noexcept {
  const Link* link = find_link(hwnd, procedure);
  return link ? link->data : 0;
}

LRESULT call_next_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto it = table().find(hwnd);
  if (it == table().end()) {
    const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    return CallWindowProcA(own, hwnd, message, wparam, lparam);
  }
  Subclassed& s = it->second;
  const std::size_t level = running && running->hwnd == hwnd ? running->level : s.chain.size();
  ++s.depth;
  const LRESULT result = dispatch(hwnd, s, level, message, wparam, lparam);
  --s.depth;
  return result;
}

}  // namespace velmora
