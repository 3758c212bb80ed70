#include "processors/network/ZynDatagramSocket.h"

#include <QNetworkInterface>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

unsigned ScopeIndex(const QHostAddress& address)
{
    const QString scope = address.scopeId();
    if (scope.isEmpty())
        return 0;
    bool numeric = false;
    const unsigned index = scope.toUInt(&numeric);
    return numeric ? index : static_cast<unsigned>(QNetworkInterface::interfaceIndexFromName(scope));
}

bool ToSocketAddress(const QHostAddress& address, quint16 port, sockaddr_in6& result)
{
    std::memset(&result, 0, sizeof(result));
    result.sin6_family = AF_INET6;
    result.sin6_port = htons(port);
    if (address.isNull())
        return true; // any address
    bool ok = false;
    const quint32 ipv4 = address.toIPv4Address(&ok);
    if (ok && address.protocol() == QAbstractSocket::IPv4Protocol) {
        // IPv4-mapped form for the dual-stack socket.
        result.sin6_addr.s6_addr[10] = 0xff;
        result.sin6_addr.s6_addr[11] = 0xff;
        const quint32 network = htonl(ipv4);
        std::memcpy(&result.sin6_addr.s6_addr[12], &network, 4);
        return true;
    }
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    std::memcpy(result.sin6_addr.s6_addr, bytes.c, 16);
    result.sin6_scope_id = ScopeIndex(address);
    return true;
}

} // namespace

ZynDatagramSocket::~ZynDatagramSocket()
{
    Close();
}

bool ZynDatagramSocket::Fail()
{
    m_lastError = errno;
    return false;
}

bool ZynDatagramSocket::Open(const QHostAddress& address, quint16 port)
{
    Close();
    m_descriptor = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (m_descriptor < 0)
        return Fail();
    const int on = 1;
    if (::setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0)
        return Fail();
    sockaddr_in6 local;
    if (!ToSocketAddress(address, port, local)) {
        errno = EAFNOSUPPORT;
        return Fail();
    }
    if (::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0)
        return Fail();
    return true;
}

bool ZynDatagramSocket::JoinGroup(const QHostAddress& group, unsigned interfaceIndex)
{
    sockaddr_in6 address;
    if (!ToSocketAddress(group, 0, address)) {
        errno = EAFNOSUPPORT;
        return Fail();
    }
    ipv6_mreq request;
    std::memset(&request, 0, sizeof(request));
    request.ipv6mr_multiaddr = address.sin6_addr;
    request.ipv6mr_interface = interfaceIndex;
    if (::setsockopt(m_descriptor, IPPROTO_IPV6, IPV6_JOIN_GROUP, &request, sizeof(request)) != 0)
        return Fail();
    return true;
}

bool ZynDatagramSocket::SetNonBlocking()
{
    const int flags = ::fcntl(m_descriptor, F_GETFL, 0);
    if (flags < 0 || ::fcntl(m_descriptor, F_SETFL, flags | O_NONBLOCK) != 0)
        return Fail();
    return true;
}

bool ZynDatagramSocket::SendTo(const QByteArray& data, const QHostAddress& address, quint16 port)
{
    sockaddr_in6 destination;
    if (!ToSocketAddress(address, port, destination)) {
        errno = EAFNOSUPPORT;
        return Fail();
    }
    const ssize_t sent = ::sendto(m_descriptor, data.constData(), static_cast<size_t>(data.size()), 0,
        reinterpret_cast<const sockaddr*>(&destination), sizeof(destination));
    if (sent != data.size())
        return Fail();
    return true;
}

bool ZynDatagramSocket::Receive(QByteArray& data, QHostAddress& source, quint16& sourcePort, int maxSize)
{
    data.resize(maxSize);
    sockaddr_in6 from;
    socklen_t fromLength = sizeof(from);
    std::memset(&from, 0, sizeof(from));
    const ssize_t received = ::recvfrom(m_descriptor, data.data(), static_cast<size_t>(maxSize), MSG_DONTWAIT,
        reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (received < 0) {
        data.clear();
        return Fail();
    }
    data.resize(static_cast<int>(received));
    source = SourceAddress(from);
    sourcePort = ntohs(from.sin6_port);
    return true;
}

void ZynDatagramSocket::Close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

quint16 ZynDatagramSocket::LocalPort() const
{
    sockaddr_in6 local;
    socklen_t length = sizeof(local);
    if (m_descriptor < 0 || ::getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin6_port);
}

QHostAddress ZynDatagramSocket::SourceAddress(const sockaddr_in6& address)
{
    QHostAddress result(address.sin6_addr.s6_addr);
    if (address.sin6_scope_id != 0)
        result.setScopeId(QString::number(address.sin6_scope_id));
    return result;
}

int ZynWaitForReadable(const QVector<int>& descriptors, qint64 timeoutMicroseconds, QVector<bool>& readable)
{
    std::vector<pollfd> entries;
    entries.reserve(static_cast<size_t>(descriptors.size()));
    for (int descriptor : descriptors)
        entries.push_back(pollfd { descriptor, POLLIN, 0 });
    readable.fill(false, descriptors.size());

    const qint64 wait = qMax<qint64>(0, timeoutMicroseconds);
    timespec timeout { static_cast<time_t>(wait / 1000000), static_cast<long>((wait % 1000000) * 1000) };
    int ready = ::ppoll(entries.data(), entries.size(), &timeout, nullptr);
    if (ready < 0 && errno == EINTR)
        ready = 0; // a signal is no failure: the caller waits again
    if (ready < 0)
        return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        readable[static_cast<int>(i)] = (entries[i].revents & POLLIN) != 0;
    return ready;
}
