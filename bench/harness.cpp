// Measures each registered pair and prints one line for it:
//   velmora-bench <tab> work <tab> figure seconds <tab> baseline seconds <tab> target
#include "harness.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace velmora::bench {
namespace {

using clock = std::chrono::steady_clock;

std::vector<Pair>& pairs() {
  static std::vector<Pair> registered;
  return registered;
}

double seconds_of(const std::function<void()>& work, int repeats) {
  const auto start = clock::now();
  for (int i = 0; i < repeats; ++i) work();
  return std::chrono::duration<double>(clock::now() - start).count() / repeats;
}

// Enough repeats for a sample to last about 20 ms, so that the clock's grain does not count.
int repeats_for(const std::function<void()>& work) {
  int repeats = 1;
  while (seconds_of(work, repeats) * repeats < 0.02 && repeats < (1 << 24)) repeats *= 2;
  return repeats;
}

double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

void measure(const Pair& pair) {
  pair.set_up();
  const int figure_repeats = repeats_for(pair.figure);
  const int baseline_repeats = repeats_for(pair.baseline);
  constexpr int rounds = 11;
  std::vector<double> figure, baseline;
  for (int round = 0; round < rounds; ++round) {
    figure.push_back(seconds_of(pair.figure, figure_repeats));
    baseline.push_back(seconds_of(pair.baseline, baseline_repeats));
  }
  std::printf("velmora-bench\t%s\t%.9g\t%.9g\t%g\n", pair.work.c_str(), median(figure),
              median(baseline), pair.target);
  std::fflush(stdout);
}

}  // namespace

bool add(const Pair& pair) {
  pairs().push_back(pair);
  return true;
}

void keep(const void* result) { asm volatile("" : : "g"(result) : "memory"); }

}  // namespace velmora::bench

int main() {
  for (const auto& pair : velmora::bench::pairs()) velmora::bench::measure(pair);
  return 0;
}
