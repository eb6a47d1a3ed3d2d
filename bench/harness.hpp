// The benchmark driver. A benchmark is a pair: the figure (our code doing a piece of work) and its
// baseline (the same work done the plainest way: bare Win32, a raw file read, a smaller size),
// measured in the same run, in alternation, so that the machine's state weighs on both alike.
// scripts/bench gathers the lines of every bench program into one table.
//
//   const velmora::bench::Pair reading{
//       .work = "table read, 10000 records", .target = 1.5,
//       .figure = [] { ... }, .baseline = [] { ... }};
//   VELMORA_BENCH(reading);
#pragma once

#include <functional>
#include <string>

namespace velmora::bench {

struct Pair {
  std::string work;     ///< what is done, with its size
  double target = 1.0;  ///< the ratio figure / baseline that must not be passed
  std::function<void()> figure;
  std::function<void()> baseline;
  std::function<void()> set_up = [] {};  ///< once, before the first measurement
};

/// Registers a pair; the driver's main measures every registered pair.
bool add(const Pair& pair);

/// Keeps the compiler from dropping a result.
void keep(const void* result);

}  // namespace velmora::bench

#define VELMORA_BENCH_JOIN2(a, b) a##b
#define VELMORA_BENCH_JOIN(a, b) VELMORA_BENCH_JOIN2(a, b)
#define VELMORA_BENCH(pair) \
  static const bool VELMORA_BENCH_JOIN(velmora_bench_, __LINE__) = ::velmora::bench::add(pair)
