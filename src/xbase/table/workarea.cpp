// The area table, opening and closing, structure and field access.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "table/dbf_values.hpp"
#include "table/fault.hpp"
#include "table/file.hpp"
#include "table/names.hpp"
#include "table/options.hpp"
#include "table/workarea_state.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"
#include "xbase/startup.hpp"

namespace xb {
namespace table {
namespace {

// Keeps the process-wide table of work areas and carries out opening, creating, selecting and
// closing tables, plus lookups of their structure and field values. An area number indexes a slot,
// and one slot number is current; the functions that take no area act on that one. Opening
// resolves the file name to a path, closes whatever the slot held, checks the alias, and only then
// attaches the new table and goes to the top. Access by alias finds the area first, then makes it
// current for the field lookup. The export table at the end binds these functions to their
// callable names.
constexpr int kMaxAreas = 65534;
constexpr std::string_view kDefaultDriver = "DBFNTX";

// The index of a slot is the area number. A slot stays null until selected_slot() fills it, and
// its WorkArea stays after a close with a null table, so an area counts as in use only when both
// the slot and its table are set.
struct Areas {
  std::vector<std::unique_ptr<WorkArea>> slots{1};  // slot 0 unused
  int current = 1;
};

// Built on the first call, so it exists whatever order the static initialisers of the program run
// in.
Areas& areas() {
  static Areas a;
  return a;
}

bool has_directory(std::string_view p) { return p.find_first_of("/\\:") != std::string_view::npos; }

// An empty directory yields the bare name, not "/name", which would point at the root. "data" and
// "CUST.DBF" give "data/CUST.DBF".
std::string join(std::string dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir + std::string(name);
}

// The file as given, or with its extension or whole name in the other case: tables made on
// Windows keep names like TEST.DBF.
std::optional<std::string> existing_variant(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = path.substr(dir.size());
  const std::size_t dot = name.find_last_of('.');
  std::string lower_name = name, upper_name = upper(name);
  for (char& c : lower_name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The order is the preference: the exact name wins over any variant. For "Test.Dbf" the tries
  // are Test.Dbf, Test.DBF, Test.dbf, test.dbf, TEST.DBF. The directory part is never changed, so
  // its case must already be right.
  std::vector<std::string> tries = {name};
  if (dot != std::string::npos) {
    tries.push_back(name.substr(0, dot) + upper(name.substr(dot)));
    std::string low_ext = name.substr(dot);
    for (char& c : low_ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tries.push_back(name.substr(0, dot) + low_ext);
  }
  tries.push_back(lower_name);
  tries.push_back(upper_name);
  for (const std::string& t : tries)
    if (file_exists(dir + t)) return dir + t;
  return std::nullopt;
}

}  // namespace

// A name with a directory or drive part is looked up only there. A bare name is tried in the
// default directory and then in each directory of the path list; if none has it, the result is its
// place in the default directory, so the caller gets a usable path for a file that does not exist
// yet.
std::string table_file_path(std::string_view file, std::string_view extension, bool must_exist) {
  std::string name = trim(file);
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t dot = name.find_last_of('.');
  // A dot before the last slash belongs to a directory: in "v1.2/cust" the dot is at 2 and the
  // slash at 4, so the extension is still added.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += extension;
  if (has_directory(name)) return existing_variant(name).value_or(name);
  const std::string default_dir(set_value(SetId::Default).as_string());
  std::vector<std::string> dirs = {default_dir};
  const std::string path_list(set_value(SetId::Path).as_string());
  // Both ';' and ',' separate directories, and blank pieces are skipped: "a;;b" adds a and b. For
  // the last piece, end is npos and substr clamps the length to what is left.
  for (std::size_t start = 0; start <= path_list.size();) {
    const std::size_t end = path_list.find_first_of(";,", start);
    const std::string dir = trim(std::string_view(path_list).substr(start, end - start));
    if (!dir.empty()) dirs.push_back(dir);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (const std::string& dir : dirs)
    if (auto found = existing_variant(join(dir, name))) return *found;
  (void)must_exist;
  return join(default_dir, name);
}

void raise_table_error(int gen_code, int sub_code, std::string_view operation,
                       std::string_view file, bool can_default) {
  raise_fault(
      {gen_code, sub_code, std::string(operation), std::string(file), 0, can_default, false});
}

// Null both for a number out of range and for a slot that was never filled. A non-null result may
// still have no table.
WorkArea* area(int number) {
  Areas& a = areas();
  if (number < 1 || number >= static_cast<int>(a.slots.size())) return nullptr;
  return a.slots[static_cast<std::size_t>(number)].get();
}

WorkArea* current() { return area(areas().current); }

// Callers must still test for null, since raise() can come back to them.
WorkArea* current_in_use(std::string_view operation) {
  WorkArea* w = current();
  if (w && w->table) return w;
  ErrorInfo e;
  e.subsystem = "DBCMD";
  e.gen_code = EG_NOTABLE;
  e.sub_code = 2001;
  e.operation = std::string(operation);
  e.can_default = true;
  raise(e);
  return nullptr;
}

// An empty name, FIELD and _FIELD mean the current area here, whereas area_of_alias() answers 0
// for all of these unless a table really bears the alias.
WorkArea* area_for_alias(std::string_view name) {
  const std::string a = trim(name);
  if (a.empty() || same_name(a, "FIELD") || same_name(a, "_FIELD")) {
    WorkArea* w = current();
    return w && w->table ? w : nullptr;
  }
  for (auto& slot : areas().slots)
    if (slot && slot->table && same_name(slot->alias, a)) return slot.get();
  return nullptr;
}

WorkArea& selected_slot() {
  // Before the first select_area() only slot 0 exists while current is 1, so the vector may have
  // to grow here. The WorkArea is held by pointer, so the returned reference survives later growth
  // of the vector.
  Areas& a = areas();
  if (a.slots.size() <= static_cast<std::size_t>(a.current))
    a.slots.resize(static_cast<std::size_t>(a.current) + 1);
  auto& slot = a.slots[static_cast<std::size_t>(a.current)];
  if (!slot) {
    slot = std::make_unique<WorkArea>();
    slot->number = a.current;
  }
  return *slot;
}

void WorkArea::close() {
  // Makes a repeated close harmless, which the exit handlers rely on.
  if (!table) return;
  // Must come first: pending changes need the orders and the table still open. The orders are
  // closed next, and the table is flushed before its handles go.
  flush();
  for (OrderSlot& s : orders) s.order->close();
  orders.clear();
  table->flush();
  table.reset();  // closing the handles ends every lock
  *this = WorkArea{.number = number};
}

}  // namespace table

using namespace table;

int area_of_alias(std::string_view name) noexcept {
  const std::string a = trim(name);
  if (a.empty()) return 0;
  for (auto& slot : areas().slots)
    if (slot && slot->table && same_name(slot->alias, a)) return slot->number;
  return 0;
}

int current_area() noexcept { return areas().current; }

// Zero or less picks the lowest area without an open table: with 1 and 3 in use it is 2, with 1
// and 2 in use it is 3. Only the number and the vector change; the WorkArea itself is made later
// by selected_slot().
void select_area(int number) {
  Areas& a = areas();
  if (number <= 0) {
    number = 1;
    while (number < static_cast<int>(a.slots.size()) && a.slots[static_cast<std::size_t>(number)] &&
           a.slots[static_cast<std::size_t>(number)]->table)
      ++number;
  }
  number = std::min(number, kMaxAreas);
  if (number >= static_cast<int>(a.slots.size()))
    a.slots.resize(static_cast<std::size_t>(number) + 1);
  a.current = number;
}

// Only answers a number and leaves the selection alone; db_select_area() is the one that switches.
// An unknown alias gives 0.
int select(const Value& which) {
  if (which.is_nil()) return current_area();
  if (which.is_number()) return static_cast<int>(which.as_int());
  return area_of_alias(which.as_string());
}

// A number goes straight to select_area(), so 0 selects a free area. An unknown alias raises and
// leaves the current area as it was.
void db_select_area(const Value& which) {
  if (which.is_number()) {
    select_area(static_cast<int>(which.as_int()));
    return;
  }
  const int n = area_of_alias(which.as_string());
  if (n) {
    select_area(n);
    return;
  }
  ErrorInfo e;
  e.gen_code = EG_NOALIAS;
  e.sub_code = 1002;
  e.operation = upper(trim(which.as_string()));
  e.can_default = true;
  raise(e);
}

std::string alias(int number) {
  WorkArea* w = number ? area(number) : current();
  return w && w->table ? w->alias : std::string();
}

bool used() {
  WorkArea* w = current();
  return w && w->table;
}

std::vector<int> used_areas() {
  std::vector<int> out;
  for (auto& slot : areas().slots)
    if (slot && slot->table) out.push_back(slot->number);
  return out;
}

// Returns false on a duplicate alias or a failed open. By then the slot has been closed and, with
// new_area, the selection has moved; neither is undone.
bool db_use_area(const UseOptions& o) {
  if (o.new_area) select_area(0);
  WorkArea& w = selected_slot();
  // Closing before the alias check lets a table be reopened in its own area under the same alias.
  w.close();
  const std::string path = table_file_path(o.file, ".dbf", true);
  std::string name = o.alias.empty() ? std::string() : upper(trim(o.alias));
  if (name.empty()) {
    const std::size_t slash = path.find_last_of("/\\");
    name = upper(path.substr(slash == std::string::npos ? 0 : slash + 1));
    // "data/cust.dbf" becomes CUST. A dot in first place is kept, so that a name such as ".dbf"
    // does not shrink to nothing.
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
      name.resize(dot);
  }
  if (area_of_alias(name)) {
    ErrorInfo e;
    e.subsystem = "DBCMD";
    e.gen_code = EG_DUPALIAS;
    e.sub_code = 1011;
    e.operation = name;
    e.can_default = true;
    raise(e);
    return false;
  }
  // Without an explicit choice the table opens shared exactly when SET EXCLUSIVE is off.
  const bool shared = o.shared.value_or(!set_exclusive());
  auto t = DbfTable::open(path, shared, o.read_only);
  // A failed open is reported here through the net error flag and the false result; a successful
  // one clears the flag again.
  if (!t) {
    set_net_err(true);
    return false;
  }
  set_net_err(false);
  w.table = std::move(t);
  w.alias = name;
  w.driver = o.driver.empty() ? std::string(kDefaultDriver) : upper(o.driver);
  db_go_top();
  return true;
}

// The structure is an array of rows holding name, type, width and decimals. A row that is no array
// or has fewer than four items raises before any file is made. An open_in_new_area without a value
// creates the file only; false opens it in the current area, true in a free one.
bool db_create(std::string_view file, const Value& structure, std::string_view driver,
               std::optional<bool> open_in_new_area, std::string_view alias_name) {
  std::vector<FieldSpec> specs;
  if (auto rows = Array::of(structure)) {
    for (const Value& row : *rows) {
      auto r = Array::of(row);
      if (!r || r->size() < 4) {
        raise_table_error(EG_ARG, kBadStructure, "DBCREATE");
        return false;
      }
      // Only the first letter of the type counts, in upper case, so "character" gives 'C'; an
      // empty type becomes '?'.
      const std::string_view type = r->item(2).as_string();
      specs.push_back(
          {upper(trim(r->item(1).as_string())),
           type.empty() ? '?'
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(type[0]))),
           static_cast<int>(r->item(3).as_int()), static_cast<int>(r->item(4).as_int())});
    }
  }
  const std::string path = table_file_path(file, ".dbf", false);
  if (!DbfTable::create(path, specs)) return false;
  if (open_in_new_area)
    return db_use_area(
        {.new_area = *open_in_new_area, .driver = driver, .file = path, .alias = alias_name});
  return true;
}

void db_close_area() {
  if (WorkArea* w = current()) w->close();
}

void db_close_all() {
  for (auto& slot : areas().slots)
    if (slot) slot->close();
  select_area(1);
}

void close_all() { db_close_all(); }

namespace {
// Every way out of the program writes what the tables hold back.
const bool closes_at_exit = [] {
  areas();  // made first, so that it outlives the handler below
  // Both hooks may run in one exit; the second finds no open tables and closes nothing.
  add_shutdown([] { db_close_all(); });
  std::atexit([] { db_close_all(); });
  return true;
}();
}  // namespace

Value db_info(int what) {
  WorkArea* w = current();
  if (!w || !w->table) return {};
  switch (what) {
    case 1: return true;
    case 36: return w->table->shared();
    case 129: return w->table->read_only();
    default: return {};
  }
}

std::string rdd_name() {
  WorkArea* w = current();
  return w && w->table ? w->driver : std::string(kDefaultDriver);
}

int fcount() {
  WorkArea* w = current();
  return w && w->table ? static_cast<int>(w->table->fields().size()) : 0;
}

std::string field_name(int pos) {
  WorkArea* w = current();
  if (!w || !w->table || pos < 1 || pos > fcount()) return {};
  return w->table->fields()[static_cast<std::size_t>(pos - 1)].name;
}

// Positions count from 1, which leaves 0 to mean no such field or no open table.
int field_pos(std::string_view name) noexcept {
  WorkArea* w = current();
  if (!w || !w->table) return 0;
  const std::string n = trim(name);
  const auto& f = w->table->fields();
  for (std::size_t i = 0; i < f.size(); ++i)
    if (same_name(f[i].name, n)) return static_cast<int>(i + 1);
  return 0;
}

Array db_struct() {
  Array out;
  WorkArea* w = current();
  if (!w || !w->table) return out;
  for (const Field& f : w->table->fields())
    out.push_back(Array{f.name, std::string(1, f.type), static_cast<int>(f.width),
                        static_cast<int>(f.decimals)});
  return out;
}

namespace table {

// The index counts from 0 and the area must have a table; callers check both.
Value read_value(WorkArea& w, std::size_t index) {
  const Field& f = w.table->fields()[index];
  if (!is_memo_field(f)) return read_field(f, w.record.data());
  // A pending memo text wins over the block the record names, so a value just put is read back.
  // Block 0 or a missing memo file reads as an empty memo.
  if (auto it = w.pending_memos.find(index); it != w.pending_memos.end())
    return Value::memo(it->second);
  MemoFile* memo = w.table->memo();
  const std::uint32_t block = memo_block(f, w.record.data());
  return Value::memo(memo && block ? memo->read(block) : std::string());
}

}  // namespace table

// A position out of range or a closed area gives nil without an error, unlike the overload by
// name, which raises.
Value field_get(int pos) {
  WorkArea* w = current();
  if (!w || !w->table || pos < 1 || pos > static_cast<int>(w->table->fields().size())) return {};
  return read_value(*w, static_cast<std::size_t>(pos - 1));
}

namespace {

WorkArea* area_or_raise(std::string_view name) {
  WorkArea* w = area_for_alias(name);
  if (w) return w;
  ErrorInfo e;
  e.gen_code = EG_NOALIAS;
  e.sub_code = 1002;
  e.operation = upper(trim(name));
  e.can_default = true;
  e.can_substitute = true;
  raise(e);
  return nullptr;
}

int field_index_or_raise(WorkArea& w, std::string_view field) {
  // field_pos() searches the current area, so w has to be current during the lookup.
  AreaScope scope(w.number);
  if (const int pos = field_pos(field)) return pos;
  ErrorInfo e;
  e.gen_code = EG_NOVAR;
  e.sub_code = 1003;
  e.operation = upper(trim(field));
  e.can_default = true;
  e.can_substitute = true;
  raise(e);
  return 0;
}

}  // namespace

Value field_get(std::string_view alias_name, std::string_view field) {
  WorkArea* w = area_or_raise(alias_name);
  if (!w) return {};
  const int pos = field_index_or_raise(*w, field);
  return pos ? read_value(*w, static_cast<std::size_t>(pos - 1)) : Value();
}

void field_put(std::string_view alias_name, std::string_view field, const Value& v) {
  WorkArea* w = area_or_raise(alias_name);
  if (!w) return;
  if (const int pos = field_index_or_raise(*w, field)) {
    // The put by position takes no area, so the target is made current around it as well.
    AreaScope scope(w->number);
    field_put(pos, v);
  }
}

namespace {

void use_area_export(Args a) { db_use_area(options_from<UseOptions>(a)); }
Value create_export(std::string_view file, const Value& structure, std::string_view driver,
                    std::optional<bool> open_new, std::string_view alias_name) {
  db_create(file, structure, driver, open_new, alias_name);
  return {};
}
Value select_export(const Value& which) { return select(which); }
void select_area_export(const Value& which) { db_select_area(which); }
// No argument becomes 0, which alias() takes as the current area.
std::string alias_export(std::optional<int> n) { return alias(n.value_or(0)); }
Value info_export(int what) { return db_info(what); }
// field_get is overloaded, so this wrapper picks out the form that takes a position.
Value fieldget_export(int pos) { return field_get(pos); }
Value fieldpos_export(std::string_view name) { return field_pos(name); }

}  // namespace

const xb::Exports exports{
    xb::function<use_area_export>("DBUSEAREA"),
    xb::function<create_export>("DBCREATE"),
    xb::function<db_close_area>("DBCLOSEAREA"),
    xb::function<db_close_all>("DBCLOSEALL"),
    xb::function<select_export>("SELECT"),
    xb::function<select_area_export>("DBSELECTAREA"),
    xb::function<alias_export>("ALIAS"),
    xb::function<used>("USED"),
    xb::function<info_export>("DBINFO"),
    xb::function<rdd_name>("RDDNAME"),
    xb::function<fcount>("FCOUNT"),
    xb::function<field_name>("FIELDNAME"),
    xb::function<field_name>("FIELD"),
    xb::function<fieldpos_export>("FIELDPOS"),
    xb::function<db_struct>("DBSTRUCT"),
    xb::function<fieldget_export>("FIELDGET"),
};

}  // namespace xb
