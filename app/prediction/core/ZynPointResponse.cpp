/*
 * Predicts the sound of S loudspeakers at one microphone: a coherent response on the analysis
 * grid, an impulse response with its arrival delay, and levels for the excitation. Gains and
 * geometry come first; reading a source's directivity data then completes its path record, which
 * Propagation needs. The response matrices are summed on the grid, interpolated to the transform
 * bins and summed again for the impulse response. The levels come last, because they reuse the
 * grid sums, the matrices left by the bin loop and the arrival delay. Outputs are cleared up
 * front, so an early return yields zeros.
 */
#include "prediction/core/ZynPointResponse.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynAirAttenuation.h"
#include "prediction/core/ZynCoreElementwise.h"
#include "prediction/core/ZynCoreRandom.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynExcitationAnalysis.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynPointBandLevels.h"
#include "prediction/core/ZynPointImpulseResponse.h"
#include "prediction/core/ZynPolarDataFile.h"
#include "prediction/core/ZynSourceLevelCheck.h"
#include "prediction/core/ZynSplMapPrediction.h"
#include "prediction/core/ZynTransformBinInterpolation.h"
#include "prediction/core/ZynTransforms.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace ZynCore {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

ZynComplexValue Multiply(ZynComplexValue a, ZynComplexValue b)
{
    return { a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re };
}

// Halves round away from zero: 93.25 becomes 932.5, then 933, then 93.3. Infinities pass through
// unchanged.
double RoundToTenth(double x)
{
    return std::round(10.0 * x) / 10.0;
}

ZynArrayPtr ComplexMatrix(int32_t rows, int32_t columns)
{
    const int32_t extents[2] = { rows, columns };
    return ZynArrayPtr(CreateComplexArray(2, extents));
}

ZynArrayPtr DoubleVector(const std::vector<double>& values)
{
    const int32_t extents[1] = { static_cast<int32_t>(values.size()) };
    ZynArrayPtr array(CreateDoubleArray(1, extents));
    std::copy(values.begin(), values.end(), ArrayData<double>(*array));
    return array;
}

// Geometry and propagation of one source as seen from the microphone.
struct SourcePath
{
    double distance = 0.0; // r, m
    double polarIndex = 0.0; // whole degrees 0..180
    double azimuthIndex = 0.0; // whole degrees 0..359
    // This field and phaseSlope stay 0 until step 7 has read the source's data file; Propagation
    // must not be called for the source before that.
    double referenceDistance = 0.0; // m
    double phaseSlope = 0.0; // imaginary part of -j 2 pi tau (real part 0)
};

// Propagation factor at frequency f with air attenuation alpha (dB/m):
// e^(-j 2 pi f tau) x r_ref / r [x 10^(-alpha r / 20)].
ZynComplexValue Propagation(const SourcePath& path, double f, double alpha, bool airAttenuation)
{
    // The exponent is purely imaginary, so the exponential has magnitude 1 and turns the phase
    // alone; the level comes from the two factors below.
    ZynComplexValue e { 0.0 * f, f * path.phaseSlope };
    ComplexExp(e);
    // Spherical spreading: at twice the reference distance the ratio is 0.5, a drop of about 6 dB.
    const double ratio = path.referenceDistance / path.distance;
    e = { e.re * ratio, e.im * ratio };
    if (airAttenuation) {
        // The loss counts over the whole distance, not from the reference distance on. With 0.1
        // dB/m over 20 m it is 2 dB, a factor of 10^(-0.1) = 0.794.
        const double air = SafePower(10.0, -alpha * path.distance / 20.0);
        e = { air * e.re, air * e.im };
    }
    return e;
}

} // namespace

// The first extent of sourcePositions sets S. The other per-source arrays are indexed up to S - 1
// without a look at their extents, so they must hold at least S sources. Matrices have the source
// as their first index: source s at point k is element s + S * k.
void PredictPointResponse(const ZynNumericArray& sourcePositions, const ZynNumericArray& sourceOrientations,
    const ZynNumericArray& sourceFileNames, int32_t noiseType, double generatorLevel,
    const ZynNumericArray& auxGainsA, const ZynNumericArray& auxGainsB, const ZynNumericArray& sourceGains,
    const ZynNumericArray& sourceResponses, const ZynNumericArray& sourceDelays, bool compensateGain,
    const double* microphonePosition, double temperature, double humidity, double pressure,
    bool airAttenuationEnabled, bool ditheringEnabled, double ditherPercentage, const char* noiseFilePath,
    const int32_t* noiseFilePathExtents, bool noiseFileValid, ZynNumericArray& pointResponse,
    double* impulseResponse, double* timeAxis, double& arrivalDelay, ZynNumericArray& overloadedSources,
    ZynNumericArray& sourceExcess, double& levelA, double& levelC, double& levelTotal, double& levelPeak,
    double* bandLevels, double* bandPeakLevels, double& maxLevelA, double& maxLevelC, double& maxLevelTotal,
    double& maxLevelPeak, double* maxBandLevels, double* maxBandPeakLevels, ZynExcitationWorkspace* workspace)
{
    // 1. Set-up.
    EnsureAcousticCoreInitialized();
    const double c = SpeedOfSound(temperature, humidity, pressure);
    double grid[kAnalysisGridSize];
    LogFrequencyGrid(grid);
    const int32_t S = VectorLength(sourcePositions);

    // 2. Cleared outputs: the result whenever the entry ends early.
    std::fill(impulseResponse, impulseResponse + kImpulseResponseLength, 0.0);
    // After an early return the time axis is all zeros too; the real axis is written in step 13 by
    // PointImpulseResponse.
    std::fill(timeAxis, timeAxis + kImpulseResponseLength, 0.0);
    arrivalDelay = 0.0;
    for (double* level :
        { &levelA, &levelC, &levelTotal, &levelPeak, &maxLevelA, &maxLevelC, &maxLevelTotal, &maxLevelPeak })
        *level = 0.0;
    for (double* list : { bandLevels, bandPeakLevels, maxBandLevels, maxBandPeakLevels })
        std::fill(list, list + kThirdOctaveBandCount, 0.0);
    ResizeVector(pointResponse, kAnalysisGridSize, sizeof(ZynComplexValue));
    // The pointer is taken after the resize, which may replace the block. The fill is needed as
    // well, because resizing keeps old elements.
    ZynComplexValue* H = ArrayData<ZynComplexValue>(pointResponse);
    std::fill(H, H + kAnalysisGridSize, ZynComplexValue { 0.0, 0.0 });
    ResizeVector(overloadedSources, S, 1);
    uint8_t* overloaded = ArrayData<uint8_t>(overloadedSources);
    std::fill(overloaded, overloaded + S, uint8_t(0));
    ResizeVector(sourceExcess, S, sizeof(double));
    double* excess = ArrayData<double>(sourceExcess);
    std::fill(excess, excess + S, 0.0);

    const double* positions = ArrayData<const double>(sourcePositions);
    const double* M = ArrayData<const double>(sourceOrientations);
    const ZynComplexValue* responses = ArrayData<const ZynComplexValue>(sourceResponses);
    const double* delays = ArrayData<const double>(sourceDelays);

    // 3. Gains and levels.
    std::vector<double> gain(S), level(S);
    // The three gains add in decibels. The amplitude factor leaves out the generator level, while
    // level[s] includes it: gains of -6, 2 and -2 dB with a generator level of 10 dB give a factor
    // of 0.501 and a level of 4 dB.
    for (int32_t s = 0; s < S; ++s) {
        const double G = ArrayData<const double>(auxGainsA)[s] + ArrayData<const double>(auxGainsB)[s]
            + ArrayData<const double>(sourceGains)[s];
        gain[s] = SafePower(10.0, G / 20.0);
        level[s] = generatorLevel + G;
    }

    // 4. Direction of the microphone in each source's frame. Rounding can
    // push w / r just past 1: the cosine is clamped so the angle stays defined.
    std::vector<SourcePath> paths(S);
    // The orientations are laid out S x 3 x 3, with i choosing the source's axis and j the x, y or
    // z component. For S = 2, element (1, 2, 0) lies at 1 + 2 * 2 = 5.
    auto axis = [&](int32_t s, int i, int j) { return M[s + int64_t(S) * i + 3 * int64_t(S) * j]; };
    for (int32_t s = 0; s < S; ++s) {
        const double dx = microphonePosition[0] - positions[s];
        const double dy = microphonePosition[1] - positions[s + S];
        const double dz = microphonePosition[2] - positions[s + 2 * int64_t(S)];
        const double r = std::sqrt((SafePower(dx, 2.0) + SafePower(dy, 2.0)) + SafePower(dz, 2.0));
        const double u = dx * axis(s, 0, 0) + dy * axis(s, 0, 1) + dz * axis(s, 0, 2);
        const double v = dx * axis(s, 1, 0) + dy * axis(s, 1, 1) + dz * axis(s, 1, 2);
        // The polar angle is measured from the source's third axis: 0 degrees when the microphone
        // lies along it, 180 when it lies directly behind.
        const double cosine = (axis(s, 2, 0) * dx + axis(s, 2, 1) * dy + axis(s, 2, 2) * dz) / r;
        const double theta = std::round(std::acos(std::clamp(cosine, -1.0, 1.0)) * kDegreesPerRadian);
        // Rounding comes before the wrap so that 360 cannot occur: -0.4 degrees rounds to zero and
        // -1 becomes 359, whereas wrapping first would turn -0.4 into 359.6 and then 360.
        double phi = std::round(SafeAtan2(v, u) * kDegreesPerRadian);
        if (phi < 0)
            phi += 360.0;
        paths[s].distance = r;
        paths[s].polarIndex = theta + 0.0;
        // Adding 0.0 turns the negative zero that rounding -0.4 leaves into a plain zero.
        paths[s].azimuthIndex = phi + 0.0;
    }

    // 5. Air attenuation on the grid.
    double alphaGrid[kAnalysisGridSize];
    AirAttenuationOnGrid(grid, temperature, humidity, pressure, alphaGrid);

    // 6. Distance guard.
    for (int32_t s = 0; s < S; ++s)
        if (!(paths[s].distance >= kPointResponseMinimumDistance))
            return;

    // 7. Directivity, level check and dithering of every source.
    ZynArrayPtr D = ComplexMatrix(S, kAnalysisGridSize);
    // Reaching this point means that every distance passed the guard. Its negated comparison also
    // returns for a NaN distance, so the divisions by distance in Propagation start from a checked
    // value.
    ZynComplexValue* d = ArrayData<ZynComplexValue>(*D);
    std::vector<ZynSourceLevelCheck> checks(S);
    {
        ZynNumericArray* handle = nullptr;
        InitVector(handle);
        // The smart pointer takes over the record at once, so it is freed even when a later step
        // throws. One record serves all sources, each read replacing the values of the one before.
        ZynArrayPtr read(handle);
        ZynComplexValue row[kAnalysisGridSize];
        for (int32_t s = 0; s < S; ++s) {
            ZynArrayPtr name(CreateCharRow(CharMatrixRow(sourceFileNames, s)));
            ZynPolarFileParameters parameters;
            ReadPolarDataFile(*name, paths[s].azimuthIndex, paths[s].polarIndex, *read, parameters);
            // The dither below changes this copy and not the array handed to the reader. The copy
            // needs at least 512 values in `read`.
            std::copy_n(ArrayData<const ZynComplexValue>(*read), kAnalysisGridSize, row);

            // One source's values lie S elements apart in the matrix, so they are gathered into a
            // contiguous row for the search of the largest magnitude.
            ZynComplexValue transfer[kAnalysisGridSize];
            for (int k = 0; k < kAnalysisGridSize; ++k)
                transfer[k] = responses[s + int64_t(S) * k];
            const ZynComplexValue peak = MaxByMagnitude(transfer, kAnalysisGridSize);
            checks[s] = CheckSourceLevel(noiseType, level[s], generatorLevel, parameters,
                SafeHypot(peak.re, peak.im), compensateGain, row);
            overloaded[s] = checks[s].overloaded;
            excess[s] = checks[s].excess;

            // Dithering follows the level check, so the check sees the data without it. It is
            // added once per source and point, before the matrix is stored, so the grid sum and
            // the transform bins carry the same disturbance.
            if (ditheringEnabled) {
                const double scale = ditherPercentage / 100.0;
                for (int k = 0; k < kAnalysisGridSize; ++k) {
                    ZynComplexValue e { 0.0, 2.0 * M_PI * UniformRandom() };
                    ComplexExp(e);
                    // Taken before the row changes, so both parts are scaled by the same
                    // magnitude. At 10 percent the added vector has a tenth of the point's
                    // magnitude and a random direction, leaving the result between 0.9 and 1.1
                    // times the original.
                    const double magnitude = SafeHypot(row[k].re, row[k].im);
                    row[k].re += scale * magnitude * e.re;
                    row[k].im += scale * magnitude * e.im;
                }
            }
            for (int k = 0; k < kAnalysisGridSize; ++k)
                d[s + int64_t(S) * k] = row[k];

            // 8, 9. The data's travel time over the reference distance at the
            // reference speed replaced by the one at the current speed.
            const double r0 = parameters.referenceDistance.value;
            const double t = parameters.delay.value - r0 / kReferenceSpeedOfSound + r0 / c;
            // The r0 / c inside t cancels against the one here, leaving the two delays - r0 /
            // kReferenceSpeedOfSound + r / c. If both speeds were 340 m/s, r0 1 m and r 35 m, tau
            // would be the two delays plus 34 / 340 = 0.1 s.
            const double tau = delays[s] + t + (paths[s].distance - r0) / c;
            paths[s].referenceDistance = r0;
            paths[s].phaseSlope = -2.0 * M_PI * tau;
        }
    }

    // 10. Analysis grid: the coherent response and the maximum-level sum.
    ZynArrayPtr Q = ComplexMatrix(S, kAnalysisGridSize);
    ZynComplexValue* q = ArrayData<ZynComplexValue>(*Q);
    ZynArrayPtr K = ComplexMatrix(kAnalysisGridSize, 1);
    ZynComplexValue* maximumSum = ArrayData<ZynComplexValue>(*K);
    const int32_t columnExtent[1] = { S };
    // The terms are collected in an array because SumComplex takes a whole array; the same two
    // arrays serve every grid point.
    ZynArrayPtr column(CreateComplexArray(1, columnExtent));
    ZynArrayPtr magnitudes(CreateComplexArray(1, columnExtent));
    ZynComplexValue* terms = ArrayData<ZynComplexValue>(*column);
    ZynComplexValue* magnitudeTerms = ArrayData<ZynComplexValue>(*magnitudes);
    std::vector<double> maximumFactor(S);
    for (int32_t s = 0; s < S; ++s)
        maximumFactor[s] = SafePower(10.0, checks[s].maxLevel / 20.0);
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        for (int32_t s = 0; s < S; ++s) {
            const int64_t at = s + int64_t(S) * k;
            const ZynComplexValue E = Propagation(paths[s], grid[k], alphaGrid[k], airAttenuationEnabled);
            // The generator level is left out of this product, so the point response does not
            // depend on it directly; step 14 applies it for the levels.
            q[at] = { responses[at].re * gain[s], responses[at].im * gain[s] };
            terms[s] = Multiply(Multiply(d[at], q[at]), E);
            // Magnitudes enter with a zero imaginary part, so sources cannot cancel here. Two
            // equal contributions of 1 in opposite phase sum to 0 in the coherent response but,
            // with maximum factors of 1, to 2 here.
            magnitudeTerms[s]
                = { SafeHypot(d[at].re, d[at].im) * maximumFactor[s] * SafeHypot(E.re, E.im), 0.0 };
        }
        H[k] = SumComplex(*column);
        maximumSum[k] = SumComplex(*magnitudes);
    }

    // 11, 12. Transform bins: the summed spectrum X and, per source, the
    // loudspeaker's output response W = Dt E (kept in Dt's storage).
    std::vector<double> bins(kHalfSpectrumLength), alphaBins(kHalfSpectrumLength);
    // The bins are 48000 / 131072 = 0.366 Hz apart, and the last one, m = 65536, falls on 24000
    // Hz.
    for (int32_t m = 0; m < kHalfSpectrumLength; ++m)
        bins[m] = m * 48000.0 / 131072.0;
    AirAttenuationOnBins(bins.data(), temperature, humidity, pressure, alphaBins.data());
    // Kept from call to call by the calling thread (until it ends): their
    // 8 MB each are then not allocated and faulted in anew, by every thread
    // at once, for every microphone; a call from another thread has its own.
    thread_local ZynArrayPtr Qt = ComplexMatrix(0, 0);
    thread_local ZynArrayPtr W = ComplexMatrix(0, 0);
    InterpolateToTransformBins(*Q, *Qt);
    // The grid matrices are released as soon as they are interpolated; q and d must not be used
    // after their resets.
    Q.reset();
    InterpolateToTransformBins(*D, *W);
    D.reset();
    // These plain pointers are taken by the calling thread, after the interpolation has sized the
    // arrays. Inside the parallel region the names Qt and W would mean each worker thread's own
    // thread_local arrays, so the loop goes through qt and w instead.
    ZynComplexValue* qt = ArrayData<ZynComplexValue>(*Qt);
    ZynComplexValue* w = ArrayData<ZynComplexValue>(*W);
    column.reset();
    magnitudes.reset();
    // Each bin reads and writes only its own column: the bins run in
    // parallel, every thread summing its sources in its own row.
    std::vector<ZynComplexValue> X(kHalfSpectrumLength);
    const int threads = std::max(1, omp_get_max_threads());
    // The rows are allocated before the region starts, so a std::bad_alloc is thrown in the
    // calling thread and never has to leave the region. The num_threads clause keeps the thread
    // number below the number of rows.
    std::vector<ZynArrayPtr> binTerms;
    for (int t = 0; t < threads; ++t)
        binTerms.emplace_back(CreateComplexArray(1, columnExtent));
#pragma omp parallel for schedule(static) num_threads(threads)
    for (int32_t m = 0; m < kHalfSpectrumLength; ++m) {
        ZynNumericArray& row = *binTerms[static_cast<std::size_t>(omp_get_thread_num())];
        ZynComplexValue* binTerm = ArrayData<ZynComplexValue>(row);
        for (int32_t s = 0; s < S; ++s) {
            const int64_t at = s + int64_t(S) * m;
            const ZynComplexValue E = Propagation(paths[s], bins[m], alphaBins[m], airAttenuationEnabled);
            binTerm[s] = Multiply(Multiply(w[at], qt[at]), E);
            // This must follow the product above, which still needs w without the propagation;
            // swapping the two lines would apply E twice. From here on w holds the source's sound
            // as it arrives at the microphone, the form in which step 14 uses it.
            w[at] = Multiply(w[at], E);
        }
        X[m] = SumComplex(row);
    }

    // 13. Impulse response and arrival delay.
    PointImpulseResponse(X.data(), impulseResponse, timeAxis, arrivalDelay);

    // 14. Levels of the excitation.
    if (noiseType != 2) {
        // The drive goes into a separate array so that the point response handed to the caller
        // stays without the generator level. A level of 20 dB scales it by 10.
        ZynArrayPtr driven = ComplexMatrix(kAnalysisGridSize, 1);
        ZynComplexValue* h = ArrayData<ZynComplexValue>(*driven);
        const double drive = SafePower(10.0, generatorLevel / 20.0);
        for (int k = 0; k < kAnalysisGridSize; ++k)
            h[k] = { drive * H[k].re, drive * H[k].im };
        BandLevelsFromResponse(
            *driven, noiseType, levelA, levelC, levelTotal, levelPeak, bandLevels, bandPeakLevels);
        // The maximum sum takes no drive, because each source's maximum level was already
        // multiplied in at step 10.
        BandLevelsFromResponse(*K, noiseType, maxLevelA, maxLevelC, maxLevelTotal, maxLevelPeak,
            maxBandLevels, maxBandPeakLevels);
    } else if (noiseFileValid) {
        // The analysis limits by clipping: an overloaded source's division
        // is undone and its excitation enters at the limit.
        std::vector<double> offsets(S), shelfGains(S), shelfFrequencies(S), clipLevels(S);
        for (int32_t s = 0; s < S; ++s) {
            const ZynSourceLevelCheck& check = checks[s];
            if (check.overloaded) {
                // This uses the unrounded excess from the check, not the output array. An excess
                // of 6 dB scales the source's output by 1.995.
                const double epsilon = SafePower(10.0, check.excess / 20.0);
                for (int32_t m = 0; m < kHalfSpectrumLength; ++m) {
                    ZynComplexValue& wm = w[s + int64_t(S) * m];
                    wm = { wm.re * epsilon, wm.im * epsilon };
                    ZynComplexValue& qm = qt[s + int64_t(S) * m];
                    // Dividing by gain[s] takes out the gain that step 10 put into this matrix, so
                    // the excitation of an overloaded source is its response times inputGain
                    // alone.
                    qm = { qm.re * check.inputGain / gain[s], qm.im * check.inputGain / gain[s] };
                }
            } else {
                for (int32_t m = 0; m < kHalfSpectrumLength; ++m) {
                    ZynComplexValue& qm = qt[s + int64_t(S) * m];
                    // Without overload the gain from step 10 stays in, and inputGain is applied on
                    // top of it.
                    qm = { qm.re * check.inputGain, qm.im * check.inputGain };
                }
            }
            offsets[s] = check.levelOffset;
            shelfGains[s] = check.shelfGain;
            shelfFrequencies[s] = check.shelfFrequency;
            clipLevels[s] = check.clipLevel;
        }
        // The path length is the product of the two extents, so a 1 x 24 path has 24 characters.
        // The view below is given this length and needs no closing zero byte; a null path or null
        // extents give an empty name.
        const int32_t length = noiseFilePathExtents ? noiseFilePathExtents[0] * noiseFilePathExtents[1] : 0;
        ZynArrayPtr path(
            CreateCharRow(std::string_view(noiseFilePath ? noiseFilePath : "", noiseFilePath ? length : 0)));
        ZynArrayPtr offsetArray = DoubleVector(offsets), shelfGainArray = DoubleVector(shelfGains),
                    shelfFrequencyArray = DoubleVector(shelfFrequencies),
                    clipArray = DoubleVector(clipLevels);
        // Both calls pass the same data and differ in the workspace alone. The arrival delay must
        // already be set by step 13. The A-weighted, C-weighted and maximum levels are not passed,
        // so for this noise type they keep the zeros from step 2.
        if (workspace)
            PredictExcitationLevels(*W, *Qt, *offsetArray, *shelfGainArray, *shelfFrequencyArray, *clipArray,
                arrivalDelay, *path, levelTotal, levelPeak, bandLevels, bandPeakLevels, *workspace);
        else
            PredictExcitationLevels(*W, *Qt, *offsetArray, *shelfGainArray, *shelfFrequencyArray, *clipArray,
                arrivalDelay, *path, levelTotal, levelPeak, bandLevels, bandPeakLevels);
    }

    // 15. One decimal for the excess and the scalar levels.
    for (int32_t s = 0; s < S; ++s)
        excess[s] = RoundToTenth(excess[s]);
    // The band levels are not in this list and keep their full precision.
    for (double* value :
        { &levelA, &levelC, &levelTotal, &levelPeak, &maxLevelA, &maxLevelC, &maxLevelTotal, &maxLevelPeak })
        *value = RoundToTenth(*value);
}

} // namespace ZynCore
