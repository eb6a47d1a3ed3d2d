// The GDI resource tracker: every object the toolkit hands to xBase is noted with the chain of
// callers that made it, every delete through the toolkit removes it again, and with SET DEBUG on
// what is left at shut-down goes to "checkres.txt" beside the program.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

struct TrackedResource {
  std::string type;  // "BMP", "BRUSH", "FONT", "ICON", "IMAGELIST", "REGION"
  std::int64_t handle = 0;
  std::string creator;  // "MAIN(10)->..." innermost first
};

/// Entries in creation order; adding and removing cost the same however many are alive.
class ResourceTracker {
 public:
  void add(std::int64_t handle, std::string type, std::string creator);
  /// Removes the oldest entry of the handle; nothing when there is none.
  void remove(std::int64_t handle);
  std::vector<TrackedResource> entries() const;
  std::size_t size() const noexcept { return order_.size(); }
  void clear();

 private:
  using Entries = std::list<TrackedResource>;
  Entries order_;
  std::unordered_map<std::int64_t, std::vector<Entries::iterator>> by_handle_;
};

ResourceTracker& resource_tracker();

/// The callers from a level of the shadow stack up: "NAME(line)->NAME(line)"; "" when none.
std::string caller_chain(int from_level);

/// What a native creator calls: QVADDRESOURCE by name with the handle and the type (the
/// application may put its own tracker in the way).
void track_resource_add(std::int64_t handle, std::string_view type);
/// What a native delete calls first: QVDELRESOURCE by name.
void track_resource_delete(std::int64_t handle);

/// CHECKRES: writes the objects still alive to "checkres.txt" beside the program.
void check_resources();

}  // namespace velmora
