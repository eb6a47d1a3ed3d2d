// Record, file and append locks with a bounded retry, for the browse's edits and for
// applications. A lock that cannot be had within the retry time is a plain failure: the caller
// says so in its own words.
#include <algorithm>
#include <optional>

#include "dataviews/record_locks.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

double retry_seconds = 1;
bool last_result = false;

// A blank record, with the sharing failure of the append lock answered here (NETERR set), and
// every other error left to the application's error block.
bool append_blank(bool release) {
  const xb::Value outer = xb::error_block();
  const xb::ErrorBlockScope scope(xb::Block([outer](xb::Args a) -> xb::Value {
                                    if (xb::error_info(a[0]).gen_code == xb::EG_APPENDLOCK) {
                                      xb::net_err(true);
                                      return false;
                                    }
                                    return xb::eval_value(outer, a);
                                  }).value());
  xb::net_err(false);
  return xb::db_append(release) && !xb::net_err();
}

}  // namespace

bool net_lock(int type, bool release, std::optional<double> seconds) {
  last_result = false;
  auto attempt = [&] {
    switch (type) {
      case 1: return release ? xb::db_rlock() : xb::db_rlock(xb::rec_no());
      case 2: return xb::flock();
      case 3: return append_blank(release);
      default: return false;
    }
  };
  for (double left = seconds.value_or(retry_seconds); left > 0; left -= 0.25) {
    if (attempt()) {
      last_result = true;
      break;
    }
    xb::inkey(0.25);
  }
  return last_result;
}

bool net_rec_lock(std::optional<double> seconds) { return net_lock(1, false, seconds); }

bool net_append(std::optional<double> seconds, std::optional<bool> release) {
  const std::string order = xb::ord_set_focus(0);
  const bool appended = net_lock(3, release.value_or(true), seconds);
  if (!order.empty()) xb::ord_set_focus(order);
  return appended;
}

namespace {

// Deletes or recalls the current record under its lock. The database layer's NETERR speaks of
// opens and appends, never of locks, so an old failure there says nothing about this change.
bool change_locked(void (*change)()) {
  if (!net_lock(1, false, std::nullopt)) return false;
  change();
  xb::db_skip(0);
  xb::db_commit();
  return true;
}

bool net_file_lock(std::optional<double> seconds) { return net_lock(2, false, seconds); }
bool net_delete() { return change_locked(xb::db_delete); }
bool net_recall() { return change_locked(xb::db_recall); }

bool is_locked(std::optional<int> record) {
  const int wanted = record.value_or(xb::rec_no());
  const xb::Array locks = xb::db_rlock_list();
  return std::any_of(locks.begin(), locks.end(),
                     [wanted](const xb::Value& r) { return r.as_int() == wanted; });
}

bool net_error() { return !last_result; }

double set_net_delay(const xb::Value& seconds) {
  const double previous = retry_seconds;
  if (!seconds.is_nil()) retry_seconds = seconds.as_double();
  return previous;
}

bool net_lock_export(int type, bool release, std::optional<double> seconds) {
  return net_lock(type, release, seconds);
}

}  // namespace

const xb::Exports record_lock_exports{
    xb::function<net_lock_export>("NETLOCK"),   xb::function<net_rec_lock>("NETRECLOCK"),
    xb::function<net_file_lock>("NETFILELOCK"), xb::function<net_append>("NETAPPEND"),
    xb::function<net_delete>("NETDELETE"),      xb::function<net_recall>("NETRECALL"),
    xb::function<is_locked>("ISLOCKED"),        xb::function<net_error>("NETERROR"),
    xb::function<set_net_delay>("SETNETDELAY"),
};

}  // namespace velmora
