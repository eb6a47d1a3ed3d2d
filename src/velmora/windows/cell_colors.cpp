#include "windows/cell_colors.hpp"

#include "xbase/array.hpp"

namespace velmora {
namespace {

constexpr std::int64_t none = -1;
constexpr std::uint32_t white = 0xFFFFFF;

// The colour of a cell of a cache row; -1 for a row that holds no entry for the column.
std::int64_t colour_at(const xb::Array& cache, std::size_t row, std::size_t col) {
  const auto cells = xb::Array::of(cache.item(row));
  if (!cells || col < 1 || col > cells->size()) return none;
  const xb::Value& v = cells->item(col);
  return v.is_number() ? v.as_int() : none;
}

CellPaint colours(std::int64_t back, std::int64_t text) {
  return {false, static_cast<std::uint32_t>(back), static_cast<std::uint32_t>(text)};
}

}  // namespace

std::optional<CellPaint> cell_paint(const xb::Value& back_cache, const xb::Value& fore_cache,
                                    std::size_t row, std::size_t col) {
  const auto back = xb::Array::of(back_cache);
  const auto fore = xb::Array::of(fore_cache);
  const CellPaint defaults{true};
  if (back && !fore) {
    if (back->size() < row) return std::nullopt;
    const auto b = colour_at(*back, row, col);
    return b != none ? colours(b, 0) : defaults;
  }
  if (fore && !back) {
    if (fore->size() < row) return std::nullopt;
    const auto f = colour_at(*fore, row, col);
    return f != none ? colours(white, f) : defaults;
  }
  if (back && fore) {
    if (back->size() < row || fore->size() < row) return std::nullopt;
    const auto b = colour_at(*back, row, col);
    const auto f = colour_at(*fore, row, col);
    return b != none ? colours(b, f != none ? f : 0) : defaults;
  }
  return std::nullopt;
}

}  // namespace velmora
