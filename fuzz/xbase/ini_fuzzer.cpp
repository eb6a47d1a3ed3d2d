// Feeds arbitrary bytes to the INI reader with each set of options. What it reads must write
// out as text that reads back into the same sections, keys and values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "xbase/ini.hpp"
#include "xbase/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool case_sensitive : {false, true}) {
    for (bool auto_main : {true, false}) {
      for (std::string_view splitters : {"=", ":="}) {
        const xb::IniReadOptions read{case_sensitive, splitters, auto_main};
        const xb::Hash ini = xb::ini_read_text(text, read);
        const std::string written = xb::ini_write_text(ini, {.auto_main = auto_main});
        const xb::Hash back = xb::ini_read_text(written, read);
        if (xb::json_encode(back) != xb::json_encode(ini)) __builtin_trap();
      }
    }
  }
  return 0;
}
