// Microphone record of a project (minimal form: name and position).
#pragma once

#include <QString>

class ZynMicrophone
{
public:
    explicit ZynMicrophone(const QString& microphoneName = QString())
        : name(microphoneName)
    { }

    QString GetName() const { return name; }

    QString name;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
