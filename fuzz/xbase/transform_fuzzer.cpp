// Feeds arbitrary bytes to TRANSFORM: the first byte picks the kind of value, the rest is the
// value's text and, after a NUL, the picture.
#include <cstddef>
#include <cstdint>

#include "xbase/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  xb::transform_fuzz_one(data, size);
  return 0;
}
