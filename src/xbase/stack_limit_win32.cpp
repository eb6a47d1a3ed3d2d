#include <windows.h>

#include "stack_limit.hpp"

namespace xb::detail {

namespace {

std::uintptr_t ask_floor() noexcept {
  MEMORY_BASIC_INFORMATION info{};
  if (!VirtualQuery(&info, &info, sizeof info)) return 1;
  // The reservation starts with guard pages that cannot be used: keep clear of them.
  return reinterpret_cast<std::uintptr_t>(info.AllocationBase) + 64 * 1024;
}

}  // namespace

// A local's address, never __builtin_frame_address: where a 64-bit frame's address is taken,
// GCC sets the frame pointer at the top of the frame but gives the places of the saved XMM
// registers from its bottom, and the unwinder reads them from the frame pointer. An exception
// passing through such a frame leaves garbage in xmm6-xmm15 of every frame above it.
// No sanitizer moves locals off the stack here.
std::uintptr_t stack_position() noexcept {
  volatile char probe = 0;
  return reinterpret_cast<std::uintptr_t>(&probe);
}

std::uintptr_t stack_floor() noexcept {
  // Asked once per thread; a constant-initialised slot costs no guard on every call.
  thread_local std::uintptr_t floor = 0;
  if (floor == 0) floor = ask_floor();
  return floor == 1 ? 0 : floor;
}

}  // namespace xb::detail
