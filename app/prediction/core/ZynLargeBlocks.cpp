#include "prediction/core/ZynLargeBlocks.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace ZynCore {

void* AllocateLargeBlock(std::size_t bytes)
{
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    constexpr std::size_t kLine = 64;
    const bool huge = bytes >= kHugePage;
    const std::size_t unit = huge ? kHugePage : kLine;
    const std::size_t rounded = (bytes + unit - 1) / unit * unit;
    void* block = std::aligned_alloc(unit, rounded > 0 ? rounded : unit);
    if (!block)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only the huge pages the block fills: a partly used last one stays in
    // small pages, backed only where it is written.
    if (huge)
        madvise(block, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
    return block;
}

} // namespace ZynCore
