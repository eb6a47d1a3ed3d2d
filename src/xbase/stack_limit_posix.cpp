#include <pthread.h>

#include "stack_limit.hpp"

namespace xb::detail {

std::uintptr_t stack_floor() noexcept {
  // Asked once per thread.
  thread_local const std::uintptr_t floor = [] {
    pthread_attr_t attr;
    void* low = nullptr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return std::uintptr_t{0};
    pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    return reinterpret_cast<std::uintptr_t>(low);
  }();
  return floor;
}

}  // namespace xb::detail
