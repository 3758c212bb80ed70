/*
 * Computes air absorption in two stages: the weather is first reduced to six frequency-independent
 * terms, then one loop combines them with each frequency. The three public functions differ only
 * in where the number of frequencies comes from. They share no mutable state, and the caller owns
 * both the input and the output arrays.
 */
#include "prediction/core/ZynAirAttenuation.h"

#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynFrequencyGrids.h"

#include <cmath>

namespace ZynCore {

namespace {

// The frequency-independent terms of one environment.
struct AbsorptionTerms
{
    double classical; // 1.84e-11 (p_a/p_r)^-1 (T/T0)^0.5
    double relaxationScale; // (T/T0)^-2.5
    double oxygenNumerator; // 0.01275 e^(-2239.1/T) f_rO
    // Kept squared because the loop adds it directly to f^2.
    double oxygenFrequencySquared;
    double nitrogenNumerator; // 0.1068 e^(-3352/T) f_rN
    double nitrogenFrequencySquared;
};

// Expects a positive absolute temperature and pressure, since both are divided by. At 20 deg C and
// 101325 Pa both ratios are 1, so classical is 1.84e-11 and relaxationScale is 1.
AbsorptionTerms ComputeTerms(double temperature, double relativeHumidity, double pressure)
{
    constexpr double kReferencePressure = 101325.0;
    constexpr double kReferenceTemperature = 293.15;
    constexpr double kTriplePointTemperature = 273.16;

    const double T = temperature + 273.15;
    const double saturationRatio
        = SafePower(10.0, 4.6151 - 6.8346 * SafePower(kTriplePointTemperature / T, 1.261));
    // The water vapour concentration stays in percent, as the humidity does: 50 % at 20 deg C and
    // 101325 Pa has a saturation ratio of about 0.0231, so h is about 1.15.
    const double h = relativeHumidity * saturationRatio * 101325.0 / pressure;
    const double pressureRatio = pressure / kReferencePressure;
    const double temperatureRatio = T / kReferenceTemperature;
    // Dry air (h = 0) still leaves 24 * pressureRatio here and 9 * pressureRatio /
    // sqrt(temperatureRatio) below, so at positive pressure the denominators in Evaluate do not
    // vanish, even at 0 Hz.
    const double oxygen = pressureRatio * (24.0 + 40400.0 * h * (0.02 + h) / (0.391 + h));
    const double nitrogen = pressureRatio * SafePower(temperatureRatio, -0.5)
        * (9.0 + 280.0 * h * std::exp(-4.17 * (SafePower(temperatureRatio, -1.0 / 3.0) - 1.0)));

    AbsorptionTerms terms;
    terms.classical = 1.84e-11 * SafePower(pressureRatio, -1.0) * SafePower(temperatureRatio, 0.5);
    terms.relaxationScale = SafePower(temperatureRatio, -2.5);
    terms.oxygenNumerator = 0.01275 * std::exp(-2239.1 / T) * oxygen;
    terms.oxygenFrequencySquared = SafePower(oxygen, 2.0);
    terms.nitrogenNumerator = 0.1068 * std::exp(-3352.0 / T) * nitrogen;
    terms.nitrogenFrequencySquared = SafePower(nitrogen, 2.0);
    return terms;
}

// Each frequency on its own: long lists run in parallel, with the same values.
void Evaluate(const AbsorptionTerms& terms, const double* frequencies, int32_t n, double* alpha)
{
#pragma omp parallel for schedule(static) if (n >= 8192)
    for (int32_t i = 0; i < n; ++i) {
        const double f2 = SafePower(frequencies[i], 2.0);
        alpha[i] = 8.686 * f2
            * (terms.classical
                + terms.relaxationScale
                    * (terms.oxygenNumerator / (terms.oxygenFrequencySquared + f2)
                        + terms.nitrogenNumerator / (terms.nitrogenFrequencySquared + f2)));
    }
}

} // namespace

void AirAttenuationCoefficients(const double* frequencies, int32_t n, double temperature,
    double relativeHumidity, double pressure, double* alpha, int32_t* count)
{
    // The weather terms are computed once per call, not per frequency; alpha needs room for n
    // values.
    Evaluate(ComputeTerms(temperature, relativeHumidity, pressure), frequencies, n, alpha);
    *count = n;
}

void AirAttenuationOnGrid(const double* gridFrequencies, double temperature, double relativeHumidity,
    double pressure, double* alpha)
{
    Evaluate(
        ComputeTerms(temperature, relativeHumidity, pressure), gridFrequencies, kAnalysisGridSize, alpha);
}

// With 65537 bins this exceeds the 8192 threshold in Evaluate, so it can run in parallel, while
// the 512-value grid stays serial.
void AirAttenuationOnBins(
    const double* binFrequencies, double temperature, double relativeHumidity, double pressure, double* alpha)
{
    Evaluate(
        ComputeTerms(temperature, relativeHumidity, pressure), binFrequencies, kTransformBinCount, alpha);
}

} // namespace ZynCore
