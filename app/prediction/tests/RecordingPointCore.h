// A stand-in for the core's microphone entry: records what the calculator
// hands over and returns chosen outputs. Install it with
// ZynSplCalculator::SetPointResponseCallForTesting(&RecordingPointCore::Record).
#pragma once

#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynNumericArray.h"
#include "prediction/core/ZynTransforms.h"

#include <QByteArray>
#include <QVector>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace ZynCore {
struct ZynExcitationWorkspace;
}

// Everything here is static because the core's entry is a plain function pointer with no object to
// carry state. Settings and recorded calls therefore outlive a test until Reset() runs. Record()
// takes no lock, so calls must not overlap.
struct RecordingPointCore
{
    // Holds copies, not pointers, so a test can still read a call after the calculator has
    // released its arrays.
    struct Call
    {
        int32_t sourceCount = 0;
        int32_t noiseType = -1;
        double generatorLevel = 0.0;
        bool noiseFileValid = false;
        QByteArray noiseFilePath;
        std::array<int32_t, 2> pathExtents {};
        std::array<double, 3> microphone {};
        std::vector<double> positions;
        QByteArray firstFileName;
    };

    // Outputs of the next calls: the arrival delay in seconds, the total level
    // (the microphone's x when `levelFromMicrophone`), per-source excess
    // 10 s + 0.5 and overload flags of the sources listed.
    static inline double arrivalDelay = 0.0;
    static inline bool levelFromMicrophone = false;
    static inline std::vector<int> overloadedSources;
    static inline QVector<Call> calls;

    static void Reset()
    {
        arrivalDelay = 0.0;
        levelFromMicrophone = false;
        overloadedSources.clear();
        calls.clear();
    }

    // The parameter list has to match the entry it replaces. Unnamed outputs are left untouched,
    // so the caller keeps whatever it had put in them.
    static void Record(const ZynCore::ZynNumericArray& positions, const ZynCore::ZynNumericArray&,
        const ZynCore::ZynNumericArray& names, int32_t noiseType, double generatorLevel,
        const ZynCore::ZynNumericArray&, const ZynCore::ZynNumericArray&, const ZynCore::ZynNumericArray&,
        const ZynCore::ZynNumericArray&, const ZynCore::ZynNumericArray&, bool, const double* microphone,
        double, double, double, bool, bool, double, const char* path, const int32_t* pathExtents, bool valid,
        ZynCore::ZynNumericArray& response, double* impulse, double*, double& delay,
        ZynCore::ZynNumericArray& overloaded, ZynCore::ZynNumericArray& excess, double& levelA, double&,
        double& levelTotal, double&, double* bands, double*, double&, double&, double&, double& maxLevelPeak,
        double*, double* maxBandPeaks, ZynCore::ZynExcitationWorkspace*)
    {
        using namespace ZynCore;
        Call call;
        call.sourceCount = VectorLength(positions);
        call.noiseType = noiseType;
        call.generatorLevel = generatorLevel;
        call.noiseFileValid = valid;
        call.pathExtents = { pathExtents[0], pathExtents[1] };
        // The length comes from the extents, not from a terminator: extents of 1 and 12 copy 12
        // bytes.
        call.noiseFilePath = QByteArray(path, pathExtents[0] * pathExtents[1]);
        call.microphone = { microphone[0], microphone[1], microphone[2] };
        const double* p = ArrayData<const double>(positions);
        call.positions.assign(p, p + ElementCount(positions));
        // Without sources there is no row 0 to read. NUL bytes are dropped so that the name
        // compares equal to plain text.
        if (call.sourceCount > 0)
            call.firstFileName = QByteArray::fromStdString(CharMatrixRow(names, 0)).replace('\0', "");
        calls.append(call);

        const int32_t S = call.sourceCount;
        // Sized before it is filled. The real part is the bin's own index, so a shifted or
        // reordered copy shows: bin 12 holds 12 - 0.5i.
        ResizeVector(response, kAnalysisGridSize, sizeof(ZynComplexValue));
        for (int k = 0; k < kAnalysisGridSize; ++k)
            ArrayData<ZynComplexValue>(response)[k] = { double(k), -0.5 };
        // One peak, at sample 1000, over a floor of 1/3, which binary floating point can't hold
        // exactly, so a loss of precision on the way shows.
        for (int32_t n = 0; n < kImpulseResponseLength; ++n)
            impulse[n] = n == 1000 ? 1.0 : 1.0 / 3.0;
        delay = arrivalDelay;
        ResizeVector(overloaded, S, 1);
        ResizeVector(excess, S, sizeof(double));
        // Sources 0, 1 and 2 get an excess of 0.5, 10.5 and 20.5. A source listed twice is still
        // flagged 1, and listed indices outside the call have no effect.
        for (int32_t s = 0; s < S; ++s) {
            ArrayData<uint8_t>(overloaded)[s]
                = std::count(overloadedSources.begin(), overloadedSources.end(), s) ? 1 : 0;
            ArrayData<double>(excess)[s] = 10.0 * s + 0.5;
        }
        levelA = 91.5;
        levelTotal = levelFromMicrophone ? microphone[0] : 95.0;
        maxLevelPeak = 120.5;
        // Each band gets its own value: band 3 has level 63.1 and peak -3.
        for (int b = 0; b < kThirdOctaveBandCount; ++b) {
            bands[b] = 60.0 + b + 0.1;
            maxBandPeaks[b] = -b;
        }
    }
};
