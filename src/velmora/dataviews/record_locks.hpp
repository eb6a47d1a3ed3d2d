// Locks with a bounded retry (the retry time is SETNETDELAY's, one second by default).
#pragma once

#include <optional>

namespace velmora {

/// NETLOCK: 1 locks the current record (with `release`, the other locks go), 2 the file, 3
/// appends a blank record; tried every quarter second until the time is up. No attempt is made
/// when the time is 0 or less.
bool net_lock(int type, bool release = false, std::optional<double> seconds = {});
/// NETRECLOCK: the current record.
bool net_rec_lock(std::optional<double> seconds = {});
/// NETAPPEND: a blank record, appended in natural order, which stays locked until the next
/// unlock.
bool net_append(std::optional<double> seconds = {}, std::optional<bool> release = {});

}  // namespace velmora
