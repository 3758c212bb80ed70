// A stand-in for a networked processor on 127.0.0.1: records the lines it is
// sent, answers pings by a chosen policy and publishes control points.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class FakeAldrenDevice : public QObject
{
    Q_OBJECT

public:
    enum PongPolicy {
        Answer, // a pong line per ping
        Ignore, // no answer
        Merged, // control points and the pong in one write
        Split // the pong in two writes, its first ten characters first
    };

    explicit FakeAldrenDevice(QObject* parent = nullptr);

    // On a free port unless one is given.
    bool start(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }

    void setPongPolicy(PongPolicy policy) { m_policy = policy; }
    PongPolicy pongPolicy() const { return m_policy; }
    // Closes the connection once it has read `count` lines in all (0: never),
    // what it was sent after them unread.
    void setDropAfterLines(int count) { m_dropAfter = count; }
    // Merged policy: the lines written before and after the pong.
    void setMergedLines(const QByteArray& before, const QByteArray& after);

    // Lines received, without their CR LF; pings are counted apart.
    QStringList lines() const { return m_lines; }
    int pingCount() const { return m_pings; }
    bool waitForLines(int count, int timeoutMs = 10000);

    bool hasClient() const { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }
    bool waitForClient(int timeoutMs = 5000);
    bool waitForClientGone(int timeoutMs = 5000);

    // Writes the line with its CR LF, or raw bytes as they are.
    void publish(const QString& line);
    void publishRaw(const QByteArray& bytes);
    void dropConnection();

private:
    void onNewConnection();
    void onReadyRead();
    void answerPing();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_buffer;
    QStringList m_lines;
    int m_pings = 0;
    int m_dropAfter = 0;
    PongPolicy m_policy = Answer;
    QByteArray m_mergedBefore;
    QByteArray m_mergedAfter;
};
