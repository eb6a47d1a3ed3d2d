// Feeds arbitrary bytes to the JSON reader. Whatever it accepts must encode, plainly and
// indented, into text that reads back and encodes to the very same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "xbase/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<xb::JsonDecoded> first = xb::json_decode(text);
  if (!first) return 0;
  if (first->used == 0 || first->used > text.size()) __builtin_trap();
  for (int indent : {0, 2}) {
    const std::string once = xb::json_encode(first->value, indent);
    const std::optional<xb::JsonDecoded> again = xb::json_decode(once);
    if (!again || again->used != once.size()) __builtin_trap();
    if (xb::json_encode(again->value, indent) != once) __builtin_trap();
  }
  return 0;
}
