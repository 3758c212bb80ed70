#include "prediction/core/ZynExcitationAnalysis.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynParallelFailure.h"
#include "prediction/core/ZynThirdOctaveFilterBank.h"
#include "prediction/core/ZynTransforms.h"

#include <omp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace ZynCore {

namespace {

constexpr double kSampleRate = 48000.0;
// The level offset at which the excitation enters at unity gain.
constexpr double kUnityLevelOffset = 29.0;
// Convolution output samples taken: the rotated impulse response puts time 0
// at this index.
constexpr int32_t kConvolutionOutputStart = kImpulseResponseLength / 2;

double Level(double linear)
{
    return 20 * std::log10(linear);
}

// Row h of an nSources x kHalfSpectrumLength complex array.
void CopyRow(const ZynNumericArray& responses, int32_t h, ZynComplexValue* row)
{
    const int32_t S = responses.extents[0];
    const ZynComplexValue* data = ArrayData<const ZynComplexValue>(responses);
    for (int32_t k = 0; k < kHalfSpectrumLength; ++k)
        row[k] = data[h + int64_t(S) * k];
}

// One stage of a source's chain: the first kExcitationSampleCount values of
// `signal` (its tail zero) convolved with the impulse response of the
// one-sided `spectrum`; the aligned part of the output replaces them.
// The signal is first clipped symmetrically at `clip` (as ClipSymmetric
// does, while the convolution reads it).
void ConvolveStage(ZynExcitationLane& lane, const ZynComplexValue* spectrum, double clip)
{
    BuildImpulseResponse(lane.transforms, spectrum, lane.impulse.data());
    ConvolveClippedInPlace(lane.transforms, lane.impulse.data(), lane.signal.data(), kConvolutionOutputStart,
        kExcitationSampleCount, clip);
}

// The low-shelf biquad of the Audio EQ Cookbook (shelf slope 1) from rest, in place.
void LowShelf(double* s, int64_t n, double gain, double frequency)
{
    const double A = SafePower(10, gain / 40);
    const double w0 = 2 * M_PI * frequency / kSampleRate;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / std::sqrt(2.0);
    const double twoSqrtAAlpha = 2 * std::sqrt(A) * alpha;
    const double a0 = (A + 1) + (A - 1) * cw + twoSqrtAAlpha;
    const double b0 = A * ((A + 1) - (A - 1) * cw + twoSqrtAAlpha) / a0;
    const double b1 = 2 * A * ((A - 1) - (A + 1) * cw) / a0;
    const double b2 = A * ((A + 1) - (A - 1) * cw - twoSqrtAAlpha) / a0;
    const double a1 = -2 * ((A - 1) + (A + 1) * cw) / a0;
    const double a2 = ((A + 1) + (A - 1) * cw - twoSqrtAAlpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int64_t i = 0; i < n; ++i) {
        const double x0 = s[i];
        const double y0 = b0 * x0 + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x0;
        y2 = y1;
        y1 = y0;
        s[i] = y0;
    }
}

// Reads the first kExcitationSampleCount values of the excitation file into
// `excitation`, straight into place: whole 8-byte values as ReadAllDoubles
// takes them, the rest of the file left unread, missing values zero. All zero
// when the file does not open. A regular file is read in parallel pieces.
void ReadExcitation(const ZynNumericArray& noiseFilePath, std::vector<double>& excitation)
{
    std::size_t got = 0;
    const int8_t fileId = OpenCoreFile(noiseFilePath);
    if (fileId >= 0) {
        if (std::FILE* stream = fileId > 2 ? GetCoreFileStream(fileId) : nullptr) {
            const int fd = fileno(stream);
            struct stat status;
            if (fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
                const std::size_t whole
                    = std::min(excitation.size(), static_cast<std::size_t>(status.st_size) / sizeof(double));
                constexpr std::size_t kPiece = std::size_t(1) << 18; // values
                const int64_t pieces = static_cast<int64_t>((whole + kPiece - 1) / kPiece);
                bool complete = true;
#pragma omp parallel for schedule(dynamic) reduction(&& : complete)
                for (int64_t piece = 0; piece < pieces; ++piece) {
                    const std::size_t first = static_cast<std::size_t>(piece) * kPiece;
                    const std::size_t bytes = sizeof(double) * (std::min(whole, first + kPiece) - first);
                    char* into = reinterpret_cast<char*>(excitation.data() + first);
                    std::size_t done = 0;
                    while (done < bytes) {
                        const ssize_t n = pread(
                            fd, into + done, bytes - done, static_cast<off_t>(sizeof(double) * first + done));
                        if (n <= 0)
                            break;
                        done += static_cast<std::size_t>(n);
                    }
                    complete = complete && done == bytes;
                }
                // A file that changed while it was read is read again as a stream.
                got = complete ? whole
                               : std::fread(excitation.data(), sizeof(double), excitation.size(), stream);
            } else {
                got = std::fread(excitation.data(), sizeof(double), excitation.size(), stream);
            }
        }
        CloseCoreFile(fileId);
    }
    std::fill(excitation.begin() + static_cast<std::ptrdiff_t>(got), excitation.end(), 0.0);
}

// SignalRms and SignalPeak of x with the blocks in parallel: the same values.
void ParallelRmsAndPeak(const double* x, int64_t n, double& rms, double& peak)
{
    constexpr int64_t kBlock = 1024;
    const int64_t blocks = (n + kBlock - 1) / kBlock;
    std::vector<double> squares(static_cast<std::size_t>(blocks)), peaks(static_cast<std::size_t>(blocks));
#pragma omp parallel for schedule(static)
    for (int64_t b = 0; b < blocks; ++b) {
        const int64_t start = b * kBlock, end = std::min(n, start + kBlock);
        double block = x[start] * x[start];
        for (int64_t i = start + 1; i < end; ++i)
            block += x[i] * x[i];
        squares[static_cast<std::size_t>(b)] = block;
        peaks[static_cast<std::size_t>(b)] = SignalPeak(x + start, end - start);
    }
    double total = 0.0;
    for (int64_t b = 0; b < blocks; ++b)
        total = b == 0 ? squares[0] : total + squares[static_cast<std::size_t>(b)];
    rms = std::sqrt(total / static_cast<double>(n));
    peak = SignalPeak(peaks.data(), blocks);
}

ZynArrayPtr NewVector(int32_t length)
{
    const int32_t extents[1] = { length };
    return ZynArrayPtr(CreateDoubleArray(1, extents));
}

} // namespace

void ReadAllDoubles(double fileId, ZynNumericArray& values)
{
    ResizeVector(values, 0, sizeof(double));
    if (fileId == 0 || fileId == 1 || fileId == 2)
        return;
    std::FILE* stream = GetCoreFileStream(fileId);
    if (!stream)
        return;
    constexpr std::size_t kChunk = 1024;
    double chunk[kChunk];
    for (;;) {
        // The file holds little-endian doubles, the byte order of the platforms built for.
        const std::size_t got = std::fread(chunk, sizeof(double), kChunk, stream);
        if (got == 0)
            break;
        const int32_t old = VectorLength(values);
        ResizeVector(values, old + static_cast<int32_t>(got), sizeof(double));
        std::copy(chunk, chunk + got, ArrayData<double>(values) + old);
    }
}

double SignalRms(const double* x, int64_t n)
{
    constexpr int64_t kBlock = 1024;
    double total = 0.0;
    for (int64_t start = 0; start < n; start += kBlock) {
        const int64_t end = std::min(n, start + kBlock);
        double block = x[start] * x[start];
        for (int64_t i = start + 1; i < end; ++i)
            block += x[i] * x[i];
        total = start == 0 ? block : total + block;
    }
    return std::sqrt(total / static_cast<double>(n));
}

double SignalPeak(const double* x, int64_t n)
{
    double peak = std::nan("");
    for (int64_t i = 0; i < n; ++i) {
        const double v = std::fabs(x[i]);
        if ((std::isnan(peak) && !std::isnan(v)) || v > peak)
            peak = v;
    }
    return peak;
}

void ClipSymmetric(double* x, int64_t n, double c)
{
    for (int64_t i = 0; i < n; ++i)
        x[i] = ClipSymmetricValue(x[i], c);
}

ZynExcitationLane::ZynExcitationLane()
    : signal(kConvolutionLength)
    , spectrum(kHalfSpectrumLength)
    , impulse(kImpulseResponseLength)
{ }

ZynExcitationWorkspace::ZynExcitationWorkspace()
    : excitation(kExcitationSampleCount)
    , sum(kExcitationSampleCount)
    , window(NewVector(kExcitationWindowLength))
{
    EnsureLanes(1);
}

void ZynExcitationWorkspace::EnsureLanes(int count)
{
    while (static_cast<int>(lanes.size()) < count)
        lanes.push_back(std::make_unique<ZynExcitationLane>());
}

void PredictExcitationLevels(const ZynNumericArray& outputResponses, const ZynNumericArray& inputResponses,
    const ZynNumericArray& levelOffsets, const ZynNumericArray& shelfGains,
    const ZynNumericArray& shelfFrequencies, const ZynNumericArray& clipLevels, double timeAdvance,
    const ZynNumericArray& noiseFilePath, double& rmsLevel, double& peakLevel, double* bandRmsLevels,
    double* bandPeakLevels)
{
    EnsureAcousticCoreInitialized();
    ZynExcitationWorkspace workspace;
    PredictExcitationLevels(outputResponses, inputResponses, levelOffsets, shelfGains, shelfFrequencies,
        clipLevels, timeAdvance, noiseFilePath, rmsLevel, peakLevel, bandRmsLevels, bandPeakLevels,
        workspace);
}

void PredictExcitationLevels(const ZynNumericArray& outputResponses, const ZynNumericArray& inputResponses,
    const ZynNumericArray& levelOffsets, const ZynNumericArray& shelfGains,
    const ZynNumericArray& shelfFrequencies, const ZynNumericArray& clipLevels, double timeAdvance,
    const ZynNumericArray& noiseFilePath, double& rmsLevel, double& peakLevel, double* bandRmsLevels,
    double* bandPeakLevels, ZynExcitationWorkspace& w)
{
    EnsureAcousticCoreInitialized();
    constexpr int32_t N = kExcitationSampleCount;

    std::vector<double> frequencies(kHalfSpectrumLength);
    for (int32_t k = 0; k < kHalfSpectrumLength; ++k)
        frequencies[k] = k * kSampleRate / kImpulseResponseLength;

    ThirdOctaveFilterBank bank;
    FilterBankConstruct(bank);
    bank.sampleRate = kSampleRate;

    ReadExcitation(noiseFilePath, w.excitation);

    const int32_t sourceCount = outputResponses.rank > 0 ? outputResponses.extents[0] : 0;
    const double* offsets = ArrayData<const double>(levelOffsets);
    const double* gains = ArrayData<const double>(shelfGains);
    const double* corners = ArrayData<const double>(shelfFrequencies);
    const double* clips = ArrayData<const double>(clipLevels);
    // The sources' chains on parallel lanes, summed in source order.
    const int threads = std::max(1, std::min({ omp_get_max_threads(), sourceCount, kMaxExcitationLanes }));
    w.EnsureLanes(threads);
    if (sourceCount > 0)
        TransformConvolutionBlocks(w.excitation.data(), N, w.excitationBlocks);
    ZynParallelFailureFlag failure;
    auto chain = [&](int32_t h, ZynExcitationLane& lane) {
        double* s = lane.signal.data();
        // Gain, then the input response: the excitation's block transforms
        // are shared by the sources, and the gain scales the response.
        const double gain = SafePower(10, (kUnityLevelOffset - offsets[h]) / 20);
        CopyRow(inputResponses, h, lane.spectrum.data());
        BuildImpulseResponse(lane.transforms, lane.spectrum.data(), lane.impulse.data());
        for (double& v : lane.impulse)
            v *= gain;
        std::fill(lane.signal.begin() + N, lane.signal.end(), 0.0);
        ConvolveShared(
            lane.transforms, lane.impulse.data(), w.excitationBlocks, s, kConvolutionOutputStart, N);

        // Clipping, then the output response, moved earlier by the time advance.
        CopyRow(outputResponses, h, lane.spectrum.data());
        for (int32_t k = 0; k < kHalfSpectrumLength; ++k) {
            const double phi = 2 * M_PI * frequencies[k] * timeAdvance;
            if (phi == 0)
                continue;
            const double c = std::cos(phi);
            const double sn = std::sin(phi);
            const ZynComplexValue v = lane.spectrum[k];
            lane.spectrum[k] = { v.re * c - v.im * sn, v.re * sn + v.im * c };
        }
        ConvolveStage(lane, lane.spectrum.data(), SafePower(10, clips[h] / 20));

        if (gains[h] != 0)
            LowShelf(s, N, gains[h], corners[h]);
    };
    if (sourceCount <= threads) {
        // A lane per source: every result is kept until all are done, then
        // each sample is summed over the sources in order, in parallel.
#pragma omp parallel for schedule(static, 1) num_threads(threads)
        for (int32_t h = 0; h < sourceCount; ++h)
            failure.Guard([&] { chain(h, *w.lanes[static_cast<std::size_t>(h)]); });
        if (!failure.Failed()) {
#pragma omp parallel for schedule(static) num_threads(omp_get_max_threads())
            for (int32_t n = 0; n < N; ++n) {
                double total = 0.0;
                for (int32_t h = 0; h < sourceCount; ++h)
                    total += w.lanes[static_cast<std::size_t>(h)]->signal[static_cast<std::size_t>(n)];
                w.sum[static_cast<std::size_t>(n)] = total;
            }
        }
    } else {
        // More sources than lanes: each lane adds its result to the sum in
        // source order before it takes its next source.
        std::fill(w.sum.begin(), w.sum.end(), 0.0);
#pragma omp parallel for schedule(static, 1) ordered num_threads(threads)
        for (int32_t h = 0; h < sourceCount; ++h) {
            ZynExcitationLane& lane = *w.lanes[static_cast<std::size_t>(omp_get_thread_num())];
            failure.Guard([&] { chain(h, lane); });
#pragma omp ordered
            if (!failure.Failed()) {
                const double* s = lane.signal.data();
                for (int32_t n = 0; n < N; ++n)
                    w.sum[n] += s[n];
            }
        }
    }
    if (failure.Failed()) {
        FilterBankRelease(bank);
        throw std::bad_alloc();
    }

    double rms = 0.0, peak = 0.0;
    ParallelRmsAndPeak(w.sum.data(), N, rms, peak);
    rmsLevel = Level(rms);
    peakLevel = Level(peak);

    // Third-octave bands over eight one-second windows, each band's state
    // running on from one window to the next. Bands are independent, so each
    // thread takes whole bands through all windows in order.
    std::fill(bandRmsLevels, bandRmsLevels + kThirdOctaveBandCount, 0.0);
    std::fill(bandPeakLevels, bandPeakLevels + kThirdOctaveBandCount, 0.0);
    FilterBankPrepare(bank);
    constexpr int32_t kKept = kExcitationWindowLength - kExcitationWindowSettling;
    const int bandThreads = std::max(1, omp_get_max_threads());
    ResizeVector(*w.window, kExcitationWindowLength * bandThreads, sizeof(double));
#pragma omp parallel for schedule(static) num_threads(bandThreads)
    for (int b = 0; b < kThirdOctaveBandCount; ++b) {
        double* column
            = ArrayData<double>(*w.window) + int64_t(omp_get_thread_num()) * kExcitationWindowLength;
        for (int window = 0; window < kExcitationWindowCount; ++window) {
            const int32_t start = (kExcitationWindowStartSecond + window) * static_cast<int32_t>(kSampleRate);
            FilterBankProcessBand(bank, b, w.sum.data() + start, kExcitationWindowLength, column);
            bandRmsLevels[b] += SignalRms(column + kExcitationWindowSettling, kKept);
            bandPeakLevels[b] += SignalPeak(column + kExcitationWindowSettling, kKept);
        }
    }
    for (int b = 0; b < kThirdOctaveBandCount; ++b) {
        bandRmsLevels[b] = Level(bandRmsLevels[b] / kExcitationWindowCount);
        bandPeakLevels[b] = Level(bandPeakLevels[b] / kExcitationWindowCount);
    }
    FilterBankRelease(bank);
}

} // namespace ZynCore
