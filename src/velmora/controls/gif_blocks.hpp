// The blocks of a GIF file, walked without decoding: an animated picture is split into one
// small GIF per frame (the header with the global colour table, the frame's own graphic
// control extension and image, and the trailer). A damaged file is refused, never read past
// its end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct GifFrame {
  std::string_view control;  ///< the frame's graphic control extension, or empty
  std::string_view image;    ///< the image descriptor, its colour table and its data
  int delay = 0;             ///< hundredths of a second, from the control extension
};

/// A split file: views into the bytes it was made from, so that the bytes must outlive it.
struct GifSplit {
  std::string_view header;  ///< signature, screen descriptor and global colour table
  std::vector<GifFrame> frames;
};

/// The frames of a GIF; nothing when the bytes are not a whole GIF (bad signature, a block
/// cut short, an unknown block, no image, no trailer).
std::optional<GifSplit> split_gif(std::string_view bytes);

/// The bytes of one frame's file: the header, the frame's blocks and the trailer 0x3B.
std::string gif_frame_file(const GifSplit& split, std::size_t frame);
/// The same into a buffer that is reused from frame to frame (no new allocation once it is
/// large enough).
void gif_frame_file(const GifSplit& split, std::size_t frame, std::string& into);

/// The delay in the bytes 4 and 5 (from 1) of a block beginning with the control extension's
/// label 0xF9, little-endian, times the multiplier: milliseconds with the default 10.
int gif_frame_delay(std::string_view block, int multiplier = 10);

}  // namespace velmora
