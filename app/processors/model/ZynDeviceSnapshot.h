// A stored copy of a processor configuration with its number, name and
// description. Owns the copy: releasing the snapshot clears and frees it.
#pragma once

#include <QString>

#include <memory>

class ZynDeviceConfigurationSettings;

class ZynDeviceSnapshot
{
public:
    explicit ZynDeviceSnapshot(ZynDeviceConfigurationSettings* configuration);
    ~ZynDeviceSnapshot();

    ZynDeviceSnapshot(const ZynDeviceSnapshot&) = delete;
    ZynDeviceSnapshot& operator=(const ZynDeviceSnapshot&) = delete;

    int GetSnapShotID() const { return m_id; }
    void SetSnapShotID(int value) { m_id = value; }
    QString GetSnapShotName() const { return m_name; }
    void SetSnapShotName(const QString& value) { m_name = value; }
    QString GetSnapShotDescription() const { return m_description; }
    void SetSnapShotDescription(const QString& value) { m_description = value; }
    ZynDeviceConfigurationSettings* GetConfiguration() const { return m_configuration.get(); }

private:
    int m_id = 0;
    QString m_name;
    QString m_description;
    std::unique_ptr<ZynDeviceConfigurationSettings> m_configuration;
};
