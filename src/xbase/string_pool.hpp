// Memory for short strings. The run time makes and drops short strings all the time (every
// UPPER, STR and + makes one), and it runs on one thread: free lists by size make that cheap.
#pragma once

#include <cstddef>

namespace xb::detail {

/// A block of at least `bytes` bytes; give it back with the same size.
void* take_string_block(std::size_t bytes);
void give_string_block(void* block, std::size_t bytes) noexcept;

}  // namespace xb::detail
