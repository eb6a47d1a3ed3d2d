// Splitting an animated GIF costs in proportion to its size: 500 frames against 50, each frame
// a whole file of its own (10 MB in all for the large one).
#include <string>
#include <vector>

#include "controls/gif_blocks.hpp"
#include "harness.hpp"

namespace {

// A GIF of `frames` frames of about `frame_bytes` each: a control extension and an image whose
// data is filler sub-blocks (the splitter walks blocks without decoding them).
std::string make_gif(int frames, int frame_bytes) {
  std::string g = "GIF89a";
  g += std::string("\x10\x00\x10\x00\xF1\x00\x00", 7);
  g += std::string(12, '\x7F');
  const std::string chunk = std::string(1, '\xFF') + std::string(255, '\x21');
  for (int f = 0; f < frames; ++f) {
    g += std::string("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);
    g += std::string("\x2C\x00\x00\x00\x00\x10\x00\x10\x00\x00\x02", 11);
    for (int n = 0; n < frame_bytes / 256; ++n) g += chunk;
    g.push_back('\0');
  }
  g.push_back('\x3B');
  return g;
}

std::string small_gif, large_gif;

void split_all(const std::string& bytes) {
  const auto split = velmora::split_gif(bytes);
  std::size_t total = 0;
  for (std::size_t f = 0; split && f < split->frames.size(); ++f)
    total += velmora::gif_frame_file(*split, f).size();
  velmora::bench::keep(&total);
}

VELMORA_BENCH((velmora::bench::Pair{
    .work = "split a GIF of 500 frames, 10 MB (against 50 frames, 1 MB)",
    .target = 12,
    .figure = [] { split_all(large_gif); },
    .baseline = [] { split_all(small_gif); },
    .set_up =
        [] {
          small_gif = make_gif(50, 20 * 1024);
          large_gif = make_gif(500, 20 * 1024);
        }}));

}  // namespace
