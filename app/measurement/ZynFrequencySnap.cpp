/*
 * Turns a requested frequency window into the one the axis takes, using one constant table per
 * named range. A wheel request is tested against the range's bounds, then its bands, then its
 * further rules; the first hit wins, and without a hit the request itself is applied. Other mouse
 * events skip the bands and depend on the drag flag, which the caller has to carry from one result
 * into the next call.
 */
#include "measurement/ZynFrequencySnap.h"

namespace {

struct Band
{
    float low;
    float high;
};

// A further rule: lower in [aMin, aMax), upper in (bMin, bMax] (each bound
// inclusive or not as flagged) gives the window low..high.
struct Rule
{
    float aMin, aMax;
    bool aMaxInclusive;
    float bMin;
    bool bMinInclusive;
    float bMax;
    Band window;
};

// An open side of a rule: far beyond every frequency in the tables, so ordinary requests pass the
// comparison with it.
constexpr float kAny = 1.0e30f;

struct RangeTable
{
    const char* name;
    float lower;
    float upper;
    Band bands[10];
    // Only this many entries are scanned, so the count has to change along with the list.
    int bandCount;
    Rule rules[3];
    int ruleCount;
};

const RangeTable kRanges[] = {
    { "Full Range", 12.0f, 20159.0f,
        { { 16.0f, 31.5f }, { 31.5f, 63.0f }, { 63.0f, 125.0f }, { 125.0f, 250.0f }, { 250.0f, 500.0f },
            { 500.0f, 1000.0f }, { 1000.0f, 2000.0f }, { 2000.0f, 4000.0f }, { 4000.0f, 8000.0f },
            { 8000.0f, 16000.0f } },
        10,
        { { -kAny, 16.0f, true, -kAny, true, 31.5f, { 16.0f, 31.5f } },
            { 8000.0f, 16000.0f, false, 16000.0f, true, 20159.0f, { 8000.0f, 16000.0f } },
            { 16000.0f, kAny, true, 20159.0f, true, kAny, { 16000.0f, 20159.0f } } },
        3 },
    { "15 Hz to 400 Hz", 15.0f, 400.0f,
        { { 16.0f, 31.5f }, { 31.5f, 63.0f }, { 63.0f, 125.0f }, { 125.0f, 250.0f } }, 4,
        // The highest band inside this range, not 250-500.
        { { 250.0f, kAny, true, -kAny, true, 500.0f, { 125.0f, 250.0f } } }, 1 },
    { "200 Hz to 4 kHz", 200.0f, 4000.0f,
        { { 250.0f, 500.0f }, { 500.0f, 1000.0f }, { 1000.0f, 2000.0f }, { 2000.0f, 4000.0f } }, 4, {}, 0 },
    { "2 kHz to 20 kHz", 2000.0f, 20159.0f,
        { { 2000.0f, 4000.0f }, { 4000.0f, 8000.0f }, { 8000.0f, 16000.0f } }, 3,
        { { 8000.0f, 16000.0f, false, 16000.0f, false, 20159.0f, { 8000.0f, 16000.0f } },
            { 16000.0f, kAny, true, 20159.0f, true, kAny, { 16000.0f, 20159.0f } } },
        2 },
};

bool Matches(const Rule& rule, float a, float b)
{
    const bool aOk = a >= rule.aMin && (rule.aMaxInclusive ? a <= rule.aMax : a < rule.aMax);
    const bool bOk = (rule.bMinInclusive ? b >= rule.bMin : b > rule.bMin) && b <= rule.bMax;
    return aOk && bOk;
}

ZynFrequencySnap Applied(float minimum, float maximum)
{
    ZynFrequencySnap snap;
    snap.apply = true;
    snap.minimum = minimum;
    snap.maximum = maximum;
    snap.dragArmed = true;
    return snap;
}

ZynFrequencySnap Wheel(const RangeTable& range, float a, float b)
{
    const float l0 = range.lower;
    const float u0 = range.upper;
    if ((a < l0 && b <= u0) || (a > l0 && b > u0) || (a < l0 && b > u0))
        return Applied(l0, u0);
    for (int i = 0; i < range.bandCount; ++i) {
        // Both ends have to lie in one band: in "Full Range" 300..450 becomes 250..500, while
        // 300..600 fits no band and goes on to the rules.
        if (a >= range.bands[i].low && b <= range.bands[i].high)
            return Applied(range.bands[i].low, range.bands[i].high);
    }
    for (int i = 0; i < range.ruleCount; ++i) {
        // In "Full Range" 9000..18000 fits no band but matches the second rule, which gives
        // 8000..16000.
        if (Matches(range.rules[i], a, b))
            return Applied(range.rules[i].window.low, range.rules[i].window.high);
    }
    return Applied(a, b);
}

} // namespace

ZynFrequencySnap SnapFrequencyRange(
    const QString& rangeName, float lower, float upper, int mouseEvent, bool dragArmed)
{
    ZynFrequencySnap kept;
    kept.dragArmed = dragArmed;
    for (const RangeTable& range : kRanges) {
        if (rangeName != QLatin1String(range.name))
            continue;
        if (mouseEvent == 0)
            return Wheel(range, lower, upper);
        // Touching a bound with the flag armed holds the axis and disarms. In "200 Hz to 4 kHz" a
        // drag to 200..1000 is held once; repeated with the returned flag it passes the test
        // below, is applied and arms the drag again.
        if (dragArmed && (lower <= range.lower || upper >= range.upper)) {
            kept.dragArmed = false;
            return kept;
        }
        if (lower >= range.lower && upper <= range.upper)
            return Applied(lower, upper);
        return kept;
    }
    return kept;
}
