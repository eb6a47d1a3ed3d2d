// Names of fields, aliases and orders: compared without regard to case, given with blanks.
#pragma once

#include <string>
#include <string_view>

#include "case_insensitive.hpp"

namespace xb::table {

inline bool same_name(std::string_view a, std::string_view b) {
  return detail::CaseInsensitiveEqual{}(a, b);
}

inline std::string trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

inline std::string upper(std::string_view s) { return detail::upper_ascii(s); }

}  // namespace xb::table
