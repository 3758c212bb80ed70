// Band reads of directivity data files for the level map: the header values
// and the raw code pairs of a band of consecutive frequencies in all 65,160
// directions, and their decoding into complex directivity values.
//
// Only the band's codes are kept (2 x 65,160 x N uint16); the interleaved
// formats are read once, in blocks of whole directions on parallel threads,
// and version 6 reads its two band ranges directly.
#pragma once

#include "prediction/core/ZynNumericArray.h"
#include "prediction/core/ZynPolarDataFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZynCore {

// The values the level map uses, per format: unversioned maximum levels are
// 35, 40 and 45 dB here.
struct ZynDirectivityValues
{
    double delay = 0.0;
    double referenceDistance = 0.0;
    double maxLevel0 = 0.0;
    double maxLevel1 = 0.0;
    double maxLevel2 = 0.0;
};

struct ZynDirectivityBandCodes
{
    ZynPolarFormat format = ZynPolarFormat::Unversioned;
    ZynDirectivityValues values;
    bool opened = false;
    int32_t firstFrequency = 0; // j, 1-based; 0 when the band start matches no frequency
    int32_t bandSize = 0; // N requested
    int32_t columns = 0; // columns read from the file: min(N, 513 - j), 0 without a match
    std::vector<uint16_t> magnitude; // [k * 65160 + d], k < columns
    std::vector<uint16_t> phase;

    int64_t byteSize() const
    {
        return static_cast<int64_t>((magnitude.size() + phase.size()) * sizeof(uint16_t));
    }
};

// Reads the band of N frequencies starting at the first file frequency f_i with
// |single(f_i) - single(bandStartFrequency)| < 1e-4 (single precision). A file
// that cannot be opened, or whose header is not valid, gives `opened` false, no
// columns and the values of an empty file; a start that matches nothing gives
// no columns.
ZynDirectivityBandCodes ReadDirectivityBandCodes(
    const std::string& path, double bandStartFrequency, int32_t N);

// Decoded values go to band entries `firstEntry` .. firstEntry + columns - 1 of
// a block `width` entries wide; every other entry of the block is zero.
enum class ZynDirectivityLayout {
    // Complex (d, k) at d + 65160 k: the core's column-major matrix.
    ColumnMajor,
    // Per direction d, `width` magnitudes then `width` phases in quarter
    // turns (pi/2), at 2 * width * d: the level map's working layout. A phase
    // code p is the phase p / 16384 - 2 exactly.
    DirectionSplit
};
void DecodeDirectivityBand(const ZynDirectivityBandCodes& codes, int32_t firstEntry, int32_t width,
    ZynDirectivityLayout layout, void* block);

// Band codes with their direction-split block (2 x 65,160 x width doubles).
struct ZynDecodedDirectivityBand
{
    std::shared_ptr<const ZynDirectivityBandCodes> codes;
    std::shared_ptr<const double[]> block;
    bool kept = false; // the block is held by a run cache
};
ZynDecodedDirectivityBand DecodeDirectionSplit(
    std::shared_ptr<const ZynDirectivityBandCodes> codes, int32_t firstEntry, int32_t width);

// The level-map reader: D (complex, extents [65160, N]) of the band starting at
// `bandStartFrequency` and the values. Zero directivity for a file that cannot
// be opened or a start that matches nothing; columns past frequency 512 are zero.
void ComputeSourceContributions(const ZynNumericArray& fileName, double bandStartFrequency, int32_t N,
    ZynNumericArray& D, ZynDirectivityValues& values);

} // namespace ZynCore
