// Delay unit conversions, rounding, angles and 2-D clipping helpers.
#pragma once

#include "common/ZynCommonExport.h"

#include <QString>

class ZYNCOMMON_EXPORT ZynMathUtils
{
public:
    ZynMathUtils() = delete;

    // Delay conversions: each pair multiplies into milliseconds and divides out.
    static float ConvertFeetToMilliseconds(float feet);
    static float ConvertMillisecondsToFeet(float milliseconds);
    static float ConvertMetersToMilliSeconds(float meters);
    static float ConvertMillisecondsToMeters(float milliseconds);
    static float Convert24FpsToMilliseconds(float frames);
    static float ConvertMillisecondsTo24Fps(float milliseconds);
    static float Convert25FpsToMilliseconds(float frames);
    static float ConvertMillisecondsTo25Fps(float milliseconds);
    static float Convert30FpsToMilliseconds(float frames);
    static float ConvertMillisecondsTo30Fps(float milliseconds);
    static float Convert48SamplesToMilliseconds(float samples);
    static float ConvertMillisecondsTo48Samples(float milliseconds);
    // Samples at 96 kHz.
    static float ConvertSamplesToMilliseconds(float samples);
    static float ConvertMillisecondsToSamples(float milliseconds);

    // Converts between the delay unit texts of the processor panels ("milliseconds",
    // "feet", "meters", "frames (24fps)", "frames (25fps)", "frames (30fps)",
    // "samples (96kHz)") and rounds the result up to a whole number. An unknown
    // text gives 0.
    static float DelayUnitConversion(float value, const QString& fromUnit, const QString& toUnit);

    // One decimal, halves rounded up: floor(x * 10 + 0.5) / 10.
    static float RoundOffDecimals(float value);

    static double DegreeToRad(const double& degrees);

    // Cohen-Sutherland clipping of the segment (x0, y0)-(x1, y1) to the rectangle.
    // Returns true with both points moved onto the rectangle where needed, or
    // false when the segment lies outside it (the points may then be partly
    // clipped). Points on the border count as inside.
    static bool clipLineToBounds(
        double& x0, double& y0, double& x1, double& y1, double xMin, double xMax, double yMin, double yMax);

    static double distaneBetweenPoints(double x0, double y0, double x1, double y1);
};

namespace TARVEK3D {
namespace COMMON {
namespace RefactorTools {

// Number of an angle text such as "7.5°": a trailing non-digit (the degree sign
// or another unit mark) is dropped. 0 for an empty text or a text that is not a number.
ZYNCOMMON_EXPORT double RemoveDegreeSign(const QString& text);

} // namespace RefactorTools
} // namespace COMMON
} // namespace TARVEK3D
