// Images shown from pictures, and image-list objects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE IMAGE: the options in the order of their positions.
struct ImageOptions {
  std::string name;
  std::optional<std::string> parent;
  int col = 0;
  int row = 0;
  std::string picture;
  int width = 0;   ///< 0: the picture's own
  int height = 0;  ///< 0: the picture's own
  Action on_click;
  std::string tooltip;
  int help_id = 0;
  bool invisible = false;
  bool stretch = false;
  xb::Value back_color;  ///< {r, g, b}
  bool transparent = false;
  bool adjust = false;  ///< fitted into the size, aspect kept
  Action on_mouse_hover;
  Action on_mouse_leave;
  std::optional<int> alpha;  ///< 0 to 255; outside that 255
  int dialog_id = 0;
  Action on_init;
  Action on_dbl_click;
  Action on_context;
};

/// DEFINE IMAGELIST: a windowless control that owns an image list.
struct ImageListOptions {
  std::string name;
  std::optional<std::string> parent;
  std::optional<int> image_width;   ///< 24 when none
  std::optional<int> image_height;  ///< 24 when none
  std::vector<std::string> pictures;
  std::vector<std::string> masks;
  xb::Value mask_color;  ///< {0, 0, 0} when none
  int initial_count = 0;
  bool mask = false;
};

void define_image(const ImageOptions& options, Caller caller = {});
void define_image_list(const ImageListOptions& options, Caller caller = {});

}  // namespace velmora
