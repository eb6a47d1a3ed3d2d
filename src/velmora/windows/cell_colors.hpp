// The colours of a browse or grid cell from its colour caches: per row of the page an array
// of colour numbers by column, -1 for none (an empty row when the colour blocks do not match
// the columns). Portable, so that the four cases are tested natively.
#pragma once

#include <cstdint>
#include <optional>

#include "xbase/value.hpp"

namespace velmora {

struct CellPaint {
  /// Default colours: black text on white.
  bool defaults = false;
  std::uint32_t back = 0;
  std::uint32_t text = 0;
};

/// How a cell (1-based row and column) is painted: its colours, the defaults, or nothing when
/// a cache does not reach the row (the control's own colours then apply). A missing back colour
/// gives the defaults (a font colour alone is not applied); with only font colours the
/// background is white; a missing font colour is black.
std::optional<CellPaint> cell_paint(const xb::Value& back_cache, const xb::Value& fore_cache,
                                    std::size_t row, std::size_t col);

}  // namespace velmora
