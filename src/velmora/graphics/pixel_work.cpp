#include "graphics/pixel_work.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {
namespace {

using Table = std::array<std::uint8_t, 256>;

std::uint8_t clamp_byte(double v) {
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 255) return 255;
  return static_cast<std::uint8_t>(v);
}
std::uint8_t clamp_byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Applies one table a channel: blue, green, red.
void apply_tables(Pixels24& p, const Table& blue, const Table& green, const Table& red) {
  const std::size_t row_bytes = static_cast<std::size_t>(p.width) * 3;
  for (int y = 0; y < p.height; ++y) {
    std::uint8_t* px = p.row(y);
    for (std::size_t i = 0; i < row_bytes; i += 3) {
      px[i] = blue[px[i]];
      px[i + 1] = green[px[i + 1]];
      px[i + 2] = red[px[i + 2]];
    }
  }
}

template <class F>
Table table_of(F f) {
  Table t{};
  for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = f(i);
  return t;
}

bool is_whole(double v) { return std::trunc(v) == v; }

// Grey by integer weights, so that a grey pixel stays itself; each channel moves towards it by
// the fraction, through one table of (value, grey) pairs.
void grey_level(Pixels24& p, double percent) {
  std::vector<std::uint8_t> toward(256 * 256);
  for (int v = 0; v < 256; ++v)
    for (int g = 0; g < 256; ++g) {
      const double moved = is_whole(percent) ? (v * 100 + (g - v) * percent) / 100.0
                                             : v + (g - v) * (percent * 0.01);
      toward[static_cast<std::size_t>(v * 256 + g)] = clamp_byte(std::trunc(moved + 1e-9));
    }
  const std::size_t row_bytes = static_cast<std::size_t>(p.width) * 3;
  for (int y = 0; y < p.height; ++y) {
    std::uint8_t* px = p.row(y);
    for (std::size_t i = 0; i < row_bytes; i += 3) {
      const unsigned grey = (114U * px[i] + 587U * px[i + 1] + 299U * px[i + 2]) / 1000U;
      for (std::size_t c = 0; c < 3; ++c) px[i + c] = toward[px[i + c] * 256U + grey];
    }
  }
}

// tan of a whole number of degrees is a float a hair from the exact value: 45 must give 1.
double contrast_factor(double angle) {
  const double f = std::tan(angle * 3.14159265358979323846 / 180.0);
  const double nearest = std::round(f * 1e9) / 1e9;
  return std::fabs(f - nearest) < 1e-12 ? nearest : f;
}

}  // namespace

std::optional<Pixels24> Pixels24::make(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const auto stride = (static_cast<std::size_t>(width) * 24 + 31) / 32 * 4;
  if (stride * static_cast<std::size_t>(height) > static_cast<std::size_t>(INT32_MAX))
    return std::nullopt;
  Pixels24 p{width, height, stride, {}};
  p.bytes.assign(stride * static_cast<std::size_t>(height), 0);
  return p;
}

bool scale_size_by_mode(int& width, int& height, int& source_width, int& source_height, int mode) {
  if (mode == 0) {
    if (source_width <= 0 || source_height <= 0) return false;
    const std::int64_t sw = source_width, sh = source_height;
    if (width < sw * height / sh)
      height = static_cast<int>(sh * width / sw);
    else
      width = static_cast<int>(sw * height / sh);
  } else if (mode == 3) {
    width = source_width = std::min(width, source_width);
    height = source_height = std::min(height, source_height);
  }
  return true;
}

bool colour_operation(Pixels24& p, int mode, std::span<const double> arg) {
  switch (mode) {
    case 0: {
      const Table t = table_of([](int v) { return static_cast<std::uint8_t>(255 - v); });
      apply_tables(p, t, t, t);
      return true;
    }
    case 1: {
      if (arg.size() != 1) return false;
      const double f = arg[0] * 0.01;
      if (!(f > 0 && f <= 1.0 + 1e-12)) return false;
      grey_level(p, arg[0]);
      return true;
    }
    case 2: {
      if (arg.size() != 1) return false;
      const double level = std::trunc(arg[0]);
      if (!(level >= -255 && level <= 255) || level == 0) return false;
      const int n = static_cast<int>(level);
      const Table t = table_of([n](int v) { return clamp_byte(v + n); });
      apply_tables(p, t, t, t);
      return true;
    }
    case 3: {
      if (arg.size() != 1 || !(arg[0] > 0)) return false;
      const double factor = contrast_factor(arg[0]);
      const Table t = table_of([factor](int v) { return clamp_byte((v - 128) * factor + 128); });
      apply_tables(p, t, t, t);
      return true;
    }
    case 4: {
      if (arg.size() != 3) return false;
      int shift[3];
      for (std::size_t i = 0; i < 3; ++i) {
        const double n = std::trunc(arg[i]);
        if (!(n >= -255 && n <= 255)) return false;
        shift[i] = static_cast<int>(n);
      }
      auto by = [](int n) { return table_of([n](int v) { return clamp_byte(v + n); }); };
      apply_tables(p, by(shift[2]), by(shift[1]), by(shift[0]));
      return true;
    }
    case 5: {
      if (arg.size() != 3) return false;
      auto gamma = [](double g) {
        return table_of([g](int i) {
          return clamp_byte(std::trunc(255.0 * std::pow(i / 255.0, 1.0 / g) + 0.5));
        });
      };
      apply_tables(p, gamma(arg[2]), gamma(arg[1]), gamma(arg[0]));
      return true;
    }
    default: return false;
  }
}

void filter_3x3(Pixels24& p, const std::array<int, 11>& k) {
  const int divisor = k[9] == 0 ? 1 : k[9];
  const int bias = k[10];
  std::vector<std::uint8_t> out(p.bytes.size(), 0);
  if (p.width >= 3 && p.height >= 3) {
    // Every sum a pixel can reach, mapped once to its byte: no division per pixel.
    std::int64_t low = 0, high = 0;
    for (int i = 0; i < 9; ++i)
      (k[static_cast<std::size_t>(i)] < 0 ? low : high) += 255LL * k[static_cast<std::size_t>(i)];
    const bool use_table = high - low < (1 << 22);
    std::vector<std::uint8_t> table;
    if (use_table) {
      table.resize(static_cast<std::size_t>(high - low + 1));
      for (std::int64_t s = low; s <= high; ++s)
        table[static_cast<std::size_t>(s - low)] =
            clamp_byte(static_cast<int>(std::clamp<std::int64_t>(s / divisor + bias, -1, 256)));
    }
    const std::size_t stride = p.stride;
    const std::size_t last = static_cast<std::size_t>(p.width - 1) * 3;
    for (int y = 1; y + 1 < p.height; ++y) {
      const std::uint8_t* above = p.row(y - 1);
      const std::uint8_t* own = p.row(y);
      const std::uint8_t* below = p.row(y + 1);
      std::uint8_t* to = out.data() + stride * static_cast<std::size_t>(y);
      for (std::size_t i = 3; i < last; ++i) {
        const std::int64_t sum = k[0] * above[i - 3] + k[1] * above[i] + k[2] * above[i + 3] +
                                 k[3] * own[i - 3] + k[4] * own[i] + k[5] * own[i + 3] +
                                 k[6] * below[i - 3] + k[7] * below[i] + k[8] * below[i + 3];
        to[i] = use_table ? table[static_cast<std::size_t>(sum - low)]
                          : clamp_byte(static_cast<int>(
                                std::clamp<std::int64_t>(sum / divisor + bias, -1, 256)));
      }
    }
  }
  p.bytes.swap(out);
}

std::optional<TransformPlan> plan_transform(int w, int h, int mode, double angle) {
  if (w <= 0 || h <= 0) return std::nullopt;
  TransformPlan plan{.width = w, .height = h};
  plan.mirror = (mode & 1) != 0;
  plan.flip = (mode & 2) != 0;
  plan.rotate = (mode & 4) != 0;
  if (!plan.rotate) return plan;
  if (!(angle > 0 && angle <= 360)) angle = 360;
  const double theta = angle * 3.141592 / 180;
  const double cs = std::cos(theta), sn = std::sin(theta);
  const double W = w, H = h;
  double dx = 0, dy = 0, nw = 0, nh = 0;
  if (angle <= 90) {
    dx = H * sn;
    nw = W * cs + H * sn;
    nh = W * sn + H * cs;
  } else if (angle <= 180) {
    dx = -(W * cs - H * sn);
    dy = -H * cs;
    nw = std::fabs(W * cs - H * sn);
    nh = std::fabs(H * cs - W * sn);
  } else if (angle <= 270) {
    dx = -W * cs;
    dy = -(W * sn + H * cs);
    nw = std::fabs(-H * sn - W * cs);
    nh = std::fabs(W * sn + H * cs);
  } else {
    dy = -W * sn;
    nw = std::fabs(W * cs - H * sn);
    nh = std::fabs(H * cs - W * sn);
  }
  if (angle == 180 || angle == 360) {
    plan.width = w;
    plan.height = h;
  } else if (angle == 90 || angle == 270) {
    plan.width = h;
    plan.height = w;
  } else {
    if (!(nw < 1e6 && nh < 1e6)) return std::nullopt;
    plan.width = static_cast<int>(nw) + 1;
    plan.height = static_cast<int>(nh) + 1;
  }
  // Source point -> mirrored/flipped point m -> new point n = R m + offset, with
  // R = {cos, -sin; sin, cos} as the world transform {cs, sn, -sn, cs} gives it:
  // n.x = m.x cs - m.y sn + dx, n.y = m.x sn + m.y cs + dy. Inverted: m = R^T (n - offset).
  // The mirror and flip offsets are W and H when rotating.
  const double mx = plan.mirror ? -1 : 1, my = plan.flip ? -1 : 1;
  const double ox = plan.mirror ? W : 0, oy = plan.flip ? H : 0;
  // m.x = (n.x - dx) cs + (n.y - dy) sn;  m.y = -(n.x - dx) sn + (n.y - dy) cs
  // source.x = (m.x - ox) / mx, source.y = (m.y - oy) / my
  plan.a = cs / mx;
  plan.b = sn / mx;
  plan.c = (-dx * cs - dy * sn - ox) / mx;
  plan.d = -sn / my;
  plan.e = cs / my;
  plan.f = (dx * sn - dy * cs - oy) / my;
  return plan;
}

std::optional<Pixels24> transform_pixels(const Pixels24& s, const TransformPlan& plan,
                                         std::array<std::uint8_t, 3> back) {
  auto made = Pixels24::make(plan.width, plan.height);
  if (!made) return std::nullopt;
  Pixels24& out = *made;
  if (!plan.rotate) {
    for (int y = 0; y < out.height; ++y) {
      const std::uint8_t* from = s.row(plan.flip ? s.height - 1 - y : y);
      std::uint8_t* to = out.row(y);
      if (!plan.mirror) {
        std::copy_n(from, static_cast<std::size_t>(s.width) * 3, to);
        continue;
      }
      for (int x = 0; x < out.width; ++x)
        std::copy_n(from + static_cast<std::size_t>(s.width - 1 - x) * 3, 3,
                    to + static_cast<std::size_t>(x) * 3);
    }
    return made;
  }
  const double sw = s.width, sh = s.height;
  for (int y = 0; y < out.height; ++y) {
    std::uint8_t* to = out.row(y);
    // Pixel centres: the new pixel's centre, back to the source's area.
    double sx = plan.a * 0.5 + plan.b * (y + 0.5) + plan.c;
    double sy = plan.d * 0.5 + plan.e * (y + 0.5) + plan.f;
    for (int x = 0; x < out.width; ++x, sx += plan.a, sy += plan.d, to += 3) {
      if (sx >= 0 && sx < sw && sy >= 0 && sy < sh) {
        const std::uint8_t* from =
            s.row(static_cast<int>(sy)) + static_cast<std::size_t>(static_cast<int>(sx)) * 3;
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
      } else {
        to[0] = back[0];
        to[1] = back[1];
        to[2] = back[2];
      }
    }
  }
  return made;
}

std::optional<Pixels24> bilinear_resize(const Pixels24& s, int width, int height) {
  auto made = Pixels24::make(width, height);
  if (!made || s.width <= 0 || s.height <= 0) return std::nullopt;
  Pixels24& out = *made;
  const double x_ratio = static_cast<double>(s.width) / width;
  const double y_ratio = static_cast<double>(s.height) / height;
  struct Column {
    int x0;
    double dx;
  };
  std::vector<Column> columns(static_cast<std::size_t>(width));
  for (int j = 0; j < width; ++j) {
    const double fx = j * x_ratio;
    const int x0 = static_cast<int>(fx);
    columns[static_cast<std::size_t>(j)] = {x0, fx - x0};
  }
  for (int i = 0; i < height; ++i) {
    const double fy = i * y_ratio;
    const int y0 = static_cast<int>(fy);
    const double dy = fy - y0;
    const std::uint8_t* r0 = s.row(std::min(y0, s.height - 1));
    const bool has_next_row = y0 + 1 < s.height;
    const std::uint8_t* r1 = has_next_row ? s.row(y0 + 1) : nullptr;
    std::uint8_t* to = out.row(i);
    for (int j = 0; j < width; ++j, to += 3) {
      const Column c = columns[static_cast<std::size_t>(j)];
      const bool has_next_col = c.x0 + 1 < s.width;
      const std::size_t at = static_cast<std::size_t>(c.x0) * 3;
      const double w00 = (1 - c.dx) * (1 - dy), w10 = c.dx * (1 - dy), w01 = dy * (1 - c.dx),
                   w11 = c.dx * dy;
      for (std::size_t ch = 0; ch < 3; ++ch) {
        const double p00 = r0[at + ch];
        const double p10 = has_next_col ? r0[at + 3 + ch] : 0;
        const double p01 = has_next_row ? r1[at + ch] : 0;
        const double p11 = has_next_row && has_next_col ? r1[at + 3 + ch] : 0;
        to[ch] = clamp_byte(w00 * p00 + w10 * p10 + w01 * p01 + w11 * p11);
      }
    }
  }
  return made;
}

}  // namespace velmora
