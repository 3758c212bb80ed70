#include "prediction/core/ZynSourceLevelCheck.h"

#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynFrequencyGrids.h"

#include <cmath>

namespace ZynCore {

ZynSourceLevelCheck CheckSourceLevel(int32_t noiseType, double sourceLevel, double generatorLevel,
    const ZynPolarFileParameters& p, double peakGain, bool compensateGain, ZynComplexValue* directivity)
{
    ZynSourceLevelCheck check;
    check.inputGain = SafePower(10.0, generatorLevel / 20.0);
    check.clipLevel = p.clipLevel.value;

    const ZynPolarField* limit = noiseType == 0 ? &p.maxLevel0
        : noiseType == 1                        ? &p.maxLevel1
        : noiseType == 2                        ? &p.maxLevel2
                                                : nullptr;
    if (!limit)
        return check;
    double lambda = limit->value;
    const bool present = limit->extent == 1;
    check.maxLevel = lambda;
    if (compensateGain && present)
        lambda -= 20.0 * std::log10(peakGain);
    const bool overloaded = present && sourceLevel > lambda;
    check.overloaded = overloaded ? 1 : 0;
    check.excess = sourceLevel - lambda;

    if (noiseType == 2) {
        if (overloaded) {
            check.inputGain = SafePower(10.0, lambda / 20.0);
            check.levelOffset = p.overLimitOffset.value;
        } else if (p.compressionThreshold.extent == 1 && sourceLevel > p.compressionThreshold.value
            && p.compressionRatio.extent == 1 && p.compressionRatio.value > 0) {
            // Without a ratio the compressor law has no value, and a ratio of
            // 0 (the older formats' table value) would give an infinite
            // offset: the offset stays 0.
            check.levelOffset
                = (sourceLevel - p.compressionThreshold.value) * (1.0 - 1.0 / p.compressionRatio.value);
        }
        if (p.shelfEnabledExtent == 1 && p.shelfEnabled) {
            check.shelfFrequency = p.shelfFrequency.value;
            if (overloaded) {
                check.shelfGain = p.shelfGain.value;
            } else if (present && p.shelfGain.extent == 1) {
                const double shelfThreshold = lambda + p.shelfGain.value;
                if (sourceLevel > shelfThreshold)
                    check.shelfGain = shelfThreshold - sourceLevel;
            }
        }
    }

    if (overloaded) {
        const double epsilon = SafePower(10.0, check.excess / 20.0);
        for (int k = 0; k < kAnalysisGridSize; ++k) {
            directivity[k].re /= epsilon;
            directivity[k].im /= epsilon;
        }
        check.maxLevel += check.excess;
    }
    return check;
}

} // namespace ZynCore
