// The byte layouts of the bitmap files the toolkit writes itself: a 24-bit bottom-up BMP and an
// .ico with uncompressed images. Pure, so that each field is checked without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

/// Bytes in one row of a device-independent bitmap: padded to a multiple of four.
std::int64_t dib_row_bytes(std::int64_t width, int bits_per_pixel);

/// The 54 bytes before the pixels of a 24-bit bottom-up BMP; nothing for an empty bitmap or one
/// whose file would pass 4 GiB.
std::optional<std::string> bmp_24_header(int width, int height);

/// What the .ico writer knows of one icon's colour and mask bitmaps.
struct IconImage {
  int width = 0, height = 0;  // of the colour bitmap
  int planes = 1, bits = 32;
  std::int64_t colour_bytes = 0, mask_bytes = 0;  // padded rows times height
};

/// The 40-byte header that stands before an icon's pixels.
std::string ico_image_header(const IconImage& image);
/// The 16-byte directory entry of an icon whose image starts at `offset`.
std::string ico_directory_entry(const IconImage& image, std::uint32_t offset);
/// The 6-byte header of an .ico with `count` icons.
std::string ico_file_header(int count);

/// Appends a little-endian number of `bytes` bytes.
void put_le(std::string& out, std::uint64_t value, int bytes);

}  // namespace velmora
