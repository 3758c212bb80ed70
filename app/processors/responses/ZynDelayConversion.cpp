/*
 * Converts a delay to milliseconds by looking up the factor of the exact, case-sensitive unit text
 * and multiplying by it.
 */
#include "processors/responses/ZynDelayConversion.h"

namespace ZynDelayConversion {

double MillisecondsPerUnit(const QString& unit)
{
    static const struct
    {
        const char* unit;
        double factor;
    } factors[] = { { "milliseconds", 1.0 }, { "feet", 0.88811 }, { "meters", 2.9138 },
        { "frames (24fps)", 41.0 }, { "frames (25fps)", 40.0 }, { "frames (30fps)", 33.0 },
        { "samples (48kHz)", 0.02083333 }, { "samples (96kHz)", 0.01041667 } };
    for (const auto& entry : factors) {
        if (unit == QLatin1String(entry.unit))
            return entry.factor;
    }
    return 0.0;
}

double ToMilliseconds(double delay, const QString& unit)
{
    // 10 "feet" give 8.8811 ms; an unknown unit turns the delay into 0.
    return delay * MillisecondsPerUnit(unit);
}

} // namespace ZynDelayConversion
