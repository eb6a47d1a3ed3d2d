#include "string_pool.hpp"

#include <new>

namespace xb::detail {
namespace {

// Under AddressSanitizer every block goes to the system allocator, so that a string used after
// its release is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif
#else
constexpr bool pooled = true;
#endif

constexpr std::size_t granule = 16;
constexpr std::size_t size_classes = 8;  // blocks of 16 to 128 bytes

struct FreeBlock {
  FreeBlock* next;
};

/// Released blocks by size class; they are kept for the next string of their size.
constinit FreeBlock* free_lists[size_classes] = {};

std::size_t size_class(std::size_t bytes) noexcept { return (bytes - 1) / granule; }

}  // namespace

void* take_string_block(std::size_t bytes) {
  const std::size_t c = size_class(bytes);
  if (!pooled || c >= size_classes) return ::operator new(bytes);
  if (FreeBlock* block = free_lists[c]) {
    free_lists[c] = block->next;
    return block;
  }
  return ::operator new((c + 1) * granule);
}

void give_string_block(void* block, std::size_t bytes) noexcept {
  const std::size_t c = size_class(bytes);
  if (!pooled || c >= size_classes) {
    ::operator delete(block);
    return;
  }
  auto* free_block = static_cast<FreeBlock*>(block);
  free_block->next = free_lists[c];
  free_lists[c] = free_block;
}

}  // namespace xb::detail
