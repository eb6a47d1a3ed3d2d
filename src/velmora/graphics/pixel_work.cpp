/*
 * Works on 24-bit pictures held in memory and hands back either the changed buffer or a new one.
 * Colour operations become 256-entry tables run over the rows in place, while the 3x3 filter
 * writes to a second buffer because it still needs the old neighbours. Rotation is split in two: a
 * plan first fixes the new size and the inverse mapping, then a second step walks the new pixels
 * and fetches each from the source. The heavy loops share one helper that splits rows among
 * threads, so a loop body given to it may write only to rows of its own band.
 */
#include "graphics/pixel_work.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace velmora {
namespace {

using Table = std::array<std::uint8_t, 256>;

// Runs f(first, end) over bands of rows, on several threads for large pictures in 64-bit
// programs (emulated 32-bit ones must stay on one thread).
template <class F>
void for_row_bands(int rows, std::size_t pixels, F f) {
  // Below 1,048,576 pixels one thread does the work. hardware_concurrency may answer 0 when it
  // does not know, hence the lower bound of 1.
  unsigned threads = sizeof(void*) == 8 && pixels >= (1U << 20)
                         ? std::min(8U, std::max(1U, std::thread::hardware_concurrency()))
                         : 1U;
  // Never more threads than rows; with no rows this leaves one thread and f(0, 0), which loops
  // over nothing.
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max(rows, 1)));
  if (threads <= 1) {
    f(0, rows);
    return;
  }
  std::vector<std::thread> band;
  band.reserve(threads - 1);
  // Rounded up, so that the bands cover every row: 10 rows on 4 threads give a step of 3 and the
  // bands 0-3, 3-6, 6-9 and 9-10.
  const int step = (rows + static_cast<int>(threads) - 1) / static_cast<int>(threads);
  for (unsigned t = 1; t < threads; ++t) {
    // The rounding can use up the rows early. With 9 rows on 8 threads the step is 2, the band of
    // t = 4 is 8-9, and t = 5 would start at 10, so it gets no thread.
    const int first = static_cast<int>(t) * step, end = std::min(rows, first + step);
    if (first < end) band.emplace_back([=] { f(first, end); });
  }
  // The calling thread takes the first band itself, which is why only threads - 1 are started.
  f(0, std::min(rows, step));
  // The bodies passed in capture their caller's locals by reference, so every band must have ended
  // before this function returns.
  for (std::thread& t : band) t.join();
}

std::size_t pixel_count(const Pixels24& p) {
  return static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
}

std::uint8_t clamp_byte(double v) {
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 255) return 255;
  return static_cast<std::uint8_t>(v);
}
std::uint8_t clamp_byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Applies one table a channel: blue, green, red.
void apply_tables(Pixels24& p, const Table& blue, const Table& green, const Table& red) {
  // Counts pixel bytes only, so the padding at the end of a row is left alone.
  const std::size_t row_bytes = static_cast<std::size_t>(p.width) * 3;
  for_row_bands(p.height, pixel_count(p), [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      std::uint8_t* px = p.row(y);
      for (std::size_t i = 0; i < row_bytes; i += 3) {
        px[i] = blue[px[i]];
        px[i + 1] = green[px[i + 1]];
        px[i + 2] = red[px[i + 2]];
      }
    }
  });
}

// Calls f once for each byte value, so that costly formulas such as pow or tan scaling run 256
// times and not once a pixel.
template <class F>
Table table_of(F f) {
  Table t{};
  for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = f(i);
  return t;
}

bool is_whole(double v) { return std::trunc(v) == v; }

// Grey by integer weights, so that a grey pixel stays itself; each channel moves towards it by
// the fraction. A whole percent stays in integers: (v (100 - p) + grey p) / 100.
void grey_level(Pixels24& p, double percent) {
  const std::size_t row_bytes = static_cast<std::size_t>(p.width) * 3;
  if (is_whole(percent)) {
    // colour_operation lets through only percentages above 0 and up to 100, so a whole one is 1 to
    // 100 and keep cannot go below zero.
    const auto keep = static_cast<unsigned>(100 - percent), take = static_cast<unsigned>(percent);
    for_row_bands(p.height, pixel_count(p), [&](int first, int end) {
      for (int y = first; y < end; ++y) {
        std::uint8_t* px = p.row(y);
        for (std::size_t i = 0; i < row_bytes; i += 3) {
          // The weights add up to 1000, so (v, v, v) gives exactly v. Blue 200, green 100, red 50
          // give 96450 / 1000 = 96; at 50 percent the channels become 148, 98 and 73.
          const unsigned grey = (114U * px[i] + 587U * px[i + 1] + 299U * px[i + 2]) / 1000U;
          const unsigned toward = grey * take;
          px[i] = static_cast<std::uint8_t>((px[i] * keep + toward) / 100U);
          px[i + 1] = static_cast<std::uint8_t>((px[i + 1] * keep + toward) / 100U);
          px[i + 2] = static_cast<std::uint8_t>((px[i + 2] * keep + toward) / 100U);
        }
      }
    });
    return;
  }
  // A fractional percent is worked out in doubles, on the calling thread. At 12.5 percent a
  // channel of 200 with grey 96 becomes 200 - 104 * 0.125 = 187.
  const double f = percent * 0.01;
  for (int y = 0; y < p.height; ++y) {
    std::uint8_t* px = p.row(y);
    for (std::size_t i = 0; i < row_bytes; i += 3) {
      const int grey =
          static_cast<int>((114U * px[i] + 587U * px[i + 1] + 299U * px[i + 2]) / 1000U);
      for (std::size_t c = 0; c < 3; ++c)
        px[i + c] = clamp_byte(px[i + c] + (grey - px[i + c]) * f);
    }
  }
}

// tan of a whole number of degrees is a float a hair from the exact value: 45 must give 1.
double contrast_factor(double angle) {
  // Only values within 1e-12 of a nine-decimal number are snapped to it. The tangent of 30 degrees
  // lies about 1.9e-10 from its nine-decimal rounding and so stays as computed.
  const double f = std::tan(angle * 3.14159265358979323846 / 180.0);
  const double nearest = std::round(f * 1e9) / 1e9;
  return std::fabs(f - nearest) < 1e-12 ? nearest : f;
}

}  // namespace

std::optional<Pixels24> Pixels24::make(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  // Bits are rounded up to whole 32-bit words: a width of 5 gives (120 + 31) / 32 = 4 words, or 16
  // bytes, of which 15 hold pixels. This matches the row layout GDI uses for DIBs.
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
    // 64-bit copies keep the products below from overflowing an int.
    const std::int64_t sw = source_width, sh = source_height;
    // Compares the width with the one the box's height would allow. A 100x100 box for a 200x100
    // source gives 100 < 200, so the height shrinks to 50; a 300x50 box gives 300 against 100, so
    // the width shrinks to 100. Division truncates, so a very thin fit can end at 0.
    if (width < sw * height / sh)
      height = static_cast<int>(sh * width / sw);
    else
      width = static_cast<int>(sw * height / sh);
  } else if (mode == 3) {
    // The source size is cut along with the target, so a copy made with both stays at one to one.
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
      // Written as a negated range so that NaN fails too. The small allowance above 1 absorbs
      // rounding in the product with 0.01.
      if (!(f > 0 && f <= 1.0 + 1e-12)) return false;
      grey_level(p, arg[0]);
      return true;
    }
    case 2: {
      if (arg.size() != 1) return false;
      // The fraction goes before the check, so 0.9 counts as 0 and is refused as no change.
      const double level = std::trunc(arg[0]);
      if (!(level >= -255 && level <= 255) || level == 0) return false;
      const int n = static_cast<int>(level);
      const Table t = table_of([n](int v) { return clamp_byte(v + n); });
      apply_tables(p, t, t, t);
      return true;
    }
    case 3: {
      if (arg.size() != 1 || !(arg[0] > 0)) return false;
      // The factor turns about 128, which stays fixed. 45 degrees gives 1 and changes nothing, 60
      // degrees takes 200 to 72 * 1.732 + 128, cut to 252, and beyond 90 degrees the factor is
      // negative: at 135, 100 becomes 156.
      const double factor = contrast_factor(arg[0]);
      const Table t = table_of([factor](int v) { return clamp_byte((v - 128) * factor + 128); });
      apply_tables(p, t, t, t);
      return true;
    }
    case 4: {
      if (arg.size() != 3) return false;
      int shift[3];
      // All three shifts are checked before the picture is touched, so a bad third one leaves no
      // half-done change.
      for (std::size_t i = 0; i < 3; ++i) {
        const double n = std::trunc(arg[i]);
        if (!(n >= -255 && n <= 255)) return false;
        shift[i] = static_cast<int>(n);
      }
      auto by = [](int n) { return table_of([n](int v) { return clamp_byte(v + n); }); };
      // The arguments come as red, green, blue but the tables go in as blue, green, red, hence the
      // reversed indexes.
      apply_tables(p, by(shift[2]), by(shift[1]), by(shift[0]));
      return true;
    }
    case 5: {
      if (arg.size() != 3) return false;
      auto gamma = [](double g) {
        return table_of([g](int i) {
          // Adding 0.5 before the cut rounds to the nearest byte: with g = 2, 64 becomes 255 *
          // sqrt(64 / 255) = 127.75 and so 128.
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
  // Results go to a fresh buffer because the rows below still need the old values of this one. Its
  // zeros also form the black frame, and a picture under 3 pixels in either direction comes out
  // wholly black.
  std::vector<std::uint8_t> out(p.bytes.size(), 0);
  if (p.width >= 3 && p.height >= 3) {
    std::int64_t low = 0, high = 0;
    // Finds the smallest and largest sum the weights can reach with bytes of 0 to 255. A 5 in the
    // centre with four -1 weights gives -1020 to 1275.
    for (std::size_t i = 0; i < 9; ++i) (k[i] < 0 ? low : high) += 255LL * k[i];
    auto byte_of = [&](std::int64_t sum) {
      // The quotient is cut to -1..256 while still 64 bits wide, so the cast to int cannot lose
      // anything; clamp_byte then turns the ends into 0 and 255.
      return clamp_byte(static_cast<int>(std::clamp<std::int64_t>(sum / divisor + bias, -1, 256)));
    };
    // Sums in 32 bits, a row at a time, so that the compiler can vectorise them; every sum a
    // pixel can reach is then mapped once to its byte: no division per pixel.
    const bool narrow = high - low < (1 << 22) && high < INT32_MAX && low > INT32_MIN;
    // Entry s - low holds the byte for sum s. In the range -1020 to 1275 that is 2296 entries, and
    // a flat area of 100 sums to 100 and reads entry 1120.
    std::vector<std::uint8_t> table;
    if (narrow) {
      table.resize(static_cast<std::size_t>(high - low + 1));
      for (std::int64_t s = low; s <= high; ++s)
        table[static_cast<std::size_t>(s - low)] = byte_of(s);
    }
    // Counts the bytes of the inner columns. At index i the left neighbour is i, the pixel itself
    // i + 3 and the right neighbour i + 6, and the output pointer starts 3 bytes in to match.
    const std::size_t n = static_cast<std::size_t>(p.width - 2) * 3;
    const std::int32_t k0 = k[0], k1 = k[1], k2 = k[2], k3 = k[3], k4 = k[4], k5 = k[5], k6 = k[6],
                       k7 = k[7], k8 = k[8];
    const auto offset = static_cast<std::int32_t>(low);
    // Bands count the inner rows from 0, so the loop adds 1 to skip the top row. Each band has its
    // own sums, and the source is only read.
    for_row_bands(p.height - 2, pixel_count(p), [&](int first_band, int end_band) {
      std::vector<std::int32_t> sums(n);
      for (int y = first_band + 1; y < end_band + 1; ++y) {
        const std::uint8_t* above = p.row(y - 1);
        const std::uint8_t* own = p.row(y);
        const std::uint8_t* below = p.row(y + 1);
        std::uint8_t* to = out.data() + p.stride * static_cast<std::size_t>(y) + 3;
        if (!narrow) {
          for (std::size_t i = 0; i < n; ++i)
            to[i] = byte_of(std::int64_t{k[0]} * above[i] + std::int64_t{k[1]} * above[i + 3] +
                            std::int64_t{k[2]} * above[i + 6] + std::int64_t{k[3]} * own[i] +
                            std::int64_t{k[4]} * own[i + 3] + std::int64_t{k[5]} * own[i + 6] +
                            std::int64_t{k[6]} * below[i] + std::int64_t{k[7]} * below[i + 3] +
                            std::int64_t{k[8]} * below[i + 6]);
          continue;
        }
        std::int32_t* sum = sums.data();
        for (std::size_t i = 0; i < n; ++i)
          sum[i] = k0 * above[i] + k1 * above[i + 3] + k2 * above[i + 6] + k3 * own[i] +
                   k4 * own[i + 3] + k5 * own[i + 6] + k6 * below[i] + k7 * below[i + 3] +
                   k8 * below[i + 6] - offset;
        const std::uint8_t* t = table.data();
        for (std::size_t i = 0; i < n; ++i) to[i] = t[sum[i]];
      }
    });
  }
  p.bytes.swap(out);
}

std::optional<TransformPlan> plan_transform(int w, int h, int mode, double angle) {
  if (w <= 0 || h <= 0) return std::nullopt;
  TransformPlan plan{.width = w, .height = h};
  plan.mirror = (mode & 1) != 0;
  plan.flip = (mode & 2) != 0;
  plan.rotate = (mode & 4) != 0;
  // The mapping a to f keeps its identity defaults here; transform_pixels goes by the flags alone
  // when there is no rotation.
  if (!plan.rotate) return plan;
  // Zero, negative, NaN and anything above 360 all turn into a full turn.
  if (!(angle > 0 && angle <= 360)) angle = 360;
  const double theta = angle * 3.141592 / 180;
  const double cs = std::cos(theta), sn = std::sin(theta);
  const double W = w, H = h;
  // dx and dy move the turned picture so that its leftmost and topmost corners land on 0. Which
  // corners those are depends on the quadrant: up to 90 degrees the leftmost is (0, H), at x = -H
  // sn, so dx is H sn.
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
  // Quarter turns take their size directly, because the cosine here is close to zero but not zero:
  // at 90 degrees a 100x50 picture has nw just above 50, which the general rule would make 51.
  if (angle == 180 || angle == 360) {
    plan.width = w;
    plan.height = h;
  } else if (angle == 90 || angle == 270) {
    plan.width = h;
    plan.height = w;
  } else {
    // Bounds the size, and refuses NaN, before the casts to int. The added 1 makes room for the
    // fraction: 100x50 at 45 degrees needs 106.07 and gets 107.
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
  // At 90 degrees with a 100x50 source, the centre (0.5, 0.5) of the first new pixel maps to about
  // (0.5, 49.5): the bottom-left source pixel moves to the top left, a clockwise turn.
  plan.d = -sn / my;
  plan.e = cs / my;
  plan.f = (dx * sn - dy * cs - oy) / my;
  return plan;
}

// The plan must have been made for the size of this source, since the unrotated path reads source
// rows by the plan's dimensions.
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
  // In tiles, so that the source rows a tile reads stay in the cache; each row of a tile is
  // clipped to the part whose source lies inside the picture.
  const double sw = s.width, sh = s.height;
  constexpr int tile = 64;
  const int tile_rows = (out.height + tile - 1) / tile;
  // Bands are counted in rows of tiles, so no tile is split between two threads.
  for_row_bands(tile_rows, pixel_count(out), [&](int first_tile, int end_tile) {
    for (int ty = first_tile * tile; ty < std::min(out.height, end_tile * tile); ty += tile) {
      for (int tx = 0; tx < out.width; tx += tile) {
        const int y_end = std::min(ty + tile, out.height), x_end = std::min(tx + tile, out.width);
        for (int y = ty; y < y_end; ++y) {
          std::uint8_t* to = out.row(y) + static_cast<std::size_t>(tx) * 3;
          // Samples at pixel centres, hence the 0.5. The position is computed anew for each row of
          // a tile, so the rounding error of the repeated additions builds up over 64 steps at
          // most.
          double sx = plan.a * (tx + 0.5) + plan.b * (y + 0.5) + plan.c;
          double sy = plan.d * (tx + 0.5) + plan.e * (y + 0.5) + plan.f;
          for (int x = tx; x < x_end; ++x, sx += plan.a, sy += plan.d, to += 3) {
            // Tested before the casts, which cut towards zero: -0.3 would otherwise become 0 and
            // smear the edge pixel outwards.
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
      }
    }
  });
  return made;
}

std::optional<Pixels24> bilinear_resize(const Pixels24& s, int width, int height) {
  auto made = Pixels24::make(width, height);
  if (!made || s.width <= 0 || s.height <= 0) return std::nullopt;
  Pixels24& out = *made;
  // Positions are j * ratio without a half-pixel shift. Enlarging 4 columns to 8 gives 0.5, so
  // column 3 lies at 1.5, halfway between columns 1 and 2, and column 7 at 3.5 is half black.
  const double x_ratio = static_cast<double>(s.width) / width;
  const double y_ratio = static_cast<double>(s.height) / height;
  // The source with one black column and row more: samples past the edge read black there,
  // with no test per pixel.
  const std::size_t padded_stride = static_cast<std::size_t>(s.width + 1) * 3;
  std::vector<std::uint8_t> padded(padded_stride * static_cast<std::size_t>(s.height + 1), 0);
  for (int y = 0; y < s.height; ++y)
    std::copy_n(s.row(y), static_cast<std::size_t>(s.width) * 3,
                padded.data() + padded_stride * static_cast<std::size_t>(y));
  std::vector<std::size_t> column_at(static_cast<std::size_t>(width));
  std::vector<float> column_dx(static_cast<std::size_t>(width));
  for (int j = 0; j < width; ++j) {
    const double fx = j * x_ratio;
    // Keeps x0 on a real column even if rounding takes fx up to the width, so that the column to
    // its right is at most the black one.
    const int x0 = std::min(static_cast<int>(fx), s.width - 1);
    column_at[static_cast<std::size_t>(j)] = static_cast<std::size_t>(x0) * 3;
    column_dx[static_cast<std::size_t>(j)] = static_cast<float>(fx - x0);
  }
  for_row_bands(height, pixel_count(out), [&](int first, int end) {
    for (int i = first; i < end; ++i) {
      const double fy = i * y_ratio;
      const int y0 = std::min(static_cast<int>(fy), s.height - 1);
      const auto dy = static_cast<float>(fy - y0);
      const std::uint8_t* r0 = padded.data() + padded_stride * static_cast<std::size_t>(y0);
      // The row below exists even for the last source row, thanks to the extra black one.
      const std::uint8_t* r1 = r0 + padded_stride;
      std::uint8_t* to = out.row(i);
      for (int j = 0; j < width; ++j, to += 3) {
        const std::size_t at = column_at[static_cast<std::size_t>(j)];
        const float dx = column_dx[static_cast<std::size_t>(j)];
        for (std::size_t ch = 0; ch < 3; ++ch) {
          const float p00 = r0[at + ch], p10 = r0[at + 3 + ch], p01 = r1[at + ch],
                      p11 = r1[at + 3 + ch];
          const float top = p00 + dx * (p10 - p00), bottom = p01 + dx * (p11 - p01);
          // Blends across in both rows, then down, and drops the fraction: corners 10, 20 over 30,
          // 40 with dx 0.5 and dy 0.25 give 15 and 35, then 20.
          to[ch] = static_cast<std::uint8_t>(top + dy * (bottom - top));
        }
      }
    }
  });
  return made;
}

}  // namespace velmora
