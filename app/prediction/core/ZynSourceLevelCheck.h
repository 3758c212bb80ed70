// Level check of one source of the point response: its drive level against
// the loudspeaker's maximum level for the excitation (from its directivity
// file), the limiting of an overloaded source, the level the maximum-level sum
// uses, and for Q-Noise the values with which the excitation analysis imitates
// the loudspeaker's limiter (level offset, low shelf, clip level, input gain).
#pragma once

#include "prediction/core/ZynNumericArray.h"
#include "prediction/core/ZynPolarDataFile.h"

#include <cstdint>

namespace ZynCore {

struct ZynSourceLevelCheck
{
    uint8_t overloaded = 0;
    double excess = 0.0; // dB: source level minus the limit
    double maxLevel = 0.0; // dB: the source's level in the maximum-level sum
    double inputGain = 0.0; // linear gain at which the Q-Noise excitation enters the chain
    double levelOffset = 0.0; // dB
    double shelfGain = 0.0; // dB; 0: no shelf
    double shelfFrequency = 0.0; // Hz
    double clipLevel = 0.0; // dB
};

// noiseType 0, 1, 2 select maxLevel0, maxLevel1, maxLevel2; any other type is
// not checked (only the clip level and the input gain are set). sourceLevel
// is the generator level plus the source's gains, peakGain the largest
// magnitude of its transfer function; with compensateGain (and a maximum
// level present) the limit is lowered by that peak gain. A level strictly
// above a present limit overloads the source: its 512 directivity values are
// divided by 10^(excess/20) in place and its maximum level raised by the excess.
// A compression ratio that is absent or not positive means no compressor.
ZynSourceLevelCheck CheckSourceLevel(int32_t noiseType, double sourceLevel, double generatorLevel,
    const ZynPolarFileParameters& parameters, double peakGain, bool compensateGain,
    ZynComplexValue* directivity);

} // namespace ZynCore
