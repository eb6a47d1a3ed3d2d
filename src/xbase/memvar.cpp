/*
 * Keeps variables that are looked up by name at run time, ignoring case, where a private hides a
 * public or an older private of the same name until its scope ends. Each name has one entry
 * holding its public cell and its visible private cell, so reads and writes need no walk of the
 * stack. All privates share one stack, and a PrivateScope owns the part above its mark. Scopes
 * must end in the reverse order of their start, because each saves and restores that shared mark.
 * The functions at the end export these operations under their __MV names.
 */
#include "xbase/memvar.hpp"

#include <memory>
#include <unordered_map>

#include "case_insensitive.hpp"
#include "memvar_table.hpp"
#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"

namespace xb {
namespace detail {
namespace {

/// One declared private: the variable, its cell and the private it hides.
struct PrivateEntry {
  MemvarName* var;
  RefCell* cell;    // owned reference
  // Not owned here: the cell belongs to an entry further down the stack, and popping from the top
  // keeps that entry alive longer than this one.
  RefCell* hidden;  // the private visible before, or null
};

struct Table {
  // Interned names never move: the compiler keeps pointers to them.
  std::unordered_map<std::string, std::unique_ptr<MemvarName>, CaseInsensitiveHash,
                     CaseInsensitiveEqual>
      by_name;
  std::vector<MemvarName*> publics;    // in the order they were made
  std::vector<PrivateEntry> privates;  // the private stack; scopes own its upper parts
  std::size_t innermost_mark = 0;      // where the innermost scope's part starts
};

// Never destroyed: values in variables may outlive every other static.
Table& table() {
  static Table* t = new Table;
  return *t;
}

MemvarName* find(std::string_view name) noexcept {
  auto& m = table().by_name;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second.get();
}

RefCell* visible(std::string_view name) noexcept {
  MemvarName* v = find(name);
  return v ? v->visible() : nullptr;
}

// Needs a non-empty stack. The name gets its hidden cell back before the release, so whatever the
// release sets off finds the table already in order.
void pop_private() {
  PrivateEntry e = table().privates.back();
  table().privates.pop_back();
  e.var->private_cell = e.hidden;
  e.cell->release();
}

}  // namespace

MemvarName& memvar_name(std::string_view name) {
  if (MemvarName* known = find(name)) return *known;
  std::string key = upper_ascii(name);
  auto var = std::make_unique<MemvarName>();
  var->name = key;
  // Taken before var is moved from; the move hands the map the pointer, not the object, so the
  // reference stays good.
  MemvarName& ref = *var;
  table().by_name.emplace(std::move(key), std::move(var));
  return ref;
}

RefCell& make_private(MemvarName& var, Value value) {
  Table& t = table();
  // Searches the innermost scope's part only. A name declared twice in one scope keeps its cell
  // and takes the new value, while a name from an outer scope gets a new cell that hides the old
  // one.
  for (std::size_t i = t.innermost_mark; i < t.privates.size(); ++i)
    if (t.privates[i].var == &var) {
      t.privates[i].cell->value = std::move(value);
      return *t.privates[i].cell;
    }
  auto* cell = new RefCell(std::move(value));
  // The entry saves the old private_cell, so this must come before the next line overwrites it.
  t.privates.push_back({&var, cell, var.private_cell});
  var.private_cell = cell;
  return *cell;
}

bool no_variable(std::string_view name, Value& value) {
  ErrorInfo e;
  e.gen_code = EG_NOVAR;
  e.sub_code = 1003;
  e.operation = upper_ascii(name);
  e.can_retry = true;
  e.can_default = true;
  e.can_substitute = true;
  const Recovery r = raise(e);
  if (r.action == Recovery::Retry) return true;
  value = r.action == Recovery::Substitute ? r.value : Value();
  return false;
}

}  // namespace detail

using detail::table;

// With three privates on the stack the new scope's part starts at index 3 and is empty.
PrivateScope::PrivateScope() noexcept : mark_(table().innermost_mark) {
  table().innermost_mark = table().privates.size();
}

// Pops from the top, so a name steps back through the cells it hid. The outer mark returns last,
// because the loop measures against this scope's own.
PrivateScope::~PrivateScope() {
  auto& t = table();
  while (t.privates.size() > t.innermost_mark) detail::pop_private();
  t.innermost_mark = mark_;
}

void declare_public(std::string_view name) {
  detail::MemvarName& var = detail::memvar_name(name);
  // Declaring again keeps the present value. A new public starts as false, and stays hidden while
  // a private of that name is visible.
  if (var.public_cell) return;
  var.public_cell = new RefCell(Value(false));
  table().publics.push_back(&var);
}

void declare_private(std::string_view name, Value value) {
  detail::make_private(detail::memvar_name(name), std::move(value));
}

bool memvar_exists(std::string_view name) noexcept { return detail::visible(name) != nullptr; }

Value memvar_get(std::string_view name) {
  // An error block may create the variable and ask for a retry, so the name is looked up afresh on
  // each round.
  for (;;) {
    if (RefCell* cell = detail::visible(name)) return cell->value;
    Value substitute;
    if (!detail::no_variable(name, substitute)) return substitute;
  }
}

void memvar_set(std::string_view name, Value value) {
  // Assigning to an unknown name raises no error: it makes a private in the innermost scope, which
  // goes when that scope ends.
  detail::MemvarName& var = detail::memvar_name(name);
  if (RefCell* cell = var.visible())
    cell->value = std::move(value);
  else
    detail::make_private(var, std::move(value));
}

// Only empties the visible cell. The variable still exists afterwards, and one it hides does not
// come back into view.
void memvar_release(std::string_view name) {
  if (RefCell* cell = detail::visible(name)) cell->value = Value();
}

MemvarScope memvar_scope(std::string_view name) noexcept {
  const detail::MemvarName* var = detail::find(name);
  if (!var || !var->visible()) return MemvarScope::NotFound;
  if (!var->private_cell) return MemvarScope::Public;
  const auto& t = table();
  // Compares cells, not names, so it asks whether the visible private itself was made in the
  // innermost scope.
  for (std::size_t i = t.innermost_mark; i < t.privates.size(); ++i)
    if (t.privates[i].cell == var->private_cell) return MemvarScope::PrivateCurrent;
  return MemvarScope::PrivateOuter;
}

std::vector<MemvarEntry> public_memvars() {
  std::vector<MemvarEntry> list;
  for (const detail::MemvarName* var : table().publics)
    list.push_back({var->name, var->public_cell->value});
  return list;
}

// Lists the whole stack, oldest first, hidden privates included, so one name can appear several
// times.
std::vector<MemvarEntry> private_memvars() {
  std::vector<MemvarEntry> list;
  for (const detail::PrivateEntry& e : table().privates)
    list.push_back({e.var->name, e.cell->value});
  return list;
}

namespace {

// The names a declaring function takes: strings, or arrays of strings, in any number.
template <class F>
void for_each_name(Args args, F&& f) {
  // Arrays are opened one level deep; anything in them that is not a string, a nested array
  // included, is passed over silently.
  for (const Value& v : args.span()) {
    if (auto list = Array::of(v)) {
      for (const Value& item : *list)
        if (item.is_string()) f(item.as_string());
    } else if (v.deref().is_string()) {
      f(v.deref().as_string());
    }
  }
}

void mv_public(Args args) {
  for_each_name(args, [](std::string_view n) { declare_public(n); });
}
void mv_private(Args args) {
  for_each_name(args, [](std::string_view n) { declare_private(n); });
}
void mv_release(Args args) {
  for_each_name(args, [](std::string_view n) { memvar_release(n); });
}

Value mv_get(const Value& name) {
  if (!name.is_string()) return argument_error(3009, "__MVGET", Value::array({name}));
  return memvar_get(name.as_string());
}

Value mv_put(const Value& name, const Value& value) {
  if (!name.is_string()) return argument_error(3010, "__MVPUT", Value::array({name, value}));
  memvar_set(name.as_string(), value);
  return value;
}

bool mv_exist(std::string_view name) { return memvar_exists(name); }
// The enumerator's number goes out as it is, so renumbering MemvarScope changes what __MVSCOPE
// answers.
int mv_scope(std::string_view name) { return static_cast<int>(memvar_scope(name)); }

}  // namespace

const Exports exports{
    function<mv_get>("__MVGET"),          function<mv_put>("__MVPUT"),
    function<mv_exist>("__MVEXIST"),      function<mv_scope>("__MVSCOPE"),
    function<mv_public>("__MVPUBLIC"),    function<mv_private>("__MVPRIVATE"),
    function<mv_release>("__MVXRELEASE"),
};

}  // namespace xb
