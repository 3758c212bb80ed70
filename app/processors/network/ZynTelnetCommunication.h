// TCP link to one networked processor: CR LF framed lines in the local 8-bit
// code page.
#pragma once

#include <QByteArray>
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

    explicit ZynTelnetCommunication(QObject* parent = nullptr);
    ~ZynTelnetCommunication() override;

    void ConnectToHost(const QString& host, quint16 port);
    bool WaitForConnected();
    // Closes after the pending bytes are written; a peer that takes nothing
    // more is cut off after the close timeout. Ends in disconnected().
    void DisconnectFromHost();
    // Test seam.
    void SetCloseTimeout(int milliseconds) { closeTimeoutMs = milliseconds; }
    // Bytes written by sendData that the socket has not handed on yet.
    qint64 PendingBytes() const;

signals:
    // One or more complete lines, CR LF included; never a part of a line.
    void message(QString text);
    void disconnected();
    // Every byte written so far has been handed on.
    void allBytesWritten();

public slots:
    void SocketReadyRead();
    // Writes the text; a line whose body (the text before its final CR LF)
    // holds CR, LF or NUL is refused and logged.
    void sendData(QString text);

private:
    QTcpSocket* socket;
    QByteArray receiveBuffer; // bytes after the last CR LF
    bool discardingLine = false; // dropping an overlong line up to its CR LF
    int closeTimeoutMs = DefaultCloseTimeoutMs;
};
