/*
 * Builds the headers of BMP and ICO files as byte strings, without touching a file or a display.
 * The header functions append their fields in file order through put_le, so the order of the calls
 * is the layout. Row sizes come from dib_row_bytes, and the ICO functions take the byte counts
 * that the caller has put in IconImage.
 */
#include "graphics/bitmap_files.hpp"

namespace velmora {

void put_le(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A row of 5 pixels at 24 bits has 120 bits: (120 + 31) / 32 gives 4 units of 4 bytes, 16 in all.
std::int64_t dib_row_bytes(std::int64_t width, int bits_per_pixel) {
  return (width * bits_per_pixel + 31) / 32 * 4;
}

std::optional<std::string> bmp_24_header(int width, int height) {
  if (width <= 0 || height == 0) return std::nullopt;
  // Widened before the negation, as the smallest int has no positive counterpart.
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
  // The height counts the colour rows and the mask rows together: 32 becomes 64.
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
  // A size of 256 does not fit in the byte and is stored as 0, which the format reads as 256.
  put_le(e, static_cast<std::uint32_t>(image.width) & 0xFF, 1);
  put_le(e, static_cast<std::uint32_t>(image.height) & 0xFF, 1);
  const int depth = image.bits * image.planes;
  // 4 bits in one plane give 16 colours; from 8 bits on the field is 0.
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

}  // namespace velmora
