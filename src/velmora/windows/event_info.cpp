#include "windows/event_info.hpp"

#include "core/control_registry.hpp"
#include "core/names_list.hpp"
#include "xbase/block.hpp"

namespace velmora {
namespace {

// The six fields of a record, in their order on the stack.
constexpr Slot fields[] = {Slot::this_form_index, Slot::this_event_type, Slot::this_type,
                           Slot::this_index,      Slot::this_form_name,  Slot::this_control_name};

xb::Value cleared(Slot s) {
  return s == Slot::this_form_index || s == Slot::this_index ? xb::Value(0) : xb::Value("");
}

}  // namespace

void push_event_info() {
  xb::Array record(std::size(fields));
  for (std::size_t i = 0; i < std::size(fields); ++i) record[i] = slot(fields[i]);
  if (auto stack = xb::Array::of(slot(Slot::event_info_stack))) stack->push_back(record);
}

void pop_event_info(int level) {
  auto stack = xb::Array::of(slot(Slot::event_info_stack));
  if (!stack || stack->empty()) {
    for (Slot s : fields) slot(s) = cleared(s);
    return;
  }
  const bool at_level = level > 0 && static_cast<std::size_t>(level) <= stack->size();
  const xb::Value record = at_level ? (*stack)[level - 1] : (*stack)[stack->size() - 1];
  if (auto r = xb::Array::of(record))
    for (std::size_t i = 0; i < std::size(fields); ++i) slot(fields[i]) = r->item(i + 1);
  if (level <= 0) stack->items().pop_back();  // a level given restores without popping
}

void set_this_form(Form form, std::string_view event_type, std::string_view kind) {
  slot(Slot::this_form_index) = form.index();
  slot(Slot::this_event_type) = event_type;
  slot(Slot::this_type) = kind;
  slot(Slot::this_index) = form.index();
  slot(Slot::this_form_name) = form.name();
  slot(Slot::this_control_name) = "";
}

xb::Value run_window_event(const xb::Value& block, Form form, std::string_view event_type) {
  if (!event_type.starts_with("TASKBAR")) slot(Slot::last_active_form) = form.index();
  if (form.events_stopped().as_bool()) return false;
  auto b = xb::Block::of(block);
  if (!b) return false;
  push_event_info();
  set_this_form(form, event_type);
  xb::Value result = b->eval({});
  pop_event_info();
  return result;
}

bool run_control_event(const xb::Value& block, Control control, std::string_view event_type,
                       xb::Value x1, xb::Value x2) {
  if (control.type().as_string() != "HOTKEY") slot(Slot::last_active_control) = control.index();
  if (control.events_stopped().as_bool()) return false;
  auto b = xb::Block::of(block);
  if (!b) return false;
  push_event_info();
  const Form form(form_index_of_handle(control.parent_handle()));
  slot(Slot::this_form_index) = form.index();
  slot(Slot::this_type) = "C";
  slot(Slot::this_index) = control.index();
  slot(Slot::this_form_name) = form.name();
  slot(Slot::this_control_name) = control.name();
  xb::Value result = true;
  const bool skip = event_type == "CONTROL_ONCHANGE" && slot(Slot::define_window_open).as_bool() &&
                    slot(Slot::mdi_client).as_int() == 0;
  if (!skip) result = (*b)(x1.is_nil() ? xb::Value(0) : std::move(x1), std::move(x2));
  pop_event_info();
  return result.is_logical() ? result.as_bool() : true;
}

}  // namespace velmora
