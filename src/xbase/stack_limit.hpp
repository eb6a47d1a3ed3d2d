// How much of the running thread's stack is left, so that deep recursion through blocks and
// macros becomes a run-time error instead of a crash.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xb::detail {

/// The lowest usable address of this thread's stack, 0 when the system does not say
/// (stack_limit_posix.cpp, stack_limit_win32.cpp, as is stack_position).
std::uintptr_t stack_floor() noexcept;

/// An address just below the caller's frame on this thread's stack. Out of line on purpose:
/// how it is found must not shape the caller's frame (stack_limit_win32.cpp says why).
std::uintptr_t stack_position() noexcept;

/// Bytes between the caller's frame and the end of the thread's stack.
inline std::size_t stack_left() noexcept {
  const std::uintptr_t here = stack_position();
  const std::uintptr_t floor = stack_floor();
  if (floor == 0) return SIZE_MAX;
  return here > floor ? here - floor : 0;
}

/// What recursion must leave free: room for the error block and the natives it calls.
inline constexpr std::size_t stack_reserve = 256 * 1024;

/// Whether the stack is too deep to go on recursing.
inline bool stack_exhausted() noexcept { return stack_left() < stack_reserve; }

}  // namespace xb::detail
