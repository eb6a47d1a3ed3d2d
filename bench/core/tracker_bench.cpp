// The resource tracker: adding and removing an object costs the same with 10,000 objects alive
// as with 10. And a registry slot is reached as a checked array element is, without a lookup by
// name.
#include "core/registry.hpp"
#include "core/resource_tracker.hpp"
#include "harness.hpp"
#include "xbase/stack.hpp"

namespace {

using velmora::ResourceTracker;

// One object made and deleted from a chain of three callers, while `tracker` holds others; an
// old entry goes and comes back as well, so that deletes reach into the list, not only its end.
struct Population {
  explicit Population(int alive) : alive_(alive) {
    for (int i = 0; i < alive; ++i) tracker_.add(1'000'000 + i, "BRUSH", "MAIN(1)");
  }
  void add_and_delete() {
    const xb::FrameScope main("MAIN", "main.prg", 10);
    const xb::FrameScope definer("DEFINER", "main.prg", 20);
    const xb::FrameScope native("CREATESOLIDBRUSH");
    for (int i = 0; i < 1000; ++i) {
      tracker_.add(2'000'000 + i, "BRUSH", velmora::caller_chain(1));
      const long long old = 1'000'000 + (next_++ % alive_);
      tracker_.remove(old);
      tracker_.add(old, "BRUSH", "MAIN(1)");
      tracker_.remove(2'000'000 + i);
    }
    velmora::bench::keep(&tracker_);
  }

 private:
  ResourceTracker tracker_;
  int alive_;
  long long next_ = 0;
};

Population* many = nullptr;
Population* few = nullptr;

const velmora::bench::Pair tracking{
    .work = "tracked object add and delete, 10,000 alive against 10 alive",
    .target = 1.5,
    .figure = [] { many->add_and_delete(); },
    .baseline = [] { few->add_and_delete(); },
    .set_up =
        [] {
          many = new Population(10'000);
          few = new Population(10);
        }};
VELMORA_BENCH(tracking);

long long sum = 0;
const velmora::bench::Pair slots{
    .work = "registry slot read against a checked array element read, 1,000,000 reads",
    .target = 1.5,
    .figure =
        [] {
          for (int i = 0; i < 1'000'000; ++i)
            sum += velmora::slot(velmora::Slot::interactive_close).as_int();
          velmora::bench::keep(&sum);
        },
    .baseline =
        [] {
          const xb::Array& registry = velmora::registry();
          constexpr auto n = static_cast<std::size_t>(velmora::Slot::interactive_close);
          for (int i = 0; i < 1'000'000; ++i) sum += registry.item(n).as_int();
          velmora::bench::keep(&sum);
        },
    .set_up = [] { velmora::install_registry(velmora::make_registry()); }};
VELMORA_BENCH(slots);

}  // namespace
