// Q-Noise limiter values of the loudspeaker models whose version 9 directivity
// data files do not carry them, looked up by the file's base name.
#pragma once

#include "prediction/core/ZynNumericArray.h"

namespace ZynCore {

constexpr int kModelTableRows = 70;

struct ZynModelParameters
{
    double maxLevel2;
    double clipLevel;
    double overLimitOffset;
    double compressionRatio;
    double compressionThreshold;
    bool shelfEnabled;
    double shelfGain;
    double shelfFrequency;
};

// The 1-based table row whose name equals the base name of `fileName` (a
// character row with the file path, forward slashes): the characters after the
// last "/" up to and including the first ".pol3d". Exact, case-sensitive
// comparison; the last matching row wins. 0 when no row matches.
int FindModelTableRow(const ZynNumericArray& fileName);

// The row's values with shelfFrequency 700; without a matching row -1000, -1000,
// 0, 0, 0, false, 0 and shelfFrequency 1000.
ZynModelParameters LookupModelParameters(const ZynNumericArray& fileName);

} // namespace ZynCore
