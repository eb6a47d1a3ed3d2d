// One libFuzzer target for each reader; FUZZ_KIND names it at compile time.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "table_exercise.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = "/tmp/velmora_fuzz_" + std::to_string(getpid());
  xb::fuzz::exercise(FUZZ_KIND, data, size, folder);
  return 0;
}
