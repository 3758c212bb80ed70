// TCP link to one networked processor: CR LF framed lines in the local 8-bit
// code page.
#pragma once

#include "processors/network/ZynReportCoalescing.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

class QTcpSocket;

class ZynTelnetCommunication : public QObject
{
    Q_OBJECT

public:
    // An unfinished line longer than this is dropped up to its line end.
    static constexpr int MaxUnfinishedLineBytes = 64 * 1024;
    // A close still waiting for unsent bytes after this long is forced.
    static constexpr int DefaultCloseTimeoutMs = 5000;
    // Lines that arrive in larger amounts than this at once (a flood of
    // reports) are coalesced on a worker thread, one line per key.
    static constexpr int DirectLineBytes = 16 * 1024;
    // Lines waiting for the worker; beyond this the socket is not read
    // until it has caught up, so that the device is slowed by TCP.
    static constexpr int MaxPendingLineBytes = 4 * 1024 * 1024;

    explicit ZynTelnetCommunication(QObject* parent = nullptr);
    ~ZynTelnetCommunication() override;

    void ConnectToHost(const QString& host, quint16 port);
    bool WaitForConnected();
    // Closes after the pending bytes are written; a peer that takes nothing
    // more is cut off after the close timeout. Ends in disconnected().
    void DisconnectFromHost();
    // Test seam.
    void SetCloseTimeout(int milliseconds) { closeTimeoutMs = milliseconds; }

signals:
    // One or more complete lines, CR LF included; never a part of a line.
    // Of a flood, only the last line of each key.
    void message(QString text);
    void disconnected();

public slots:
    void SocketReadyRead();
    // Writes the text; a line whose body (the text before its final CR LF)
    // holds CR, LF or NUL is refused and logged.
    void sendData(QString text);

private:
    void StartCoalescing();
    void OnCoalesced();

    QTcpSocket* socket;
    QByteArray pendingLines; // complete lines for the worker
    QFutureWatcher<ZynCoalescedReports> coalescing;
    // From the start of a task until its result went out: later lines wait,
    // so that no line overtakes an older one.
    bool coalescingBusy = false;
    bool readingPaused = false;
    QElapsedTimer sinceCoalescingLogged;
    QByteArray receiveBuffer; // bytes after the last CR LF
    bool discardingLine = false; // dropping an overlong line up to its CR LF
    int closeTimeoutMs = DefaultCloseTimeoutMs;
};
