#include "core/resource_tracker.hpp"

#include <cstdio>

#include <fmt/format.h>

#include "core/names_list.hpp"
#include "core/platform.hpp"
#include "core/registry.hpp"
#include "xbase/exports.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"

namespace velmora {

void ResourceTracker::add(std::int64_t handle, std::string type, std::string creator) {
  order_.push_back({std::move(type), handle, std::move(creator)});
  by_handle_[handle].push_back(std::prev(order_.end()));
}

void ResourceTracker::remove(std::int64_t handle) {
  const auto it = by_handle_.find(handle);
  if (it == by_handle_.end()) return;
  std::vector<Entries::iterator>& same = it->second;
  order_.erase(same.front());
  same.erase(same.begin());
  if (same.empty()) by_handle_.erase(it);
}

std::vector<TrackedResource> ResourceTracker::entries() const {
  return {order_.begin(), order_.end()};
}

void ResourceTracker::clear() {
  order_.clear();
  by_handle_.clear();
}

ResourceTracker& resource_tracker() {
  static ResourceTracker tracker;
  return tracker;
}

std::string caller_chain(int from_level) {
  std::string chain;
  for (int level = from_level; !xb::proc_name(level).empty(); ++level) {
    if (!chain.empty()) chain += "->";
    chain += fmt::format("{}({})", xb::proc_name(level), xb::proc_line(level));
  }
  return chain;
}

void track_resource_add(std::int64_t handle, std::string_view type) {
  xb::call("QVADDRESOURCE", handle, type);
}

void track_resource_delete(std::int64_t handle) { xb::call("QVDELRESOURCE", handle); }

void check_resources() {
  const std::string report = beside_program("checkres.txt");
  global_set("_QVL_LOGFILE", report);  // the log file keeps the report's name afterwards
  std::remove(report.c_str());
  // Written as the log file writes: each line starts with a line end and ends with a tab.
  const bool logging = !registry_installed() || slot(Slot::error_log_active).as_bool();
  if (!logging) return;
  const std::string program = program_path();
  std::string text;
  for (const TrackedResource& r : resource_tracker().entries()) {
    if (r.handle == 0) continue;
    text += fmt::format("\r\n{} -- {},{},{}\t", program, r.type, r.handle, r.creator);
  }
  if (text.empty()) return;
  text += fmt::format("\r\n{} -- {}\t", program, std::string(99, '='));
  if (std::FILE* f = std::fopen(report.c_str(), "ab")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

namespace {

// Level 0 is this function, 1 the native that made the object, 2 the function that called the
// native (as a rule a definer): the chain starts with that one's caller.
void add_resource(std::int64_t handle, std::string_view type) {
  resource_tracker().add(handle, std::string(type), caller_chain(3));
}
void delete_resource(std::int64_t handle) { resource_tracker().remove(handle); }

}  // namespace

const xb::Exports resource_tracker_exports{
    xb::function<add_resource>("QVADDRESOURCE"),
    xb::function<delete_resource>("QVDELRESOURCE"),
    xb::function<check_resources>("CHECKRES"),
};

}  // namespace velmora
