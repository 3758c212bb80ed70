// Pure-tone atmospheric absorption coefficients in dB per metre by ISO 9613-1,
// from the air temperature (deg C), relative humidity (%) and static pressure
// (Pa). Temperatures at or below absolute zero and negative pressures are
// outside the contract.
#pragma once

#include <cstdint>

namespace ZynCore {

// Number of transform bins of the point response.
constexpr int kTransformBinCount = 65537;

// alpha(f) for the n frequencies; writes n values and sets *count to n.
void AirAttenuationCoefficients(const double* frequencies, int32_t n, double temperature,
    double relativeHumidity, double pressure, double* alpha, int32_t* count);
// alpha(f) on the 512 analysis-grid frequencies passed in.
void AirAttenuationOnGrid(const double* gridFrequencies, double temperature, double relativeHumidity,
    double pressure, double* alpha);
// alpha(f) on the kTransformBinCount bin frequencies passed in.
void AirAttenuationOnBins(const double* binFrequencies, double temperature, double relativeHumidity,
    double pressure, double* alpha);

} // namespace ZynCore
