// One networked processor found by discovery: the texts of its reply and the
// address and TCP port to connect to.
#pragma once

#include <QString>

class ZynDiscoveredDevice
{
public:
    ZynDiscoveredDevice(const QString& upk, const QString& systemName, const QString& marrickName,
        const QString& systemType, const QString& model, const QString& serialNumber,
        const QString& firmwareVersion, const QString& contactIp, const QString& port, bool nonDefaultPort)
        : m_upk(upk)
        , m_systemName(systemName)
        , m_marrickName(marrickName)
        , m_systemType(systemType)
        , m_model(model)
        , m_serialNumber(serialNumber)
        , m_firmwareVersion(firmwareVersion)
        , m_contactIp(contactIp)
        , m_port(port)
        , m_nonDefaultPort(nonDefaultPort)
    { }

    // Device key; the key of the discovery map.
    QString GetUpk() const { return m_upk; }
    QString GetSystemName() const { return m_systemName; }
    // Device name shown in the dialogs.
    QString GetMarrickName() const { return m_marrickName; }
    QString GetSystemType() const { return m_systemType; }
    // Processor type name ("ALDREN 816", ...) or the reply's text.
    QString GetModel() const { return m_model; }
    QString GetSerialNumber() const { return m_serialNumber; }
    QString GetFirmwareVersion() const { return m_firmwareVersion; }
    // Address to connect to; an IPv6 scope follows "%".
    QString GetContactIp() const { return m_contactIp; }
    // TCP port of the text protocol, in decimal.
    QString GetPort() const { return m_port; }
    bool IsNonDefaultPort() const { return m_nonDefaultPort; }

private:
    QString m_upk;
    QString m_systemName;
    QString m_marrickName;
    QString m_systemType;
    QString m_model;
    QString m_serialNumber;
    QString m_firmwareVersion;
    QString m_contactIp;
    QString m_port;
    bool m_nonDefaultPort = false;
};
