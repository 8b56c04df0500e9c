// The bytes that the process has taken from the heap and not given back, as the allocator counts
// them: the sanitizer's when it runs, otherwise malloc's, large blocks that it maps included.
#pragma once

#include <cstddef>

namespace tharn {

size_t HeapInUse();

}  // namespace tharn
