// Dithering of a level-map source's directivity block.
#pragma once

#include <cstdint>
#include <vector>

namespace ZynCore {

// Adds scale |D| e^(j 2 pi u) to every value D of a direction-split block (per
// direction b magnitudes, then b phases in quarter turns), u = UniformRandom()
// drawn band entry by band entry, direction by direction within an entry. The
// draws are made in that order on the calling thread; the arithmetic runs on
// all threads, each value by itself, so the result does not depend on their
// number. `draws` is working space.
void DitherDirectionSplitBlock(double* block, int32_t b, double scale, std::vector<double>& draws);

} // namespace ZynCore
