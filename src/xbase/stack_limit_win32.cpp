#include <windows.h>

#include <cstdint>

#include "stack_limit.hpp"

namespace xb::detail {
namespace {

// The lowest usable address of the thread's stack; 1 when the system does not say.
std::uintptr_t ask_floor() noexcept {
  MEMORY_BASIC_INFORMATION info{};
  const char probe = 0;
  if (!VirtualQuery(&probe, &info, sizeof info)) return 1;
  // The reservation starts with guard pages that cannot be used: keep clear of them.
  return reinterpret_cast<std::uintptr_t>(info.AllocationBase) + 64 * 1024;
}

}  // namespace

std::size_t stack_left() noexcept {
  // Asked once per thread; a constant-initialised slot costs no guard on every call.
  thread_local std::uintptr_t floor = 0;
  if (floor == 0) floor = ask_floor();
  if (floor == 1) return SIZE_MAX;
  volatile char probe = 0;  // a local's address: no sanitizer moves locals here
  const auto here = reinterpret_cast<std::uintptr_t>(&probe);
  return here > floor ? here - floor : 0;
}

}  // namespace xb::detail
