// How much of the running thread's stack is left, so that deep recursion through blocks and
// macros becomes a run-time error instead of a crash.
#pragma once

#include <cstddef>

namespace xb::detail {

/// Bytes between the caller's frame and the end of the thread's stack; a large number when the
/// system does not say (stack_limit_posix.cpp, stack_limit_win32.cpp). Out of line on purpose:
/// taking a frame's address inside functions that unwind exceptions breaks the unwinding of
/// 64-bit Windows programs.
std::size_t stack_left() noexcept;

/// What recursion must leave free: room for the error block and the natives it calls.
inline constexpr std::size_t stack_reserve = 256 * 1024;

/// Whether the stack is too deep to go on recursing.
inline bool stack_exhausted() noexcept { return stack_left() < stack_reserve; }

}  // namespace xb::detail
