#include "prediction/core/ZynSplMapPrediction.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynAirAttenuation.h"
#include "prediction/core/ZynBandLevels.h"
#include "prediction/core/ZynCoreElementwise.h"
#include "prediction/core/ZynCoreRandom.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynCoreSorting.h"
#include "prediction/core/ZynDirectivityBand.h"
#include "prediction/core/ZynDirectivityCache.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynLevelMapAccumulation.h"
#include "prediction/core/ZynLevelMapDither.h"
#include "prediction/core/ZynLevelMapKernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace ZynCore {

namespace {

struct BandPlacement
{
    int32_t b = 0;
    int32_t leadingZeros = 0; // m: entries below the grid
    int32_t firstGridIndex = 0; // i0, 1-based; 0 when the band start is not on the grid
    // 1-based grid index of band entry k, or 0 when it has none.
    int32_t GridIndex(int32_t k) const
    {
        if (firstGridIndex == 0 || k < leadingZeros)
            return 0;
        const int32_t n = firstGridIndex + k - leadingZeros;
        return n <= kAnalysisGridSize ? n : 0;
    }
};

BandPlacement LocateBand(const double* bandFrequencies, int32_t b)
{
    BandPlacement band;
    band.b = b;
    while (band.leadingZeros < b && bandFrequencies[band.leadingZeros] == 0.0)
        ++band.leadingZeros;
    if (band.leadingZeros == b)
        return band;
    const float start = static_cast<float>(bandFrequencies[band.leadingZeros]);
    for (int32_t n = 0; n < kAnalysisGridSize; ++n) {
        const float difference = std::fabs(static_cast<float>(kAnalysisGridFrequencies[n]) - start);
        if (static_cast<double>(difference) < 0.001) {
            band.firstGridIndex = n + 1;
            break;
        }
    }
    return band;
}

// Processing order: sources grouped by file name (names in sorted order), input
// order kept within a group. 0-based source numbers.
std::vector<int32_t> ProcessingOrder(const ZynNumericArray& names)
{
    ZynArrayPtr C, ia, ic, keys, positions;
    ZynNumericArray* handle = nullptr;
    InitVector(handle);
    C.reset(handle);
    InitVector(handle);
    ia.reset(handle);
    InitVector(handle);
    ic.reset(handle);
    InitVector(handle);
    positions.reset(handle);
    UniqueRows(names, *C, *ia, *ic);
    const int32_t S = VectorLength(*ic);
    const int32_t extents[1] = { S };
    keys.reset(CreateDoubleArray(1, extents));
    for (int32_t s = 0; s < S; ++s)
        ArrayData<double>(*keys)[s] = ArrayData<int32_t>(*ic)[s];
    SortAscendingWithIndex(*keys, *positions);
    std::vector<int32_t> order(static_cast<std::size_t>(S));
    for (int32_t p = 0; p < S; ++p)
        order[static_cast<std::size_t>(p)] = ArrayData<int32_t>(*positions)[p] - 1;
    return order;
}

double SumOfGains(const ZynNumericArray& g1, const ZynNumericArray& g2, const ZynNumericArray& g3, int32_t s)
{
    return ArrayData<double>(g1)[s] + ArrayData<double>(g2)[s] + ArrayData<double>(g3)[s];
}

// Directivity of one slot. Slots of sources that share a file share one
// read-only decoded block; a slot gets its own copy only once a clip factor or
// dithering changes its values, and then goes through the same operations in
// the same order as an always-copied block would.
class SlotDirectivity
{
public:
    explicit SlotDirectivity(std::size_t values)
        : m_values(values)
    { }

    const double* Data() const { return m_usesOwn ? m_own.get() : m_shared.get(); }
    // The shared block, null once the slot has its own values.
    std::shared_ptr<const double[]> SharedBlock() const { return m_usesOwn ? nullptr : m_shared; }

    void Share(std::shared_ptr<const double[]> block)
    {
        m_shared = std::move(block);
        m_usesOwn = false;
    }

    // Takes the values of another slot.
    void CopyFrom(const SlotDirectivity& other)
    {
        if (!other.m_usesOwn) {
            Share(other.m_shared);
            return;
        }
        std::memcpy(OwnBlock(), other.m_own.get(), m_values * sizeof(double));
        m_usesOwn = true;
        m_shared.reset();
    }

    // The slot's values for changing in place.
    double* Modifiable()
    {
        if (!m_usesOwn) {
            double* own = OwnBlock();
            if (m_shared)
                std::memcpy(own, m_shared.get(), m_values * sizeof(double));
            else
                std::fill(own, own + m_values, 0.0);
            m_usesOwn = true;
            m_shared.reset();
        }
        return m_own.get();
    }

private:
    // With the kernel's slack after the last row (zeros).
    double* OwnBlock()
    {
        if (!m_own) {
            m_own.reset(new double[m_values + kKernelRowSlack]);
            std::fill(m_own.get() + m_values, m_own.get() + m_values + kKernelRowSlack, 0.0);
        }
        return m_own.get();
    }

    std::size_t m_values;
    std::shared_ptr<const double[]> m_shared;
    std::unique_ptr<double[]> m_own;
    bool m_usesOwn = false;
};

// The magnitudes of a direction-split block (b magnitudes, then b phases, per
// direction) multiplied or divided by `factor`; the phases stay.
void ScaleMagnitudes(double* block, int32_t b, double factor, bool divide)
{
    for (int32_t d = 0; d < kPolarDirections; ++d) {
        double* magnitude = block + 2 * static_cast<int64_t>(b) * d;
        for (int32_t k = 0; k < b; ++k)
            magnitude[k] = divide ? magnitude[k] / factor : magnitude[k] * factor;
    }
}

// The inputs a level map's source setup depends on, as bytes: written once
// and compared with those of a later call, which then may use the setup.
class SetupInputs
{
public:
    // Writes into `bytes`.
    explicit SetupInputs(std::vector<unsigned char>& bytes)
        : m_written(&bytes)
    { }
    // Compares with `bytes`.
    explicit SetupInputs(const std::vector<unsigned char>* bytes)
        : m_compared(bytes)
    { }

    void Add(const void* data, std::size_t size)
    {
        const auto* from = static_cast<const unsigned char*>(data);
        if (m_written) {
            m_written->insert(m_written->end(), from, from + size);
            return;
        }
        m_same = m_same && size <= m_compared->size() - m_offset
            && (size == 0 || std::memcmp(m_compared->data() + m_offset, from, size) == 0);
        m_offset += m_same ? size : 0;
    }
    template <typename T> void Add(const T& value) { Add(&value, sizeof value); }
    // Rank, extents and the elements of `elementSize` bytes.
    void Add(const ZynNumericArray& array, std::size_t elementSize)
    {
        Add(array.rank);
        Add(array.extents, sizeof(int32_t) * static_cast<std::size_t>(std::max(array.rank, 0)));
        const int64_t count = array.data ? ElementCount(array) : 0;
        Add(count);
        Add(array.data, static_cast<std::size_t>(count) * elementSize);
    }
    bool Same() const { return m_compared && m_same && m_offset == m_compared->size(); }

private:
    std::vector<unsigned char>* m_written = nullptr;
    const std::vector<unsigned char>* m_compared = nullptr;
    std::size_t m_offset = 0;
    bool m_same = true;
};

} // namespace

// The planned run's prepared chunks, with what they were prepared from.
struct ZynLevelMapSourceSetup
{
    std::vector<unsigned char> inputs;
    std::vector<ZynLevelMapSlots> slots; // per chunk
    std::vector<int32_t> active; // per chunk
    std::vector<std::shared_ptr<const double[]>> blocks; // the decoded blocks the slots point into
    std::vector<uint8_t> overloaded;
    std::vector<double> excess;
};

bool SplMapPrediction(const ZynNumericArray& sourcePositions, const ZynNumericArray& sourceOrientations,
    const ZynNumericArray& sourceFileNames, int32_t excitationKind, double generatorLevel,
    const ZynNumericArray& gains1, const ZynNumericArray& gains2, const ZynNumericArray& gains3,
    const ZynNumericArray& sourceResponses, const ZynNumericArray& sourceDelays, bool peakCompensation,
    const ZynNumericArray& points, const double* bandFrequencies, const int32_t* bandSize, double temperature,
    double humidity, double pressure, bool airAttenuation, bool dithering, double ditherAmount,
    double chunkSize, ZynNumericArray& levels, ZynNumericArray& overloadedSources,
    ZynNumericArray& sourceExcess, ZynDirectivityCache* cache)
{
    try {
        EnsureAcousticCoreInitialized();
        const double c = SpeedOfSound(temperature, humidity, pressure);
        const int32_t b = std::max(0, std::min(*bandSize, kMaxLevelMapBand));
        std::vector<double> frequencies(bandFrequencies, bandFrequencies + b);
        std::vector<double> alpha(static_cast<std::size_t>(b), 0.0);
        int32_t alphaCount = 0;
        AirAttenuationCoefficients(
            frequencies.data(), b, temperature, humidity, pressure, alpha.data(), &alphaCount);
        const ZynLevelMapBand band { b, frequencies.data(), alpha.data(), airAttenuation, c };

        const int32_t S = VectorLength(sourcePositions);
        const int32_t N = VectorLength(points);
        ResizeVector(levels, N, sizeof(double));
        std::fill(ArrayData<double>(levels), ArrayData<double>(levels) + N, 0.0);
        ResizeVector(overloadedSources, S, 1);
        std::fill(
            ArrayData<uint8_t>(overloadedSources), ArrayData<uint8_t>(overloadedSources) + S, uint8_t(0));
        ResizeVector(sourceExcess, S, sizeof(double));
        std::fill(ArrayData<double>(sourceExcess), ArrayData<double>(sourceExcess) + S, 0.0);
        uint8_t* overloaded = ArrayData<uint8_t>(overloadedSources);
        double* excess = ArrayData<double>(sourceExcess);

        // By 0 % the dithering leaves every value as it is: the values are
        // used as read, and the generator moves on by the draws the dithering
        // makes, one a value.
        const bool ditherValues = dithering && ditherAmount != 0.0;
        if (dithering && !ditherValues)
            SkipUniformRandom(static_cast<uint64_t>(S) * static_cast<uint64_t>(b) * kPolarDirections);

        // Band pressures of the chunk-by-chunk run.
        std::unique_ptr<double[]> pressures;
        double* P = nullptr;
        std::vector<uint8_t> valid(static_cast<std::size_t>(N), 1);
        const double* px = ArrayData<const double>(points);
        const ZynLevelMapPoints mapPoints { px, px + N, px + 2 * static_cast<int64_t>(N), N };

        const BandPlacement placement = LocateBand(bandFrequencies, b);
        std::vector<double> weights(static_cast<std::size_t>(b), 0.0);
        const double w = BandWeightBase(generatorLevel);
        for (int32_t k = 0; k < b; ++k) {
            const int32_t n = placement.GridIndex(k);
            weights[static_cast<std::size_t>(k)]
                = excitationKind == 1 ? (n > 0 ? w * RNoiseWeighting(n) : 0.0) : w;
        }
        const int32_t readSize = b - placement.leadingZeros;
        const double readStart = readSize > 0 ? bandFrequencies[placement.leadingZeros] : 0.0;

        // What the source setup of the planned run depends on; the
        // directivity files are those the cache read in this run.
        auto addInputs = [&](SetupInputs& inputs) {
            inputs.Add(sourcePositions, sizeof(double));
            inputs.Add(sourceOrientations, sizeof(double));
            inputs.Add(sourceFileNames, sizeof(char));
            inputs.Add(gains1, sizeof(double));
            inputs.Add(gains2, sizeof(double));
            inputs.Add(gains3, sizeof(double));
            inputs.Add(sourceResponses, sizeof(ZynComplexValue));
            inputs.Add(sourceDelays, sizeof(double));
            inputs.Add(excitationKind);
            inputs.Add(generatorLevel);
            inputs.Add(peakCompensation);
            inputs.Add(b);
            inputs.Add(bandFrequencies, sizeof(double) * static_cast<std::size_t>(b));
            for (double v : { temperature, humidity, pressure, chunkSize })
                inputs.Add(v);
        };
        // A later surface of the run with the same sources takes the first
        // one's setup: the same slots, level checks and blocks.
        if (cache && !ditherValues && cache->SourceSetup()) {
            const ZynLevelMapSourceSetup& setup = *cache->SourceSetup();
            SetupInputs inputs(&setup.inputs);
            addInputs(inputs);
            if (inputs.Same() && static_cast<int32_t>(setup.overloaded.size()) == S) {
                std::copy(setup.overloaded.begin(), setup.overloaded.end(), overloaded);
                std::copy(setup.excess.begin(), setup.excess.end(), excess);
                std::vector<ZynLevelMapChunk> chunks;
                for (std::size_t n = 0; n < setup.slots.size(); ++n)
                    chunks.push_back({ &setup.slots[n], setup.active[n] });
                return AccumulateLevels(
                    chunks, band, mapPoints, weights.data(), valid.data(), ArrayData<double>(levels));
            }
        }

        const std::vector<int32_t> order = ProcessingOrder(sourceFileNames);
        const double L = chunkSize;
        const double fullChunks = S > 0 ? std::floor(S / L) : 0.0;
        const double rem = S - L * std::floor(S / L);
        const int32_t slotCount = S < L ? S : static_cast<int32_t>(L);

        ZynLevelMapSlots slots;
        slots.Resize(slotCount, b);
        const std::size_t slotValues = 2 * static_cast<std::size_t>(b) * kPolarDirections;
        std::vector<SlotDirectivity> directivity;
        directivity.reserve(static_cast<std::size_t>(slotCount));
        for (int32_t j = 0; j < slotCount; ++j)
            directivity.emplace_back(slotValues);
        std::vector<double> clipFactor(static_cast<std::size_t>(slotCount), 1.0);
        std::vector<double> m0(clipFactor.size()), m1(clipFactor.size()), m2(clipFactor.size());

        const ZynComplexValue* responses = ArrayData<const ZynComplexValue>(sourceResponses);
        const double* positions = ArrayData<const double>(sourcePositions);
        const double* orientations = ArrayData<const double>(sourceOrientations);

        // Peak gain of every source's transfer function, for the level check
        // (microseconds per source: not worth waking the threads).
        std::vector<double> peakGains(peakCompensation ? static_cast<std::size_t>(S) : 0);
        for (int32_t s = 0; s < static_cast<int32_t>(peakGains.size()); ++s) {
            ZynComplexValue h[kAnalysisGridSize];
            for (int32_t n = 0; n < kAnalysisGridSize; ++n)
                h[n] = responses[s + static_cast<int64_t>(S) * n];
            const ZynComplexValue peak = MaxByMagnitude(h, kAnalysisGridSize);
            peakGains[static_cast<std::size_t>(s)] = 20.0 * std::log10(SafeHypot(peak.re, peak.im));
        }

        // What the previous position left, for copying its data.
        std::string previousName;
        int32_t previousSlot = -1;
        bool previousOverloaded = false;

        // Planned run: every chunk is prepared first and all are accumulated in
        // one pass over the points, the clip division applied as each value is
        // used. It needs every slot to hold its file's values as read, at most
        // divided by its own clip factor; a slot taking the un-clipped values of
        // an overloaded previous slot, or dithering, needs the chunk-by-chunk
        // run on the slots' own blocks; so do more than L decoded blocks that
        // the run cache does not hold.
        bool planned = !ditherValues;
        bool needsChunkRun = false;
        int32_t plannedTransientBlocks = 0;

        auto prepare = [&](int32_t p, int32_t j) {
            const int32_t s = order[static_cast<std::size_t>(p)];
            const std::size_t l = static_cast<std::size_t>(j);
            slots.x[l] = positions[s];
            slots.y[l] = positions[s + S];
            slots.z[l] = positions[s + 2 * static_cast<int64_t>(S)];
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    slots.axes[9 * l + 3 * row + col]
                        = orientations[s + static_cast<int64_t>(S) * row + static_cast<int64_t>(3) * S * col];
            for (int32_t k = 0; k < b; ++k) {
                const int32_t n = placement.GridIndex(k);
                const ZynComplexValue h
                    = n > 0 ? responses[s + static_cast<int64_t>(S) * (n - 1)] : ZynComplexValue {};
                slots.bandRe[l * b + k] = h.re;
                slots.bandIm[l * b + k] = h.im;
            }
            slots.extraDelay[l] = ArrayData<const double>(sourceDelays)[s];
            const double G = SumOfGains(gains1, gains2, gains3, s);

            const std::string row = CharMatrixRow(sourceFileNames, s);
            SlotDirectivity& D = directivity[l];
            if (p > 0 && row == previousName) {
                const std::size_t from = static_cast<std::size_t>(previousSlot);
                if (previousSlot != j) {
                    D.CopyFrom(directivity[from]);
                    slots.dataDelay[l] = slots.dataDelay[from];
                    slots.referenceDistance[l] = slots.referenceDistance[from];
                    m0[l] = m0[from];
                    m1[l] = m1[from];
                    m2[l] = m2[from];
                }
                if (previousOverloaded && planned) {
                    needsChunkRun = true;
                    return;
                }
                if (previousOverloaded)
                    ScaleMagnitudes(D.Modifiable(), b, clipFactor[from], false);
            } else {
                const std::string path = [&] {
                    ZynArrayPtr rowArray(CreateCharRow(row));
                    return PolarFilePath(*rowArray);
                }();
                const ZynDecodedDirectivityBand band = cache
                    ? cache->DecodedBand(path, readStart, readSize, placement.leadingZeros, b)
                    : DecodeDirectionSplit(std::make_shared<const ZynDirectivityBandCodes>(
                                               ReadDirectivityBandCodes(path, readStart, readSize)),
                        placement.leadingZeros, b);
                // The one-pass run holds every block until the end: at most L
                // beyond those the run cache holds anyway, as chunk by chunk.
                if (planned && !band.kept && ++plannedTransientBlocks > slotCount) {
                    needsChunkRun = true;
                    return;
                }
                D.Share(band.block);
                const ZynDirectivityValues& v = band.codes->values;
                slots.referenceDistance[l] = v.referenceDistance;
                slots.dataDelay[l]
                    = v.delay - v.referenceDistance / kReferenceSpeedOfSound + v.referenceDistance / c;
                m0[l] = v.maxLevel0;
                m1[l] = v.maxLevel1;
                m2[l] = v.maxLevel2;
            }
            previousName = row;

            const double peakGain = peakCompensation ? peakGains[static_cast<std::size_t>(s)] : 0.0;
            const double sourceLevel = generatorLevel + G;
            if (excitationKind >= 0 && excitationKind <= 2) {
                const double maxLevel = excitationKind == 0 ? m0[l] : excitationKind == 1 ? m1[l] : m2[l];
                const double limit = maxLevel - peakGain;
                if (sourceLevel > limit)
                    overloaded[s] = 1;
                excess[s] = sourceLevel - limit;
            }
            slots.gain[l] = SafePower(10.0, G / 20.0);
        };

        // Prepares the slots of one chunk, with the level checks and clip factors.
        auto prepareChunk = [&](int32_t firstPosition, int32_t count) {
            for (int32_t j = 0; j < count && !needsChunkRun; ++j) {
                prepare(firstPosition + j, j);
                previousSlot = j;
                previousOverloaded = false; // set below once the chunk's checks are done
            }
            if (needsChunkRun)
                return;
            for (int32_t j = 0; j < count; ++j) {
                const std::size_t l = static_cast<std::size_t>(j);
                const int32_t s = order[static_cast<std::size_t>(firstPosition + j)];
                const bool checked = excitationKind >= 0 && excitationKind <= 2;
                clipFactor[l] = checked ? SafePower(10.0, excess[s] / 20.0) : 1.0;
                slots.clipDivisor[l] = 0.0;
                if (!overloaded[s])
                    continue;
                if (planned) {
                    slots.clipDivisor[l] = clipFactor[l];
                    continue;
                }
                ScaleMagnitudes(directivity[l].Modifiable(), b, clipFactor[l], true);
            }
            previousOverloaded = overloaded[order[static_cast<std::size_t>(firstPosition + count - 1)]] != 0;
            for (int32_t j = 0; j < count; ++j)
                slots.directivity[static_cast<std::size_t>(j)]
                    = directivity[static_cast<std::size_t>(j)].Data();
        };

        std::vector<double> draws;
        auto runChunk = [&](int32_t firstPosition, int32_t count, bool partial) {
            prepareChunk(firstPosition, count);
            if (ditherValues) {
                for (int32_t j = 0; j < count; ++j) {
                    double* D = directivity[static_cast<std::size_t>(j)].Modifiable();
                    DitherDirectionSplitBlock(D, b, ditherAmount / 100.0, draws);
                    slots.directivity[static_cast<std::size_t>(j)] = D;
                }
            }
            return partial ? AccumulatePressuresPartial(slots, band, mapPoints, rem, P, valid.data())
                           : AccumulatePressures(slots, band, mapPoints, P, valid.data());
        };

        const int32_t partialCount = S < L ? S : static_cast<int32_t>(rem);
        const int64_t chunkCount
            = (partialCount > 0 ? 1 : 0) + (S >= L ? static_cast<int64_t>(fullChunks) : 0);
        // Position of chunk n's first source and its source count.
        auto chunkStart = [&](int64_t n) {
            if (partialCount > 0 && n == 0)
                return std::pair<int32_t, int32_t>(0, partialCount);
            const int64_t full = partialCount > 0 ? n - 1 : n;
            return std::pair<int32_t, int32_t>(
                partialCount + static_cast<int32_t>(full) * slotCount, slotCount);
        };
        const int32_t partialFilled
            = rem < 1.0 ? 0 : static_cast<int32_t>(std::min<double>(std::floor(rem), slotCount));

        bool ok = true;
        if (planned) {
            // A full chunk refills the per-source arrays; data values and
            // directivity stay until overwritten (the copy relies on that).
            std::vector<ZynLevelMapSlots> plannedSlots;
            plannedSlots.reserve(static_cast<std::size_t>(chunkCount));
            std::vector<std::shared_ptr<const double[]>> blocksInUse;
            std::vector<ZynLevelMapChunk> chunks;
            for (int64_t n = 0; n < chunkCount && !needsChunkRun; ++n) {
                const auto [first, count] = chunkStart(n);
                prepareChunk(first, count);
                if (needsChunkRun)
                    break;
                for (int32_t j = 0; j < count; ++j)
                    blocksInUse.push_back(directivity[static_cast<std::size_t>(j)].SharedBlock());
                plannedSlots.push_back(slots);
                const bool partial = partialCount > 0 && n == 0;
                chunks.push_back({ &plannedSlots.back(), partial ? partialFilled : count });
            }
            if (!needsChunkRun)
                ok = AccumulateLevels(
                    chunks, band, mapPoints, weights.data(), valid.data(), ArrayData<double>(levels));
            // Kept for the run's next surface when the cache holds every block.
            if (cache && ok && !needsChunkRun && plannedTransientBlocks == 0) {
                auto setup = std::make_shared<ZynLevelMapSourceSetup>();
                SetupInputs inputs(setup->inputs);
                addInputs(inputs);
                setup->slots = std::move(plannedSlots);
                for (const ZynLevelMapChunk& chunk : chunks)
                    setup->active.push_back(chunk.active);
                setup->blocks = std::move(blocksInUse);
                setup->overloaded.assign(overloaded, overloaded + S);
                setup->excess.assign(excess, excess + S);
                cache->KeepSourceSetup(std::move(setup));
            }
        }
        if (!planned || needsChunkRun) {
            // Start again from the first source, chunk by chunk.
            planned = false;
            needsChunkRun = false;
            std::fill(overloaded, overloaded + S, uint8_t(0));
            std::fill(excess, excess + S, 0.0);
            slots.Resize(slotCount, b);
            for (SlotDirectivity& D : directivity)
                D.Share(nullptr);
            std::fill(clipFactor.begin(), clipFactor.end(), 1.0);
            previousName.clear();
            previousSlot = -1;
            previousOverloaded = false;
            const int64_t rowSize = 2 * static_cast<int64_t>(b);
            pressures.reset(new double[static_cast<std::size_t>(rowSize * N) + 1]);
            P = pressures.get();
            std::fill(P, P + rowSize * N, 0.0);
            for (int64_t n = 0; n < chunkCount && ok; ++n) {
                const auto [first, count] = chunkStart(n);
                ok = runChunk(first, count, partialCount > 0 && n == 0) && ok;
            }
            if (ok && b > 0)
                ComputeBandLevels(weights.data(), N, valid.data(), P, ArrayData<double>(levels), b);
        }
        if (!ok)
            return false;

        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace ZynCore
