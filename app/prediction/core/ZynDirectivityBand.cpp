/*
 * Turns part of a directivity file into complex values in two stages. ReadDirectivityBandCodes
 * checks the header, finds the band's first frequency and stores raw 16-bit codes, one run of
 * directions per frequency, whichever file format they came from. DecodeDirectivityBand later maps
 * those codes through lookup tables into either of two memory layouts, so one read can serve
 * several decodes. DecodeDirectionSplit wraps the decoding in a shared block with padding, while
 * ComputeSourceContributions runs both stages in one call and fills a matrix.
 */
#include "prediction/core/ZynDirectivityBand.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynLargeBlocks.h"
#include "prediction/core/ZynLevelMapKernel.h"
#include "prediction/core/ZynPolarFileAccess.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ZynCore {

namespace {

// Directions per read of the interleaved formats (512 KiB), and the most
// threads reading one file at once.
constexpr int kDirectionsPerBlock = 256;
constexpr int kMaxReadThreads = 8;

// Copies the header values, then replaces the three maximum levels for unversioned files. The
// format must already be settled when this is called, since it decides whether the header's levels
// are used at all.
ZynDirectivityValues LevelMapValues(const ZynPolarFileParameters& p, ZynPolarFormat format)
{
    ZynDirectivityValues v;
    v.delay = p.delay.value;
    v.referenceDistance = p.referenceDistance.value;
    v.maxLevel0 = p.maxLevel0.value;
    v.maxLevel1 = p.maxLevel1.value;
    v.maxLevel2 = p.maxLevel2.value;
    if (format == ZynPolarFormat::Unversioned) {
        v.maxLevel0 = 35.0;
        v.maxLevel1 = 40.0;
        v.maxLevel2 = 45.0;
    }
    return v;
}

// Returns the 1-based position of the first match, leaving 0 free to mean no match. Both sides are
// compared in single precision: from 1024 upwards neighbouring floats lie at least 0.00012 apart,
// so there only an equal float matches, while near 1000 a neighbour 0.00006 away still does. A NaN
// start matches nothing.
int32_t LocateBandStart(std::FILE* stream, double bandStartFrequency)
{
    float frequencies[kPolarFrequencies];
    ReadBytesAt(stream, kPolarFrequencyOffset, frequencies, sizeof frequencies);
    const float start = static_cast<float>(bandStartFrequency);
    for (int32_t i = 0; i < kPolarFrequencies; ++i) {
        const float difference = std::fabs(frequencies[i] - start);
        if (static_cast<double>(difference) < 0.0001)
            return i + 1;
    }
    return 0;
}

// Blocks of whole directions, read in parallel with positioned reads; each
// block's codes go to their own directions.
void ReadInterleavedBand(std::FILE* stream, ZynDirectivityBandCodes& codes)
{
    const int32_t first = codes.firstFrequency - 1;
    // Rounded up so that the remainder gets a block too: 65,160 directions give 255 blocks, the
    // last holding 136.
    constexpr int32_t blocks = (kPolarDirections + kDirectionsPerBlock - 1) / kDirectionsPerBlock;
    const int threads = std::max(1, std::min(omp_get_max_threads(), kMaxReadThreads));
    // One buffer per thread, allocated before the parallel region: threads never share a buffer,
    // and a failed allocation is thrown here, where it can still reach the caller.
    std::vector<std::vector<uint16_t>> buffers(static_cast<std::size_t>(threads),
        std::vector<uint16_t>(static_cast<std::size_t>(kDirectionsPerBlock) * kPolarCodesPerDirection));
#pragma omp parallel for schedule(static) num_threads(threads)
    // Blocks cover disjoint direction ranges, so the threads write to the shared code vectors
    // without locking.
    for (int32_t n = 0; n < blocks; ++n) {
        uint16_t* block = buffers[static_cast<std::size_t>(omp_get_thread_num())].data();
        const int32_t d0 = n * kDirectionsPerBlock;
        const int32_t count = std::min(kDirectionsPerBlock, kPolarDirections - d0);
        const std::size_t codeCount = static_cast<std::size_t>(count) * kPolarCodesPerDirection;
        const std::size_t got = ReadBytesAtConcurrently(
            stream, kPolarDataOffset + kPolarDirectionBytes * d0, block, codeCount * 2);
        // An odd byte count ends in the middle of a code. With got = 7, codes 0 to 2 are whole and
        // block[3], of which one byte arrived, becomes zero.
        if (got % 2)
            block[got / 2] = 0;
        for (int32_t k = 0; k < codes.columns; ++k) {
            uint16_t* magnitude
                = codes.magnitude.data() + static_cast<std::size_t>(k) * kPolarDirections + d0;
            uint16_t* phase = codes.phase.data() + static_cast<std::size_t>(k) * kPolarDirections + d0;
            // Each direction stores magnitude and phase side by side for every frequency. With
            // firstFrequency = 10 and k = 2, first is 9 and the pair sits at codes 22 and 23 of
            // the direction.
            const uint16_t* source = block + 2 * (first + k);
            for (int32_t d = 0; d < count; ++d) {
                magnitude[d] = source[static_cast<std::size_t>(d) * kPolarCodesPerDirection];
                phase[d] = source[static_cast<std::size_t>(d) * kPolarCodesPerDirection + 1];
            }
        }
    }
}

// Here magnitudes and phases lie in separate areas, ordered by frequency and then direction. That
// is already the order of the code vectors, so a band is one contiguous range in each area and
// needs no rearranging.
void ReadVersion6Band(std::FILE* stream, ZynDirectivityBandCodes& codes)
{
    const int64_t rowOffset = kPolarV6RowBytes * (codes.firstFrequency - 1);
    const std::size_t count = static_cast<std::size_t>(codes.columns) * kPolarDirections;
    ReadCodesAt(stream, kPolarDataOffset + rowOffset, codes.magnitude.data(), count);
    ReadCodesAt(stream, kPolarV6PhaseOffset + rowOffset, codes.phase.data(), count);
}

} // namespace

// A negative N counts as 0. The result can be used after any of the early returns: columns is then
// 0, both code vectors are empty, and decoding gives zeros.
ZynDirectivityBandCodes ReadDirectivityBandCodes(
    const std::string& path, double bandStartFrequency, int32_t N)
{
    ZynDirectivityBandCodes codes;
    codes.bandSize = std::max(N, 0);
    ZynCoreFileHandle file(path);
    ZynPolarFileParameters parameters = ReadPolarHeader(file.stream(), path, codes.format);
    const bool valid = parameters.valid;
    if (!valid) // refused: read as a file that cannot be opened
        parameters = ReadPolarHeader(nullptr, path, codes.format);
    // Filled in before the early returns, so that a refused file or an unmatched band start still
    // delivers its values.
    codes.values = LevelMapValues(parameters, codes.format);
    codes.opened = file.stream() != nullptr && valid;
    if (!codes.opened || codes.bandSize == 0)
        return codes;

    codes.firstFrequency = LocateBandStart(file.stream(), bandStartFrequency);
    if (codes.firstFrequency == 0)
        return codes;
    // Cuts the band at the last file frequency. With firstFrequency = 500 and N = 49, min(49, 13)
    // leaves 13 columns; bandSize keeps the 49 asked for.
    codes.columns = std::min(codes.bandSize, kPolarFrequencies + 1 - codes.firstFrequency);
    const std::size_t size = static_cast<std::size_t>(codes.columns) * kPolarDirections;
    // The readers write through data() and never resize, so both vectors need their full size
    // first.
    codes.magnitude.assign(size, 0);
    codes.phase.assign(size, 0);
    if (codes.format == ZynPolarFormat::Version6)
        ReadVersion6Band(file.stream(), codes);
    else
        ReadInterleavedBand(file.stream(), codes);
    return codes;
}

// The caller provides room for 2 x width x 65,160 doubles in either layout, and firstEntry must
// lie in 0 .. width because the entries before it are written as zeros.
void DecodeDirectivityBand(const ZynDirectivityBandCodes& codes, int32_t firstEntry, int32_t width,
    ZynDirectivityLayout layout, void* block)
{
    const ZynPolarCodeTables& tables = PolarCodeTables();
    // The same magnitude code stands for different amplitudes in version 6 and in the interleaved
    // formats; the phase tables serve both.
    const double* amplitudes
        = codes.format == ZynPolarFormat::Version6 ? tables.v6Amplitude : tables.interleavedAmplitude;
    // Columns that would pass the end of the block are left out: with width = 49, firstEntry = 3
    // and 49 columns read, 46 are decoded.
    const int32_t columns = std::max(0, std::min(codes.columns, width - firstEntry));
    const std::size_t total = static_cast<std::size_t>(width) * kPolarDirections;

    if (layout == ZynDirectivityLayout::ColumnMajor) {
        auto* out = static_cast<ZynComplexValue*>(block);
        std::fill(out, out + total, ZynComplexValue { 0.0, 0.0 });
        for (int32_t k = 0; k < columns; ++k) {
            const uint16_t* magnitude
                = codes.magnitude.data() + static_cast<std::size_t>(k) * kPolarDirections;
            const uint16_t* phase = codes.phase.data() + static_cast<std::size_t>(k) * kPolarDirections;
            ZynComplexValue* column = out + static_cast<std::size_t>(firstEntry + k) * kPolarDirections;
            for (int32_t d = 0; d < kPolarDirections; ++d) {
                const double amplitude = amplitudes[magnitude[d]];
                column[d] = { amplitude * tables.phaseCos[phase[d]], amplitude * tables.phaseSin[phase[d]] };
            }
        }
        return;
    }

    // Direction by direction: each direction's 2 x width values are written once.
    auto* out = static_cast<double*>(block);
    // Column starts are gathered once, before the parallel loop, which then only reads them.
    std::vector<const uint16_t*> magnitude(static_cast<std::size_t>(columns));
    std::vector<const uint16_t*> phase(static_cast<std::size_t>(columns));
    for (int32_t k = 0; k < columns; ++k) {
        magnitude[static_cast<std::size_t>(k)]
            = codes.magnitude.data() + static_cast<std::size_t>(k) * kPolarDirections;
        phase[static_cast<std::size_t>(k)]
            = codes.phase.data() + static_cast<std::size_t>(k) * kPolarDirections;
    }
    const int32_t end = firstEntry + columns;
#pragma omp parallel for schedule(static)
    for (int32_t d = 0; d < kPolarDirections; ++d) {
        // The product with d is taken in size_t, as the offset can outgrow 32 bits for wide
        // blocks.
        double* amplitude = out + static_cast<std::size_t>(2 * width) * d;
        double* quarterTurns = amplitude + width;
        for (int32_t k = 0; k < firstEntry; ++k)
            amplitude[k] = quarterTurns[k] = 0.0;
        for (int32_t k = 0; k < columns; ++k) {
            amplitude[firstEntry + k] = amplitudes[magnitude[static_cast<std::size_t>(k)][d]];
            // Code 0 gives -2 quarter turns, 32768 gives 0 and 49152 gives 1. Dividing by a power
            // of two keeps the result exact, and no cosine or sine is taken in this layout.
            quarterTurns[firstEntry + k] = phase[static_cast<std::size_t>(k)][d] / 16384.0 - 2.0;
        }
        for (int32_t k = end; k < width; ++k)
            amplitude[k] = quarterTurns[k] = 0.0;
    }
}

// Takes shared ownership of the codes, which must not be null, and returns them with the new
// block. The block is marked as not kept; a cache that stores it sets the flag itself.
ZynDecodedDirectivityBand DecodeDirectionSplit(
    std::shared_ptr<const ZynDirectivityBandCodes> codes, int32_t firstEntry, int32_t width)
{
    // The level map reads its rows in the order of the points' directions,
    // and past the last row into the kernel's slack (zeros).
    const std::size_t count = 2 * static_cast<std::size_t>(width) * kPolarDirections;
    std::shared_ptr<double[]> block(
        static_cast<double*>(AllocateLargeBlock(sizeof(double) * (count + kKernelRowSlack))),
        [](double* p) { std::free(p); });
    // Decoding writes exactly `count` values, so the slack behind them has to be zeroed
    // separately.
    std::fill(block.get() + count, block.get() + count + kKernelRowSlack, 0.0);
    DecodeDirectivityBand(*codes, firstEntry, width, ZynDirectivityLayout::DirectionSplit, block.get());
    return { std::move(codes), std::move(block), false };
}

// Reads the file anew on each call, without a cache. D is resized before decoding because the
// decoder writes straight into its data, zeros included.
void ComputeSourceContributions(const ZynNumericArray& fileName, double bandStartFrequency, int32_t N,
    ZynNumericArray& D, ZynDirectivityValues& values)
{
    EnsureAcousticCoreInitialized();
    const int32_t width = std::max(N, 0);
    const ZynDirectivityBandCodes codes
        = ReadDirectivityBandCodes(PolarFilePath(fileName), bandStartFrequency, width);
    values = codes.values;
    const int32_t extents[2] = { kPolarDirections, width };
    ResizeArray(D, 2, extents, sizeof(ZynComplexValue));
    DecodeDirectivityBand(codes, 0, width, ZynDirectivityLayout::ColumnMajor, D.data);
}

} // namespace ZynCore
