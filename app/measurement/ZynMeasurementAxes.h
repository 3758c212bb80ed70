// Scales of the measurement viewer's plots: the decibel window of an
// amplitude axis from a curve peak, the tick series of the axes and the
// headroom status of a loudspeaker's level difference. Plain values only;
// the viewer applies them to its plots.
#pragma once

#include <QString>
#include <QVector>

#include <optional>

// A decibel window: top is the last tick and the axis maximum, bottom the
// axis minimum; minimum and maximum are their integer parts.
struct ZynAmplitudeWindow
{
    float top = 0.0f;
    float bottom = 0.0f;
    int minimum = 0;
    int maximum = 0;
};

// The window of span `range` dB above a peak: for spans of 30, 45, 60 and 90
// dB the top is the next multiple of 5 above the peak's integer part,
// otherwise that integer part + 1, however loud the peak, so that the window
// always holds it. No window for a peak of 0 or less (no data) or above
// 1000 dB.
std::optional<ZynAmplitudeWindow> ComputeAmplitudeWindow(float peak, int range);

// The top of the live traces' window for their highest result level: the
// same rounding as ComputeAmplitudeWindow, for any finite level (-12.4 dB
// with a 90 dB span gives -5, 161.2 dB with 60 dB gives 165).
int LiveTraceWindowTop(float level, int range);

// The horizontal range (Hz) of a frequency-range name: "Full Range",
// "15 Hz to 400 Hz", "200 Hz to 4 kHz", "2 kHz to 20 kHz" and, with padded,
// also their menu forms with leading blanks ("   Full Range", "  15 Hz to
// 400 Hz" ...). Index 0 to 3 of the name, or -1 (minimum and maximum unset).
int FrequencyRangeOf(const QString& name, bool padded, float* minimum, float* maximum);

// The headroom plot's top for its highest level: the same rounding; 0 or
// less keeps the level.
float HeadroomWindowTop(float level, int range);

// start, start + step, ... while not above end, each truncated to an integer.
// A step of 0 or less (an unset or unreadable resolution) counts as 30, the
// axes' default, and is logged as an error.
QVector<float> MakeStepTicks(float start, float end, int step);

// Ticks of an axis from -range/2 to range/2 (integer halving): multiples of
// step on both sides of 0, ascending.
QVector<float> MakeSymmetricTicks(int range, int step);

// One label per value: its integer part (truncated toward zero) in decimal.
QVector<QString> MakeTickLabels(QVector<float> values);

// The number before the first blank of a text ("60 dB" and "60" give 60,
// "-30.5" gives -30), truncated toward zero; 0 for a text that is no number.
int LeadingNumber(const QString& text);

// The spans (90, 60, 45, 30, 20, 15, 10, 6 dB) and resolutions (1, 3, 6, 10,
// 12, 15, 20, 30 dB per division) that the amplitude axes offer.
bool IsAmplitudeSpan(int span);
bool IsAmplitudeResolution(int resolution);

struct ZynHeadroomStatus
{
    QString colour;
    bool exceeded = false;
};

// Below -3 dB "#00CA88", from -3 to 0 dB "#FFED3C", above 0 dB or not a
// number "#F65B5B" (exceeded).
ZynHeadroomStatus HeadroomStatusOf(double value);
// The status of the largest value, a value that is not a number counting as
// the largest; "#dedede" without values.
ZynHeadroomStatus HeadroomStatusOf(const QVector<double>& values);
