// The loudspeaker-system scene objects offered for automatic splay, in the
// caller's order (not owned), and their listening-surface targets.
#pragma once

#include "model/scene/LSIntersectionData.h"

#include <vector>

class ZynObject;

using ListOfObjects = std::vector<ZynObject*>;
