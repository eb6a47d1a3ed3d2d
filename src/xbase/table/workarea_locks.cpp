// Record and table locks of a work area. A lock attempt never waits and never raises: the
// caller retries (the retry loops of applications wait between tries). What is written goes
// to the file before a lock is released.
#include <algorithm>

#include "table/workarea_state.hpp"
#include "xbase/exports.hpp"

namespace xb {
namespace table {
namespace {

bool net_error = false;

// A lock just taken makes the record current again as the file has it.
void reread_if_current(WorkArea& w, std::uint32_t n) {
  if (w.recno == n && !w.at_phantom() && !w.dirty) w.load(n);
}

}  // namespace

void set_net_err(bool value) { net_error = value; }

bool WorkArea::is_locked(std::uint32_t n) const {
  return std::binary_search(locks.begin(), locks.end(), n);
}

void WorkArea::release_record_locks() {
  flush();
  for (std::uint32_t n : locks) table->unlock_record(n);
  locks.clear();
}

}  // namespace table

using namespace table;

bool db_rlock(std::optional<int> which) {
  WorkArea* w = current_in_use("DBRLOCK");
  if (!w) return false;
  const std::uint32_t n = which ? static_cast<std::uint32_t>(std::max(0, *which)) : w->recno;
  if (!which) {
    // Without a number: the other locks go first, and a lock this area holds stays.
    w->flush();
    for (std::uint32_t held : w->locks)
      if (held != n) w->table->unlock_record(held);
    const bool kept = w->is_locked(n);
    w->locks.clear();
    if (kept) w->locks.push_back(n);
  }
  if (w->file_locked || w->is_locked(n)) {
    reread_if_current(*w, n);
    return true;
  }
  if (n == 0 || n > w->table->count()) {
    w->refresh();
    if (n == 0 || n > w->table->count()) return false;
  }
  if (w->table->lock_record(n) != LockState::Locked) return false;
  w->locks.insert(std::lower_bound(w->locks.begin(), w->locks.end(), n), n);
  reread_if_current(*w, n);
  return true;
}

bool rlock() { return db_rlock(); }

void db_runlock(std::optional<int> which) {
  WorkArea* w = current();
  if (!w || !w->table) return;
  w->flush();
  if (!which) {
    w->release_record_locks();
    return;
  }
  const auto n = static_cast<std::uint32_t>(std::max(0, *which));
  auto it = std::lower_bound(w->locks.begin(), w->locks.end(), n);
  if (it == w->locks.end() || *it != n) return;
  w->table->unlock_record(n);
  w->locks.erase(it);
}

void db_unlock() {
  WorkArea* w = current();
  if (!w || !w->table) return;
  w->release_record_locks();
  if (w->file_locked) w->table->unlock_file();
  w->file_locked = false;
}

void db_unlock_all() {
  for (int n : used_areas()) {
    AreaScope scope(n);
    db_unlock();
  }
}

Array db_rlock_list() {
  Array out;
  if (WorkArea* w = current(); w && w->table)
    for (std::uint32_t n : w->locks) out.push_back(static_cast<int>(n));
  return out;
}

bool flock() {
  WorkArea* w = current_in_use("FLOCK");
  if (!w) return false;
  if (w->file_locked) return true;
  w->flush();
  LockState s = w->table->lock_file();
  if (s == LockState::Conflict && !w->locks.empty()) {
    // Some systems refuse a range that overlaps this handle's own record locks: give those
    // up and try once more, taking them back if someone else is in the way.
    const std::vector<std::uint32_t> mine = w->locks;
    for (std::uint32_t n : mine) w->table->unlock_record(n);
    s = w->table->lock_file();
    if (s != LockState::Locked) {
      w->locks.clear();
      for (std::uint32_t n : mine)
        if (w->table->lock_record(n) == LockState::Locked) w->locks.push_back(n);
    }
  }
  if (s != LockState::Locked) return false;
  w->locks.clear();  // the table lock stands for them
  w->file_locked = true;
  w->refresh();
  reread_if_current(*w, w->recno);
  return true;
}

bool net_err(std::optional<bool> value) {
  if (value) net_error = *value;
  return net_error;
}

namespace {
bool rlock_export(std::optional<int> n) { return db_rlock(n); }
void runlock_export(std::optional<int> n) { db_runlock(n); }
bool neterr_export(std::optional<bool> v) { return net_err(v); }
}  // namespace

const xb::Exports exports{
    xb::function<rlock_export>("DBRLOCK"),
    xb::function<rlock>("RLOCK"),
    xb::function<runlock_export>("DBRUNLOCK"),
    xb::function<db_unlock>("DBUNLOCK"),
    xb::function<db_unlock_all>("DBUNLOCKALL"),
    xb::function<db_rlock_list>("DBRLOCKLIST"),
    xb::function<flock>("FLOCK"),
    xb::function<neterr_export>("NETERR"),
};

}  // namespace xb
