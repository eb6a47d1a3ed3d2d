#include "windows/message_tables.hpp"

#include <array>

#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

constexpr int capacity = 64;

struct Entry {
  UINT message = 0;  // 0: free
  xb::Value block;
  bool active = false;
};

struct Table {
  HWND owner = nullptr;
  bool enabled = true;
  int count = 0;
  std::array<Entry, capacity> entries;
};

const char* property_name(bool once) { return once ? "ONCE" : "ON"; }

Table* table_of(HWND hwnd, bool once) {
  return static_cast<Table*>(GetPropA(hwnd, property_name(once)));
}

bool in_range(UINT message, TableVariant variant) {
  const UINT low = variant == TableVariant::Form ? WM_APP : 1;
  return message >= low && message <= WM_APP + 64;
}

Entry* find(Table& t, UINT message) {
  for (Entry& e : t.entries)
    if (e.message == message) return &e;
  return nullptr;
}

void remove_table(HWND hwnd, bool once) {
  delete static_cast<Table*>(RemovePropA(hwnd, property_name(once)));
}

// Runs one table's entry for the message; 0 when there is nothing to run.
LRESULT run_table(HWND hwnd, bool once, UINT message, WPARAM wparam, LPARAM lparam) {
  Table* t = table_of(hwnd, once);
  if (!t || t->owner != hwnd || !t->enabled) return 0;
  Entry* e = find(*t, message);
  if (!e || !e->active) return 0;
  auto block = xb::Block::of(e->block);
  if (!block) return 0;
  const xb::Value result =
      (*block)(handle_value(hwnd), static_cast<long long>(message),
               static_cast<unsigned long long>(wparam), static_cast<long long>(lparam));
  // The block may have changed the tables: look the entry up again.
  if (Table* again = once ? table_of(hwnd, true) : nullptr) {
    if (Entry* entry = find(*again, message)) {
      *entry = Entry{};
      if (--again->count == 0) remove_table(hwnd, true);
    }
  }
  return static_cast<LRESULT>(result.as_int());
}

}  // namespace

bool add_message_handler(HWND hwnd, UINT message, const xb::Value& block, bool active, bool once,
                         TableVariant variant) {
  if (!IsWindow(hwnd) || !in_range(message, variant)) return false;
  Table* t = table_of(hwnd, once);
  bool stored = true;
  if (!t) {
    t = new Table{.owner = hwnd, .enabled = active};
    stored = SetPropA(hwnd, property_name(once), t) != FALSE;
    if (!stored) {
      delete t;
      return false;
    }
  }
  Entry* e = find(*t, message);
  if (!e) {
    e = find(*t, 0);
    if (!e) return false;
    ++t->count;
  }
  *e = Entry{message, block, active};
  return stored;
}

bool delete_message_handler(HWND hwnd, UINT message, bool once) {
  Table* t = table_of(hwnd, once);
  if (!t) return false;
  if (message == 0) {
    remove_table(hwnd, once);
    return true;
  }
  if (Entry* e = find(*t, message)) {
    *e = Entry{};
    if (--t->count == 0) remove_table(hwnd, once);
  }
  return true;
}

bool set_message_handler(HWND hwnd, UINT message, const xb::Value& block,
                         std::optional<bool> active, bool once, TableVariant variant) {
  Table* t = table_of(hwnd, once);
  if (!t) return false;
  if (message == 0) {
    if (active) t->enabled = *active;
    return true;
  }
  if (!in_range(message, variant)) return false;
  Entry* e = find(*t, message);
  if (!e) return false;
  if (block.is_block()) e->block = block;
  e->active = active.value_or(true);
  return true;
}

xb::Value message_handlers(HWND hwnd, bool once) {
  const Table* t = table_of(hwnd, once);
  if (!t) return xb::Value::array();
  xb::Array list;
  for (const Entry& e : t->entries)
    list.push_back(xb::Value::array(
        {static_cast<long long>(e.message), e.active, e.block.is_block() ? e.block : xb::Value()}));
  return list;
}

xb::Value message_table_info(HWND hwnd, bool once) {
  const Table* t = IsWindow(hwnd) ? table_of(hwnd, once) : nullptr;
  if (!t) return xb::Value::array();
  return xb::Value::array({handle_value(t->owner), capacity, t->count, t->enabled});
}

LRESULT dispatch_message_tables(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const LRESULT once = run_table(hwnd, true, message, wparam, lparam);
  const Table* on = table_of(hwnd, false);
  if (on && on->owner == hwnd) return run_table(hwnd, false, message, wparam, lparam);
  return once;
}

void free_message_tables(HWND hwnd) {
  remove_table(hwnd, true);
  remove_table(hwnd, false);
}

namespace {

// The xBase faces of the table operations; lOnce (default .T.) chooses the "ONCE" table.
template <TableVariant V>
bool add_handler(HWND hwnd, UINT message, const xb::Value& block, std::optional<bool> active,
                 std::optional<bool> once) {
  return add_message_handler(hwnd, message, block, active.value_or(true), once.value_or(true), V);
}
bool delete_handler(HWND hwnd, UINT message, std::optional<bool> once) {
  return delete_message_handler(hwnd, message, once.value_or(true));
}
template <TableVariant V>
bool set_handler(HWND hwnd, UINT message, const xb::Value& block, std::optional<bool> active,
                 std::optional<bool> once) {
  return set_message_handler(hwnd, message, block, active, once.value_or(true), V);
}
xb::Value list_handlers(HWND hwnd, std::optional<bool> once) {
  return message_handlers(hwnd, once.value_or(true));
}
xb::Value table_info(HWND hwnd, std::optional<bool> once) {
  return message_table_info(hwnd, once.value_or(true));
}

}  // namespace

const xb::Exports message_tables_exports{
    xb::function<add_handler<TableVariant::Form>>("ADDWINDOWMESSAGEHANDLER"),
    xb::function<delete_handler>("DELWINDOWMESSAGEHANDLER"),
    xb::function<set_handler<TableVariant::Form>>("SETWINDOWMESSAGEHANDLER"),
    xb::function<list_handlers>("GETWINDOWMESSAGEHANDLERS"),
    xb::function<table_info>("GETWINDOWMESSAGETABLEINFO"),
    xb::function<add_handler<TableVariant::MessageOnly>>("ADDMSGONLYMESSAGEHANDLER"),
    xb::function<delete_handler>("DELMSGONLYMESSAGEHANDLER"),
    xb::function<set_handler<TableVariant::MessageOnly>>("SETMSGONLYMESSAGEHANDLER"),
    xb::function<list_handlers>("GETMSGONLYMESSAGEHANDLERS"),
    xb::function<table_info>("GETMSGONLYTABLEINFO"),
};

}  // namespace velmora
