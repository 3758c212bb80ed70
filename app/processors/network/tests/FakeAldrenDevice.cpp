/*
 * Plays the processor's side of the link inside the event loop of the test. Bytes from the latest
 * client gather in m_buffer and are cut at CR LF; a line is then either counted as a ping and
 * answered by the chosen policy, or recorded in m_lines. The wait functions keep the event loop
 * running while they check, because sockets and timers here make progress only through it.
 */
#include "FakeAldrenDevice.h"

#include <QTest>
#include <QTimer>

namespace {
const QByteArray kPong(":pong TARVEK3D\r\n");
const QByteArray kPing(":ping TARVEK3D");
} // namespace

FakeAldrenDevice::FakeAldrenDevice(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeAldrenDevice::onNewConnection);
}

bool FakeAldrenDevice::start(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void FakeAldrenDevice::setMergedLines(const QByteArray& before, const QByteArray& after)
{
    m_mergedBefore = before;
    m_mergedAfter = after;
}

bool FakeAldrenDevice::waitForLines(int count, int timeoutMs)
{
    return QTest::qWaitFor([&]() { return m_lines.size() >= count; }, timeoutMs);
}

bool FakeAldrenDevice::waitForClient(int timeoutMs)
{
    return QTest::qWaitFor([&]() { return hasClient(); }, timeoutMs);
}

bool FakeAldrenDevice::waitForClientGone(int timeoutMs)
{
    return QTest::qWaitFor(
        [&]() { return !m_client || m_client->state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

void FakeAldrenDevice::publish(const QString& line)
{
    publishRaw(line.toLocal8Bit() + "\r\n");
}

void FakeAldrenDevice::publishRaw(const QByteArray& bytes)
{
    if (m_client) {
        m_client->write(bytes);
        m_client->flush();
    }
}

void FakeAldrenDevice::dropConnection()
{
    if (m_client)
        m_client->disconnectFromHost();
}

void FakeAldrenDevice::onNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_client = socket;
        // Half a line left over from an earlier client must not run into the first line of the new
        // one.
        m_buffer.clear();
        connect(socket, &QTcpSocket::readyRead, this, &FakeAldrenDevice::onReadyRead);
    }
}

void FakeAldrenDevice::onReadyRead()
{
    m_buffer.append(m_client->readAll());
    int end = 0;
    while ((end = m_buffer.indexOf("\r\n")) >= 0) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 2);
        if (line == kPing) {
            ++m_pings;
            answerPing();
        } else {
            m_lines.append(QString::fromLocal8Bit(line));
            // m_lines is kept across connections, so the test for equality drops the link only
            // once: after a drop at 5 lines the next client's first line is number 6.
            if (m_dropAfter > 0 && m_lines.size() == m_dropAfter) {
                m_buffer.clear();
                m_client->abort();
                return;
            }
        }
    }
}

void FakeAldrenDevice::answerPing()
{
    switch (m_policy) {
    case Answer:
        publishRaw(kPong);
        break;
    case Ignore:
        break;
    case Merged:
        publishRaw(m_mergedBefore + kPong + m_mergedAfter);
        break;
    case Split:
        // Ten characters are ":pong TARV"; "EK3D" and the CR LF follow 20 ms later, so the reader
        // has to join two reads.
        publishRaw(kPong.left(10));
        QTimer::singleShot(20, this, [this]() { publishRaw(kPong.mid(10)); });
        break;
    }
}
