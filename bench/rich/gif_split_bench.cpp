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

// Ten small files taken in turn, so that the small one is as far from the cache as the large.
std::vector<std::string> small_gifs;
std::string large_gif;
std::size_t next_small = 0;
const std::string& small_gif() { return small_gifs[next_small++ % small_gifs.size()]; }

void set_up() {
  for (int i = 0; i < 10; ++i) small_gifs.push_back(make_gif(50, 20 * 1024));
  large_gif = make_gif(500, 20 * 1024);
}

void walk(const std::string& bytes) {
  const auto split = velmora::split_gif(bytes);
  velmora::bench::keep(&split);
}

// Each frame made in turn in one buffer, as the loader writes them one file after another.
void frames_of(const std::string& bytes) {
  static std::string frame;
  const auto split = velmora::split_gif(bytes);
  std::size_t total = 0;
  for (std::size_t f = 0; split && f < split->frames.size(); ++f) {
    velmora::gif_frame_file(*split, f, frame);
    total += frame.size();
  }
  velmora::bench::keep(&total);
}

// The least any split can do: touch every byte of the file once.
void copy_once(const std::string& bytes) {
  static std::string copy;
  copy.assign(bytes);
  velmora::bench::keep(copy.data());
}

VELMORA_BENCH((velmora::bench::Pair{
    .work = "split a GIF of 500 frames, 10 MB (against 50 frames, 1 MB)",
    .target = 12,
    .figure = [] { walk(large_gif); },
    .baseline = [] { walk(small_gif()); },
    .set_up = set_up}));

VELMORA_BENCH((velmora::bench::Pair{
    .work = "the 500 frame files of a 10 MB GIF (against copying its bytes once)",
    .target = 1.5,
    .figure = [] { frames_of(large_gif); },
    .baseline = [] { copy_once(large_gif); }}));

}  // namespace
