// Bank of 33 one-third-octave band-pass filters on the base-ten band system
// (band numbers 11..43, exact midband frequencies 1000 * 10^((x - 30) / 10) Hz).
// Every band is a fourth-order Butterworth band-pass of two second-order
// sections in cascade; the section states carry from one step to the next, so
// a signal fed in pieces is filtered exactly as if fed at once.
//
// Bands whose lower edge lies at or above the Nyquist frequency are not
// designed and output zeros. A band reaching above the Nyquist frequency
// becomes a second-order high-pass from its lower edge. The lowest bands
// (f_m <= f_s / 400) are designed around a quarter of the sample rate and moved
// down by a first-order all-pass substitution, which keeps their roots accurate.
#pragma once

#include "prediction/core/ZynBandpassDesign.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynNumericArray.h"

#include <cstdint>

namespace ZynCore {

// First band number of the bank (12.6 Hz); band index b = x - kFirstBandNumber.
constexpr int kFirstBandNumber = 11;
constexpr int kBandSections = 2;

enum class ZynFilterBankState { New, SetUp, Released };

struct ThirdOctaveFilterBank
{
    double sampleRate = 0.0; // Hz, set by the creator before the first step
    ZynFilterBankState state = ZynFilterBankState::New;
    ZynBiquadCoefficients sections[kThirdOctaveBandCount][kBandSections];
    double states[kThirdOctaveBandCount][kBandSections][2] = {};
    // Per band: designed by the frequency-scaled route (kept for inspection).
    bool scaledRoute[kThirdOctaveBandCount] = {};
};

// Exact midband frequency of band index b (0..32).
double ThirdOctaveMidbandFrequency(int band);

// A bank in state New; the creator then sets the sample rate.
void FilterBankConstruct(ThirdOctaveFilterBank& bank);
// On the first step designs the bank for its sample rate and clears the
// states. Every step filters the n x 1 double `input`; `output` becomes the
// double array n x 33, column b holding band b.
void FilterBankStep(ThirdOctaveFilterBank& bank, const ZynNumericArray& input, ZynNumericArray& output);
void FilterBankRelease(ThirdOctaveFilterBank& bank);

// Designs the 66 sections for the bank's sample rate.
void DesignThirdOctaveBank(ThirdOctaveFilterBank& bank);
// Filters n samples of x through every band, from and into the stored states;
// out holds n x 33 values, column-major.
void FilterBankProcess(ThirdOctaveFilterBank& bank, const double* x, int64_t n, double* out);
// The first step's set-up on its own: designs the bank and clears the states
// when it is New.
void FilterBankPrepare(ThirdOctaveFilterBank& bank);
// Filters n samples of x through band `band` only, from and into its states;
// y receives n values (it may be x). Bands are independent: different bands
// may run on different threads.
void FilterBankProcessBand(ThirdOctaveFilterBank& bank, int band, const double* x, int64_t n, double* y);

} // namespace ZynCore
