#include <pthread.h>

#include <cstdint>

#include "stack_limit.hpp"

namespace xb::detail {
namespace {

// The lowest address of the thread's stack; 1 when the system does not say.
std::uintptr_t ask_floor() noexcept {
  pthread_attr_t attr;
  void* low = nullptr;
  std::size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 1;
  pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  return low ? reinterpret_cast<std::uintptr_t>(low) : 1;
}

}  // namespace

std::size_t stack_left() noexcept {
  // Asked once per thread; a constant-initialised slot costs no guard on every call.
  thread_local std::uintptr_t floor = 0;
  if (floor == 0) floor = ask_floor();
  if (floor == 1) return SIZE_MAX;
  // The frame's address, not a local's: a sanitizer may keep locals on a heap-allocated stack.
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  return here > floor ? here - floor : 0;
}

}  // namespace xb::detail
