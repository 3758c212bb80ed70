// Discovery of the networked Aldren processors by multicast DNS: a two-second
// search that queries every IPv6 interface every 200 ms and files the
// processors that answer by their device key "upk". Blocks the calling thread.
#pragma once

#include "processors/network/ZynDatagramSocket.h"
#include "processors/network/ZynDiscoveredDevice.h"
#include "processors/network/ZynReplyRecord.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class ZynFindAldrenDevices : public QObject
{
    Q_OBJECT

public:
    // Where each query goes; a null address stands for the multicast group of
    // the sending socket's interface.
    struct Destination
    {
        QHostAddress address;
        quint16 port = 0;
    };
    struct MulticastSocket
    {
        std::unique_ptr<ZynDatagramSocket> socket;
        QHostAddress group; // ff02::fb scoped to the socket's interface
    };

    static constexpr qint64 SearchMicroseconds = 2000000;
    static constexpr qint64 QueryIntervalMicroseconds = 200000;
    static constexpr int MaxDatagramBytes = 2048;

    explicit ZynFindAldrenDevices(QObject* parent = nullptr);
    ~ZynFindAldrenDevices() override;

    // One search; replaces the devices of the previous one (their records are
    // freed: a node keeps its own copy).
    void DiscoverDevices();
    // The devices by upk, owned by the finder until the next search.
    QMap<QString, ZynDiscoveredDevice*> GetDiscoveredDevices() const { return discoveredDevices; }

    // One socket per IPv6 interface that joined the group.
    std::vector<MulticastSocket> CreateUDPMulticastSockets() const;
    // The replies of processors by upk.
    QMap<QString, ZynReplyRecord> DiscoverOnlineAldrenModules(qint64 timeoutMicroseconds) const;

    // The 34-byte service query.
    static QByteArray QueryDatagram();
    // The TXT fields of the answer section of a reply to the query, or nothing.
    static std::optional<ZynReplyRecord> ParseMdnsAnswer(const uchar* data, int length);
    // Adds the source address as a further "contactip" value and files the
    // reply under its upk (a later reply replaces an earlier one), unless it
    // has no upk or comes from a column processor.
    static void AddReply(QMap<QString, ZynReplyRecord>& table, ZynReplyRecord reply, const QString& source);
    static ZynDiscoveredDevice MakeDevice(const QString& upk, const ZynReplyRecord& reply);
    // 25003 + 100 x ((portkey >> 16) AND 255), portkey read as atoi reads it.
    static int PortFromPortKey(const QString& portKey);

    // Test seams: the destinations (default the group at 5353 and at 23000)
    // and the length of a search.
    void SetDestinations(const QList<Destination>& value) { destinations = value; }
    void SetSearchTimeout(qint64 microseconds) { searchTimeout = microseconds; }

private:
    void ClearDevices();

    QMap<QString, ZynDiscoveredDevice*> discoveredDevices; // owned
    QList<Destination> destinations;
    qint64 searchTimeout = SearchMicroseconds;
};
