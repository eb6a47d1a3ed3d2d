/*
 * Walks a GIF's blocks and cuts the bytes into views, one control and image pair per frame, from
 * which single-frame files are put together again. split_gif moves one Reader forward through the
 * header and then block by block to the trailer; the reader's position is the state its helpers
 * share. A helper that returns false may have moved it already, so the walk is given up there.
 */
#include "controls/gif_blocks.hpp"

#include <cstdint>

namespace velmora {
namespace {

constexpr unsigned char extension = 0x21;
constexpr unsigned char image_separator = 0x2C;
constexpr unsigned char trailer = 0x3B;
constexpr unsigned char control_label = 0xF9;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::size_t at() const noexcept { return at_; }
  // Compares with the bytes left, so that a huge n cannot wrap a sum. at_ moves only in skip(),
  // after this check, and so never passes the end.
  bool has(std::size_t n) const noexcept { return n <= bytes_.size() - at_; }
  // Unchecked: has(offset + 1) must hold first.
  unsigned char byte(std::size_t offset = 0) const noexcept {
    return static_cast<unsigned char>(bytes_[at_ + offset]);
  }
  bool skip(std::size_t n) noexcept {
    if (!has(n)) return false;
    at_ += n;
    return true;
  }
  /// Data sub-blocks up to and including the terminating empty one.
  bool skip_sub_blocks() noexcept {
    for (;;) {
      if (!has(1)) return false;
      const std::size_t size = byte();
      if (!skip(1 + size)) return false;
      if (size == 0) return true;
    }
  }
  std::string_view since(std::size_t start) const noexcept {
    return bytes_.substr(start, at_ - start);
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// With flag 0x80 set, the low three bits n mean 2^(n+1) entries of 3 bytes: 0x87 gives 3 * (2 <<
// 7) = 768.
std::size_t colour_table_size(unsigned char flags) {
  return (flags & 0x80) ? 3u * (2u << (flags & 0x07)) : 0;
}

bool read_header(Reader& r) {
  if (!r.has(13)) return false;
  const std::string_view signature{"GIF8"};
  for (std::size_t i = 0; i < signature.size(); ++i)
    if (r.byte(i) != static_cast<unsigned char>(signature[i])) return false;
  if ((r.byte(4) != '7' && r.byte(4) != '9') || r.byte(5) != 'a') return false;
  const unsigned char flags = r.byte(10);
  return r.skip(13) && r.skip(colour_table_size(flags));
}

// After the separator: position and size (8 bytes), flags, the local colour table, the
// code size and the data.
bool read_image(Reader& r) {
  if (!r.has(9)) return false;
  const unsigned char flags = r.byte(8);
  return r.skip(9) && r.skip(colour_table_size(flags)) && r.skip(1) && r.skip_sub_blocks();
}

}  // namespace

std::optional<GifSplit> split_gif(std::string_view bytes) {
  Reader r(bytes);
  if (!read_header(r)) return std::nullopt;
  GifSplit split{bytes.substr(0, r.at()), {}};
  GifFrame pending;
  for (;;) {
    if (!r.has(1)) return std::nullopt;  // no trailer: cut short
    const std::size_t start = r.at();
    const unsigned char kind = r.byte();
    if (kind == trailer) break;
    if (kind == image_separator) {
      if (!r.skip(1) || !read_image(r)) return std::nullopt;
      pending.image = r.since(start);
      split.frames.push_back(pending);
      // A control extension serves just the next image, so it is cleared here.
      pending = GifFrame{};
    } else if (kind == extension) {
      if (!r.has(2)) return std::nullopt;
      const unsigned char label = r.byte(1);
      if (!r.skip(2) || !r.skip_sub_blocks()) return std::nullopt;
      if (label == control_label) {
        pending.control = r.since(start);
        // substr(1) drops the introducer 0x21, as the delay is counted from the label. A control
        // extension without data gives 0.
        pending.delay = gif_frame_delay(pending.control.substr(1), 1);
      }
    } else {
      return std::nullopt;
    }
  }
  if (split.frames.empty()) return std::nullopt;
  return split;
}

std::string gif_frame_file(const GifSplit& split, std::size_t frame) {
  std::string file;
  gif_frame_file(split, frame, file);
  return file;
}

void gif_frame_file(const GifSplit& split, std::size_t frame, std::string& into) {
  // at() throws on a bad index before the buffer is touched.
  const GifFrame& f = split.frames.at(frame);
  into.clear();
  into.reserve(split.header.size() + f.control.size() + f.image.size() + 1);
  into.append(split.header).append(f.control).append(f.image);
  into.push_back(static_cast<char>(trailer));
}

int gif_frame_delay(std::string_view block, int multiplier) {
  if (block.size() < 5) return 0;
  const auto low = static_cast<unsigned char>(block[3]);
  const auto high = static_cast<unsigned char>(block[4]);
  // Bytes 0x2C 0x01 give 300, or 3000 with the multiplier 10.
  return (low | (high << 8)) * multiplier;
}

}  // namespace velmora
