// Anchor of a loudspeaker array (minimal form: name and position).
#pragma once

#include <QString>

class ZynSystemLoudSpeakerAnchor
{
public:
    explicit ZynSystemLoudSpeakerAnchor(const QString& anchorName = QString())
        : name(anchorName)
    { }

    QString name;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
