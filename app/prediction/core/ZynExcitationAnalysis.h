// Q-Noise excitation analysis: the excitation signal (a file of
// kExcitationSampleCount little-endian doubles at 48 kHz) is sent through every
// loudspeaker's chain, the loudspeakers are summed at the microphone, and the
// sum's RMS and peak levels and its third-octave band levels are measured.
//
// Chain of source h: gain 10^((29 - levelOffsets[h]) / 20); the input response
// (row h of inputResponses); symmetric hard clipping at 10^(clipLevels[h] / 20);
// the output response (row h of outputResponses) advanced by timeAdvance
// seconds; a low shelf (Audio EQ Cookbook, S = 1) unless shelfGains[h] is
// exactly 0. Levels are 20 log10 of the linear values, no reference applied.
// The sources' chains run in parallel (OpenMP, up to kMaxExcitationLanes
// threads) and are summed in source order, so the result does not depend on
// the number of threads.
#pragma once

#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynNumericArray.h"
#include "prediction/core/ZynTransforms.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZynCore {

// Analysis windows: 8 windows of 48,001 samples from second 42 on, sharing
// the filter bank's state; the first 127 rows of each are dropped.
constexpr int kExcitationWindowCount = 8;
constexpr int32_t kExcitationWindowStartSecond = 42;
constexpr int32_t kExcitationWindowLength = 48001;
constexpr int32_t kExcitationWindowSettling = 127;

// Reads every whole 8-byte double of the open core file `fileId` into the
// double vector `values` (which starts empty), in chunks of at most 1,024.
// The standard streams (ids 0, 1, 2) and ids without an open file give an
// empty vector.
void ReadAllDoubles(double fileId, ZynNumericArray& values);

// sqrt(sum of squares / n), squares added in blocks of 1,024 (each block in
// order, the block totals in order).
double SignalRms(const double* x, int64_t n);

// Largest magnitude, NaN skipped (NaN only when every value is NaN or n is 0).
double SignalPeak(const double* x, int64_t n);

// Every sample above c becomes c, then every sample below -c becomes -c; NaN stays.
void ClipSymmetric(double* x, int64_t n, double c);

// Working storage of one source's chain (about 45 MB): its signal, which each
// convolution overwrites in place, and the transforms. One thread at a time.
struct ZynExcitationLane
{
    ZynExcitationLane();

    ZynTransformWorkspace transforms;
    std::vector<double> signal; // kConvolutionLength: a stage's signal and its zero tail
    std::vector<ZynComplexValue> spectrum; // kHalfSpectrumLength
    std::vector<double> impulse; // kImpulseResponseLength
};

// The sources' chains run in parallel, on up to this many threads (and lanes).
constexpr int kMaxExcitationLanes = 8;

// Working storage of the analysis (about 70 MB and 45 MB per lane), kept by a
// caller that runs one analysis after another so that it is not allocated and
// faulted in anew for every microphone. Every call overwrites it before use:
// nothing passes from one call to the next. One analysis at a time.
struct ZynExcitationWorkspace
{
    ZynExcitationWorkspace();
    // At least `count` lanes (the first is always there).
    void EnsureLanes(int count);

    std::vector<double> excitation; // kExcitationSampleCount
    std::vector<double> sum; // kExcitationSampleCount
    ZynSharedBlockSpectra excitationBlocks; // the excitation's block transforms (24 MB)
    std::vector<std::unique_ptr<ZynExcitationLane>> lanes;
    ZynArrayPtr window; // one band's output over one window, per thread
};

// outputResponses, inputResponses: complex nSources x 65,537 (element of
// source h at bin k at h + k nSources); the four per-source vectors hold
// nSources values (dB, dB, Hz, dB). noiseFilePath is the file's character row.
// An excitation file that does not open leaves the excitation all zero; a file
// shorter than kExcitationSampleCount values is zero-filled. bandRmsLevels and
// bandPeakLevels receive kThirdOctaveBandCount values.
void PredictExcitationLevels(const ZynNumericArray& outputResponses, const ZynNumericArray& inputResponses,
    const ZynNumericArray& levelOffsets, const ZynNumericArray& shelfGains,
    const ZynNumericArray& shelfFrequencies, const ZynNumericArray& clipLevels, double timeAdvance,
    const ZynNumericArray& noiseFilePath, double& rmsLevel, double& peakLevel, double* bandRmsLevels,
    double* bandPeakLevels);
// The same on the caller's working storage.
void PredictExcitationLevels(const ZynNumericArray& outputResponses, const ZynNumericArray& inputResponses,
    const ZynNumericArray& levelOffsets, const ZynNumericArray& shelfGains,
    const ZynNumericArray& shelfFrequencies, const ZynNumericArray& clipLevels, double timeAdvance,
    const ZynNumericArray& noiseFilePath, double& rmsLevel, double& peakLevel, double* bandRmsLevels,
    double* bandPeakLevels, ZynExcitationWorkspace& workspace);

} // namespace ZynCore
