// Output delay in milliseconds for the response and the prediction: the
// per-unit factors without the rounding of ZynMathUtils::DelayUnitConversion.
#pragma once

#include <QString>

namespace ZynDelayConversion {

// Milliseconds per unit: "milliseconds" 1, "feet" 0.88811, "meters" 2.9138,
// "frames (24fps)" 41, "frames (25fps)" 40, "frames (30fps)" 33,
// "samples (48kHz)" 0.02083333, "samples (96kHz)" 0.01041667. Any other unit
// text (the empty unit included) gives 0: no delay.
double MillisecondsPerUnit(const QString& unit);
double ToMilliseconds(double delay, const QString& unit);

} // namespace ZynDelayConversion
