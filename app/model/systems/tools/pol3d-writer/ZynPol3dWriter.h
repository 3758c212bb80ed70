// Writes directivity data files (".pol3d", version 901, little-endian):
// a 12,288-byte header with the frequency grid, then for each of the 65,160
// directions 512 (magnitude, phase) code pairs. Streamed direction by direction.
#pragma once

#include <QString>

#include <functional>

namespace ZynPol3d {

constexpr int kFrequencies = 512;
constexpr int kAzimuthSteps = 360;
constexpr int kPolarSteps = 181;
constexpr qint64 kDataOffset = 12288;
constexpr qint64 kFileSize = kDataOffset + qint64(kAzimuthSteps) * kPolarSteps * kFrequencies * 4;

// f_k = 1000 * 2^((k - 304) / 48).
double AnalysisFrequency(int k);
// Magnitude code of a level in dB: round(L * 65536 / 180), clamped to 16 bits.
quint16 MagnitudeCode(double levelDb);

struct Header
{
    double delay = 0.0;
    double referenceDistance = 1.0;
    double maxLevel0 = 140.0;
    double maxLevel1 = 140.0;
    double maxLevel2 = 140.0;
    double clipLevel = 150.0;
    double overLimitOffset = 0.0;
    double compressionRatio = 1.0;
    double compressionThreshold = 140.0;
    bool shelfEnabled = false;
    double shelfGain = 0.0;
    double shelfFrequency = 1000.0;
};

// Level in dB of polar index b (0..180 degrees off axis), azimuth a and frequency k.
using LevelFunction = std::function<double(int azimuth, int polar, int k)>;

// Writes a version-901 file through a save file; phases are 0 degrees
// (code 32768). When the level depends on the polar angle only, set
// polarOnly so each polar row is computed once. Gives false and leaves no
// file on failure.
bool WriteVersion901(const QString& path, const Header& header, const LevelFunction& level, bool polarOnly);

} // namespace ZynPol3d
