/*
 * Looks up the impulse windows by index, name or menu text and limits mouse requests to a window.
 * Names and menu texts are built from the one table of half-widths, so changing a width changes
 * the texts the lookups accept. An invalid index gives an empty string or 0.
 */
#include "measurement/ZynIfftWindows.h"

namespace {

const int kHalfWidths[ZynIfftWindowCount] = { 7, 70, 14, 140, 28, 280, 56, 560, 112, 1120 };

bool IsValid(int index)
{
    return index >= 0 && index < ZynIfftWindowCount;
}

} // namespace

int IfftWindowIndex(const QString& name)
{
    for (int index = 0; index < ZynIfftWindowCount; ++index) {
        if (name == IfftWindowName(index))
            return index;
    }
    return -1;
}

QString IfftWindowName(int index)
{
    return IsValid(index) ? QStringLiteral("%1 ms").arg(kHalfWidths[index]) : QString();
}

QString IfftWindowEntryText(int index)
{
    return IsValid(index) ? QStringLiteral("+/- %1 ms").arg(kHalfWidths[index]) : QString();
}

int IfftWindowHalfWidth(int index)
{
    return IsValid(index) ? kHalfWidths[index] : 0;
}

int IfftAnalysisFirstEntry(const QString& analysisTime)
{
    // The wide window of each pair sits at the odd indexes.
    for (int index = 1; index < ZynIfftWindowCount; index += 2) {
        // "+/- 280 ms" is found at index 5, so 4 is returned; a narrow text such as "+/- 28 ms"
        // gives -1.
        if (analysisTime == IfftWindowEntryText(index))
            return index - 1;
    }
    return -1;
}

QString IfftAnalysisWindowName(const QString& analysisTime)
{
    const int first = IfftAnalysisFirstEntry(analysisTime);
    return first < 0 ? QString() : IfftWindowName(first + 1);
}

ZynTimeRange LimitIfftTimeRange(
    const ZynTimeRange& current, int halfWidth, float lower, float upper, int mouseEvent, bool dragArmed)
{
    const float h = float(halfWidth);
    if (mouseEvent == 0) {
        // The bounds differ at equality: with h = 56 a wheel request -56..20 opens the full
        // window, while -20..56 is taken as asked.
        if (lower <= -h || upper > h)
            return { -h, h };
        return { lower, upper };
    }
    if (dragArmed && (lower <= -h || upper >= h))
        return current;
    if (lower >= -h && upper <= h)
        return { lower, upper };
    return current;
}
