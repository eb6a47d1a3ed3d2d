// A compact text of a value for comparing results in tests: {1, "a", NIL, .T.}, {"k"=>1}.
#pragma once

#include <string>

#include <fmt/format.h>

#include "xbase/array.hpp"
#include "xbase/hash.hpp"

namespace xb::testing {

// Calls itself for the items of arrays and hashes, so nested values come out in the same form.
inline std::string text_of(const Value& v) {
  switch (v.type()) {
    case Type::Nil: return "NIL";
    case Type::Logical: return v.as_bool() ? ".T." : ".F.";
    case Type::Number: {
      if (v.is_integer()) return fmt::format("{}", v.as_int());
      const int decimals = v.format().decimals;
      // Set decimals are kept, so 12.5 with two decimals gives "12.50" and differs from a plain
      // 12.5.
      return decimals == NumberFormat::unset ? fmt::format("{}", v.as_double())
                                             : fmt::format("{:.{}f}", v.as_double(), decimals);
    }
    case Type::String: return fmt::format("\"{}\"", v.as_string());
    case Type::Array: {
      std::string s = "{";
      for (const Value& item : v.array_data()->items)
        s += (s.size() > 1 ? ", " : "") + text_of(item);
      return s + "}";
    }
    case Type::Hash: {
      const HashData& h = *v.hash_data();
      // Keeps an empty hash apart from an empty array, which gives "{}".
      if (h.size() == 0) return "{=>}";
      std::string s = "{";
      for (std::size_t i = 0; i < h.size(); ++i)
        s += (i ? ", " : "") + text_of(h.entry(i).first) + "=>" + text_of(h.entry(i).second);
      return s + "}";
    }
    // Other kinds show only their letter, so two different dates both give "D" and cannot be told
    // apart by this text.
    default: return std::string(1, v.type_letter());
  }
}

}  // namespace xb::testing
