// Pixel work on a 4000 x 3000 picture against copying its bytes once: a colour operation
// within 4 copies, the 3x3 filter, a rotation and a bilinear resize within 20.
#include <cstring>
#include <vector>

#include "graphics/pixel_work.hpp"
#include "harness.hpp"

namespace {

using namespace velmora;

// Times five pixel operations on one generated picture, each against the same memcpy of that
// picture's bytes. The picture and the copy's destination are built on first use and then kept.
// There is no set_up, so that first use falls in the driver's search for a repeat count, before
// the samples that are reported. Each Pair must be defined above its VELMORA_BENCH line, which
// copies it into the driver's list during static initialisation.
constexpr int width = 4000, height = 3000;

Pixels24& picture() {
  static Pixels24 p = [] {
    Pixels24 made = *Pixels24::make(width, height);
    // The multiplication comes before the shift, and the cast keeps the low 8 bits of what is
    // left, so neighbouring bytes differ widely: i = 1 gives 158, i = 2 gives 60.
    for (std::size_t i = 0; i < made.bytes.size(); ++i)
      made.bytes[i] = static_cast<std::uint8_t>(i * 2654435761U >> 24);
    return made;
  }();
  return p;
}

// Sizing the destination calls picture(), so the source exists whichever of the two is asked for
// first.
std::vector<std::uint8_t>& copy_target() {
  static std::vector<std::uint8_t> bytes(picture().bytes.size());
  return bytes;
}

void copy_once() {
  std::memcpy(copy_target().data(), picture().bytes.data(), picture().bytes.size());
  bench::keep(copy_target().data());
}

const bench::Pair grey{.work = "grey level 50 %, 4000 x 3000",
                       .target = 4,
                       .figure =
                           [] {
                             const double percent[] = {50};
                             colour_operation(picture(), 1, percent);
                           },
                       .baseline = copy_once};
VELMORA_BENCH(grey);

const bench::Pair gamma{.work = "gamma, 4000 x 3000",
                        .target = 4,
                        .figure =
                            [] {
                              const double g[] = {1.2, 0.8, 1.0};
                              colour_operation(picture(), 5, g);
                            },
                        .baseline = copy_once};
VELMORA_BENCH(gamma);

const bench::Pair blur{.work = "3x3 filter, 4000 x 3000",
                       .target = 20,
                       .figure =
                           [] {
                             filter_3x3(picture(), {1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 0});
                           },
                       .baseline = copy_once};
VELMORA_BENCH(blur);

const bench::Pair rotation{.work = "rotation by 30 degrees, 4000 x 3000",
                           .target = 20,
                           .figure =
                               [] {
                                 // Planning is timed together with the transformation, and so is
                                 // making the result, since nothing is carried over from one run
                                 // to the next.
                                 const auto plan = plan_transform(width, height, 4, 30);
                                 const auto turned = transform_pixels(picture(), *plan, {0, 0, 0});
                                 bench::keep(turned->bytes.data());
                               },
                           .baseline = copy_once};
VELMORA_BENCH(rotation);

const bench::Pair resize{.work = "bilinear resize to 3000 x 2250, 4000 x 3000",
                         .target = 20,
                         .figure =
                             [] {
                               // Both sides shrink to three quarters, so 6.75 million pixels are
                               // produced, while the baseline still copies all 12 million.
                               const auto smaller = bilinear_resize(picture(), 3000, 2250);
                               bench::keep(smaller->bytes.data());
                             },
                         .baseline = copy_once};
VELMORA_BENCH(resize);

}  // namespace
