/*
 * Floods a connected node over plain blocking sockets, from a thread that does not depend on the
 * Qt event loop. The constructor opens the listener and starts run(), which waits for one client,
 * repeats the block until the time is up, sends the last lines and then holds the connection open.
 * The atomics carry progress out to the test and the stop request in.
 */
#include "FloodingAldrenPeer.h"

#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <chrono>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

FloodingAldrenPeer::FloodingAldrenPeer(QByteArray block, int milliseconds, QByteArray last)
    : m_block(std::move(block))
    , m_milliseconds(milliseconds)
    , m_last(std::move(last))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        return;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(m_listener, 1) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    // Set only when the listener is ready; after a failure above the port stays 0 and no thread is
    // started.
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

FloodingAldrenPeer::~FloodingAldrenPeer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void FloodingAldrenPeer::run()
{
    // Waits for the node, but not beyond the end of the test.
    pollfd waiting { m_listener, POLLIN, 0 };
    // The short poll returns 0 on each timeout, so m_stop is looked at about every 50 ms even if
    // no node ever connects.
    while (!m_stop && ::poll(&waiting, 1, 50) == 0) { }
    if (m_stop)
        return;
    const int client = ::accept(m_listener, nullptr, nullptr);
    if (client < 0)
        return;
    QElapsedTimer clock;
    clock.start();
    while (!m_stop && clock.elapsed() < m_milliseconds) {
        // MSG_NOSIGNAL turns a closed connection into an error result; without it SIGPIPE would
        // end the test process.
        const ssize_t written = ::send(client, m_block.constData(), size_t(m_block.size()), MSG_NOSIGNAL);
        if (written < 0)
            break;
        m_sent += written;
    }
    qint64 offset = 0;
    while (!m_stop && offset < m_last.size()) {
        const ssize_t written
            = ::send(client, m_last.constData() + offset, size_t(m_last.size() - offset), MSG_NOSIGNAL);
        if (written < 0)
            break;
        offset += written;
    }
    // Also reached after a failed send, so it tells that sending has ended, not that all of m_last
    // went out.
    m_finished = true;
    while (!m_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::close(client);
}

QByteArray FloodingAldrenPeer::GainReports()
{
    QByteArray block;
    for (int i = 0; block.size() < 64 * 1024; ++i)
        block += QStringLiteral("/processing/output/%1/gain=-%2\r\n").arg(i % 16 + 1).arg(i % 40).toLatin1();
    return block;
}

QByteArray FloodingAldrenPeer::LastGains()
{
    QByteArray last;
    for (int output = 1; output <= 16; ++output)
        last += QStringLiteral("/processing/output/%1/gain=-%2.5\r\n").arg(output).arg(output).toLatin1();
    return last;
}

int FloodingAldrenPeer::TicksWhileWaiting(int milliseconds, qint64& elapsed)
{
    int ticks = 0;
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    timer.start();
    QTest::qWait(milliseconds);
    elapsed = clock.elapsed();
    return ticks;
}
