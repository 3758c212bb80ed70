// The impulse plots' time windows: ten windows symmetric about 0 ms, the
// analysis times that offer them in pairs, and the rule that keeps a mouse
// zoom or pan of an impulse plot inside its window. Plain values only.
#pragma once

#include <QString>

constexpr int ZynIfftWindowCount = 10;
// "1120 ms", the window used for a name that is not in the table.
constexpr int ZynIfftWidestWindow = 9;

// Index 0 to 9 of "7 ms", "70 ms", "14 ms", "140 ms", "28 ms", "280 ms",
// "56 ms", "560 ms", "112 ms", "1120 ms" (exact text), or -1.
int IfftWindowIndex(const QString& name);
// Name, menu entry ("+/- 56 ms") and half-width (ms) of a valid index.
QString IfftWindowName(int index);
QString IfftWindowEntryText(int index);
int IfftWindowHalfWidth(int index);
// The window of an analysis time ("+/- 280 ms" gives "280 ms"); empty for a
// text that is none of the five analysis times.
QString IfftAnalysisWindowName(const QString& analysisTime);
// Index of the first, narrow window of the pair an analysis time offers
// (the wide one follows it), or -1.
int IfftAnalysisFirstEntry(const QString& analysisTime);

struct ZynTimeRange
{
    float minimum = 0.0f;
    float maximum = 0.0f;
};

// The range an impulse axis takes for a mouse request inside a window of
// half-width h. A wheel zoom (event 0) that reaches -h or passes h shows the
// whole window, otherwise the request. A drag keeps the current range when
// it would leave the window (with the plot's drag armed, already when it
// touches a bound), otherwise takes the request.
ZynTimeRange LimitIfftTimeRange(
    const ZynTimeRange& current, int halfWidth, float lower, float upper, int mouseEvent, bool dragArmed);
