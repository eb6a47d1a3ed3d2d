#include "windows/events.hpp"

#include <string>
#include <unordered_map>

#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "windows/external_browse.hpp"
#include "windows/form_hooks.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

std::unordered_map<UINT, Branch>& branches() {
  static std::unordered_map<UINT, Branch> table;
  return table;
}

// The application's own hook before everything else (SET_BEVENTS): a block or a function name.
struct UserHook {
  xb::Value hook;
  bool enabled = false;
};
UserHook user_hook;

std::string upper_trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::string out(s.substr(first, s.find_last_not_of(' ') - first + 1));
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string_view before_bracket(std::string_view name) { return name.substr(0, name.find('(')); }

int first_index_of(const xb::ArrayData& a, std::int64_t value) noexcept {
  for (std::size_t i = 0; i < a.items.size(); ++i)
    if (a.items[i].is_number() && a.items[i].as_int() == value) return static_cast<int>(i + 1);
  return 0;
}

// The number of the entry whose element in a per-control array is a value. Every message looks
// a control up, whatever the number of controls: a hit is remembered, and checked against the
// live array before it is trusted again, so an entry that changed is never answered. (Live
// windows have distinct handles and controls distinct identifiers, so the entry that holds a
// value is the one a search from the start finds.)
class EntryIndex {
 public:
  explicit EntryIndex(Slot s) : slot_(s) {}

  int find(std::int64_t value) {
    const xb::ArrayData* a = slot(slot_).array_data();
    if (!a || value == 0) return 0;
    if (const auto it = known_.find(value); it != known_.end()) {
      const auto i = static_cast<std::size_t>(it->second);
      if (i <= a->items.size() && a->items[i - 1].is_number() && a->items[i - 1].as_int() == value)
        return it->second;
      known_.erase(it);
    }
    const int n = first_index_of(*a, value);
    if (n != 0) known_[value] = n;
    return n;
  }

 private:
  Slot slot_;
  std::unordered_map<std::int64_t, int> known_;
};

EntryIndex& handle_index() {
  static EntryIndex index(Slot::control_handles);
  return index;
}

EntryIndex& id_index() {
  static EntryIndex index(Slot::control_ids);
  return index;
}

// The find/replace and drag-list messages are registered at start-up: no branch has their
// numbers in advance.
xb::Value registered_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const FormHooks& hooks = form_hooks();
  Answer answer;
  if (message == static_cast<UINT>(slot(Slot::find_msg_id).as_int()) && hooks.find_replace_message)
    answer = hooks.find_replace_message(hwnd, lparam);
  else if (message == static_cast<UINT>(slot(Slot::drag_list_msg).as_int()) && message != 0 &&
           hooks.drag_list_message)
    answer = hooks.drag_list_message(hwnd, wparam, lparam);
  return answer ? xb::Value(static_cast<long long>(*answer)) : xb::Value(0);
}

}  // namespace

EventBranch::EventBranch(UINT message, Branch branch) { branches()[message] = branch; }

Form form_of_window(HWND hwnd) noexcept { return Form(form_index_of_handle(handle_value(hwnd))); }

Control control_of_window(HWND hwnd) noexcept {
  return Control(handle_index().find(handle_value(hwnd).as_int()));
}

Control control_owning_window(HWND hwnd) noexcept {
  if (!hwnd) return Control(0);
  if (const Control c = control_of_window(hwnd); c.in_use()) return c;
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (c.in_use() && c.handle().is_array() && owns_window(c, hwnd)) return c;
  }
  return Control(0);
}

Control control_of_id(int id) noexcept { return Control(id_index().find(id)); }

xb::Value events(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  xb::Value args[] = {handle_value(hwnd), static_cast<long long>(message),
                      static_cast<unsigned long long>(wparam), static_cast<long long>(lparam)};
  const xb::Args four(args, 4);
  // 1. The application's hook.
  if (user_hook.enabled) {
    const xb::Value r = user_hook.hook.is_block() ? xb::Block::of(user_hook.hook)->eval(four)
                                                  : xb::call(user_hook.hook.as_string(), four);
    if (!r.is_nil() && !(r.is_logical() && !r.as_bool()) && !(r.is_number() && r.as_int() == 0) &&
        !(r.is_string() && r.as_string().empty()))
      return 1;
  }
  // 2. The external browse object bound to the window.
  if (const auto answer = external_browse_event(hwnd, message, wparam, lparam))
    return static_cast<long long>(*answer);
  // 3. Installed event handlers, oldest first.
  // The live list, read by position: no copy per message, and a handler that installs another
  // one is safe.
  if (auto handlers = xb::Array::of(slot(Slot::event_handlers))) {
    for (std::size_t i = 0; i < handlers->size(); ++i) {
      const xb::Value name = (*handlers)[i];
      xb::Value r = xb::call(name.as_string(), four);
      if (!r.is_nil()) return r;
    }
  }
  // 4. The toolkit's own dispatch.
  const auto it = branches().find(message);
  if (it == branches().end()) return registered_message(hwnd, message, wparam, lparam);
  const Answer answer = it->second(Message{hwnd, message, wparam, lparam});
  return answer ? xb::Value(static_cast<long long>(*answer)) : xb::Value(0);
}

namespace {

xb::Value events_export(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return events(hwnd, message, wparam, lparam);
}

xb::Value set_events_hook(const xb::Value& hook) {
  xb::Value previous = user_hook.hook;
  user_hook.hook = hook.is_string() ? xb::Value(before_bracket(hook.as_string())) : hook;
  user_hook.enabled =
      !(hook.is_nil() || (hook.is_string() && before_bracket(hook.as_string()).empty()));
  return previous;
}

void install_into(Slot s, xb::Value entry) {
  if (auto list = xb::Array::of(slot(s))) list->push_back(std::move(entry));
}

void install_event_handler(std::string_view function) {
  install_into(Slot::event_handlers, upper_trimmed(before_bracket(function)));
}

void install_property_handler(std::string_view property, std::string_view setter,
                              std::string_view getter) {
  install_into(
      Slot::property_handlers,
      xb::Value::array({upper_trimmed(property), upper_trimmed(setter), upper_trimmed(getter)}));
}

void install_method_handler(std::string_view method, std::string_view function) {
  install_into(Slot::method_handlers,
               xb::Value::array({upper_trimmed(method), upper_trimmed(function)}));
}

std::string no_brackets(std::string_view name) { return std::string(before_bracket(name)); }

bool do_control_event(const xb::Value& block, int control, std::string_view event_type,
                      const xb::Value& x1, const xb::Value& x2) {
  return run_control_event(block, Control(control), event_type, x1, x2);
}

xb::Value do_window_event(const xb::Value& block, int form, std::string_view event_type) {
  return run_window_event(block, Form(form), event_type);
}

void pop_event_info_export(std::optional<int> level) { pop_event_info(level.value_or(0)); }

}  // namespace

const xb::Exports events_exports{
    xb::function<events_export>("EVENTS"),
    xb::function<set_events_hook>("SET_BEVENTS"),
    xb::function<install_event_handler>("INSTALLEVENTHANDLER"),
    xb::function<install_property_handler>("INSTALLPROPERTYHANDLER"),
    xb::function<install_method_handler>("INSTALLMETHODHANDLER"),
    xb::function<no_brackets>("NOBRACKETS"),
    xb::function<do_control_event>("_DOCONTROLEVENTPROCEDURE"),
    xb::function<do_window_event>("_DOWINDOWEVENTPROCEDURE"),
    xb::function<push_event_info>("_PUSHEVENTINFO"),
    xb::function<pop_event_info_export>("_POPEVENTINFO"),
};

}  // namespace velmora
