/*
 * Picks the allocator to ask at compile time, because the address sanitizer replaces malloc and
 * malloc's own figures would miss its blocks.
 */
#include "support/heap.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define THARN_SANITIZED_HEAP 1
#endif
#endif

#ifdef THARN_SANITIZED_HEAP
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace tharn {

size_t HeapInUse() {
#ifdef THARN_SANITIZED_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 usage = mallinfo2();
  return usage.uordblks + usage.hblkhd;
#endif
}

}  // namespace tharn
