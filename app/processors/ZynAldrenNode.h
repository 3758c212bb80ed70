// Device link of a networked processor (minimal form until the network link
// exists): the configuration it drives and its disconnect.
#pragma once

#include <QObject>

class ZynDeviceConfigurationSettings;

class ZynAldrenNode : public QObject
{
    Q_OBJECT

public:
    explicit ZynAldrenNode(ZynDeviceConfigurationSettings* configuration = nullptr, QObject* parent = nullptr)
        : QObject(parent)
        , m_configuration(configuration)
    { }

    ZynDeviceConfigurationSettings* GetDeviceConfiguration() const { return m_configuration; }
    void SetDeviceConfiguration(ZynDeviceConfigurationSettings* configuration)
    {
        m_configuration = configuration;
    }

    bool IsConnected() const { return m_connected; }
    void Disconnect() { m_connected = false; }

private:
    ZynDeviceConfigurationSettings* m_configuration = nullptr;
    bool m_connected = false;
};
