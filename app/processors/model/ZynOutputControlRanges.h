// The ranges of the controls that edit an output's scalar settings: the
// processor window's boxes take their limits from here, and values a device
// reports are applied only inside them.
#pragma once

#include <QString>

namespace ZynOutputControlRanges {

constexpr double GainMinimum = -89.9;
constexpr double GainMaximum = 10.0;
constexpr double HighPassMinimum = 16.0;
constexpr double HighPassMaximum = 10000.0;
constexpr double LowPassMinimum = 16.0;
constexpr double LowPassMaximum = 20000.0;
// Parametric EQ bands.
constexpr double EqFrequencyMinimum = 10.0;
constexpr double EqFrequencyMaximum = 20000.0;
constexpr double EqGainMinimum = -18.0;
constexpr double EqGainMaximum = 18.0;
constexpr double EqBandwidthMinimum = 0.1;
constexpr double EqBandwidthMaximum = 2.0;
// Shaping bands: one gain range, a corner frequency range per band.
constexpr double ShapingGainMinimum = -15.0;
constexpr double ShapingGainMaximum = 15.0;
constexpr int ShapingBandCount = 4;
constexpr double ShapingFrequencyMinimum[ShapingBandCount] = { 20.0, 40.0, 80.0, 160.0 };
constexpr double ShapingFrequencyMaximum[ShapingBandCount] = { 2500.0, 5000.0, 10000.0, 20000.0 };
// All-pass bands (the banks and the low-mid beam all-pass).
constexpr double AllPassFrequencyMinimum = 10.0;
constexpr double AllPassFrequencyMaximum = 20000.0;
constexpr double AllPassQMinimum = 0.5;
constexpr double AllPassQMaximum = 10.0;
// Atmospheric correction distance in metres (the feet box shows the same span).
constexpr double AtmosDistanceMinimum = 0.0;
constexpr double AtmosDistanceMaximum = 150.0;
// Beam control arrays.
constexpr int BeamElementsPerOutputMinimum = 1;
constexpr int BeamElementsPerOutputMaximum = 2;
constexpr int BeamStartOutputMinimum = 1;
constexpr int BeamStartOutputMaximum = 16;
constexpr int BeamElementCountMinimum = 8;
constexpr int BeamElementCountMaximum = 32;
constexpr int BeamElementLocationMinimum = 1;
constexpr int BeamElementLocationMaximum = 32;
constexpr double BeamAngleMinimum = 10.0;
constexpr double BeamAngleMaximum = 99.0;
// Longest output name the name fields take.
constexpr int NameLength = 50;

// Per delay unit: its short label and the largest delay of the channel and
// row boxes and of the beam boxes of the column types (the smallest is 0).
struct DelayUnitLimits
{
    const char* unit;
    const char* shortLabel;
    float maximum;
    float beamMaximum;
};

// The limits of `unit`; an unknown unit has an empty label and 2000 / 500.
const DelayUnitLimits& DelayLimits(const QString& unit);

} // namespace ZynOutputControlRanges
