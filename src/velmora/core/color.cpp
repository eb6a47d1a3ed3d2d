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

xb::Value color_to_array(Color c) { return xb::Value::array({c.red(), c.green(), c.blue()}); }

namespace {
int get_red(std::int64_t color) { return static_cast<int>(color & 255); }
int get_green(std::int64_t color) { return static_cast<int>(color >> 8 & 255); }
int get_blue(std::int64_t color) { return static_cast<int>(color >> 16 & 255); }
}  // namespace

const xb::Exports color_exports{
    xb::function<get_red>("GETRED"),
    xb::function<get_green>("GETGREEN"),
    xb::function<get_blue>("GETBLUE"),
};

}  // namespace velmora
