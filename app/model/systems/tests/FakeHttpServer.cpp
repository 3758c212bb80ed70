/*
 * Answers HTTP requests on the local machine with canned replies and keeps a record of what was
 * asked. Replies are registered by path; each connection collects its bytes in a buffer of its own
 * until one whole request is there, which is then recorded, answered and announced by a signal. A
 * reply can also be cut short or sent in two parts with a pause, to imitate a bad or slow
 * connection. Every reply path ends by closing the connection.
 */
#include "FakeHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

FakeHttpServer::FakeHttpServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpServer::onNewConnection);
}

bool FakeHttpServer::start()
{
    // Port 0 lets the system pick a free port, so base() gives a usable address only after this
    // has succeeded.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString FakeHttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void FakeHttpServer::setRoute(const QString& path, int status, const QByteArray& body)
{
    Route route;
    route.status = status;
    route.body = body;
    // A second route for the same path replaces the first.
    m_routes.insert(path, route);
}

void FakeHttpServer::setRedirect(const QString& path, const QString& location)
{
    Route route;
    route.status = 302;
    route.headers.append({ "Location", location.toUtf8() });
    m_routes.insert(path, route);
}

QList<FakeHttpServer::Request> FakeHttpServer::requestsTo(const QString& path) const
{
    QList<Request> result;
    for (const Request& request : m_requests) {
        if (request.path == path)
            result.append(request);
    }
    return result;
}

void FakeHttpServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
            // Buffers are keyed by the socket's address, which a later socket may get again; it
            // must not find old bytes there.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeHttpServer::onReadyRead(QTcpSocket* socket)
{
    // A request can arrive in pieces, so bytes are added up over several calls until the blank
    // line after the headers is found.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // value() gives an empty result for a missing line or word, so a malformed first line does not
    // read past the list.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    const QByteArray target = first.value(1);
    // "/a?x=1" is split into path "/a" and query "x=1"; routes are looked up by the path alone.
    const int question = target.indexOf('?');
    request.path = QString::fromUtf8(question < 0 ? target : target.left(question));
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        // Lines without a colon or without a name before it are skipped. Names are stored in lower
        // case, which the content-length lookup below relies on.
        if (colon > 0)
            request.headers.insert(
                lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length", "0").toInt();
    // Waits for the whole body: with headerEnd = 100 and a length of 20, 124 bytes are needed, 4
    // of them for the blank line.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.clear();
    m_requests.append(request);
    respond(socket, request);
    emit requestReceived(request.path);
}

void FakeHttpServer::respond(QTcpSocket* socket, const Request& request)
{
    Route route;
    // A path without a route is answered with 404 and an empty body.
    if (m_routes.contains(request.path))
        route = m_routes.value(request.path);
    else
        route.status = 404;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " Status\r\n";
    // Gives the size of the full body even when less is sent. With a body of 10 bytes and
    // truncateAt = 4 the client is promised 10 and gets 4 before the connection closes.
    head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& header : route.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "\r\n";
    socket->write(head);

    QByteArray body = route.body;
    if (route.truncateAt >= 0) {
        socket->write(body.left(route.truncateAt));
        socket->disconnectFromHost();
        return;
    }
    // A negative firstChunk, or one that covers the whole body, means sending it in one go.
    if (route.firstChunk < 0 || route.firstChunk >= body.size()) {
        socket->write(body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(body.left(route.firstChunk));
    // The client may hang up during the delay and the socket be deleted; the guarded pointer is
    // then null and the rest is dropped.
    QPointer<QTcpSocket> guarded(socket);
    const QByteArray rest = body.mid(route.firstChunk);
    QTimer::singleShot(route.delayMs, this, [guarded, rest]() {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
            return;
        guarded->write(rest);
        guarded->disconnectFromHost();
    });
}
