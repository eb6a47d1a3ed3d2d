// Feeds arbitrary bytes to the expression compiler: each input is compiled, asked for its TYPE
// (which evaluates it with errors trapped, running only built-in functions) and, when it
// compiles, made into a block and evaluated the same way.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "xbase/error.hpp"
#include "xbase/expr.hpp"
#include "xbase/memvar.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  xb::PrivateScope scope;  // what the text declares goes with it
  try {
    (void)xb::type_of(text);
    (void)xb::type_of("{|| " + std::string(text) + "}");
  } catch (const xb::Quit&) {
  }
  return 0;
}
