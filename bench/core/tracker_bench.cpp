// The resource tracker: adding and removing an object costs the same with 10 and with 10,000
// alive. And a registry slot is reached without a lookup by name.
#include <chrono>
#include <cstdio>

#include "core/registry.hpp"
#include "core/resource_tracker.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"

namespace {

template <class F>
double nanoseconds_each(int runs, F&& f) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) f(i);
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
             .count() /
         runs;
}

void report(const char* work, double figure, const char* unit, const char* baseline,
            const char* target) {
  std::printf("%s\t%.1f %s\t%s\t%s\n", work, figure, unit, baseline, target);
}

// One add and one delete through the xBase functions, from a chain of three callers, with
// `alive` other objects tracked; the deleted one is an old one, in the middle of the list.
double add_and_delete(int alive) {
  using namespace velmora;
  resource_tracker().clear();
  for (int i = 0; i < alive; ++i) resource_tracker().add(1'000'000 + i, "BRUSH", "MAIN(1)");
  const xb::FrameScope main("MAIN", "main.prg", 10);
  const xb::FrameScope definer("DEFINER", "main.prg", 20);
  const xb::FrameScope native("CREATESOLIDBRUSH");
  constexpr int runs = 200'000;
  long long next = 2'000'000;
  return nanoseconds_each(runs, [&](int i) {
    xb::call("QVADDRESOURCE", ++next, "BRUSH");
    // Remove an old entry and put it back, so the count stays and the list keeps moving.
    const long long old = 1'000'000 + i % alive;
    xb::call("QVDELRESOURCE", old);
    resource_tracker().add(old, "BRUSH", "MAIN(1)");
    xb::call("QVDELRESOURCE", next);
  });
}

}  // namespace

int main() {
  const double few = add_and_delete(10);
  const double many = add_and_delete(10'000);
  report("tracker add and delete with 10 alive", few, "ns", "-", "-");
  report("tracker add and delete with 10,000 alive", many, "ns", "-", "<= 1.5 x the 10 alive");
  report("tracker cost ratio 10,000 / 10 alive", many / few, "x", "quadratic list: > 100 x",
         "<= 1.5 x");

  velmora::install_registry(velmora::make_registry());
  long long sum = 0;
  const double slot_ns = nanoseconds_each(10'000'000, [&](int) {
    sum += velmora::slot(velmora::Slot::interactive_close).as_int();
  });
  report("registry slot read", slot_ns, "ns", "memvar lookup by name per access", "no lookup");
  return sum > 0 ? 0 : 1;
}
