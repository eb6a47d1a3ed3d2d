// Small GIF files made byte by byte, for the splitter's tests, its fuzzer's seeds and the
// animated picture's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::test {

/// A GIF of `colours.size()` frames of width x height pixels, each frame one colour of the
/// global table ({r, g, b} packed as 0xRRGGBB), with a graphic control extension of the delay
/// (hundredths) unless `with_control` is false. `noise` puts the bytes 00 21 F9 inside each
/// image's data and a non-zero last byte in the colour table.
inline std::string make_gif(const std::vector<std::uint32_t>& colours, int delay = 10,
                            bool with_control = true, int width = 8, int height = 8,
                            bool noise = false) {
  std::string g = "GIF89a";
  auto byte = [&](int b) { g.push_back(static_cast<char>(b & 0xFF)); };
  auto word = [&](int w) {
    byte(w);
    byte(w >> 8);
  };
  word(width);
  word(height);
  byte(0xF1);  // global table of 4 entries
  byte(0);
  byte(0);
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t c = i < static_cast<int>(colours.size()) ? colours[i] : 0x000000;
    byte(static_cast<int>(c >> 16));
    byte(static_cast<int>(c >> 8));
    byte(static_cast<int>(noise && i == 3 ? 0x5A : c));
  }
  for (std::size_t f = 0; f < colours.size(); ++f) {
    if (with_control) {
      byte(0x21);
      byte(0xF9);
      byte(4);
      byte(0);
      word(delay);
      byte(0);
      byte(0);
    }
    byte(0x2C);
    word(0);
    word(0);
    word(width);
    word(height);
    byte(0);
    // LZW with a code size of 2: clear, then the pixel index in 3-bit codes, then end. The
    // plain uncompressed way: every pixel a literal, with a clear code each 2 pixels.
    byte(2);
    std::vector<int> codes;
    const int pixels = width * height;
    for (int p = 0; p < pixels; ++p) {
      if (p % 2 == 0) codes.push_back(4);  // clear: the code width stays 3 bits
      codes.push_back(static_cast<int>(f % 4));
    }
    codes.push_back(5);  // end of information
    std::string data;
    int bits = 0, acc = 0;
    for (int code : codes) {
      acc |= code << bits;
      bits += 3;
      while (bits >= 8) {
        data.push_back(static_cast<char>(acc & 0xFF));
        acc >>= 8;
        bits -= 8;
      }
    }
    if (bits > 0) data.push_back(static_cast<char>(acc & 0xFF));
    if (noise) {
      // A sub-block of its own before the data would not decode: put the bytes in a second
      // sub-block after the end code, where decoders stop reading.
      data += std::string("\x00\x21\xF9", 3);
    }
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::string part = data.substr(at, 255);
      byte(static_cast<int>(part.size()));
      g += part;
    }
    byte(0);
  }
  byte(0x3B);
  return g;
}

}  // namespace velmora::test
