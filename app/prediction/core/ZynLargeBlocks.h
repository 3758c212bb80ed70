// Memory for blocks of megabytes that are read in scattered rows or passed
// over with large strides: with 4 kB pages nearly every such access costs a
// page walk.
#pragma once

#include <cstddef>

namespace ZynCore {

// At least `bytes` bytes, freed with std::free. A block of one huge page
// (2 MB) or more is aligned to 2 MB and the huge pages it fills are offered
// to the kernel for transparent huge pages (advice only: without them it
// works as well); a smaller one is aligned to 64 bytes. Throws
// std::bad_alloc when the memory cannot be had.
void* AllocateLargeBlock(std::size_t bytes);

} // namespace ZynCore
