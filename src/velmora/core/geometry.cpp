#include "core/geometry.hpp"

#include "xbase/array.hpp"

namespace velmora {

std::optional<RECT> array_to_rect(const xb::Value& v) noexcept {
  const xb::ArrayData* a = v.array_data();
  if (!a || a->items.size() != 4) return std::nullopt;
  return RECT{static_cast<LONG>(a->items[0].as_int()), static_cast<LONG>(a->items[1].as_int()),
              static_cast<LONG>(a->items[2].as_int()), static_cast<LONG>(a->items[3].as_int())};
}

std::optional<POINT> array_to_point(const xb::Value& v) noexcept {
  const xb::ArrayData* a = v.array_data();
  if (!a || a->items.size() != 2) return std::nullopt;
  return POINT{static_cast<LONG>(a->items[0].as_int()), static_cast<LONG>(a->items[1].as_int())};
}

xb::Value rect_to_array(const RECT& r) {
  return xb::Value::array({r.left, r.top, r.right, r.bottom});
}

xb::Value point_to_array(const POINT& p) { return xb::Value::array({p.x, p.y}); }

bool point_in_rect(const xb::Value& point, const xb::Value& rect) noexcept {
  const auto p = array_to_point(point);
  const auto r = array_to_rect(rect);
  return p && r && PtInRect(&*r, *p);
}

}  // namespace velmora
