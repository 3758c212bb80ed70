#include "processors/network/ZynTelnetCommunication.h"

#include "common/ZynLogWriter.h"

#include <QTcpSocket>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>

namespace {

const int kConnectTimeoutMs = 5000;
const QByteArray kLineEnd("\r\n");
// Bytes the socket holds for us beyond those the kernel holds.
const qint64 kSocketReadBufferBytes = 1024 * 1024;
// At most one log line about coalesced reports in this time.
const qint64 kCoalescingLogIntervalMs = 10000;

// Empties the buffer but keeps a final CR, which may be the first half of the
// line end that the next read completes.
void KeepLineEndStart(QByteArray& buffer)
{
    const bool endsWithCr = buffer.endsWith('\r');
    buffer.clear();
    if (endsWithCr)
        buffer.append('\r');
}

} // namespace

ZynTelnetCommunication::ZynTelnetCommunication(QObject* parent)
    : QObject(parent)
    , socket(new QTcpSocket(this))
{
    socket->setReadBufferSize(kSocketReadBufferBytes);
    connect(socket, &QTcpSocket::readyRead, this, &ZynTelnetCommunication::SocketReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &ZynTelnetCommunication::disconnected);
    connect(&coalescing, &QFutureWatcher<ZynCoalescedReports>::finished, this,
        &ZynTelnetCommunication::OnCoalesced);
}

ZynTelnetCommunication::~ZynTelnetCommunication()
{
    // A running task works on its own copy of the lines; its result is dropped.
    disconnect(&coalescing, nullptr, this, nullptr);
    delete socket;
}

void ZynTelnetCommunication::ConnectToHost(const QString& host, quint16 port)
{
    socket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

bool ZynTelnetCommunication::WaitForConnected()
{
    return socket->waitForConnected(kConnectTimeoutMs);
}

void ZynTelnetCommunication::DisconnectFromHost()
{
    socket->disconnectFromHost();
    // The socket waits for its unsent bytes without a limit: a device that
    // hangs with the connection open would keep the node closing for good.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        return;
    QTimer::singleShot(closeTimeoutMs, socket, [socket = socket] {
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->abort();
    });
}

void ZynTelnetCommunication::sendData(QString text)
{
    const QString body = text.endsWith(QLatin1String("\r\n")) ? text.chopped(2) : text;
    const auto bad = std::find_if(body.cbegin(), body.cend(),
        [](QChar ch) { return ch == QLatin1Char('\r') || ch == QLatin1Char('\n') || ch.isNull(); });
    if (bad != body.cend()) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Line not sent to Aldren, it holds a line break or NUL: %1")
                .arg(body.left(int(bad - body.cbegin()))));
        return;
    }
    const QByteArray bytes = text.toLocal8Bit();
    if (!bytes.isEmpty())
        socket->write(bytes);
}

void ZynTelnetCommunication::SocketReadyRead()
{
    // The worker is behind: the bytes wait in the socket and the kernel.
    if (pendingLines.size() >= MaxPendingLineBytes) {
        readingPaused = true;
        return;
    }
    receiveBuffer.append(socket->readAll());

    if (discardingLine) {
        const int end = receiveBuffer.indexOf(kLineEnd);
        if (end < 0) {
            KeepLineEndStart(receiveBuffer);
            return;
        }
        receiveBuffer.remove(0, end + kLineEnd.size());
        discardingLine = false;
    }

    const int last = receiveBuffer.lastIndexOf(kLineEnd);
    if (last >= 0) {
        const QByteArray lines = receiveBuffer.left(last + kLineEnd.size());
        receiveBuffer.remove(0, lines.size());
        // Ordinary traffic goes out as it came; a flood, and what follows
        // it while the worker runs, is coalesced off this thread, in order.
        if (lines.size() <= DirectLineBytes && pendingLines.isEmpty() && !coalescingBusy) {
            const QString text = QString::fromLocal8Bit(lines);
            if (!text.isEmpty())
                emit message(text);
        } else {
            pendingLines.append(lines);
            if (!coalescingBusy)
                StartCoalescing();
        }
    }

    // Only the unfinished tail is capped; complete lines have gone out above.
    if (receiveBuffer.size() > MaxUnfinishedLineBytes) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Aldren line longer than %1 bytes dropped").arg(MaxUnfinishedLineBytes));
        KeepLineEndStart(receiveBuffer);
        discardingLine = true;
    }
}

void ZynTelnetCommunication::StartCoalescing()
{
    coalescingBusy = true;
    coalescing.setFuture(QtConcurrent::run(
        [lines = std::exchange(pendingLines, QByteArray())]() { return ZynCoalesceReportLines(lines); }));
}

void ZynTelnetCommunication::OnCoalesced()
{
    const ZynCoalescedReports reports = coalescing.result();
    coalescingBusy = false;
    if (reports.kept < reports.lines
        && (!sinceCoalescingLogged.isValid()
            || sinceCoalescingLogged.elapsed() >= kCoalescingLogIntervalMs)) {
        sinceCoalescingLogged.start();
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL,
            QStringLiteral("Aldren reports arrive faster than they can be shown: of %1 lines the %2 latest "
                           "values were taken")
                .arg(reports.lines)
                .arg(reports.kept));
    }
    if (!pendingLines.isEmpty())
        StartCoalescing();
    if (readingPaused) {
        readingPaused = false;
        QMetaObject::invokeMethod(this, &ZynTelnetCommunication::SocketReadyRead, Qt::QueuedConnection);
    }
    if (!reports.text.isEmpty())
        emit message(reports.text);
}
