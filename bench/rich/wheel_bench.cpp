// A progress wheel with an angular gradient moves as fast as a solid one: the gradient is built
// once, not for each position.
#include <windows.h>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "harness.hpp"
#include "velmora/velmora.hpp"
#include "windows/message_loop.hpp"

namespace {

using namespace velmora;

int position = 0;

void make_wheels() {
  start_toolkit();
  define_window({.name = "Wheels", .width = 400, .height = 200, .main = true});
  define_progress_wheel({.name = "Solid", .col = 10, .row = 10, .width = 150, .height = 150});
  define_progress_wheel(
      {.name = "Gradient", .col = 200, .row = 10, .width = 150, .height = 150, .gradient_mode = 3});
  end_window();
  activate_window({"Wheels"}, true);
  do_events();
}

void step(const char* wheel) {
  position = (position + 1) % 101;
  xb::call("PW_SETPOSITION", wheel, "Wheels", position);
}

VELMORA_BENCH((velmora::bench::Pair{
    .work = "a position of a wheel with an angular gradient (against a solid one)",
    .target = 1.5,
    .figure = [] { step("Gradient"); },
    .baseline = [] { step("Solid"); },
    .set_up = make_wheels}));

}  // namespace
