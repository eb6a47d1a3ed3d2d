#include <windows.h>

#include "stack_limit.hpp"

namespace xb::detail {

namespace {

std::uintptr_t ask_floor() noexcept {
  MEMORY_BASIC_INFORMATION info{};
  if (!VirtualQuery(__builtin_frame_address(0), &info, sizeof info)) return 1;
  // The reservation starts with guard pages that cannot be used: keep clear of them.
  return reinterpret_cast<std::uintptr_t>(info.AllocationBase) + 64 * 1024;
}

}  // namespace

std::uintptr_t stack_floor() noexcept {
  // Asked once per thread; a constant-initialised slot costs no guard on every call.
  thread_local std::uintptr_t floor = 0;
  if (floor == 0) floor = ask_floor();
  return floor == 1 ? 0 : floor;
}

}  // namespace xb::detail
