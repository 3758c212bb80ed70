#include "common/ZynMathUtils.h"

#include <cmath>

namespace {

// Milliseconds per unit.
const double kMsPerFoot = 0.88811;
const double kMsPerMeter = 2.9138;
const float kMsPerFrame24 = 41.0f; // whole milliseconds, not 1000 / 24
const float kMsPerFrame25 = 40.0f;
const float kMsPerFrame30 = 33.0f; // whole milliseconds, not 1000 / 30
const double kMsPerSample48k = 0.02083333;
const double kMsPerSample96k = 0.01041667;

float multiply(float value, double factor)
{
    return static_cast<float>(static_cast<double>(value) * factor);
}

float divide(float value, double factor)
{
    return static_cast<float>(static_cast<double>(value) / factor);
}

enum RegionBits { kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8 };

int regionCode(double x, double y, double xMin, double xMax, double yMin, double yMax)
{
    int code = 0;
    if (x < xMin)
        code |= kLeft;
    else if (x > xMax)
        code |= kRight;
    if (y < yMin)
        code |= kBelow;
    else if (y > yMax)
        code |= kAbove;
    return code;
}

} // namespace

float ZynMathUtils::ConvertFeetToMilliseconds(float feet)
{
    return multiply(feet, kMsPerFoot);
}

float ZynMathUtils::ConvertMillisecondsToFeet(float milliseconds)
{
    return divide(milliseconds, kMsPerFoot);
}

float ZynMathUtils::ConvertMetersToMilliSeconds(float meters)
{
    return multiply(meters, kMsPerMeter);
}

float ZynMathUtils::ConvertMillisecondsToMeters(float milliseconds)
{
    return divide(milliseconds, kMsPerMeter);
}

float ZynMathUtils::Convert24FpsToMilliseconds(float frames)
{
    return frames * kMsPerFrame24;
}

float ZynMathUtils::ConvertMillisecondsTo24Fps(float milliseconds)
{
    return milliseconds / kMsPerFrame24;
}

float ZynMathUtils::Convert25FpsToMilliseconds(float frames)
{
    return frames * kMsPerFrame25;
}

float ZynMathUtils::ConvertMillisecondsTo25Fps(float milliseconds)
{
    return milliseconds / kMsPerFrame25;
}

float ZynMathUtils::Convert30FpsToMilliseconds(float frames)
{
    return frames * kMsPerFrame30;
}

float ZynMathUtils::ConvertMillisecondsTo30Fps(float milliseconds)
{
    return milliseconds / kMsPerFrame30;
}

float ZynMathUtils::Convert48SamplesToMilliseconds(float samples)
{
    return multiply(samples, kMsPerSample48k);
}

float ZynMathUtils::ConvertMillisecondsTo48Samples(float milliseconds)
{
    return divide(milliseconds, kMsPerSample48k);
}

float ZynMathUtils::ConvertSamplesToMilliseconds(float samples)
{
    return multiply(samples, kMsPerSample96k);
}

float ZynMathUtils::ConvertMillisecondsToSamples(float milliseconds)
{
    return divide(milliseconds, kMsPerSample96k);
}

float ZynMathUtils::DelayUnitConversion(float value, const QString& fromUnit, const QString& toUnit)
{
    float ms = 0.0f;
    if (fromUnit == QLatin1String("milliseconds"))
        ms = value;
    else if (fromUnit == QLatin1String("feet"))
        ms = ConvertFeetToMilliseconds(value);
    else if (fromUnit == QLatin1String("meters"))
        ms = ConvertMetersToMilliSeconds(value);
    else if (fromUnit == QLatin1String("frames (24fps)"))
        ms = Convert24FpsToMilliseconds(value);
    else if (fromUnit == QLatin1String("frames (25fps)"))
        ms = Convert25FpsToMilliseconds(value);
    else if (fromUnit == QLatin1String("frames (30fps)"))
        ms = Convert30FpsToMilliseconds(value);
    else if (fromUnit == QLatin1String("samples (96kHz)"))
        ms = ConvertSamplesToMilliseconds(value);

    float result = 0.0f;
    if (toUnit == QLatin1String("milliseconds"))
        result = ms;
    else if (toUnit == QLatin1String("feet"))
        result = ConvertMillisecondsToFeet(ms);
    else if (toUnit == QLatin1String("meters"))
        result = ConvertMillisecondsToMeters(ms);
    else if (toUnit == QLatin1String("frames (24fps)"))
        result = ConvertMillisecondsTo24Fps(ms);
    else if (toUnit == QLatin1String("frames (25fps)"))
        result = ConvertMillisecondsTo25Fps(ms);
    else if (toUnit == QLatin1String("frames (30fps)"))
        result = ConvertMillisecondsTo30Fps(ms);
    else if (toUnit == QLatin1String("samples (96kHz)"))
        result = ConvertMillisecondsToSamples(ms);

    return std::ceil(result);
}

float ZynMathUtils::RoundOffDecimals(float value)
{
    return std::floor(value * 10.0f + 0.5f) / 10.0f;
}

double ZynMathUtils::DegreeToRad(const double& degrees)
{
    return degrees * 0.017453292519943295;
}

bool ZynMathUtils::clipLineToBounds(
    double& x0, double& y0, double& x1, double& y1, double xMin, double xMax, double yMin, double yMax)
{
    int code0 = regionCode(x0, y0, xMin, xMax, yMin, yMax);
    int code1 = regionCode(x1, y1, xMin, xMax, yMin, yMax);
    while (code0 != 0 || code1 != 0) {
        if ((code0 & code1) != 0)
            return false;
        const int code = code0 > code1 ? code0 : code1;
        double x = 0.0;
        double y = 0.0;
        if (code & kAbove) {
            x = x0 + (x1 - x0) * (yMax - y0) / (y1 - y0);
            y = yMax;
        } else if (code & kBelow) {
            x = x0 + (x1 - x0) * (yMin - y0) / (y1 - y0);
            y = yMin;
        } else if (code & kRight) {
            y = y0 + (y1 - y0) * (xMax - x0) / (x1 - x0);
            x = xMax;
        } else {
            y = y0 + (y1 - y0) * (xMin - x0) / (x1 - x0);
            x = xMin;
        }
        if (code == code0) {
            x0 = x;
            y0 = y;
            code0 = regionCode(x0, y0, xMin, xMax, yMin, yMax);
        } else {
            x1 = x;
            y1 = y;
            code1 = regionCode(x1, y1, xMin, xMax, yMin, yMax);
        }
    }
    return true;
}

double ZynMathUtils::distaneBetweenPoints(double x0, double y0, double x1, double y1)
{
    return std::hypot(x1 - x0, y1 - y0);
}

double TARVEK3D::COMMON::RefactorTools::RemoveDegreeSign(const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    const QString number = text.back().isDigit() ? text : text.chopped(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}
