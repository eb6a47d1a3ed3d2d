/*
 * Converts between colour numbers and three-element arrays, and gives xBase the channel readers.
 * to_color accepts both forms and turns down negative input before it passes an array on to
 * array_to_color, which does not look at signs.
 */
#include "core/color.hpp"

#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {

std::optional<Color> array_to_color(const xb::Value& v) noexcept {
  const xb::ArrayData* a = v.array_data();
  if (!a || a->items.size() != 3) return std::nullopt;
  return Color::rgb(static_cast<int>(a->items[0].as_int()), static_cast<int>(a->items[1].as_int()),
                    static_cast<int>(a->items[2].as_int()));
}

std::optional<Color> to_color(const xb::Value& v) noexcept {
  if (v.is_number()) {
    const std::int64_t n = v.as_int();
    if (n < 0) return std::nullopt;
    // Bits above the low 24 are dropped: 0x010000FF becomes 0x0000FF.
    return Color{static_cast<std::uint32_t>(n & 0xFFFFFF)};
  }
  const xb::ArrayData* a = v.array_data();
  if (!a || a->items.size() != 3) return std::nullopt;
  for (const xb::Value& e : a->items)
    if (e.as_int() < 0) return std::nullopt;
  return array_to_color(v);
}

xb::Value color_to_array(Color c) { return xb::Value::array({c.red(), c.green(), c.blue()}); }

namespace {
int get_red(std::int64_t color) { return static_cast<int>(color & 255); }
// The shift binds tighter than the mask: 0x123456 shifted by 8 is 0x1234, and the mask leaves
// 0x34.
int get_green(std::int64_t color) { return static_cast<int>(color >> 8 & 255); }
int get_blue(std::int64_t color) { return static_cast<int>(color >> 16 & 255); }
}  // namespace

const xb::Exports color_exports{
    xb::function<get_red>("GETRED"),
    xb::function<get_green>("GETGREEN"),
    xb::function<get_blue>("GETBLUE"),
};

}  // namespace velmora
