// Writing through a work area: field assignment, appends, deletion marks, commits. A changed
// record is written on any move, unlock, commit and close; every order follows it then.
#include <cstring>

#include "table/dbf_values.hpp"
#include "table/fault.hpp"
#include "table/workarea_state.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"

namespace xb {
namespace table {
namespace {

// The keys the record had and has now, per order: what changes, leaves and enters.
bool update_orders(WorkArea& w) {
  bool ok = true;
  std::vector<std::optional<std::string>> after;
  for (OrderSlot& s : w.orders) after.push_back(w.key_of(s));
  std::swap(w.record, w.original);
  std::vector<std::optional<std::string>> before;
  for (OrderSlot& s : w.orders) before.push_back(w.key_of(s));
  std::swap(w.record, w.original);
  for (std::size_t i = 0; i < w.orders.size(); ++i) {
    if (before[i] == after[i]) continue;
    Order& o = *w.orders[i].order;
    if (before[i]) ok = o.erase({*before[i], w.recno}) && ok;
    if (after[i]) ok = o.insert({*after[i], w.recno}) && ok;
    if (w.focus == i + 1) w.arrived.reset();
  }
  return ok;
}

// Whether the area may change its current record; raises when it may not.
bool may_write(WorkArea& w, std::string_view operation) {
  if (w.table->read_only()) {
    raise_table_error(EG_READONLY, kReadOnlyTable, operation, w.table->path());
    return false;
  }
  if (w.table->shared() && !w.file_locked && !w.is_locked(w.recno)) {
    raise_table_error(EG_UNLOCKED, kUnlocked, operation, w.table->path());
    return false;
  }
  return true;
}

void begin_change(WorkArea& w) {
  if (!w.dirty) w.original = w.record;
  w.dirty = true;
  w.invalidate_counts();
}

}  // namespace

bool WorkArea::flush() {
  if (!dirty || !table) return true;
  dirty = false;
  if (at_phantom()) return true;
  bool ok = true;
  // Memos first: a record never points to a memo that is not yet written.
  for (auto& [index, text] : pending_memos) {
    const Field& f = table->fields()[index];
    if (auto block = table->memo() ? table->memo()->write(text) : std::optional<std::uint32_t>(0)) {
      set_memo_block(f, record.data(), *block);
    } else {
      ok = false;
    }
  }
  pending_memos.clear();
  ok = table->write(recno, record.data()) && ok;
  ok = update_orders(*this) && ok;
  original.clear();
  return ok;
}

}  // namespace table

using namespace table;

void field_put(int pos, const Value& v) {
  WorkArea* w = current_in_use("FIELDPUT");
  if (!w) return;
  if (pos < 1 || pos > static_cast<int>(w->table->fields().size())) {
    raise_table_error(EG_ARG, 1001, "FIELDPUT", w->table->path());
    return;
  }
  if (w->at_phantom()) return;  // the phantom record takes no values
  if (!may_write(*w, "FIELDPUT")) return;
  const std::size_t index = static_cast<std::size_t>(pos - 1);
  const Field& f = w->table->fields()[index];
  if (is_memo_field(f)) {
    if (!v.is_string()) {
      raise_table_error(EG_DATATYPE, kDataType, "FIELDPUT", w->table->path());
      return;
    }
    begin_change(*w);
    w->pending_memos[index] = std::string(v.as_string());
    return;
  }
  // Into a scratch copy of the field first: the first change keeps the record as it was.
  static thread_local std::vector<char> scratch;
  scratch.resize(f.width);
  switch (write_field(f, v, scratch.data())) {
    case PutResult::Ok:
      begin_change(*w);
      std::memcpy(w->record.data() + f.offset, scratch.data(), f.width);
      return;
    case PutResult::WrongType:
      raise_table_error(EG_DATATYPE, kDataType, "FIELDPUT", w->table->path());
      return;
    case PutResult::TooWide:
      raise_table_error(EG_DATAWIDTH, kDataWidth, "FIELDPUT", w->table->path());
      return;
    case PutResult::NotWritable:
      raise_table_error(EG_UNSUPPORTED, kDataType, "FIELDPUT", w->table->path());
      return;
  }
}

bool db_append(bool release_locks) {
  WorkArea* w = current_in_use("DBAPPEND");
  if (!w) return false;
  w->flush();
  if (w->table->read_only()) {
    raise_table_error(EG_READONLY, kReadOnlyTable, "DBAPPEND", w->table->path());
    return false;
  }
  if (release_locks && w->table->shared()) w->release_record_locks();
  const std::vector<char>& blank = w->table->blank_record();
  bool conflict = false;
  const std::uint32_t n = w->table->append(blank.data(), conflict);
  if (n == 0) {
    if (conflict) {
      raise_table_error(EG_APPENDLOCK, kAppendLockFailed, "DBAPPEND", w->table->path());
      set_net_err(true);
    }
    return false;
  }
  set_net_err(false);
  if (w->table->shared() && !w->file_locked)  // the append locked it
    w->locks.insert(std::lower_bound(w->locks.begin(), w->locks.end(), n), n);
  w->record = blank;
  w->recno = n;
  w->bof = w->eof = w->found = false;
  w->arrived.reset();
  // The blank record enters every order now; later writes move its keys.
  for (OrderSlot& s : w->orders) {
    if (auto k = w->key_of(s)) s.order->insert({*k, n});
    if (s.order->in_memory()) s.covered = std::max(s.covered, n);
  }
  w->invalidate_counts();
  w->after_move();
  return true;
}

namespace {
void mark_deleted(std::string_view operation, char flag) {
  WorkArea* w = current_in_use(operation);
  if (!w || w->at_phantom() || !may_write(*w, operation)) return;
  if (w->record[0] == flag) return;
  begin_change(*w);
  w->record[0] = flag;
}
}  // namespace

void db_delete() { mark_deleted("DBDELETE", '*'); }
void db_recall() { mark_deleted("DBRECALL", ' '); }

void db_commit() {
  WorkArea* w = current_in_use("DBCOMMIT");
  if (!w) return;
  w->flush();
  if (!w->table->read_only() && !w->table->commit()) raise_fault(write_fault(w->table->path(), 0));
}

void db_commit_all() {
  for (int n : used_areas()) {
    AreaScope scope(n);
    db_commit();
  }
}

namespace {
Value fieldput_export(int pos, const Value& v) {
  field_put(pos, v);
  return v;
}
void append_export(std::optional<bool> release) { db_append(release.value_or(true)); }
}  // namespace

const xb::Exports exports{
    xb::function<fieldput_export>("FIELDPUT"), xb::function<append_export>("DBAPPEND"),
    xb::function<db_delete>("DBDELETE"),       xb::function<db_recall>("DBRECALL"),
    xb::function<db_commit>("DBCOMMIT"),       xb::function<db_commit_all>("DBCOMMITALL"),
};

}  // namespace xb
