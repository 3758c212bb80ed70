// The text of a predicted level as the map's point labels show it: what
// QStringLiteral("%1").arg(level, 0, 'g', -1) gives (six significant digits,
// C locale), made without QString for the common values.
#pragma once

#include <QByteArray>

class ZynLevelLabel
{
public:
    // Room for the longest text ("-2.22507e-308" and the like).
    static constexpr int kCapacity = 32;
    // Writes the text into `text`, which has room for kCapacity characters
    // (no terminating zero), and returns its length.
    static int Format(double level, char* text);
};
