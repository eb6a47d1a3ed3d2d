// The expression compiler's speed: a block compiled once and evaluated a million times, against
// the 144 ms the recorded run time takes for the same work (a fixed baseline: that run time
// cannot run here). Prints the driver's line (bench/harness.hpp), so scripts/bench lists it,
// and, for people, what a call by name allocates.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/symbols.hpp"

namespace {

constexpr const char* block_text = "{|x| x * 2 + Len(Upper('abc') + Str(x, 8))}";
constexpr double recorded_seconds = 0.144;
constexpr int evaluations = 1'000'000;

std::size_t allocations = 0;  // every allocation of the program

double sum3(double a, double b, double c) { return a + b + c; }
const xb::Exports exports{xb::function<sum3>("BENCH_SUM3")};

double seconds_of_million(const xb::Block& block) {
  double check = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < evaluations; ++i) check += block(i).as_double();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return check > 0 ? seconds : 0;
}

double allocations_per_call(const xb::Block& block) {
  const std::size_t before = allocations;
  for (int i = 0; i < evaluations; ++i) block(i);
  return double(allocations - before) / evaluations;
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
  const xb::Block block = xb::Block::of(xb::eval(block_text)).value();
  std::vector<double> rounds;
  for (int round = 0; round < 5; ++round) rounds.push_back(seconds_of_million(block));
  std::sort(rounds.begin(), rounds.end());
  std::printf("velmora-bench\t1,000,000 evaluations of %s compiled once\t%.9g\t%g\t1\n", block_text,
              rounds[rounds.size() / 2], recorded_seconds);

  const xb::Block calling = xb::Block::of(xb::eval("{|x| Bench_Sum3(x, 2, 3)}")).value();
  std::printf("allocations of a compiled call by name with three arguments: %g a call\n",
              allocations_per_call(calling));
  const std::size_t before = allocations;
  double check = 0;
  for (int i = 0; i < evaluations; ++i) check += xb::call("BENCH_SUM3", i, 2, 3).as_double();
  std::printf("allocations of xb::call by name with three arguments: %g a call\n",
              double(allocations - before) / evaluations);
  return check > 0 ? 0 : 1;
}
