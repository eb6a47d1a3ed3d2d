#include "windows/events_notify.hpp"

#include <vector>

#include "windows/events.hpp"

namespace velmora {
namespace {

std::vector<NotifyHandler>& pre_handlers() {
  static std::vector<NotifyHandler> list;
  return list;
}

Answer on_notify(const Message& m) {
  auto* header = reinterpret_cast<NMHDR*>(m.lparam);
  if (!header) return std::nullopt;
  for (NotifyHandler handler : pre_handlers())
    if (Answer a = handler(m.hwnd, *header, m.lparam)) return a;
  const Control c = control_of_window(header->hwndFrom);
  if (!c.in_use()) return 0;
  if (const ControlKind& kind = kind_of(c); kind.notify) return kind.notify(c, *header);
  return 0;
}

const EventBranch notify_branch{WM_NOTIFY, on_notify};

}  // namespace

NotifyPreHandler::NotifyPreHandler(NotifyHandler handler) { pre_handlers().push_back(handler); }

}  // namespace velmora
