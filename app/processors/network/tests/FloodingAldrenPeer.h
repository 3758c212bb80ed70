// A device on 127.0.0.1 that, once a node has connected, sends a block of
// report lines again and again for a while from its own thread (so the
// flood does not wait for the event loop under test), then its last lines,
// and keeps the connection open until it is destroyed.
#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

class FloodingAldrenPeer
{
public:
    FloodingAldrenPeer(QByteArray block, int milliseconds, QByteArray last);
    ~FloodingAldrenPeer();
    FloodingAldrenPeer(const FloodingAldrenPeer&) = delete;
    FloodingAldrenPeer& operator=(const FloodingAldrenPeer&) = delete;

    // 64 KiB of gain reports for outputs 1 to 16, and the last ones: output n
    // ends at -n.5 dB.
    static QByteArray GainReports();
    static QByteArray LastGains();
    // Runs the event loop for `milliseconds`; the ticks a 100 ms timer had
    // meanwhile, and in `elapsed` the time that passed.
    static int TicksWhileWaiting(int milliseconds, qint64& elapsed);

    // 0 when no listener could be opened.
    quint16 port() const { return m_port; }
    qint64 sent() const { return m_sent; }
    bool finished() const { return m_finished; }

private:
    void run();

    QByteArray m_block;
    int m_milliseconds;
    QByteArray m_last;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent { 0 };
    std::atomic<bool> m_finished { false };
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};
