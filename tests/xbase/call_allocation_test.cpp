// A call by name with three arguments allocates nothing: neither from C++ nor from a compiled
// block. Counted through the address sanitizer's allocation hooks, so only in sanitized builds.
#include <gtest/gtest.h>

#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/symbols.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's interface (its header does not come with every compiler's packages).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#define VELMORA_COUNTS_ALLOCATIONS 1
#endif

namespace xb {
namespace {

double sum_of_three(double a, double b, double c) { return a + b + c; }
const Exports exports{function<sum_of_three>("ALLOCATION_TEST_SUM")};

#ifdef VELMORA_COUNTS_ALLOCATIONS
bool counting = false;
std::size_t allocations = 0;

void on_malloc(const volatile void*, std::size_t) {
  if (counting) ++allocations;
}
void on_free(const volatile void*) {}

template <class F>
std::size_t allocations_of(F&& f) {
  static const int installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
  (void)installed;
  allocations = 0;
  counting = true;
  f();
  counting = false;
  return allocations;
}
#endif

TEST(CallAllocation, ByNameWithThreeArgumentsAllocatesNothing) {
#ifndef VELMORA_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted in sanitized builds";
#else
  const Block block = Block::of(eval("{|x| Allocation_Test_Sum(x, 2, 3)}")).value();
  EXPECT_EQ(block(1).as_int(), 6);  // the first run interns nothing new, but warm it anyway
  double total = 0;
  EXPECT_EQ(allocations_of([&] {
              for (int i = 0; i < 100; ++i)
                total += call("ALLOCATION_TEST_SUM", i, 2, 3).as_double();
            }),
            0u);
  EXPECT_EQ(allocations_of([&] {
              for (int i = 0; i < 100; ++i) total += block(i).as_double();
            }),
            0u);
  EXPECT_GT(total, 0);
  // The count sees what does allocate: a block making an array.
  const Block making = Block::of(eval("{|x| {x}}")).value();
  EXPECT_GT(allocations_of([&] { making(1); }), 0u);
#endif
}

}  // namespace
}  // namespace xb
