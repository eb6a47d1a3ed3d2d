#include "graphics/bitmap_files.hpp"

namespace velmora {

void put_le(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::int64_t dib_row_bytes(std::int64_t width, int bits_per_pixel) {
  return (width * bits_per_pixel + 31) / 32 * 4;
}

std::optional<std::string> bmp_24_header(int width, int height) {
  if (width <= 0 || height == 0) return std::nullopt;
  const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  const std::int64_t pixels = dib_row_bytes(width, 24) * rows;
  if (pixels + 54 > 0xFFFFFFFFLL) return std::nullopt;
  std::string h;
  h.reserve(54);
  h += "BM";
  put_le(h, static_cast<std::uint64_t>(pixels + 54), 4);
  put_le(h, 0, 4);   // two reserved words
  put_le(h, 54, 4);  // offset of the pixels
  put_le(h, 40, 4);
  put_le(h, static_cast<std::uint32_t>(width), 4);
  put_le(h, static_cast<std::uint32_t>(height), 4);
  put_le(h, 1, 2);
  put_le(h, 24, 2);
  h.append(24, '\0');  // compression, image size, resolutions, colours
  return h;
}

std::string ico_image_header(const IconImage& image) {
  std::string h;
  put_le(h, 40, 4);
  put_le(h, static_cast<std::uint32_t>(image.width), 4);
  put_le(h, static_cast<std::uint32_t>(2 * image.height), 4);
  put_le(h, static_cast<std::uint32_t>(image.planes), 2);
  put_le(h, static_cast<std::uint32_t>(image.bits), 2);
  put_le(h, 0, 4);
  put_le(h, static_cast<std::uint32_t>(image.colour_bytes + image.mask_bytes), 4);
  h.append(16, '\0');
  return h;
}

std::string ico_directory_entry(const IconImage& image, std::uint32_t offset) {
  std::string e;
  put_le(e, static_cast<std::uint32_t>(image.width) & 0xFF, 1);
  put_le(e, static_cast<std::uint32_t>(image.height) & 0xFF, 1);
  const int depth = image.bits * image.planes;
  put_le(e, image.bits < 8 ? (1U << depth) & 0xFF : 0, 1);
  put_le(e, 0, 1);
  put_le(e, static_cast<std::uint32_t>(image.planes), 2);
  put_le(e, static_cast<std::uint32_t>(image.bits), 2);
  put_le(e, static_cast<std::uint32_t>(image.colour_bytes + image.mask_bytes + 40), 4);
  put_le(e, offset, 4);
  return e;
}

std::string ico_file_header(int count) {
  std::string h;
  put_le(h, 0, 2);
  put_le(h, 1, 2);
  put_le(h, static_cast<std::uint32_t>(count), 2);
  return h;
}

namespace {

unsigned byte_at(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }
unsigned big_endian16(const std::string& s, std::size_t i) {
  return byte_at(s, i) << 8 | byte_at(s, i + 1);
}
std::uint32_t big_endian32(const std::string& s, std::size_t i) {
  return static_cast<std::uint32_t>(big_endian16(s, i)) << 16 | big_endian16(s, i + 2);
}

bool is_frame_marker(unsigned m) { return (m >= 0xC0 && m <= 0xC3) || (m >= 0xC9 && m <= 0xCB); }

// Walks the segments of a JPEG from the first after the start-of-image marker to the frame
// header; camera files with an Exif segment first are walked as well as JFIF ones.
ImageFileSize jpeg_size(ReadAt read, void* file) {
  std::uint64_t at = 2;
  for (int segments = 0; segments < 100000; ++segments) {
    const std::string s = read(file, at, 9);
    if (s.size() < 2 || byte_at(s, 0) != 0xFF) return {};
    const unsigned marker = byte_at(s, 1);
    if (marker == 0xFF) {  // a fill byte before the marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return {};  // image data before any frame header
    if (s.size() < 4) return {};
    if (is_frame_marker(marker)) {
      if (s.size() < 9) return {};
      return {static_cast<int>(big_endian16(s, 7)), static_cast<int>(big_endian16(s, 5))};
    }
    const unsigned length = big_endian16(s, 2);
    if (length < 2) return {};
    at += length + 2;
  }
  return {};
}

}  // namespace

ImageFileSize image_file_size(ReadAt read, void* file) {
  const std::string head = read(file, 0, 24);
  if (head.size() < 24) return {};
  if (byte_at(head, 0) == 0xFF && byte_at(head, 1) == 0xD8 && byte_at(head, 2) == 0xFF)
    return jpeg_size(read, file);
  if (head.compare(0, 3, "GIF") == 0)
    return {static_cast<int>(byte_at(head, 6) | byte_at(head, 7) << 8),
            static_cast<int>(byte_at(head, 8) | byte_at(head, 9) << 8)};
  if (head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && head.compare(12, 4, "IHDR") == 0) {
    const std::uint32_t w = big_endian32(head, 16), h = big_endian32(head, 20);
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return {};
    return {static_cast<int>(w), static_cast<int>(h)};
  }
  return {};
}

namespace {

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::optional<std::size_t> packed_dib_pixels(const unsigned char* block, std::size_t size) {
  if (!block || size < 40) return std::nullopt;
  const std::uint32_t header = le32(block);
  if (header < 40 || header > size) return std::nullopt;
  const auto width = static_cast<std::int32_t>(le32(block + 4));
  const auto height = static_cast<std::int32_t>(le32(block + 8));
  const unsigned bits = block[14] | block[15] << 8;
  const std::uint32_t compression = le32(block + 16);
  const std::uint32_t used = le32(block + 32);
  if (width <= 0 || height == 0 || bits == 0 || bits > 32) return std::nullopt;
  std::uint64_t offset = header;
  constexpr std::uint32_t bit_fields = 3, alpha_bit_fields = 6;
  if (header == 40 && (compression == bit_fields || compression == alpha_bit_fields))
    offset += compression == bit_fields ? 12 : 16;  // the masks follow a short header
  std::uint64_t colours = used;
  if (colours == 0 && bits <= 8) colours = 1ULL << bits;
  if (colours > 256 && bits <= 8) return std::nullopt;
  offset += colours * 4;
  const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  const std::uint64_t pixels =
      compression == 0 || compression == bit_fields || compression == alpha_bit_fields
          ? static_cast<std::uint64_t>(dib_row_bytes(width, static_cast<int>(bits))) * rows
          : 0;
  if (offset + pixels > size) return std::nullopt;
  return static_cast<std::size_t>(offset);
}

}  // namespace velmora
