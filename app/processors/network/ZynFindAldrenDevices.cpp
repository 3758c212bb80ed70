#include "processors/network/ZynFindAldrenDevices.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QNetworkInterface>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const quint16 kMdnsPort = 5353;
const quint16 kSecondQueryPort = 23000;
const int kDefaultPort = 25003;

// _bmkl._tcp.local as length-prefixed labels.
const char kServiceName[] = "\x05_bmkl\x04_tcp\x05local";
const int kServiceNameLength = 18; // with the final zero byte
const int kHeaderLength = 12;
const int kQuestionEnd = kHeaderLength + kServiceNameLength + 4;

enum RecordType { TypeA = 1, TypePtr = 12, TypeTxt = 16, TypeAaaa = 28 };

int Read16(const uchar* data)
{
    return (data[0] << 8) | data[1];
}

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Describe(const QNetworkInterface& interface)
{
    QStringList addresses;
    for (const QNetworkAddressEntry& entry : interface.addressEntries())
        addresses.append(entry.ip().toString());
    // Concatenated: interface texts may hold "%" followed by a digit.
    return interface.name() + QStringLiteral(" (") + interface.humanReadableName() + QStringLiteral(") type=")
        + QString::number(static_cast<int>(interface.type())) + QStringLiteral(" addresses=[")
        + addresses.join(QStringLiteral(", ")) + QStringLiteral("] mac=") + interface.hardwareAddress()
        + QStringLiteral(" flags=0x") + QString::number(static_cast<int>(interface.flags()), 16)
        + QStringLiteral(" mtu=") + QString::number(interface.maximumTransmissionUnit());
}

QString Endpoint(const QHostAddress& address, quint16 port)
{
    return QLatin1Char('[') + address.toString() + QStringLiteral("]:") + QString::number(port);
}

bool HasIPv6Address(const QNetworkInterface& interface)
{
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv6Protocol)
            return true;
    }
    return false;
}

QString ModelName(const QString& type)
{
    if (type == QLatin1String("AD-816"))
        return QStringLiteral("ALDREN 816");
    if (type == QLatin1String("AD-408"))
        return QStringLiteral("ALDREN 408");
    if (type == QLatin1String("AD-816AES"))
        return QStringLiteral("ALDREN 816 AES");
    return type;
}

} // namespace

ZynFindAldrenDevices::ZynFindAldrenDevices(QObject* parent)
    : QObject(parent)
    , destinations({ { QHostAddress(), kMdnsPort }, { QHostAddress(), kSecondQueryPort } })
{ }

ZynFindAldrenDevices::~ZynFindAldrenDevices()
{
    ClearDevices();
}

void ZynFindAldrenDevices::ClearDevices()
{
    qDeleteAll(discoveredDevices);
    discoveredDevices.clear();
}

void ZynFindAldrenDevices::DiscoverDevices()
{
    ClearDevices();
    const QMap<QString, ZynReplyRecord> replies = DiscoverOnlineAldrenModules(searchTimeout);
    for (auto it = replies.cbegin(); it != replies.cend(); ++it) {
        if (!discoveredDevices.contains(it.key()))
            discoveredDevices.insert(it.key(), new ZynDiscoveredDevice(MakeDevice(it.key(), it.value())));
    }
}

std::vector<ZynFindAldrenDevices::MulticastSocket> ZynFindAldrenDevices::CreateUDPMulticastSockets() const
{
    std::vector<MulticastSocket> sockets;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (interface.index() < 1 || !HasIPv6Address(interface))
            continue;
        QHostAddress group(QStringLiteral("ff02::fb"));
        group.setScopeId(QString::number(interface.index()));
        auto socket = std::make_unique<ZynDatagramSocket>();
        if (!socket->Open() || !socket->JoinGroup(group, static_cast<unsigned>(interface.index()))
            || !socket->SetNonBlocking()) {
            qDebug().noquote() << QStringLiteral("CreateUDPMulticastSockets: AddSocketToMulticastGroup ")
                    + group.toString() + QStringLiteral(" failed on Network interface ") + Describe(interface)
                    + QStringLiteral(" (errno=") + QString::number(socket->LastError()) + QLatin1Char(' ')
                    + ErrorText(socket->LastError()) + QLatin1Char(')');
            continue;
        }
        sockets.push_back({ std::move(socket), group });
    }
    return sockets;
}

QMap<QString, ZynReplyRecord> ZynFindAldrenDevices::DiscoverOnlineAldrenModules(
    qint64 timeoutMicroseconds) const
{
    QMap<QString, ZynReplyRecord> table;
    const std::vector<MulticastSocket> sockets = CreateUDPMulticastSockets();
    if (sockets.empty()) {
        qDebug().noquote() << "DiscoverOnlineAldrenModules():  No usable IPv6 devices available, aborting!\n";
        return table;
    }

    QElapsedTimer clock;
    clock.start();
    auto now = [&clock]() { return clock.nsecsElapsed() / 1000; };
    const qint64 end = timeoutMicroseconds;
    qint64 nextQuery = 0;
    const QByteArray query = QueryDatagram();
    QByteArray datagram;

    while (now() < end) {
        if (now() >= nextQuery) {
            for (const MulticastSocket& entry : sockets) {
                for (const Destination& destination : destinations) {
                    const QHostAddress address
                        = destination.address.isNull() ? entry.group : destination.address;
                    if (!entry.socket->SendTo(query, address, destination.port)) {
                        const int error = entry.socket->LastError();
                        qDebug().noquote() << QStringLiteral("SendUnicastPing():  Send to ")
                                + Endpoint(address, destination.port) + QStringLiteral(" failed (errno=")
                                + QString::number(error) + QLatin1Char('/') + ErrorText(error)
                                + QLatin1Char(')');
                    }
                }
            }
            nextQuery += QueryIntervalMicroseconds;
        }

        QVector<int> descriptors;
        for (const MulticastSocket& entry : sockets) {
            if (entry.socket->Descriptor() < 0) {
                qDebug().noquote() << "DiscoverOnlineAldrenModules:  RegisterSocketForReadReady() failed!\n";
                break;
            }
            descriptors.append(entry.socket->Descriptor());
        }
        QVector<bool> readable;
        if (ZynWaitForReadable(descriptors, qMin(nextQuery, end) - now(), readable) < 0) {
            qDebug().noquote() << "DiscoverOnlineAldrenModules:  WaitForEvents() failed!\n";
            break;
        }
        for (int i = 0; i < descriptors.size(); ++i) {
            if (!readable.at(i))
                continue;
            QHostAddress source;
            quint16 sourcePort = 0;
            while (sockets[static_cast<size_t>(i)].socket->Receive(
                datagram, source, sourcePort, MaxDatagramBytes)) {
                std::optional<ZynReplyRecord> reply
                    = ParseMdnsAnswer(reinterpret_cast<const uchar*>(datagram.constData()), datagram.size());
                if (reply)
                    AddReply(table, std::move(*reply), source.toString());
            }
        }
    }
    return table;
}

QByteArray ZynFindAldrenDevices::QueryDatagram()
{
    QByteArray query(kHeaderLength, '\0');
    query[5] = 1; // one question
    query.append(kServiceName, kServiceNameLength);
    const char tail[] = { 0, TypePtr, char(0x80), 1 }; // PTR, class IN asking for a unicast answer
    query.append(tail, sizeof(tail));
    return query;
}

std::optional<ZynReplyRecord> ZynFindAldrenDevices::ParseMdnsAnswer(const uchar* data, int length)
{
    if (!data || length < kHeaderLength || (data[2] & 0x80) == 0 || Read16(data + 4) != 1)
        return std::nullopt;
    const int answers = Read16(data + 6);
    if (answers < 1)
        return std::nullopt;
    if (length < kQuestionEnd || std::memcmp(data + kHeaderLength, kServiceName, kServiceNameLength) != 0)
        return std::nullopt;

    ZynReplyRecord record;
    int position = kQuestionEnd;
    for (int answer = 0; answer < answers; ++answer) {
        // Owner name, byte by byte: it ends at a zero byte, or one byte after
        // a compression pointer.
        for (;;) {
            if (length - position < 10)
                return std::nullopt;
            const uchar byte = data[position++];
            if (byte == 0)
                break;
            if ((byte & 0xC0) == 0xC0) {
                ++position;
                break;
            }
        }
        if (length - position < 10)
            return std::nullopt;
        const int type = Read16(data + position);
        const int dataLength = Read16(data + position + 8);
        position += 10;
        if (dataLength > length - position)
            return std::nullopt;

        const uchar* rdata = data + position;
        if (type == TypeTxt) {
            int offset = 0;
            while (offset < dataLength) {
                const int size = rdata[offset];
                if (size == 0 || offset + 1 + size > dataLength)
                    break;
                record.AddKeyValue(QByteArray(reinterpret_cast<const char*>(rdata + offset + 1), size));
                offset += 1 + size;
            }
        } else if ((type == TypeA && dataLength < 4) || (type == TypeAaaa && dataLength < 16)
            || (type == TypePtr && dataLength == 0)) {
            return std::nullopt;
        }
        position += dataLength;
    }
    if (record.GetFieldCount() == 0)
        return std::nullopt;
    return record;
}

void ZynFindAldrenDevices::AddReply(
    QMap<QString, ZynReplyRecord>& table, ZynReplyRecord reply, const QString& source)
{
    reply.AddValue(QStringLiteral("contactip"), source);
    if (!reply.HasField(QStringLiteral("upk")))
        return;
    // Column processors answer the same query.
    if (reply.HasField(QStringLiteral("marricktype"))
        && reply.GetFirstValue(QStringLiteral("marricktype")).contains(QLatin1String("vesk")))
        return;
    table.insert(reply.GetFirstValue(QStringLiteral("upk")), reply);
}

ZynDiscoveredDevice ZynFindAldrenDevices::MakeDevice(const QString& upk, const ZynReplyRecord& reply)
{
    auto text = [&reply](const char* key) { return reply.GetFirstValue(QLatin1String(key)); };
    const int port = PortFromPortKey(text("portkey"));
    QString contactIp = text("contactip");
    contactIp.replace(QLatin1Char('@'), QLatin1Char('%'));
    return ZynDiscoveredDevice(upk, text("systemname"), text("marrickname"), text("systemtype"),
        ModelName(text("marricktype")), text("serialnumber"), text("firmwareversion"), contactIp,
        QString::number(port), port != kDefaultPort);
}

int ZynFindAldrenDevices::PortFromPortKey(const QString& portKey)
{
    // As atoi reads it (leading blanks, sign, digits), without its undefined overflow.
    const QByteArray bytes = portKey.toLatin1();
    const int number = static_cast<int>(std::strtol(bytes.constData(), nullptr, 10));
    return kDefaultPort + 100 * static_cast<int>((static_cast<unsigned>(number) >> 16) & 255u);
}
