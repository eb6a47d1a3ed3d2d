#include <windows.h>

#include "stack_limit.hpp"

namespace xb::detail {

std::uintptr_t stack_floor() noexcept {
  // Asked once per thread.
  thread_local const std::uintptr_t floor = [] {
    MEMORY_BASIC_INFORMATION info{};
    if (!VirtualQuery(__builtin_frame_address(0), &info, sizeof info)) return std::uintptr_t{0};
    // The reservation starts with guard pages that cannot be used: keep clear of them.
    return reinterpret_cast<std::uintptr_t>(info.AllocationBase) + 64 * 1024;
  }();
  return floor;
}

}  // namespace xb::detail
