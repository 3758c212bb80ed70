// Directivity data files (".pol3d"): layout, header values, code conversion and
// the point-direction reader.
//
// All numbers are little-endian. The float64 at 1024 selects the format: exactly
// 6, 8, 9 or 901; anything else, or a file too short to hold it, is the
// unversioned format. Frequencies (512 float32) lie at 10240, codes from 12288.
// Versions 8, 9, 901 and the unversioned format are direction-major (1,024 codes
// per direction: magnitude, phase for each frequency); version 6 holds a
// frequency-major magnitude block followed by a phase block. Direction
// d = 181 * azimuth + polar. Codes beyond the end of a short file read as 0.
#pragma once

#include "prediction/core/ZynNumericArray.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace ZynCore {

constexpr int kPolarDirections = 65160;
constexpr int kPolarFrequencies = 512;
constexpr int kPolarCodesPerDirection = 2 * kPolarFrequencies;
constexpr int64_t kPolarVersionOffset = 1024;
constexpr int64_t kPolarHeaderBytes = 10240;
constexpr int64_t kPolarFrequencyOffset = 10240;
constexpr int64_t kPolarDataOffset = 12288;
constexpr int64_t kPolarDirectionBytes = 2 * kPolarCodesPerDirection;
// Version 6: bytes of one frequency row of one block, and the phase block start.
constexpr int64_t kPolarV6RowBytes = 2 * static_cast<int64_t>(kPolarDirections);
constexpr int64_t kPolarV6PhaseOffset = kPolarDataOffset + kPolarV6RowBytes * kPolarFrequencies;
constexpr int64_t kPolarFileBytes = 133459968;

// Defaults of the unversioned text header.
constexpr double kPolarDefaultDelay = 0.011661807580174927;
constexpr double kPolarDefaultReferenceDistance = 4.0;

enum class ZynPolarFormat { Unversioned, Version6, Version8, Version9, Version901 };

// A header value with its extent in the core's convention: 1 when present, 0
// (value 0) when the file ends before it.
struct ZynPolarField
{
    double value = 0.0;
    int32_t extent = 0;
};

struct ZynPolarFileParameters
{
    ZynPolarField delay;
    ZynPolarField referenceDistance;
    ZynPolarField maxLevel0;
    ZynPolarField maxLevel1;
    ZynPolarField maxLevel2;
    ZynPolarField clipLevel;
    ZynPolarField overLimitOffset;
    ZynPolarField compressionRatio;
    ZynPolarField compressionThreshold;
    bool shelfEnabled = false;
    int32_t shelfEnabledExtent = 0;
    ZynPolarField shelfGain;
    ZynPolarField shelfFrequency;
    // False when a value the file holds is not finite, or is a negative delay,
    // ratio or frequency, or a reference distance that is not above 0: the
    // readers then refuse the file as one they cannot open.
    bool valid = true;
};

// The path a file-name row opens: its characters up to the first zero byte,
// cut after the first ".pol3d" (text after the extension is ignored).
std::string PolarFilePath(const ZynNumericArray& fileName);

// Conversions of stored codes, shared by every reader.
// Interleaved formats: 10^(level/20) by SafePower and the phasor by ComplexExp.
// Version 6: exp(level/20 * ln 10) and cos/sin of the phase.
struct ZynPolarCodeTables
{
    double interleavedAmplitude[65536];
    double v6Amplitude[65536];
    double phaseCos[65536];
    double phaseSin[65536];
};
// Built once on first use (thread-safe).
const ZynPolarCodeTables& PolarCodeTables();

// Reads the header values of the open stream by format. `format` receives the
// format selected. Values follow the point reader's table: the unversioned
// format gives maximum levels 0, 0, 0 and clip level 24. Version 6 carries no
// delay and gets 0 s. Version 9 looks its Q-Noise values up by `path`.
ZynPolarFileParameters ReadPolarHeader(std::FILE* stream, const std::string& path, ZynPolarFormat& format);

// True when the file opens and its header values are valid (see `valid`).
bool PolarHeaderIsValid(const std::string& path);

// Point reader: the 512-value response of direction (azimuthIndex, polarIndex)
// and the header values. `response` becomes a complex vector of 512. A file that
// cannot be opened, or whose header is not valid, or a direction outside the
// grid, gives 512 zeros (and the header values of an empty file; `valid` false
// for a header that is not valid).
void ReadPolarDataFile(const ZynNumericArray& fileName, double azimuthIndex, double polarIndex,
    ZynNumericArray& response, ZynPolarFileParameters& parameters);

} // namespace ZynCore
