/*
 * Copies Qt vectors into the core's own containers, runs one core routine on them and copies the
 * result back, converting between float and double for impulse responses.
 */
#include "prediction/ZynTraceSignalUtilities.h"

#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynSignalUtilities.h"

#include <algorithm>

using namespace ZynCore;

QVector<float> DelayImpulseResponse(const QVector<float>& samples, double delayMs)
{
    if (samples.isEmpty())
        return {};
    const int32_t extents[1] = { samples.size() };
    ZynArrayPtr input(CreateDoubleArray(1, extents));
    std::copy(samples.cbegin(), samples.cend(), ArrayData<double>(*input));
    ZynNumericArray* handle = nullptr;
    // Gives `output` an initialised array to own, which DelaySignal then fills.
    InitArray(handle, 1);
    ZynArrayPtr output(handle);
    // The core takes seconds: 5 ms is passed as 0.005.
    DelaySignal(*input, delayMs / 1000.0, *output);

    // Every trace holds ZynTraceImpulseLength samples; other lengths keep their own.
    const int count = VectorLength(*output);
    QVector<float> shifted(count);
    const double* values = ArrayData<const double>(*output);
    for (int i = 0; i < count; ++i)
        shifted[i] = static_cast<float>(values[i]);
    return shifted;
}

void SmoothFrequencyResponse(const ZynComplexResponse& in, ZynComplexResponse& out, int fraction)
{
    // Checked before anything is written; values of `out` past the grid keep their content.
    if (in.size() < kAnalysisGridSize || out.size() < kAnalysisGridSize)
        return;
    ZynComplexValue values[kAnalysisGridSize];
    for (int k = 0; k < kAnalysisGridSize; ++k)
        values[k] = { in[k].real(), in[k].imag() };
    // Smoothing the local copy in place is what lets `in` and `out` be the same vector.
    SmoothFractionalOctave(values, fraction, values);
    for (int k = 0; k < kAnalysisGridSize; ++k)
        out[k] = ZynComplex(values[k].re, values[k].im);
}
