/*
 * Finds the delay limits of a unit by a linear search of a small fixed table.
 */
#include "processors/model/ZynOutputControlRanges.h"

namespace ZynOutputControlRanges {

namespace {

// The two sample units show whole numbers.
const DelayUnitLimits kDelayUnits[] = {
    { "milliseconds", "ms", 2000.0f, 500.0f },
    { "feet", "ft", 2252.0f, 562.99f },
    { "meters", "m", 687.0f, 171.6f },
    { "frames (24fps)", "24fps", 49.0f, 12.2f },
    { "frames (25fps)", "25fps", 50.0f, 12.5f },
    { "frames (30fps)", "30fps", 61.0f, 15.16f },
    { "samples (48kHz)", "48kHz", 24000.0f, 24000.0f },
    { "samples (96kHz)", "96kHz", 192000.0f, 500.0f },
};
// Has static lifetime like the table rows, so the reference DelayLimits returns never dangles.
const DelayUnitLimits kUnknownDelayUnit = { "", "", 2000.0f, 500.0f };

} // namespace

const DelayUnitLimits& DelayLimits(const QString& unit)
{
    for (const DelayUnitLimits& limits : kDelayUnits) {
        // Matches the long name exactly: "ms" or "Milliseconds" falls through to the unknown row.
        if (unit == QLatin1String(limits.unit))
            return limits;
    }
    return kUnknownDelayUnit;
}

} // namespace ZynOutputControlRanges
