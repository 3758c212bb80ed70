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
