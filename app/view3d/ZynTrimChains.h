// Chaining of the pieces left after a trim into polylines: pieces that
// continue one another are joined, reversing where needed, and chains that
// meet end to end become one.
#pragma once

#include "common/ZynCommonUtils.h"

#include <vector>

namespace ZynTrimChains {

using Chain = std::vector<ZynCommonUtils::Point3D>;

// Pieces in preview order; pieces whose ends coincide are skipped.
std::vector<Chain> Build(const std::vector<Chain>& pieces);

// Closed when the first and last points coincide.
bool IsClosed(const Chain& chain);

} // namespace ZynTrimChains
