// Fixed frequency tables of the prediction and the speed of sound.
//
// The analysis grid has 512 points in steps of 1/48 octave,
// f_k = 1000 * 2^((k - 304) / 48), k = 0..511, with f_304 = 1000 exactly. The
// third-octave table holds the 33 standard band centres 12.5 Hz .. 20 kHz
// (1000 Hz at index 19).
#pragma once

namespace ZynCore {

constexpr int kAnalysisGridSize = 512;
constexpr int kThirdOctaveBandCount = 33;

// The constant tables themselves; consumers copy them.
extern const double kAnalysisGridFrequencies[kAnalysisGridSize];
extern const double kThirdOctaveCentreFrequencies[kThirdOctaveBandCount];

// Program-wide copy of the third-octave centres, filled during static
// initialisation by InitThirdOctaveFrequencyTable (read by the measurement viewer).
extern double thirdOctaveFrequencyTable[kThirdOctaveBandCount];

// Core entries (they initialise the core first when needed).
// Copies the 512-point analysis grid into `destination`.
void LogFrequencyGrid(double* destination);
// Copies the 33 third-octave centres into `destination`.
void ThirdOctaveFrequencies(double* destination);
// Speed of sound in m/s from the temperature (deg C), relative humidity (%) and
// static pressure (Pa). NaN below absolute zero.
double SpeedOfSound(double temperature, double relativeHumidity, double pressure);

// The driver's accessor: forwards to ThirdOctaveFrequencies.
void GetThirdOctaveFrequencies(double* destination);
// Fills thirdOctaveFrequencyTable through GetThirdOctaveFrequencies.
void InitThirdOctaveFrequencyTable();

} // namespace ZynCore
