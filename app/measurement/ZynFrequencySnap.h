// The frequency window a mouse zoom or pan of a frequency plot leads to:
// wheel zooms snap to the octave bands of the plot's frequency range and
// never leave its bounds; a pan moves freely inside them and stops at a
// bound. Plain values only; the viewer applies the result to its plot.
#pragma once

#include <QString>

struct ZynFrequencySnap
{
    // False when the axis keeps its range.
    bool apply = false;
    float minimum = 0.0f;
    float maximum = 0.0f;
    // The plot's drag flag after the change.
    bool dragArmed = true;
};

// The snapped window of a request lower..upper (Hz) in the range named
// "Full Range", "15 Hz to 400 Hz", "200 Hz to 4 kHz" or "2 kHz to 20 kHz"
// (exact names; any other name changes nothing). mouseEvent 0 is a wheel
// zoom, any other value a drag; dragArmed is the plot's flag before it.
ZynFrequencySnap SnapFrequencyRange(
    const QString& rangeName, float lower, float upper, int mouseEvent, bool dragArmed);
