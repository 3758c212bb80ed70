// IPv6 UDP socket over the POSIX socket calls, with multicast group joining
// and a wait for readable sockets with a deadline: what processor discovery
// needs beyond Qt, whose sockets want an event loop.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QVector>

struct sockaddr_in6;

class ZynDatagramSocket
{
public:
    ZynDatagramSocket() = default;
    ~ZynDatagramSocket();
    ZynDatagramSocket(const ZynDatagramSocket&) = delete;
    ZynDatagramSocket& operator=(const ZynDatagramSocket&) = delete;

    // Creates the socket and binds it to `address` (any IPv6 address when
    // null) and `port` (ephemeral when 0), address sharing allowed.
    bool Open(const QHostAddress& address = QHostAddress(), quint16 port = 0);
    bool JoinGroup(const QHostAddress& group, unsigned interfaceIndex);
    bool SetNonBlocking();
    bool SendTo(const QByteArray& data, const QHostAddress& address, quint16 port);
    // One datagram, cut to `maxSize` bytes; false when none is waiting (or on error).
    bool Receive(QByteArray& data, QHostAddress& source, quint16& sourcePort, int maxSize);
    void Close();

    int Descriptor() const { return m_descriptor; }
    quint16 LocalPort() const;
    // errno of the last failed call.
    int LastError() const { return m_lastError; }

    // The address of a datagram source; the scope, when there is one, as its
    // interface number (written after "%").
    static QHostAddress SourceAddress(const sockaddr_in6& address);

private:
    bool Fail();

    int m_descriptor = -1;
    int m_lastError = 0;
};

// Waits until one of the descriptors can be read or `timeoutMicroseconds`
// have passed; sets `readable` per descriptor. Returns how many are readable,
// or -1 when the wait fails (errno set).
int ZynWaitForReadable(const QVector<int>& descriptors, qint64 timeoutMicroseconds, QVector<bool>& readable);
