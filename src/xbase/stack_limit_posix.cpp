#include <pthread.h>

#include "stack_limit.hpp"

namespace xb::detail {

namespace {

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

std::uintptr_t stack_position() noexcept {
  // The frame address, not a local's: a sanitizer may keep locals on a heap-allocated stack.
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

std::uintptr_t stack_floor() noexcept {
  // Asked once per thread; a constant-initialised slot costs no guard on every call.
  thread_local std::uintptr_t floor = 0;
  if (floor == 0) floor = ask_floor();
  return floor == 1 ? 0 : floor;
}

}  // namespace xb::detail
