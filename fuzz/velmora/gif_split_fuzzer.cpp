// The GIF splitter on any bytes: a file is split or refused, and each frame it gives is a
// whole GIF of its own that splits again into one frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "controls/gif_blocks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto split = velmora::split_gif(bytes);
  if (!split) return 0;
  for (std::size_t f = 0; f < split->frames.size(); ++f) {
    const std::string file = velmora::gif_frame_file(*split, f);
    const auto again = velmora::split_gif(file);
    if (!again || again->frames.size() != 1) std::abort();
  }
  return 0;
}
