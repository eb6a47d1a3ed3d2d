#include "core/registry.hpp"

#include <algorithm>
#include <optional>

#include "core/slot_table.hpp"

namespace velmora {
namespace {

std::optional<xb::Array> installed;

xb::Value literal_item(int item) {
  switch (item) {
    case SlotValue::nil_item: return {};
    case SlotValue::no_item: return false;
    case SlotValue::yes_item: return true;
    default: return item;
  }
}

xb::Value make_value(const SlotValue& v) {
  switch (v.kind) {
    case SlotValue::Kind::Text: return "";
    case SlotValue::Kind::Logical: return v.number != 0;
    case SlotValue::Kind::Number: return v.number;
    case SlotValue::Kind::EmptyArray: return xb::Value::array();
    case SlotValue::Kind::NilArray: return xb::Value::array(static_cast<std::size_t>(v.number));
    case SlotValue::Kind::Literal: {
      xb::Array a;
      for (int i = 0; i < v.number; ++i) a.push_back(literal_item(v.items[i]));
      return a;
    }
    case SlotValue::Kind::Nil:
    case SlotValue::Kind::Computed:
    case SlotValue::Kind::Kept: break;
  }
  return {};
}

// A per-form or per-control array as it stands; an application may have replaced it.
xb::ArrayData* entry_array(Slot s) noexcept { return slot(s).array_data(); }

// Where a view's element lands when the entry does not exist: never a crash, never a write
// into another entry.
xb::Value& scratch() noexcept {
  static xb::Value value;
  value = xb::Value();
  return value;
}

xb::Value& element_of(Slot s, int index) noexcept {
  xb::ArrayData* a = entry_array(s);
  if (!a || index < 1 || static_cast<std::size_t>(index) > a->items.size()) return scratch();
  return a->items[static_cast<std::size_t>(index) - 1];
}

int entry_count(Slot names) noexcept {
  const xb::ArrayData* a = entry_array(names);
  return a ? static_cast<int>(a->items.size()) : 0;
}

int lowest_free(Slot free_flags, int count) noexcept {
  for (int i = 1; i <= count; ++i)
    if (element_of(free_flags, i).as_bool()) return i;
  return 0;
}

template <class Each>
void for_each_slot_of(SlotKind kind, Each each) {
  const auto table = slot_table();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].kind == kind) each(static_cast<Slot>(i + 1), table[i]);
}

void append_element(Slot s, xb::Value v) {
  if (xb::ArrayData* a = entry_array(s)) a->items.push_back(std::move(v));
}

void reset_entry(SlotKind kind, int index) {
  for_each_slot_of(kind, [index](Slot s, const SlotInfo& info) {
    if (info.freed.kind != SlotValue::Kind::Kept) element_of(s, index) = make_value(info.freed);
  });
}

// The order in which a new control entry is appended to the per-control arrays.
constexpr Slot control_append_order[] = {
    Slot::control_type,
    Slot::control_names,
    Slot::control_handles,
    Slot::control_parent_handles,
    Slot::control_ids,
    Slot::control_on_click,
    Slot::control_page_map,
    Slot::control_value,
    Slot::control_type_info1,
    Slot::control_on_lost_focus,
    Slot::control_on_got_focus,
    Slot::control_on_change,
    Slot::control_deleted,
    Slot::control_back_color,
    Slot::control_font_color,
    Slot::control_on_dbl_click,
    Slot::control_type_info2,
    Slot::control_row,
    Slot::control_col,
    Slot::control_width,
    Slot::control_height,
    Slot::control_type_info3,
    Slot::control_container_row,
    Slot::control_container_col,
    Slot::control_picture,
    Slot::control_container_handle,
    Slot::control_font_name,
    Slot::control_font_size,
    Slot::control_font_attributes,
    Slot::control_tool_tip,
    Slot::control_range_min,
    Slot::control_range_max,
    Slot::control_caption,
    Slot::control_visible,
    Slot::control_help_id,
    Slot::control_font_handle,
    Slot::control_gdi_handle,
    Slot::control_enabled,
    Slot::control_type_record,
    Slot::control_cargo,
};

}  // namespace

xb::Array make_registry() {
  xb::Array sysdata(slot_count);
  const auto table = slot_table();
  for (std::size_t i = 0; i < table.size(); ++i) sysdata[i] = make_value(table[i].initial);
  return sysdata;
}

void install_registry(xb::Array sysdata) { installed = std::move(sysdata); }

bool registry_installed() noexcept { return installed.has_value(); }

const xb::Array& registry() noexcept { return *installed; }

xb::Value& slot(Slot s) noexcept {
  const auto n = static_cast<std::size_t>(s);
  if (!installed || n < 1 || n > installed->size()) return scratch();
  return (*installed)[n - 1];
}

// --- forms ---------------------------------------------------------------------------------

int Form::count() noexcept { return entry_count(Slot::form_names); }

bool Form::in_use() const noexcept {
  return index_ >= 1 && index_ <= count() && !element(Slot::form_deleted).as_bool();
}

Form Form::allocate() {
  const int n = count();
  if (const int free = lowest_free(Slot::form_deleted, n)) return Form(free);
  for_each_slot_of(SlotKind::Form, [](Slot s, const SlotInfo&) { append_element(s, {}); });
  return Form(n + 1);
}

void Form::free() const { reset_entry(SlotKind::Form, index_); }

xb::Value& Form::element(Slot s) const noexcept { return element_of(s, index_); }

// --- controls ------------------------------------------------------------------------------

int Control::count() noexcept { return entry_count(Slot::control_names); }

bool Control::in_use() const noexcept {
  return index_ >= 1 && index_ <= count() && !element(Slot::control_deleted).as_bool();
}

namespace {
// No control entry below this one is free: a definition of thousands of controls (menus of
// thousands of items) does not scan all the entries before it for each one. Freeing an entry
// lowers it.
int control_free_from = 1;
std::uint64_t control_frees = 0;
}  // namespace

std::uint64_t Control::frees() noexcept { return control_frees; }

Control Control::allocate() {
  const int n = count();
  if (control_free_from > n + 1) control_free_from = 1;  // another registry
  int free = 0;
  for (int i = control_free_from; i <= n && free == 0; ++i)
    if (element_of(Slot::control_deleted, i).as_bool()) free = i;
  control_free_from = free != 0 ? free : n + 1;
  if (free && !element_of(Slot::control_events_stopped, free).as_bool()) return Control(free);
  for (Slot s : control_append_order) append_element(s, {});
  append_element(Slot::control_events_stopped, false);
  return Control(n + 1);
}

void Control::free() const {
  reset_entry(SlotKind::Control, index_);
  control_free_from = std::min(control_free_from, index_);
  ++control_frees;
}

xb::Value& Control::element(Slot s) const noexcept { return element_of(s, index_); }

}  // namespace velmora
