// A stand-in for processors answering the discovery query: a UDP socket on
// ::1 (or joined to the mDNS group on one interface) at a free port, served
// by its own thread, that answers every datagram with the configured replies,
// unicast to the sender.
#pragma once

#include "processors/network/ZynDatagramSocket.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <mutex>
#include <thread>

class FakeMdnsResponder
{
public:
    struct Record
    {
        quint16 type = 0;
        QByteArray data;
    };

    FakeMdnsResponder() = default;
    ~FakeMdnsResponder();

    void setReplies(const QList<QByteArray>& replies);
    // Listens on [::1] at a free port.
    bool start();
    // Listens on every address at a free port, joined to ff02::fb on the interface.
    bool startOnGroup(unsigned interfaceIndex);
    void stop();
    quint16 port() const { return m_port; }

    int queryCount() const;
    QByteArray lastQuery() const;

    // Reply datagrams.
    static Record txt(const QList<QByteArray>& strings);
    static Record ptr();
    // A response to the service query: header, question, answers, additional records.
    static QByteArray response(const QList<Record>& answers, const QList<Record>& additional = {});
    // A reply of one TXT answer.
    static QByteArray txtReply(const QList<QByteArray>& strings);

private:
    bool run();
    void serve();

    ZynDatagramSocket m_socket;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_mutex;
    QList<QByteArray> m_replies;
    int m_queries = 0;
    QByteArray m_lastQuery;
};
