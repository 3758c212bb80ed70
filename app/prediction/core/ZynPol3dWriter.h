// Writer of directivity data files (".pol3d") in every format the readers
// accept: the unversioned text-header format and versions 6, 8, 9 and 901.
// Used by the speaker-data generator and by tests, which write small sparse
// files: the file gets its full length by ftruncate and only the requested
// directions and frequencies are written, the rest reading as zero codes.
// The file is written under a new unique temporary name in the destination
// folder, flushed to disk and renamed into place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ZynCore {

enum class ZynPol3dFormat { Unversioned, Version6, Version8, Version9, Version901 };

// Header values; each format stores the fields its layout has.
struct ZynPol3dHeader
{
    double delay = 0.0;
    double referenceDistance = 4.0;
    double maxLevel0 = 0.0;
    double maxLevel1 = 0.0;
    double maxLevel2 = 0.0;
    double clipLevel = 0.0;
    double overLimitOffset = 0.0;
    double compressionRatio = 0.0;
    double compressionThreshold = 0.0;
    double shelfEnabled = 0.0;
    double shelfGain = 0.0;
    double shelfFrequency = 0.0;
    // Written at offset 0 (at most 1,024 bytes): the unversioned format's
    // header, e.g. "Dly = 0.0125           Distance = 4    "; free text that
    // the readers of the other formats skip.
    std::string text;
};

struct ZynPol3dCodePair
{
    uint16_t magnitude; // level = code * 180 / 65536 dB
    uint16_t phase; // phase = code * 360 / 65536 - 180 degrees
};

// Code pair of direction d (181 * azimuth + polar) at frequency number k (0-based).
using ZynPol3dPattern = std::function<ZynPol3dCodePair(int32_t direction, int32_t frequency)>;

// The same pair in every direction and at every frequency.
ZynPol3dPattern OmniPattern(uint16_t magnitude, uint16_t phase);
// Cardioid around the local z axis: level(polar) = onAxisLevel + 20 log10((1 + cos polar) / 2),
// not below 0 dB, at every frequency, with a fixed phase code.
ZynPol3dPattern CardioidPattern(double onAxisLevel, uint16_t phase);

// Magnitude code nearest to a level in dB (clamped to 0..65535).
uint16_t MagnitudeCode(double level);

struct ZynPol3dLayout
{
    int32_t firstFrequency = 0; // 0-based
    int32_t frequencyCount = 512;
    std::vector<int32_t> directions; // empty: all 65,160
    int64_t fileSize = 133459968; // shorter sizes cut the file (and what lies beyond)
    // Frequencies at 10240 (512 values); empty: the analysis grid.
    std::vector<float> frequencies;
};

// Writes the file; false with a message in `error` when it cannot be written
// (nothing is left at `path` then).
bool WritePol3dFile(const std::string& path, ZynPol3dFormat format, const ZynPol3dHeader& header,
    const ZynPol3dPattern& pattern, const ZynPol3dLayout& layout, std::string* error = nullptr);

} // namespace ZynCore
