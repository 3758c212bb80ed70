// One processor configuration (minimal form: id, type name and Clear).
#pragma once

#include <QString>
#include <QUuid>

class ZynDeviceConfigurationSettings
{
public:
    ZynDeviceConfigurationSettings()
        : id(QUuid::createUuid().toString())
    { }
    virtual ~ZynDeviceConfigurationSettings() = default;

    // Releases the outputs, arrays and channel records.
    void Clear() { }

    QString id;
    QString name;
    QString processorTypeName;
};
