// Work areas: numbered areas over DBF tables, one of them selected, found by alias.
#pragma once

#include <string_view>

#include "xbase/value.hpp"

namespace xb {

/// The number of the area open under an alias (case-insensitive), 0 when none (SELECT(alias)).
int area_of_alias(std::string_view alias) noexcept;
/// The selected area's number (SELECT()).
int current_area() noexcept;
/// Selects an area by number (DBSELECTAREA(n)); 0 selects the lowest free one.
void select_area(int area);

/// Selects an area for its lifetime and restores the previous one.
class AreaScope {
 public:
  explicit AreaScope(int area) : previous_(current_area()) { select_area(area); }
  AreaScope(const AreaScope&) = delete;
  AreaScope& operator=(const AreaScope&) = delete;
  ~AreaScope() { select_area(previous_); }

 private:
  int previous_;
};

/// The 1-based position of a field in the selected area, 0 when it has none (FIELDPOS).
int field_pos(std::string_view name) noexcept;
/// FIELDGET / FIELDPUT in the selected area.
Value field_get(int pos);
void field_put(int pos, Value v);
/// alias->field, read and written: an unknown alias raises EG_NOALIAS, an unknown field
/// EG_NOVAR. An empty alias means the selected area.
Value field_get(std::string_view alias, std::string_view field);
void field_put(std::string_view alias, std::string_view field, Value v);

}  // namespace xb
