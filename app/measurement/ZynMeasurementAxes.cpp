/*
 * Computes what level and frequency axes show: window bounds, tick values and labels, checks of
 * spans and resolutions, and the colour status of headroom values. The level windows share
 * RoundedTop, so how far the top lies above the level depends on the span. Both tick builders go
 * through MakeStepTicks, which copes with unusable steps and non-finite bounds. No function keeps
 * state between calls.
 */
#include "measurement/ZynMeasurementAxes.h"

#include "common/ZynLogWriter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr float kPeakLimit = 1000.0f;
constexpr int kDefaultStep = 30;
// More ticks than any axis can show; a bound for ranges read from files.
constexpr int kMaxTicks = 1000;

// The next multiple of 5 above t for the coarse spans, else t + 1.
int RoundedTop(int t, int range)
{
    const bool coarse = range == 30 || range == 45 || range == 60 || range == 90;
    // For a span of 60, 83 gives 85 and 85 gives 90, so a level on a multiple of 5 still gets room
    // above it; for a span of 20, 83 gives 84.
    return coarse ? t - t % 5 + 5 : t + 1;
}

} // namespace

std::optional<ZynAmplitudeWindow> ComputeAmplitudeWindow(float peak, int range)
{
    // Negated so that NaN, which fails both comparisons, is rejected along with zero, negative and
    // too large peaks.
    if (!(peak > 0.0f && peak <= kPeakLimit))
        return std::nullopt;
    const int top = LiveTraceWindowTop(peak, range);
    ZynAmplitudeWindow window;
    window.top = float(top);
    // A peak of 83.4 with a span of 60 gives the window 25..85.
    window.bottom = float(top - range);
    window.minimum = int(window.bottom);
    window.maximum = top;
    return window;
}

int LiveTraceWindowTop(float level, int range)
{
    // Bounded before the integer conversion; the caller passes finite levels.
    const float bounded = std::max(-kPeakLimit * 1000.0f, std::min(level, kPeakLimit * 1000.0f));
    return RoundedTop(int(bounded), range);
}

int FrequencyRangeOf(const QString& name, bool padded, float* minimum, float* maximum)
{
    static const struct
    {
        const char* name;
        const char* paddedName;
        float minimum;
        float maximum;
    } kRanges[] = { { "Full Range", "   Full Range", 12.0f, 20159.0f },
        { "15 Hz to 400 Hz", "  15 Hz to 400 Hz", 15.0f, 400.0f },
        { "200 Hz to 4 kHz", "  200 Hz to 4 kHz", 200.0f, 4000.0f },
        { "2 kHz to 20 kHz", "  2 kHz to 20 kHz", 2000.0f, 20159.0f } };
    for (int index = 0; index < 4; ++index) {
        const auto& range = kRanges[index];
        if (name == QLatin1String(range.name) || (padded && name == QLatin1String(range.paddedName))) {
            // Either pointer may be null; an unknown name leaves both targets untouched.
            if (minimum)
                *minimum = range.minimum;
            if (maximum)
                *maximum = range.maximum;
            return index;
        }
    }
    return -1;
}

float HeadroomWindowTop(float level, int range)
{
    // Zero, negative and NaN levels come back unrounded.
    if (!(level > 0.0f))
        return level;
    return float(RoundedTop(int(level), range));
}

QVector<float> MakeStepTicks(float start, float end, int step)
{
    if (step <= 0) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Axis resolution %1 dB is not usable; ticks every %2 dB")
                .arg(step)
                .arg(kDefaultStep));
        step = kDefaultStep;
    }
    // Counted, not accumulated: from about 5e8 on a float no longer grows by
    // one step, and a range read from a file could ask for millions of ticks.
    QVector<float> ticks;
    if (!std::isfinite(start) || !std::isfinite(end))
        return ticks;
    constexpr double kIntLimit = 2147483647.0;
    for (int k = 0;; ++k) {
        const double v = double(start) + double(k) * double(step);
        // The end is inclusive: 25 to 85 in steps of 30 gives 25, 55 and 85. The integer limits
        // keep the conversion to int below defined.
        if (v > double(end) || v > kIntLimit || v < -kIntLimit)
            break;
        // Tested after the end check, so an axis that needs exactly kMaxTicks ticks is complete
        // and logs nothing.
        if (k == kMaxTicks) {
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                QStringLiteral("Axis from %1 to %2 dB needs more than %3 ticks; the rest are left out")
                    .arg(double(start))
                    .arg(double(end))
                    .arg(kMaxTicks));
            break;
        }
        ticks.append(float(int(v)));
    }
    return ticks;
}

QVector<float> MakeSymmetricTicks(int range, int step)
{
    const int half = range / 2;
    QVector<float> ticks = MakeStepTicks(0.0f, float(half), step);
    // The size is taken first because the loop appends to the list it reads, and zero is skipped
    // so that it appears once. A range of 45 with step 10 has half = 22 and gives -20, -10, 0, 10,
    // 20.
    const int positives = ticks.size();
    for (int i = 0; i < positives; ++i) {
        if (ticks[i] != 0.0f)
            ticks.append(-ticks[i]);
    }
    std::sort(ticks.begin(), ticks.end());
    return ticks;
}

QVector<QString> MakeTickLabels(QVector<float> values)
{
    QVector<QString> labels;
    labels.reserve(values.size());
    for (const float value : values)
        labels.append(QString::number(int(value)));
    return labels;
}

int LeadingNumber(const QString& text)
{
    bool ok = false;
    // "15 Hz to 400 Hz" gives 15, while a text with a leading space has an empty first section and
    // ends as 0. The magnitude check that follows keeps the value within int.
    const double value = text.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1.0e9)
        return 0;
    return int(std::trunc(value));
}

bool IsAmplitudeSpan(int span)
{
    static const int kSpans[] = { 90, 60, 45, 30, 20, 15, 10, 6 };
    return std::find(std::begin(kSpans), std::end(kSpans), span) != std::end(kSpans);
}

bool IsAmplitudeResolution(int resolution)
{
    // The entries are all positive, so an accepted resolution does not trigger the fallback step
    // in MakeStepTicks.
    static const int kResolutions[] = { 1, 3, 6, 10, 12, 15, 20, 30 };
    return std::find(std::begin(kResolutions), std::end(kResolutions), resolution) != std::end(kResolutions);
}

ZynHeadroomStatus HeadroomStatusOf(double value)
{
    if (value < -3.0)
        return { QStringLiteral("#00CA88"), false };
    if (value >= -3.0 && value <= 0.0)
        return { QStringLiteral("#FFED3C"), false };
    // NaN fails both tests above and gets the same status as a value above 0.
    return { QStringLiteral("#F65B5B"), true };
}

ZynHeadroomStatus HeadroomStatusOf(const QVector<double>& values)
{
    if (values.isEmpty())
        return { QStringLiteral("#dedede"), false };
    double largest = values.front();
    for (const double value : values) {
        // std::max would keep the previous largest and drop a later NaN, so a NaN decides the
        // status at once.
        if (std::isnan(value))
            return HeadroomStatusOf(value);
        largest = std::max(largest, value);
    }
    return HeadroomStatusOf(largest);
}
