// The expression compiler's speed: a block compiled once and evaluated a million times, and
// what a call by name costs in allocations.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/symbols.hpp"

namespace {

// Every allocation of the program is counted.
std::size_t allocations = 0;

double sum3(double a, double b, double c) { return a + b + c; }
const xb::Exports exports{xb::function<sum3>("BENCH_SUM3")};

template <class F>
double milliseconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void report(const char* work, double figure, const char* unit, const char* baseline,
            const char* target) {
  std::printf("%s\t%.1f %s\t%s\t%s\n", work, figure, unit, baseline, target);
}

}  // namespace

void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main() {
  constexpr int runs = 1'000'000;
  const xb::Value made = xb::eval("{|x| x * 2 + Len(Upper('abc') + Str(x, 8))}");
  const xb::Block block = xb::Block::of(made).value();
  double check = 0;
  const double block_ms = milliseconds([&] {
    for (int i = 0; i < runs; ++i) check += block(i).as_double();
  });
  report("eval of {|x| x * 2 + Len(Upper('abc') + Str(x, 8))}, 1,000,000 times", block_ms, "ms",
         "144 ms", "< 144 ms");

  const std::size_t before = allocations;
  for (int i = 0; i < runs; ++i) check += xb::call("BENCH_SUM3", i, 2, 3).as_double();
  report("allocations of a call by name with three arguments",
         double(allocations - before) / runs, "a call", "0", "0");

  const xb::Block calling = xb::Block::of(xb::eval("{|x| Bench_Sum3(x, 2, 3)}")).value();
  const std::size_t before_block = allocations;
  for (int i = 0; i < runs; ++i) check += calling(i).as_double();
  report("allocations of a compiled block calling by name with three arguments",
         double(allocations - before_block) / runs, "a call", "0", "0");
  return check > 0 ? 0 : 1;
}
