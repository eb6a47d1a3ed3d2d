// Names that compare without regard to ASCII case (functions, messages, classes), for the
// layer's own tables. Lookups take a string_view and allocate nothing.
#pragma once

#include <cstdint>

#include <cstddef>
#include <string>
#include <string_view>

namespace xb::detail {

constexpr char upper_ascii(char c) noexcept { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

inline std::string upper_ascii(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = upper_ascii(c);
  return u;
}

struct CaseInsensitiveHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    // 64-bit FNV-1a in both widths; a 32-bit size_t takes the low half.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(upper_ascii(c))) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

struct CaseInsensitiveEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
    return true;
  }
};

}  // namespace xb::detail
